/*
 * Implements the Report engine: properties and control lookup that ignore case, the record walk,
 * and the page layout in generate. generate copies each visible control of a visible section into
 * the current page. Each copy is shifted by the left margin and the section's top. The header,
 * detail and footer handlers run before their section is copied, so the texts they set appear in
 * that copy. runReport fixes the order start, prepare, generate, end, output. start and end each
 * run their handler at most once per Report.
 */
#include "printing/report/report.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "printing/report/layout_file.h"

namespace momiji::report {

// strcasecmp folds ASCII case only, so "denno" and "Denno" are one key; bytes of multibyte names
// are compared exactly.
bool CaseLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// The first match in page order wins, so a detail printed several times yields its topmost copy.
const ReportControl* ReportPage::find(const std::string& name) const {
    for (const auto& c : controls)
        if (strcasecmp(c.name.c_str(), name.c_str()) == 0) return &c;
    return nullptr;
}

std::vector<const ReportControl*> ReportPage::findAll(const std::string& name) const {
    std::vector<const ReportControl*> r;
    for (const auto& c : controls)
        if (strcasecmp(c.name.c_str(), name.c_str()) == 0) r.push_back(&c);
    return r;
}

Report::Report(ReportLayout layout) : layout_(std::move(layout)) {}
Report::~Report() = default;

void Report::setProperty(const std::string& name, const std::string& value) { props_[name] = value; }

std::string Report::property(const std::string& name) const {
    auto it = props_.find(name);
    return it == props_.end() ? std::string() : it->second;
}

bool Report::hasProperty(const std::string& name) const { return props_.count(name) != 0; }

int64_t Report::intProperty(const std::string& name, int64_t def) const {
    auto it = props_.find(name);
    if (it == props_.end()) return def;
    const std::string& s = it->second;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size()) return 0;  // an empty property reads as 0, like an empty box
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str() + i, &end, 10);
    // strtoll stops at the first non-digit. " 42abc" gives 42, while "abc" consumes nothing and
    // gives def.
    return end == s.c_str() + i ? def : static_cast<int64_t>(v);
}

// Position 3 reads the property "Denno3"; an unset or empty one reads as 0, meaning a blank
// position.
int64_t Report::dennoAt(int position) const { return intProperty("Denno" + std::to_string(position)); }

void Report::setDennoAt(int position, int64_t v) {
    setProperty("Denno" + std::to_string(position), std::to_string(v));
}

ReportControl* Report::control(const std::string& name) { return layout_.find(name); }
const ReportControl* Report::control(const std::string& name) const { return layout_.find(name); }

void Report::setText(const std::string& name, const std::string& value) {
    if (auto* c = layout_.find(name)) {
        c->text = value;
        return;
    }
    // Each missing name is logged and stored once, compared exactly, and repeated calls stay
    // silent.
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
        missing_.push_back(name);
        std::cerr << layout_.name << ": no control " << name << " in the layout\n";
    }
}

std::string Report::text(const std::string& name) const {
    const auto* c = layout_.find(name);
    return c ? c->text : std::string();
}

void Report::setVisible(const std::string& name, bool visible) {
    if (auto* c = layout_.find(name)) c->visible = visible;
}

void Report::moveSection(SectionKind section, double dx, double dy) {
    layout_.section(section).moveAll(dx, dy);
}

void Report::applyOffsets(SectionKind section, double topMm, double leftMm) {
    // The top and left offsets arrive in that order, but moveSection takes dx before dy, so the
    // left offset becomes dx.
    moveSection(section, mmToTwips(leftMm), mmToTwips(topMm));
}

void Report::setDataSource(data::Recordset rs) {
    rs_ = std::move(rs);
    hasSource_ = true;
    // Resetting the count makes the next walk start again with moveFirst.
    fetched_ = 0;
}

