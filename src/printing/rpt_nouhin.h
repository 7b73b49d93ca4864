#pragma once
// The delivery-note reports: rptNouhinA4v2 (with amounts) and rptNouhinA4
// (without).  The calling screen sets Denno, Denku, Mail and TitleKbn; the
// start handler reads the slip, the fetch handler walks its goods lines, the
// page header carries both customers and the shop's lines, the page footer
// the totals, remarks and footer lines.  A slip without lines prints nothing
// and is not recorded as printed.
#include <memory>
#include <string>

#include "printing/nouhin_data.h"
#include "printing/report/report.h"

namespace momiji::printing {

inline constexpr const char* kNoteWithAmounts = "rptNouhinA4v2";
inline constexpr const char* kNoteWithoutAmounts = "rptNouhinA4";

class rptNouhin : public report::Report {
public:
    rptNouhin(report::ReportLayout layout, bool withAmounts, NoteSettings settings);

    // The report of that kind (0 with amounts, 1 without); nullptr with err
    // when its layout cannot be read.
    static std::unique_ptr<rptNouhin> create(int kind, const NoteSettings& settings, std::string& err);

    bool withAmounts() const { return withAmounts_; }
    // The rows filled in at start (empty before), for the screen and tests.
    const NotePrintRows& rows() const { return rows_; }
    // Why the slip could not be read at start ("" when it was).
    const std::string& loadError() const { return loadError_; }

protected:
    void onReportStart() override;
    bool onFetchData() override;
    void onPageHeaderFormat() override;
    void onDetailFormat() override;
    void onPageFooterFormat() override;
    void onReportEnd() override;

private:
    bool withAmounts_;
    NoteSettings settings_;
    NotePrintRows rows_;
    std::string loadError_;
    size_t next_ = 0;
    bool exhausted_ = false;
};

}  // namespace momiji::printing
