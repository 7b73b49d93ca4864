#pragma once
// Tracking numbers after the labels have gone out (frmToiban): the shipped
// slips of one pre-numbered carrier, the numbers of a whole label run filled
// in from its first and last number, one slip's number set or cleared, and
// the list written as a CSV file for the shops.  The screen and its two
// input dialogs only show what this holds and hand it what was typed.
#include <cstdint>
#include <string>
#include <vector>

#include "printing/nouhin_batch.h"
#include "printing/print_shared.h"

namespace momiji::printing {

// The carriers whose labels carry pre-printed numbers (the self-numbering
// Japan Post sheets and the "none" entry left out).
std::vector<CodeName> fnLoadToibanCarriers();

struct ToibanSelection {
    int day1 = 0, day2 = 0;                 // shipping dates, yyyymmdd
    int64_t denno1 = 1, denno2 = 99999999;  // slip range
    int hcode = 0;                          // carrier
    bool withNumber = false;                // slips that have a number (else those without)
};
std::string fnToibanSelectSql(const ToibanSelection& sel);

// One slip of the list.
struct ToibanRow {
    int64_t denno = 0;
    int sday = 0;
    std::string otherkbn, otherno;
    std::string zip, adr, name, tel;
    std::string okurino;  // what the list shows (a run's numbers before they are stored)
    std::string stored;   // okurino as read from the slip
};

// The list's captions and one row's cells in that order.
const std::vector<std::string>& toibanColumns();
inline constexpr int kToibanNumberColumn = 5;
std::vector<std::string> fnToibanCells(const ToibanRow& row);

class ToibanList {
public:
    // subject: the operation log's subject (the screen's caption).
    explicit ToibanList(std::string subject);

    // Replaces the list with the slips of the selection; "該当データがありません"
    // when there are none.  Returns the number of rows.
    int search(const ToibanSelection& sel);
    void clear();
    const std::vector<ToibanRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

    // ---- a label run ----------------------------------------------------
    // The numbers of the run in list order, the first row getting first.
    std::vector<std::string> runNumbers(const std::string& first) const;
    // Checks a typed pair against the list: "お問い合わせ番号が一致しません" (or
    // the numeric-only message) and false when it does not fit.
    bool checkRun(const std::string& first, const std::string& last) const;
    // Puts the run's numbers into the list (not into the slips).
    void fillRun(const std::string& first);
    // Rows whose shown number differs from the stored one.
    int unstoredCount() const;
    // After the question, stores the shown numbers of those rows in one
    // transaction, oflag = 1, one log row each.  False when nothing was stored.
    bool storeRun();

    // ---- one slip -------------------------------------------------------
    // Stores a number typed for row i (hyphens removed); an empty or
    // unchanged number does nothing.  True when stored.
    bool setNumber(size_t i, const std::string& typed);
    // After the question "お問合わせ番号をクリアします。", clears row i's number and
    // resets oflag and the follow-up dates and flags.  True when cleared.
    bool clearNumber(size_t i);

    // ---- CSV ---------------------------------------------------------------
    // One line per row, every cell quoted; the message naming the file at the
    // end.  False (after the message) when the file could not be written.
    bool exportCsv(const std::string& path, CsvCharset charset);

    int hcode() const { return hcode_; }

private:
    enum class Write { Done, Changed, Failed };
    // Writes the numbers of rows idx in one transaction, each only while the
    // slip still holds what the list read.
    Write write(const std::vector<size_t>& idx, const std::vector<std::string>& numbers, std::string& err,
                int64_t& changed);
    bool writeReported(const std::vector<size_t>& idx, const std::vector<std::string>& numbers);

    std::string subject_;
    std::vector<ToibanRow> rows_;
    int hcode_ = 0;  // the carrier of the listed slips
};

// Texts of the screen.
inline constexpr const char* kToibanNoCarrier = "送り状設定がありません";
inline constexpr const char* kToibanMismatch = "お問い合わせ番号が一致しません";
inline constexpr const char* kToibanNotNumeric = "お問合わせ番号は数値で入力してください";
inline constexpr const char* kToibanClearQuestion = "お問合わせ番号をクリアします。";
inline constexpr const char* kToibanStoreQuestion = "入力したお問合わせ番号を受注伝票に記録しますか？";
inline constexpr const char* kToibanCsvTitle = "お問合わせCSVデータを出力するファイルを選択して下さい";
inline constexpr const char* kToibanCsvFilter =
    "csvﾌｧｲﾙ(*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*";
inline constexpr const char* kToibanSection = "Toiban";  // kanmido.ini: CsvCharset

}  // namespace momiji::printing
