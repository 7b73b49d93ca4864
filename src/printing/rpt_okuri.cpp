/*
 * Carrier label reports built on the report engine. rptOkuri walks a prepared list of rows, one
 * per detail page, while rptOkuriSheet fills every position of a sheet in its page header and
 * draws each tracking number as it goes. Both load their layout from the label spec of a carrier
 * code and shift one section by the print offset at start. Both empty the data controls before
 * filling, then mark slips printed through addPrinted.
 */
#include "printing/rpt_okuri.h"

#include "printing/report/layout_file.h"

namespace momiji::printing {

namespace {

// Empties every data control (fields and barcodes) so that nothing of the
// previous page remains where a row has no value.
void clearData(report::ReportLayout& layout) {
    for (auto& section : layout.sections)
        for (auto& c : section.controls)
            if (c.kind == report::ControlKind::TextField || c.kind == report::ControlKind::Barcode) c.text.clear();
}

// The code must have a label spec of the requested family. A code of the other family is refused
// with the same message as an unknown code.
const OkuriLabelSpec* specOf(int code, OkuriFamily family, std::string& err) {
    const OkuriLabelSpec* spec = fnOkuriLabelSpec(code);
    if (!spec || spec->family != family) {
        err = "no label for carrier code " + std::to_string(code);
        return nullptr;
    }
    return spec;
}

}  // namespace

void fnFillControls(report::Report& report, const OkuriRow& row) {
    for (const auto& [name, value] : row)
        if (name != "denno") report.setText(name, value);
}

// ---- pre-numbered stock ------------------------------------------------------

rptOkuri::rptOkuri(report::ReportLayout layout, const OkuriLabelSpec& spec, std::vector<OkuriRow> rows,
                   PrintOffset offset)
    : Report(std::move(layout)), spec_(spec), rows_(std::move(rows)), offset_(offset) {}

std::unique_ptr<rptOkuri> rptOkuri::create(int code, std::vector<OkuriRow> rows, PrintOffset offset,
                                           std::string& err) {
    const OkuriLabelSpec* spec = specOf(code, OkuriFamily::RecordSet, err);
    if (!spec) return nullptr;
    report::ReportLayout l;
    if (!report::loadLayout(spec->report, l, err)) return nullptr;
    return std::make_unique<rptOkuri>(std::move(l), *spec, std::move(rows), offset);
}

std::unique_ptr<rptOkuri> rptOkuri::createTest(int code, PrintOffset offset, std::string& err) {
    auto rpt = create(code, {fnOkuriTestRow(code)}, offset, err);
    if (rpt) rpt->setTestPrint(true);
    return rpt;
}

void rptOkuri::onReportStart() {
    setCaption(spec_.title);
    // Pre-numbered stock prints in the detail section, so that section is the one shifted.
    applyOffsets(report::SectionKind::Detail, offset_.top, offset_.left);
}

bool rptOkuri::onFetchData() {
    if (next_ >= rows_.size()) return false;
    ++next_;
    return true;
}

void rptOkuri::onDetailFormat() {
    clearData(layout());
    // onFetchData has already advanced next_, so the current row is next_ - 1.
    fnFillControls(*this, rows_[next_ - 1]);
}

void rptOkuri::onReportEnd() {
    if (testPrint()) return;
    // Only the first next_ rows, the ones actually fetched, are counted. Rows with a missing or
    // empty denno are skipped, and a test print records nothing.
    for (size_t i = 0; i < next_; ++i) {
        const auto it = rows_[i].find("denno");
        if (it != rows_[i].end() && !it->second.empty()) addPrinted(std::stoll(it->second));
    }
}

// ---- self-numbered sheets ------------------------------------------------------

rptOkuriSheet::rptOkuriSheet(report::ReportLayout layout, const OkuriLabelSpec& spec, OkuriContext ctx,
                             OkuriNumberDrawer draw, PrintOffset offset)
    : Report(std::move(layout)), spec_(spec), ctx_(std::move(ctx)), draw_(std::move(draw)), offset_(offset) {}

std::unique_ptr<rptOkuriSheet> rptOkuriSheet::create(int code, OkuriContext ctx, OkuriNumberDrawer draw,
                                                     PrintOffset offset, std::string& err) {
    const OkuriLabelSpec* spec = specOf(code, OkuriFamily::Sheet, err);
    if (!spec) return nullptr;
    report::ReportLayout l;
    if (!report::loadLayout(spec->report, l, err)) return nullptr;
    return std::make_unique<rptOkuriSheet>(std::move(l), *spec, std::move(ctx), std::move(draw), offset);
}

void rptOkuriSheet::onReportStart() {
    setCaption(spec_.title);
    // Sheet labels are in the page header, so the offset moves that section instead.
    applyOffsets(report::SectionKind::PageHeader, offset_.top, offset_.left);
}

void rptOkuriSheet::onPageHeaderFormat() {
    clearData(layout());
    for (int pos = 1; pos <= spec_.perSheet && !stopped_; ++pos) {
        const int64_t denno = dennoAt(pos);
        // Positions run from 1 to perSheet, and a non-positive slip number leaves that position
        // blank.
        if (denno <= 0) continue;
        OkuriSlip slip;
        if (!fnLoadOkuriSlip(denno, slip)) continue;  // gone meanwhile: no number drawn for it
        const std::string number = draw_ ? draw_(denno) : std::string();
        // An empty number stops this sheet, and stopped_ also ends the loop of any later header
        // format. Positions not reached stay empty because clearData ran first.
        if (number.empty()) {
            stopped_ = true;
            break;
        }
        fnFillControls(*this, fnOkuriSheetRow(spec_.code, pos, slip, ctx_, number));
        // Each slip is marked printed right after its label is filled, so the marks match the
        // numbers drawn.
        addPrinted(denno);
    }
}

}  // namespace momiji::printing
