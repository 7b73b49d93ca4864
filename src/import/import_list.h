#pragma once
// The import list behind frmJyuRead without widgets: the rows read from mails
// and record files, their check marks and error texts, the registration run
// with its progress and stop, and the result list.  The screen mirrors rows()
// and results().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "import/import_check.h"
#include "import/import_record.h"
#include "import/import_register.h"
#include "import/jyuread_settings.h"

namespace momiji::importer {

// Check marks of the list (column "ﾁｪｯｸ").
inline constexpr const char* kMarkReady = "○";    // taken by the next registration run
inline constexpr const char* kMarkLeft = "△";     // left by the last run (already read, not written)
inline constexpr const char* kMarkFault = "×";    // faults in the record
inline constexpr const char* kMarkDone = "済";     // registered

struct ImportRow {
    int no = 0;                 // 行
    std::string line;           // the record line as read
    ImportRecord record;
    CheckedRow checked;
    std::string mark;           // ﾁｪｯｸ
    std::string error;          // エラーメッセージ
    std::string mailBody;       // MAILBODY (mail records)
    std::string sourceFile;     // the record file the line came from ("" for mails)
    int64_t denno = 0;          // slip of a registered (or already read) row

    bool registered() const { return mark == kMarkDone; }
};

// Progress of a long run, serviced between rows: the dialog frmJyuReadDlg.
class ImportProgress {
public:
    virtual ~ImportProgress() = default;
    virtual void progress(int done, int total) = 0;
    // StopOn: the run ends after the current row.
    virtual bool stopRequested() = 0;
};

struct RunSummary {
    int registered = 0;
    int alreadyRead = 0;
    int failed = 0;
    bool stopped = false;   // 処理中止 or the stop button
    bool refused = false;   // rows with faults: nothing was registered
};

// Caption of the source kind column: "楽天", "ヤフー", "通販プロ", others as they stand.
std::string sourceCaption(const std::string& kind);

class ImportList {
public:
    explicit ImportList(JyuReadSettings settings);

    // Reads the masters and settings for checking and registering.
    bool prepare();
    void setZoneLookup(orders::ZoneLookup lookup);
    const JyuReadSettings& settings() const { return settings_; }
    // New settings (the settings dialog): every row not yet registered is checked again.
    void setSettings(const JyuReadSettings& s);

    // Adds one record line as a new row, checked at once; returns its index.
    size_t addRecord(const std::string& line, const std::string& mailBody = {}, const std::string& sourceFile = {});
    // Reads a record file (Shift_JIS or UTF-8), one row per line.  False with
    // err set when the file cannot be read.
    bool addRecordFile(const std::string& path, std::string& err, ImportProgress* progress = nullptr);
    // Checks a row again (after its record or the masters changed).
    void recheck(size_t index);
    void removeRow(size_t index);
    void clear();

    const std::vector<ImportRow>& rows() const { return rows_; }
    ImportRow& row(size_t index) { return rows_.at(index); }
    bool hasFaults() const;        // rows marked "×"
    bool hasUnregistered() const;  // rows neither registered nor removed
    // Registration run over the "○" rows.  With faults left and
    // refuseWithFaults set, nothing is registered (summary.refused).
    RunSummary registerAll(DuplicateChooser* chooser, ImportProgress* progress, bool refuseWithFaults,
                           bool takeSingleMatches);
    // The result list: one entry per registered slip.
    const std::string& results() const { return results_; }

    // Files every one of whose rows is registered or was read before.
    std::vector<std::string> finishedFiles() const;

    // After the order screen had the row (the slip view): when a slip of the
    // row's order now exists, the row is marked "済" with its number and the
    // result list gets it.  True when the row was marked.
    bool markIfRecorded(size_t index);

private:
    void checkRow(ImportRow& r);

    JyuReadSettings settings_;
    ImportChecker checker_;
    orders::ZoneLookup zone_;
    std::vector<ImportRow> rows_;
    int nextNo_ = 1;
    std::string results_;
};

// Captions of the list's columns, in order: "  行", "ﾁｪｯｸ", the header
// fields (with "地帯(", "サイズ", "重量" after field 62), seven columns per
// goods line, "エラーメッセージ", "項目数", "明細終わり", "MAILBODY".
const std::vector<std::string>& importListHeadings();
// The text of one row in one of those columns ("" beyond them).
std::string importListCell(const ImportRow& row, int column);

// The customer whose balance the slip view warns about: the slip's ordering
// customer once registered, else the code in the record, else the one
// customer the record matches; "" when there is none.
std::string rowCustomerCode(const ImportRow& row);

// The slip the order screen takes over for a row that is corrected there:
// the checked slip, with the amounts that have no goods code of the
// settings added as free-text lines "送料", "手数料", "値引き".
orders::SlipModel takeOverModel(const ImportRow& row);

// The unattended run: every record file of the folder read, every "○" row
// registered (rows with faults stay in the list), files whose rows are all
// done moved into the folder's "old".  The caller reports
// "読み込み完了しました。".
struct FolderRunSummary {
    int files = 0;
    int rows = 0;
    RunSummary run;
    std::vector<std::string> errors;  // files that could not be read or moved
};
FolderRunSummary fnReadFolder(ImportList& list, const std::string& folder, DuplicateChooser* chooser,
                              ImportProgress* progress, bool takeSingleMatches);

// The folder of the unattended run: "TPRODOWN" below the program folder.
std::string tproDownFolder();
// Whether the second word of the command line asks for the unattended run
// ("\TPRODOWN", also written with "/" or without separator).
bool isTproDownWord(const std::string& word);
// The record files of a folder, by name; "" entries never.
std::vector<std::string> recordFilesIn(const std::string& folder);
// Moves a read file into the folder's "old" subfolder; false when it cannot.
bool moveToOld(const std::string& path, std::string& err);

}  // namespace momiji::importer
