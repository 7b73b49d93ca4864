#pragma once
// Returns (frmHenden): a shipped order slip comes back as a whole.  The slip
// becomes a returned slip with its return date, its goods go back into
// stock, the ledger gets return rows, and — when payments are not managed —
// the automatic refund is booked.  A recorded return can be deleted again.
// Questions and messages go through the prompter, never while the
// transaction is open.
#include <cstdint>
#include <string>
#include <vector>

#include "orders/slip_store.h"

namespace momiji::money {

// One slip line as the read-only grid shows it.
struct ReturnLine {
    std::string gcode, gname, unit;
    int64_t suu = 0, tanka = 0, total = 0;
    std::string taxText;  // "内税", "非課税", "外税"
    std::string memo;
    bool shipping = false;  // a shipping-charge item ("送")
};

struct ReturnSlip {
    int64_t denno = 0;
    int denku = 0;
    int jday = 0, sday = 0, nday = 0, hday = 0;
    int pcode = 0;
    int64_t total = 0;
    std::string mcode;
    std::string member;    // lblMember
    std::string sdateHen;  // when the return was recorded
    int64_t version = 0;   // the slip's version when it was read (slip store)
    bool returned() const { return denku == 2; }
};

enum class ReturnState { Empty, New, Existing };

class ReturnEntry {
public:
    // "select inmoney,zaiko from sysfile".
    void open();
    int systemInmoney() const { return sysInmoney_; }
    int systemZaiko() const { return sysZaiko_; }
    // The screen's caption (the operation log's subject).
    std::string caption = "返品伝票";

    // Leaving txtDenno.  False (and an empty entry) when there is no such slip.
    bool load(int64_t denno);
    void clear();

    ReturnState state = ReturnState::Empty;
    ReturnSlip slip;
    std::vector<ReturnLine> lines;
    // lblMsg: "新規", or "修正" with the return date and its recording time.
    std::string stateText() const;

    // F5 with the return date of the three fields (0 when empty or no date):
    // checks, notices, "記録", the transaction.  True when recorded; the entry
    // is then empty.
    bool record(int hday);
    // F8: refusals, "削除", the transaction.  True when deleted.
    bool deleteReturn();

    // Set when record() or deleteReturn() found the slip changed or deleted
    // by another workstation meanwhile: nothing was written, and the entry
    // now holds the slip as stored (empty when it was deleted) when the
    // operator wanted it read again.  The screen shows the entry afresh.
    bool reloaded = false;

    // Whether payments of the slip's customer are left unmanaged (the order
    // screen then books every slip as paid in full).
    bool paymentsUnmanaged() const;

private:
    bool checks(int hday);
    bool writeReturn(int hday, int64_t& remaining, orders::SlipState& state, std::string& err);
    bool writeReturnRows(int hday, int64_t& remaining, std::string& err);
    bool undoReturn(orders::SlipState& state, std::string& err);
    void reloadAfterChange(orders::SlipState state, const std::string& verb);
    std::string logDetail() const;

    int sysInmoney_ = 0;
    int sysZaiko_ = 0;
    int memberInmoney_ = 1;
};

}  // namespace momiji::money