bool Report::onFetchData() {
    // Without a source the first call returns true and every later call false, which gives exactly
    // one detail.
    if (!hasSource_) return fetched_++ == 0;
    if (fetched_++ == 0) {
        // Only the first fetch rewinds, and only an open recordset; eof() alone then decides
        // whether there is a record.
        if (rs_.isOpen()) rs_.moveFirst();
    } else {
        rs_.moveNext();
    }
    return !rs_.eof();
}

void Report::start() {
    if (started_) return;
    started_ = true;
    onReportStart();
}

ReportDocument Report::generate() {
    ReportDocument doc;
    doc.caption = layout_.caption;
    doc.page = layout_.page;
    const PageSetup& pg = layout_.page;
    const double pageTop = pg.marginTop;
    const double pageBottom = pg.paperHeight - pg.marginBottom;
    bool pageOpen = false;
    double y = 0;
    pageNo_ = 0;

    auto place = [&](SectionKind k, double top) {
        const ReportSection& s = layout_.section(k);
        if (!s.visible) return;
        for (const auto& c : s.controls) {
            if (!c.visible) continue;
            ReportControl placed = c;
            // Section coordinates are relative: the left margin is added horizontally and the
            // section's top on the page vertically.
            placed.moveBy(pg.marginLeft, top);
            doc.pages.back().controls.push_back(std::move(placed));
        }
    };
    auto openPage = [&]() {
        ++pageNo_;
        doc.pages.emplace_back();
        onPageHeaderFormat();
        place(SectionKind::PageHeader, pageTop);
        // Details start below the header: with a top margin of 0 and a header 500 high, the first
        // detail is placed at 500.
        y = pageTop + layout_.section(SectionKind::PageHeader).height;
        pageOpen = true;
    };
    auto closePage = [&]() {
        onPageFooterFormat();
        const auto& footer = layout_.section(SectionKind::PageFooter);
        // The footer sits flush with the bottom margin: paper 6480 high, bottom margin 0 and
        // footer 300 put its top at 6180.
        place(SectionKind::PageFooter, pageBottom - footer.height);
        pageOpen = false;
    };

    const ReportSection& detail = layout_.section(SectionKind::Detail);
    const double footerHeight = layout_.section(SectionKind::PageFooter).height;
    bool detailOnPage = false;
    while (onFetchData()) {
        if (!pageOpen) {
            openPage();
            detailOnPage = false;
        } else if (detailOnPage && y + detail.height > pageBottom - footerHeight) {
            closePage();
            openPage();
            detailOnPage = false;
        }
        onDetailFormat();
        place(SectionKind::Detail, y);
        y += detail.height;
        detailOnPage = true;
        // The next record then opens a new page, with its header handler and header section.
        if (detail.newPageAfter) closePage();
    }
    // With no record at all no page exists, and neither page handler runs.
    if (pageOpen) closePage();
    return doc;
}

void Report::end() {
    if (ended_) return;
    ended_ = true;
    onReportEnd();
}

RunResult runReport(Report& report, ReportSink& sink) {
    RunResult r;
    report.start();
    // On cancel the start handler has already run, but no page is built and the end handler does
    // not run.
    if (!sink.prepare(report)) {
        r.status = RunStatus::Cancelled;
        return r;
    }
    ReportDocument doc = report.generate();
    report.end();
    r.pages = static_cast<int>(doc.pages.size());
    // printed is read after end(), because the end handler is what records the slip numbers.
    r.printed = report.printed();
    std::string err;
    if (!sink.output(doc, err)) {
        r.status = RunStatus::Failed;
        r.error = err;
        return r;
    }
    r.status = RunStatus::Done;
    return r;
}

std::unique_ptr<Report> makeLayoutReport(const std::string& layoutName, std::string& err) {
    ReportLayout l;
    if (!loadLayout(layoutName, l, err)) return nullptr;
    return std::make_unique<Report>(std::move(l));
}

}  // namespace momiji::report
