#pragma once
// Payment entry (frmInmoney): the payments received, or refunds paid,
// against one order slip.  Up to five dated lines with a method and an
// amount; sums and balance, the automatic settling line, the checks, and
// recording, which replaces the slip's payments and their ledger rows as a
// whole.  Questions and messages go through the prompter, never while the
// recording transaction is open.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "orders/slip_store.h"

namespace momiji::money {

inline constexpr int kPayRows = 5;

// A payment method (bunrui kind 1).
struct PayMethod {
    int code = 0;
    std::string name;
};

// Grid columns of fgdMei.
enum PayCol : int { kPayColNo = 0, kPayColYy = 1, kPayColMm = 2, kPayColDd = 3, kPayColMethod = 4, kPayColMoney = 5 };

// One grid row as the screen holds it.
struct PayLine {
    std::string yy, mm, dd;  // month and day right-aligned in two characters
    std::string method;      // method name
    int64_t money = 0;
    // The stored payment the row was loaded from (kept marks of a bulk
    // import survive a recording that leaves the row as it was).
    bool stored = false;
    int storedNday = 0, storedPcode = 0, inflag = 0;
    int64_t storedMoney = 0;
    std::string bikou;
    std::string note;  // the bulk-import note of a stored row

    bool hasAmount() const { return money != 0; }
    bool isBlank() const { return yy.empty() && mm.empty() && dd.empty() && method.empty() && money == 0; }
    // year × 10000 + month × 100 + day of the texts (0 when one is not a number).
    int ymd() const;
};

// The slip on screen.
struct PaySlip {
    int64_t denno = 0;
    int denku = 0;
    int jday = 0, sday = 0, nday = 0, hday = 0;
    int pcode = 0;       // planned payment method
    int hcode = 0;
    int64_t total = 0;   // jyuden.total
    std::string mcode;   // lblCode
    std::string name;    // lblName
    std::string tel;     // lblTel: telephone, else mobile
    std::string haisou;  // lblHaisou: label kind name
    std::string okurino; // lblOkuri
    std::string pname;   // lblPname: planned method name
    int64_t version = 0; // the slip's version when it was read (slip store)
    bool returned() const { return denku == 2; }
};

enum class PayLoad { Shown, Refused };
enum class PayState { Empty, New, Correction };

class PaymentEntry {
public:
    // sysfile.inmoney and the method list ("select * from bunrui where
    // kubun=1 and jun>0 order by jun").  False when there are no methods.
    bool open();
    const std::vector<PayMethod>& methods() const { return methods_; }
    int systemInmoney() const { return sysInmoney_; }
    // The screen's caption: warnings quote it, the operation log uses it.
    std::string caption = "入金伝票";

    // Leaving txtDenno: the refusals, the slip and its payments, then the
    // warnings.  A refused slip leaves the entry empty.
    PayLoad load(int64_t denno);
    void clear();

    PayState state = PayState::Empty;
    PaySlip slip;
    std::array<PayLine, kPayRows> lines{};  // grid rows 1..5
    std::string lastRecorded;               // max(sdate) of the stored payments
    int64_t storedPaid = 0;                 // sum of the stored payments
    int storedCount = 0;

    // Sum of the lines, and the balance (a returned slip counts its total as 0).
    int64_t paid() const;
    int64_t balance() const;
    int64_t effectiveTotal() const { return slip.returned() ? 0 : slip.total; }

    // Starting to edit row r (1..5): an empty date takes today and an empty
    // method the planned one.
    void beginRowEdit(int row);
    // Writes an edited cell back.  A date that another row already carries
    // is refused with "同一入金日の指定があります" and the cell keeps its old
    // value; false then.
    bool setCell(int row, int col, const std::string& text);
    // The text a cell shows.
    std::string cellText(int row, int col) const;
    // Delete on the grid after "行削": empties the row.
    void clearRow(int row);

    // おまかせ入金 / おまかせ返金: fills the first row without an amount with the
    // balance, dated today (tomorrow when today is taken).  The row filled, or
    // 0 when every row has an amount.
    int autoSettle();
    std::string autoCaption() const { return slip.returned() ? "おまかせ返金" : "おまかせ入金"; }
    // lblHen: the notice of a returned slip ("" otherwise).
    std::string returnNotice() const;

    // The checks before recording, questions included; false stops.
    bool check();
    // F5: checks, "記録", the transaction, the log.  True when recorded; the
    // entry is then empty.
    bool record();
    // F8: "削除", then every payment of the slip goes.  True when deleted.
    bool deleteAll();

    // Set when record() or deleteAll() found the slip changed or deleted by
    // another workstation meanwhile: nothing was written, and the entry now
    // holds the slip as stored (empty when it was deleted) when the operator
    // wanted it read again.  The screen shows the entry afresh.
    bool reloaded = false;

    // Whether the lines differ from what was loaded.
    bool changed() const;

    // Method code of a name (0 when none).
    int methodCode(const std::string& name) const;
    std::string methodName(int code) const;

private:
    bool writePayments(orders::SlipState& state, std::string& err);
    bool removePayments(orders::SlipState& state, std::string& err);
    void reloadAfterChange(orders::SlipState state, const std::string& verb);
    std::string logDetail() const;
    void showWarnings();

    int sysInmoney_ = 0;
    std::vector<PayMethod> methods_;
    std::array<PayLine, kPayRows> loaded_{};
};

// Month or day as the grid shows it: right-aligned in two characters.
std::string twoChars(int v);
// A date as the slip labels show it: "2026年04月01日"; "" for 0.
std::string kanjiYmd(int ymd);

}  // namespace momiji::money
