/*
 * Records, and can later undo, the return of a whole order slip. load() reads the slip from
 * jyuden, its member, and its lines from jyumei and goods, then sets state. record() checks the
 * return date, asks for confirmation, and writes through inLoadedSlipTransaction with the version
 * read at load. If another workstation changed or deleted the slip meanwhile, nothing is written
 * and reloadAfterChange offers to read it again. deleteReturn() reverses the same columns and
 * rows. Payment management depends on both the sysfile flag read by open() and the member's
 * inmoney flag; it decides whether a refund row goes with the return.
 */
#include "money/return_entry.h"

#include <cstdlib>

#include "common/dates.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "data/db.h"
#include "money/pay_codes.h"
#include "orders/order_line.h"
#include "orders/slip_store.h"

namespace momiji::money {

using data::Recordset;
using data::Value;

namespace {

// The most inmoney rows a slip may have; at this count no automatic refund row is added.
constexpr int kMaxPayments = 5;

// Wraps a 64-bit number as a database Value through long long.
Value num(int64_t v) { return Value(static_cast<long long>(v)); }

// Shows the text in an exclamation OK box and returns false, so a check can end with "return
// refuse(...)".
bool refuse(const std::string& text) {
    prompter().ask(text, MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    return false;
}

// Maps taxkbn to the grid's text: 1 and 2 have their own names, and every other value, 0 included,
// shows as 外税.
std::string taxText(int64_t taxkbn) {
    if (taxkbn == 1) return "内税";
    if (taxkbn == 2) return "非課税";
    return "外税";
}

}  // namespace

// An empty sysfile leaves both flags 0. Until open() has run sysInmoney_ is also 0, so
// paymentsUnmanaged() is true for every slip.
void ReturnEntry::open() {
    Recordset rs;
    data::fnOpenRs(rs, "select inmoney,zaiko from sysfile", false, 1);
    sysInmoney_ = rs.eof() ? 0 : static_cast<int>(rs.integer("inmoney"));
    sysZaiko_ = rs.eof() ? 0 : static_cast<int>(rs.integer("zaiko"));
}

// memberInmoney_ goes back to 1, so an empty entry counts as managed unless the sysfile flag is 0.
void ReturnEntry::clear() {
    state = ReturnState::Empty;
    slip = ReturnSlip{};
    lines.clear();
    memberInmoney_ = 1;
}

// Payments are managed only when the system flag and the loaded member's flag are both non-zero.
bool ReturnEntry::paymentsUnmanaged() const { return sysInmoney_ == 0 || memberInmoney_ == 0; }

// Starts from clear(), so a slip that is not found leaves an empty entry with state Empty.
bool ReturnEntry::load(int64_t denno) {
    clear();
    // The version first: a write in between makes the record refuse.
    const int64_t version = orders::slipVersion(denno);
    Recordset j;
    data::fnOpenRs(j, "SELECT * FROM jyuden WHERE denno = ?", false, 1, {num(denno)});
    if (j.eof()) {
        fnMsg("未登録");
        return false;
    }
    ReturnSlip& s = slip;
    s.denno = denno;
    s.denku = static_cast<int>(j.integer("denku"));
    s.jday = static_cast<int>(j.integer("jday"));
    s.sday = static_cast<int>(j.integer("sday"));
    s.nday = static_cast<int>(j.integer("nday"));
    s.hday = static_cast<int>(j.integer("hday"));
    s.pcode = static_cast<int>(j.integer("pcode"));
    s.total = j.integer("total");
    s.mcode = j.text("mcode");
    s.sdateHen = j.text("sdatehen");
    s.version = version;
    Recordset mem;
    data::fnOpenRs(mem, "select name,inmoney from member where code = ?", false, 1, {Value(s.mcode)});
    // A customer that is gone has nobody to manage payments for.
    memberInmoney_ = mem.eof() ? 0 : static_cast<int>(mem.integer("inmoney"));
    // The member label is the trimmed code, a full-width space and the name.
    s.member = mem.eof() ? std::string("この顧客は削除されています") : trimBlanks(s.mcode) + "　" + mem.text("name");

    Recordset rs;
    data::fnOpenRs(rs, "select * from jyumei where denno = ? order by denno,line", false, 1, {num(denno)});
    for (; !rs.eof(); rs.moveNext()) {
        ReturnLine l;
        l.gcode = rs.text("gcode");
        l.suu = rs.integer("suu");
        l.tanka = rs.integer("tanka");
        l.total = rs.integer("total");
        l.taxText = taxText(rs.integer("taxkbn"));
        l.memo = rs.text("memo");
        Recordset g;
        data::fnOpenRs(g, "select name,unit,gkubun,tkubun,zkubun,kakuho from goods where code = ?", false, 1,
                       {Value(l.gcode)});
        // The free-text goods code takes its name from the line's own zgname and shows no code.
        // Its unit and shipping flag still come from a goods row when that code has one.
        if (l.gcode == orders::kFreeTextGoodsCode) {
            l.gname = rs.text("zgname");
            l.gcode.clear();
        } else if (!g.eof()) {
            l.gname = g.text("name");
        }
        if (!g.eof()) {
            l.unit = g.text("unit");
            // gkubun 1 marks a shipping-charge item.
            l.shipping = g.integer("gkubun") == 1;
        }
        lines.push_back(std::move(l));
    }
    // denku 2 means the slip is already returned, so this is an existing return to change or
    // delete; any other denku starts a new one.
    state = s.returned() ? ReturnState::Existing : ReturnState::New;

    // Payments were taken for this slip: they will need a refund.
    Recordset pay;
    data::fnOpenRs(pay, "select denno from inmoney where denno = ?", false, 1, {num(denno)});
    // This is only a notice: the return can still be recorded, and record() tells about the refund
    // afterwards.
    if (!pay.eof() && !paymentsUnmanaged()) fnMsg("入金伝票");
    return true;
}

std::string ReturnEntry::stateText() const {
    if (state == ReturnState::New) return "新規";
    // An empty entry shows no text.
    if (state != ReturnState::Existing) return {};
    std::string s = "修正　返品日 " + formatYmd(slip.hday);
    if (!slip.sdateHen.empty()) s += "　記録 " + slip.sdateHen;
    return s;
}

// Refusals come in this order: a missing or invalid date, a slip never shipped (sday 0), a date
// before shipping, then a year more than two from today. For example, hday 20190401 with today in
// 2024 gives |2019 − 2024| = 5 and is refused.
bool ReturnEntry::checks(int hday) {
    if (hday == 0 || !isValidYmd(hday)) {
        fnMsg("未記入");
        return false;
    }
    if (slip.sday == 0) return refuse("出荷されていないので返品処理が出来ません");
    if (hday < slip.sday) return refuse("返品日が出荷日より過去になっています");
    // Dates are yyyymmdd integers, so dividing by 10000 leaves the year, e.g. 20240315 / 10000 =
    // 2024.
    const int year = hday / 10000;
    if (std::abs(year - todayYmd() / 10000) > 2)
        return refuse("返品日が、西暦 " + std::to_string(year) + " 年になっています");
    return true;
}

bool ReturnEntry::record(int hday) {
    // Cleared first, so the screen only sees the flag when this call set it.
    reloaded = false;
    if (state == ReturnState::Empty || !checks(hday)) return false;
    // Card and convenience payments only get a warning here, and recording goes on; deleteReturn()
    // refuses them instead.
    if (slip.pcode == kPayCard)
        prompter().ask("入金方法がカードの場合、記録後の削除は出来ません。", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    else if (slip.pcode == kPayConvenience)
        prompter().ask("入金方法がコンビニの場合、記録後の削除は出来ません。", MsgButtons::Ok, MsgIcon::Exclamation,
                       kAnsOk);
    // The stock warning is shown only for a new return, since recording again does not add stock
    // twice.
    if (fnMsg("記録", state == ReturnState::New ? "注意）返品後は、在庫が増えます" : "") != kAnsYes) return false;

    std::string err;
    int64_t remaining = 0;
    orders::SlipState changedState = orders::SlipState::Unchanged;
    // When changedState is set, another workstation changed or deleted the slip since load, and
    // reloading is offered. Any other failure shows the error text.
    if (!writeReturn(hday, remaining, changedState, err)) {
        if (changedState != orders::SlipState::Unchanged) reloadAfterChange(changedState, "記録");
        else fnMsg("記録エラー", err);
        return false;
    }
    // Logged after the transaction succeeded and before clear(), since logDetail() reads the
    // loaded slip.
    fnOpLog(caption, kOpRecord, logDetail());
    // Money taken for the slip is handed back on the payment screen; without
    // payment management the refund was booked with the return.
    if (remaining != 0 && !paymentsUnmanaged())
        prompter().ask("入金処理がされていますので、\n返金処理をしてください。", MsgButtons::Ok, MsgIcon::Information,
                       kAnsOk);
    clear();
    return true;
}

// Works from the number saved before any clear. If the operator declines, the entry stays as it
// is. A deleted slip, or a reload that finds nothing, ends with an empty entry.
void ReturnEntry::reloadAfterChange(orders::SlipState changedState, const std::string& verb) {
    const int64_t n = slip.denno;
    if (!orders::askReloadChangedSlip(n, changedState, verb)) return;
    reloaded = true;
    if (changedState == orders::SlipState::Deleted || !load(n)) clear();
}

// The slip store runs writeReturnRows only while the stored version still matches the one read at
// load; remaining is set only by that callback.
bool ReturnEntry::writeReturn(int hday, int64_t& remaining, orders::SlipState& changedState, std::string& err) {
    return orders::inLoadedSlipTransaction(
        slip.denno, slip.version, [&](std::string& e) { return writeReturnRows(hday, remaining, e); }, changedState,
        err);
}

// Rereads the slip for its current mcode and total instead of trusting the loaded copy. It then
// marks the slip returned, writes the return rows, and works out the remaining paid balance. When
// payments are unmanaged it also replaces the refund row.
bool ReturnEntry::writeReturnRows(int hday, int64_t& remaining, std::string& err) {
    const int64_t n = slip.denno;
    const std::string stamp = nowStamp();
    // The slip as it stands now.
    Recordset cur;
    if (!cur.open(data::gcnData, "SELECT denno,denku,hday,sdateHen,mcode,total,pcode,cuketuke FROM jyuden WHERE denno = ?",
                  {num(n)}, false, err))
        return false;
    if (cur.eof()) {
        err = "受注番号 " + std::to_string(n) + " の伝票がありません。";
        return false;
    }
    const std::string mcode = cur.text("mcode");
    const int64_t total = cur.integer("total");

    // Slip, ledger and stock.
    if (!orders::setSlipColumns(n, {{"denku", Value(2)}, {"hday", Value(hday)}, {"sdatehen", Value(stamp)}}, err) ||
        !orders::writeReturnRows(n, hday, err))
        return false;

    // What is still paid on the slip (its total no longer counts).
    Recordset bal;
    if (!bal.open(data::gcnData,
                  "select sum(st) as stl from (select 1,sum(total) as st from jyuden where denku=0 and denno=?"
                  " union all select 2,sum(money)*-1 from inmoney where denno and denno=?)",
                  {num(n), num(n)}, false, err))
        return false;
    // An empty result counts as nothing remaining.
    remaining = bal.eof() ? 0 : bal.integer("stl");

    // Without payment management the refund is booked at once, next to the
    // automatic full payment.
    if (!paymentsUnmanaged()) return true;
    // Any earlier refund row of this slip is removed first, so recording the return again leaves
    // one refund, not two.
    if (!orders::deleteSlipPaymentsOfMethod(n, kRefundMethod, err)) return false;
    Recordset cnt;
    if (!cnt.open(data::gcnData, "select count(*) from inmoney where denno = ?", {num(n)}, false, err)) return false;
    // A slip that already has kMaxPayments rows gets no refund row, and the return still succeeds.
    if (!cnt.eof() && cnt.value(0).toInt() >= kMaxPayments) return true;
    int day = hday;
    // Starting at the return date, day moves on through fnAddMonthDay(day, 0, 1, false) while a
    // payment of this slip already has that nday. This keeps the refund's nday unused by the
    // slip's other payments.
    for (;;) {
        Recordset taken;
        if (!taken.open(data::gcnData, "select nday from inmoney where denno = ? and nday=?", {num(n), Value(day)},
                        false, err))
            return false;
        if (taken.eof()) break;
        day = fnAddMonthDay(day, 0, 1, false);
    }
    orders::PaymentRecord refund;
    refund.nday = day;
    refund.pcode = kRefundMethod;
    // The refund is the negated current total, e.g. a total of 5400 gives money -5400.
    refund.money = -total;
    refund.sdate = stamp;
    return orders::writeSlipPayment(n, mcode, refund, err);
}

// Only an existing return can be deleted. Convenience and card returns are refused before the
// operator is asked.
bool ReturnEntry::deleteReturn() {
    reloaded = false;
    if (state != ReturnState::Existing) return false;
    if (slip.pcode == kPayConvenience)
        return refuse("入金方法がコンビニの場合、返品伝票の削除は出来ません。\n受注伝票を新しく作成してください。");
    if (slip.pcode == kPayCard)
        return refuse("入金方法がカードの場合、返品伝票の削除は出来ません。\n受注伝票を新しく作成してください。");
    if (fnMsg("削除", "注意）返品伝票削除後は、在庫が減ります") != kAnsYes) return false;
    std::string err;
    orders::SlipState changedState = orders::SlipState::Unchanged;
    if (!undoReturn(changedState, err)) {
        if (changedState != orders::SlipState::Unchanged) reloadAfterChange(changedState, "削除");
        else fnMsg("削除エラー");
        return false;
    }
    fnOpLog(caption, kOpDelete, logDetail());
    clear();
    return true;
}

// Puts denku and hday back to 0 and removes the return rows, all inside one versioned transaction.
// When payments are unmanaged it also removes the refund row.
bool ReturnEntry::undoReturn(orders::SlipState& changedState, std::string& err) {
    const int64_t n = slip.denno;
    return orders::inLoadedSlipTransaction(
        n, slip.version,
        [&](std::string& e) {
            return orders::setSlipColumns(n, {{"denku", Value(0)}, {"hday", Value(0)}}, e) &&
                   orders::deleteReturnRows(n, e) &&
                   (!paymentsUnmanaged() || orders::deleteSlipPaymentsOfMethod(n, kRefundMethod, e));
        },
        changedState, err);
}

// The log line carries the loaded slip's number, its trimmed customer code and its total.
std::string ReturnEntry::logDetail() const {
    return "受注番号:" + std::to_string(slip.denno) + "　受注顧客:" + trimBlanks(slip.mcode) +
           "　金額:" + std::to_string(slip.total);
}

}  // namespace momiji::money
