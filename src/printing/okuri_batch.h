#pragma once
// The carrier-label batch of frmPrintOkuri without its widgets: which
// controls a carrier enables, the search statement and the list it fills,
// the sheet positions of the multi-label sheets, and the printing run with
// its checks, questions, numbering and marking.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "printing/offset.h"
#include "printing/print_shared.h"

namespace momiji::printing {

// ---- carrier selection -------------------------------------------------------

// What choosing a carrier does to the screen's controls.
struct OkuriControls {
    bool offset = false;     // cmdOffset
    bool testPrint = false;  // cmdTestPrint
    bool ninusi = false;     // cboNinusi
    bool start = false;      // txtStart
    int ninusiIndex = -1;    // cboNinusi forced to this index (-1: left as it is)
    std::string startText;   // txtStart set to this text ("" : left as it is)
};
OkuriControls fnOkuriControls(int hcode);
// txtStart on leaving: 0, nothing or above the carrier's positions gives "1".
std::string fnOkuriStartText(int hcode, const std::string& text);

// The carrier list of the screen (bunrui kind 3), by the switch rnou of sysfile.
std::string fnOkuriCarrierSql(int rnou);

// The carriers whose test print exists (the record-set labels of those codes).
bool fnOkuriHasTestPrint(int hcode);

// ---- search ------------------------------------------------------------------------

struct OkuriSelection {
    int day1 = 0, day2 = 0;            // yyyymmdd
    int64_t denno1 = 1, denno2 = 99999999;
    int hcode = 0;
    bool reprint = false;              // chkSaiPrint: slips already printed
};
// The search statement, reversed ranges swapped; ordered by shipping date, slip.
std::string fnOkuriSearchSql(const OkuriSelection& sel);

// One row of the result list.
struct OkuriListRow {
    int64_t denno = 0;
    std::string otherkbn, otherno, zip, adr, name, tel, okurino;
    // The ten cells in column order (the slip number as text first).
    std::vector<std::string> cells() const;
};
inline constexpr int kOkuriNoColumn = 7;
std::vector<OkuriListRow> fnOkuriListRows(const std::string& sql, std::string& err);

// "該当データがありません" + the reprint hint.
extern const char* const kOkuriNoData;

// Writes the list as CSV (unquoted, trimmed cells) in the shop's charset.
bool fnWriteOkuriCsv(const std::vector<std::vector<std::string>>& rows, const std::string& path, std::string& err);

// The number typed for one list row (context menu): Unchanged for an empty
// or unchanged answer, NotNumeric when the digits left after removing the
// hyphens are not a number (asked again), Stored after
// "update jyuden set okurino=…,oflag=1", Failed with the database's text.
enum class ManualOkurino { Unchanged, NotNumeric, Stored, Failed };
ManualOkurino fnStoreManualOkurino(int64_t denno, const std::string& current, const std::string& answer,
                                   std::string& digits, std::string& err);

// ---- sheets ---------------------------------------------------------------------------

using OkuriSheet = std::array<int64_t, 4>;  // Denno1..Denno4, 0 = blank
// The slips dealt over sheets of perSheet labels, the positions before start
// left blank on the first sheet (start outside 1..perSheet counts as 1).
std::vector<OkuriSheet> fnOkuriSheets(const std::vector<int64_t>& dennos, int perSheet, int start);

// ---- the printing run -------------------------------------------------------------

// The screen's side of a run: the printer and dialogs (BatchPorts) plus the
// pieces that belong to frmPrintOkuri.
class OkuriPorts : public BatchPorts {
public:
    // A page straight on the default printer (the self-numbered sheets).
    virtual bool printOnDefault(const report::ReportDocument& doc, std::string& err) = 0;
    // Keys and input controls off for the run (and on again).
    virtual void busy(bool on) = 0;
    // A suite program of the program folder.
    virtual void startSuite(const std::string& program, const std::string& args) = 0;
    // The tracking number of a slip into its list row.
    virtual void setListOkurino(int64_t denno, const std::string& okurino) = 0;
    // frmOkurijoNo for the batch statement; true when numbers were stored.
    virtual bool askPrenumbered(const std::string& sql, int hcode) = 0;
};

struct OkuriRun {
    int hcode = 0;
    std::string sql;          // the statement of the last search
    OkuriSelection sel;       // the ranges of the search (for Lb008.exe)
    bool senderChoice = false;  // cboNinusi enabled
    bool printSender = false;   // cboNinusi at index 1
    int start = 1;              // txtStart
};

struct OkuriRunResult {
    bool ran = false;                // the labels were printed
    int count = 0;
    std::vector<int64_t> printed;    // slips on the labels printed
    std::vector<int64_t> numbered;   // slips that drew a number (self-numbered sheets)
    std::vector<int64_t> marked;     // slips marked printed by the update question
    bool stopped = false;            // the operator stopped the run
};

// Printing steps 3 to 12: checks, count question, the labels, the numbers
// and the update question.
OkuriRunResult fnRunOkuri(const OkuriRun& run, OkuriPorts& ports);

// The test print of a carrier with a test pattern: one label in test mode.
bool fnRunOkuriTest(int hcode, OkuriPorts& ports);

// Texts of the screen.
inline constexpr const char* kOkuriUpdateQuestion = "印刷した受注伝票を送り状印刷済みに更新しますか？";
inline constexpr const char* kOkuriEmptyList =
    "印刷を開始するには、「送り状印刷対象検索」ボタンをクリックして、印刷対象を検索します";

}  // namespace momiji::printing
