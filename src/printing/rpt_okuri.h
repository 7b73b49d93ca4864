#pragma once
// The carrier label reports.  Two kinds:
//
//  - rptOkuri: a label on pre-numbered stock, one page per slip of the batch
//    in print order (or one page of fill patterns in test mode);
//  - rptOkuriSheet: one page of a self-numbered Japan Post sheet with 1, 2
//    or 4 labels.  The slips of its positions are the properties
//    Denno1..Denno4 (0 = position left blank).  For each position with a
//    slip, in position order, the drawer hands out the slip's tracking
//    number and stores it before the next label is built, so a batch cut
//    short leaves exactly the labels already built numbered and marked.
//
// The values come from the print rows of okuri_rows.h; the layouts are the
// files layouts/<report>.rpt named by the label table.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/offset.h"
#include "printing/okuri_rows.h"
#include "printing/report/report.h"

namespace momiji::printing {

// Copies a row into the report's controls.
void fnFillControls(report::Report& report, const OkuriRow& row);

class rptOkuri : public report::Report {
public:
    rptOkuri(report::ReportLayout layout, const OkuriLabelSpec& spec, std::vector<OkuriRow> rows,
             PrintOffset offset);
    // The label of a pre-numbered carrier code for these rows (each with
    // "denno"); nullptr with err when the code has no such label or its
    // layout cannot be read.
    static std::unique_ptr<rptOkuri> create(int code, std::vector<OkuriRow> rows, PrintOffset offset,
                                            std::string& err);
    // One page of fill patterns (test print); records no slip as printed.
    static std::unique_ptr<rptOkuri> createTest(int code, PrintOffset offset, std::string& err);

protected:
    void onReportStart() override;
    bool onFetchData() override;
    void onDetailFormat() override;
    void onReportEnd() override;

private:
    const OkuriLabelSpec& spec_;
    std::vector<OkuriRow> rows_;
    PrintOffset offset_;
    size_t next_ = 0;
};

// Draws the next tracking number for a slip and stores it (number range,
// slip, list row), each in a short transaction of its own.  Returns the
// number (digits), or "" when none could be drawn: the sheet then stops.
using OkuriNumberDrawer = std::function<std::string(int64_t denno)>;

class rptOkuriSheet : public report::Report {
public:
    rptOkuriSheet(report::ReportLayout layout, const OkuriLabelSpec& spec, OkuriContext ctx,
                  OkuriNumberDrawer draw, PrintOffset offset);
    static std::unique_ptr<rptOkuriSheet> create(int code, OkuriContext ctx, OkuriNumberDrawer draw,
                                                 PrintOffset offset, std::string& err);
    // True when a number could not be drawn and the rest of the sheet stayed blank.
    bool stopped() const { return stopped_; }

protected:
    void onReportStart() override;
    void onPageHeaderFormat() override;

private:
    const OkuriLabelSpec& spec_;
    OkuriContext ctx_;
    OkuriNumberDrawer draw_;
    PrintOffset offset_;
    bool stopped_ = false;
};

}  // namespace momiji::printing
