#pragma once
// The report object: a layout, the public properties the calling screen
// sets, and the handlers the engine calls.  One batch runs as
//
//   create, set properties  ->  start (once: paper, margins, print width,
//   offsets)  ->  printer dialog / preview / PDF file chosen  ->  per record
//   fetch + detail format, page header and footer format per page  ->
//   end handler (records the slip numbers printed)  ->  output  ->  release.
//
// Nothing here draws: generate() produces pages of placed controls with their
// filled values, which the Qt renderer paints on a printer, a preview or a
// PDF file.  That also lets tests read what a report put into each control.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/recordset.h"
#include "printing/report/report_layout.h"

namespace momiji::report {

// One printed page: the visible controls with their absolute positions on
// the paper (twips from the paper's top left corner) and their values.
struct ReportPage {
    std::vector<ReportControl> controls;
    const ReportControl* find(const std::string& name) const;
    // Every control of that name on the page (a detail printed several times).
    std::vector<const ReportControl*> findAll(const std::string& name) const;
};

struct ReportDocument {
    std::string caption;  // preview caption and print job name
    PageSetup page;
    std::vector<ReportPage> pages;
};

struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class Report {
public:
    explicit Report(ReportLayout layout);
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ---- public properties (set by the calling screen before running) ----
    void setProperty(const std::string& name, const std::string& value);
    std::string property(const std::string& name) const;  // "" when unset
    bool hasProperty(const std::string& name) const;
    int64_t intProperty(const std::string& name, int64_t def = 0) const;
    // Flags are written -1/0 by the screens; any non-zero number is true.
    bool flagProperty(const std::string& name) const { return intProperty(name) != 0; }

    int64_t denno() const { return intProperty("Denno"); }
    void setDenno(int64_t v) { setProperty("Denno", std::to_string(v)); }
    // Slip number of sheet position 1..4 (Denno1..Denno4); 0 = position left blank.
    int64_t dennoAt(int position) const;
    void setDennoAt(int position, int64_t v);
    int denku() const { return static_cast<int>(intProperty("Denku")); }
    void setDenku(int v) { setProperty("Denku", std::to_string(v)); }
    int titleKbn() const { return static_cast<int>(intProperty("TitleKbn")); }
    void setTitleKbn(int v) { setProperty("TitleKbn", std::to_string(v)); }
    bool mail() const { return flagProperty("Mail"); }
    void setMail(bool v) { setProperty("Mail", v ? "-1" : "0"); }
    bool rePrint() const { return flagProperty("RePrint"); }
    void setRePrint(bool v) { setProperty("RePrint", v ? "-1" : "0"); }
    bool testPrint() const { return flagProperty("TestPrint"); }
    void setTestPrint(bool v) { setProperty("TestPrint", v ? "-1" : "0"); }

    // ---- layout and controls ----
    ReportLayout& layout() { return layout_; }
    const ReportLayout& layout() const { return layout_; }
    const std::string& caption() const { return layout_.caption; }
    // The report caption and the print job's document name.
    void setCaption(const std::string& c) { layout_.caption = c; }

    // A control by name; nullptr when the layout has none.
    ReportControl* control(const std::string& name);
    const ReportControl* control(const std::string& name) const;
    // Sets the value of a control.  A name the layout lacks is remembered
    // (missingControls) rather than failing the print run.
    void setText(const std::string& name, const std::string& value);
    std::string text(const std::string& name) const;
    void setVisible(const std::string& name, bool visible);
    const std::vector<std::string>& missingControls() const { return missing_; }

    // Moves every control of a section by dx, dy twips.
    void moveSection(SectionKind section, double dx, double dy);
    // The print offsets of a document (millimetres): Left += left x 56.7,
    // Top += top x 56.7 for every control of the section.
    void applyOffsets(SectionKind section, double topMm, double leftMm);

    // ---- record source of a record-set report ----
    // The default fetch handler walks it; without one the report has exactly
    // one record (single-page reports fill their controls in the handlers).
    void setDataSource(data::Recordset rs);
    data::Recordset& dataSource() { return rs_; }
    bool hasDataSource() const { return hasSource_; }

    // ---- slips actually printed, recorded by the end handler ----
    void addPrinted(int64_t denno) { printed_.push_back(denno); }
    const std::vector<int64_t>& printed() const { return printed_; }

    // ---- engine steps ----
    void start();                 // runs the start handler once
    ReportDocument generate();    // fetch / format handlers -> pages
    void end();                   // runs the end handler once
    bool started() const { return started_; }
    bool ended() const { return ended_; }

protected:
    // Handlers; the defaults do nothing (fetch: see setDataSource).
    virtual void onReportStart() {}
    // True when a record was fetched and the detail is to print.
    virtual bool onFetchData();
    virtual void onPageHeaderFormat() {}
    virtual void onDetailFormat() {}
    virtual void onPageFooterFormat() {}
    virtual void onReportEnd() {}

    int pageNumber() const { return pageNo_; }  // 1-based, during formatting

private:
    ReportLayout layout_;
    std::map<std::string, std::string, CaseLess> props_;
    std::vector<std::string> missing_;
    std::vector<int64_t> printed_;
    data::Recordset rs_;
    bool hasSource_ = false;
    int fetched_ = 0;
    int pageNo_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

// Where the pages go: a printer (asks the operator first), a preview window
// or a PDF file.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // Called after the start handler and before any page is built; a printer
    // sink shows the printer dialog here.  False = the operator cancelled.
    virtual bool prepare(const Report& report) = 0;
    virtual bool output(const ReportDocument& doc, std::string& err) = 0;
};

enum class RunStatus { Done, Cancelled, Failed };

struct RunResult {
    RunStatus status = RunStatus::Failed;
    std::string error;
    int pages = 0;
    std::vector<int64_t> printed;  // slip numbers the report recorded as printed
    bool cancelled() const { return status == RunStatus::Cancelled; }
    bool done() const { return status == RunStatus::Done; }
};

// Runs one report to a sink in the engine's order.  A cancelled printer
// dialog builds no page and runs no end handler.
RunResult runReport(Report& report, ReportSink& sink);

// A report of the named layout file whose controls the caller fills itself
// (single-page reports, tests).  nullptr with err when the layout is missing.
std::unique_ptr<Report> makeLayoutReport(const std::string& layoutName, std::string& err);

}  // namespace momiji::report
