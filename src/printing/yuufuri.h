#pragma once
// Postal transfer slips (払込取扱票): the slips paid by postal transfer that
// a run takes, what goes into each box of the form's transfer part and
// receipt part, the reports rptYuufuri (preview) and rptYuufuriPrint
// (printing on the pre-printed form), and the direct-printed test pattern.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "printing/offset.h"
#include "printing/print_shared.h"
#include "printing/report/report.h"

namespace momiji::printing {

inline constexpr int kPayPostalTransfer = 1;  // jyuden.pcode of a postal transfer
inline constexpr int kAmountBoxes = 8;        // yuuhuri1..8 and yuuhuri9..16
inline constexpr double kTransferPaperWidth = 12960;  // twips
inline constexpr double kTransferPaperHeight = 6480;
inline constexpr const char* kTransferLayout = "rptYuufuri";

// The shop's transfer account and the form's approval numbers (sysfile).
struct TransferAccount {
    std::string acount1, acount2, acount3;  // 5 digits, 1 digit, up to 7 digits
    std::string kanyu;                      // account holder
    std::string shounin1, shounin2;         // approval numbers of a privately printed form
};
TransferAccount fnLoadTransferAccount();

struct TransferSelection {
    int day1 = 0, day2 = 0;
    int64_t denno1 = 1, denno2 = 99999999;
    bool reprint = false;      // slips already marked (uflag = 1)
    std::optional<int> hcode;  // one carrier, or all
};
// The run's statement, ordered " order by d.sday,d.Denno" (reversed ranges swapped).
std::string fnTransferSelectSql(const TransferSelection& sel);

// One slip to be paid by transfer with its payer (the customer of omcode).
struct TransferSlip {
    int64_t denno = 0;
    int64_t total = 0;
    int nday = 0;  // payment due date
    std::string mcode;
    std::string zip, adr1, adr2, adr3, adr4, name, tel, keitai;
    int sex = 0;
};
std::vector<TransferSlip> fnTransferSlips(const TransferSelection& sel);

// The boxes of one slip: yuuhuri1..8 the amount dealt from the right (more
// than eight digits lose the leading ones), yuuhuri9..16 the same for the
// receipt part; zip; adr1/adr2 the two-line address of the transfer part,
// adr3..adr6 the four lines of the receipt part; name with "　様" (also name2
// on the receipt part); tel, or the mobile phone when there is none.
std::map<std::string, std::string> fnTransferFields(const TransferSlip& slip);

// The account boxes at report start: with printAccount (cboKouza index 1)
// txtKouza1..13 and txtKouza14..26 dealt from the right part by part, and
// txtKanyuu1/2; otherwise those stay empty.  txtShounin1/2 always.
std::map<std::string, std::string> fnTransferAccountFields(const TransferAccount& account, bool printAccount);

// Paper and margins of the form: 12960 x 6480 twips; top and left margin
// offset x 56.7 + 300 twips when the offset is -5 mm or more, else 300;
// right and bottom 100; print width the paper less both side margins.
report::PageSetup fnTransferPage(const PrintOffset& offset);

// The transfer-slip report.  forPrinting: rptYuufuriPrint, which leaves out
// the drawn form (controls named frm…) because the form is pre-printed.
class rptYuufuri : public report::Report {
public:
    rptYuufuri(report::ReportLayout layout, bool forPrinting, std::vector<TransferSlip> slips,
               TransferAccount account, PrintOffset offset, bool printAccount);
    static std::unique_ptr<rptYuufuri> create(bool forPrinting, std::vector<TransferSlip> slips,
                                              TransferAccount account, PrintOffset offset, bool printAccount,
                                              std::string& err);

protected:
    void onReportStart() override;
    bool onFetchData() override;
    void onDetailFormat() override;
    void onReportEnd() override;

private:
    bool forPrinting_;
    std::vector<TransferSlip> slips_;
    TransferAccount account_;
    PrintOffset offset_;
    bool printAccount_;
    size_t next_ = 0;
};

// The first font family whose name holds "OCRB", "OCR-B", "OCR_B" (or, as
// Debian names it, "OCR B"); "" when there is none.
std::string fnFindOcrFont(const std::vector<std::string>& families);

// The direct-printed form: the test pattern (slip == nullptr) or one slip's
// contents, moved by the offsets; number fields in the OCR-B font when there
// is one, all other text in "ＭＳ ゴシック".
report::ReportDocument fnTransferDirectPrint(const TransferSlip* slip, const PrintOffset& offset,
                                             const std::string& ocrFamily);

struct TransferRunResult {
    int count = 0;
    std::vector<int64_t> printed;  // slips on the forms printed or previewed
    std::vector<int64_t> marked;   // slips marked uflag = 1
};

// A run of transfer slips: the count question, the printing report after
// the printer dialog (or the preview report), then, unless previewing or
// reprinting, the question whether to mark the printed slips.
TransferRunResult fnRunTransfers(const TransferSelection& sel, const PrintOffset& offset, bool preview,
                                 bool printAccount, BatchPorts& ports);

// Texts of the screen.
inline constexpr const char* kTransferUpdateQuestion = "印刷した受注伝票を払込取扱票印刷済みに更新しますか？";

}  // namespace momiji::printing
