/*
 * Holds the payment lines of one order slip in memory, checks them and writes them back as a
 * whole. open() reads the system payment setting and the method list, and load() reads the slip,
 * its customer and its stored payments into the five lines, keeping a copy for changed(). The
 * screen then edits through beginRowEdit, setCell, clearRow and autoSettle, and reads back through
 * cellText, paid and balance. record() runs check(), asks for confirmation and replaces every
 * stored payment inside a transaction tied to the slip version read at load. deleteAll() removes
 * them the same way, and both empty the entry on success.
 */
#include "money/payment_entry.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/str_util.h"
#include "data/db.h"
#include "money/pay_codes.h"
#include "orders/slip_store.h"

namespace momiji::money {

using data::Recordset;
using data::Value;

namespace {

// Shows the message with an OK button and returns false, so a check can refuse and stop in one
// statement.
bool refuse(const std::string& text) {
    prompter().ask(text, MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    return false;
}

// Parses a grid text after trimming blanks, so " 4" gives 4. Empty text, any non-digit (a sign
// included) or more than eight digits gives -1, which callers treat as not a number.
int toInt(const std::string& s) {
    const std::string t = trimBlanks(s);
    if (t.empty()) return -1;
    for (unsigned char c : t)
        if (c < '0' || c > '9') return -1;
    return t.size() > 8 ? -1 : std::atoi(t.c_str());
}

// Methods 10 to 12 are paid before the goods go out.
bool paidBeforeShipping(int pcode) { return pcode >= 10 && pcode <= 12; }

std::string bulkNote(int pcode) {
    if (pcode == kPayConvenience) return std::string("コンビニＭＴ") + "入金データ読込で" + "入金処理済み";
    return std::string("まとめ送金") + "一括入金処理で" + "入金処理済み";
}

}  // namespace

std::string twoChars(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? " " + s : s;
}

// Each part is zero-padded separately, so 20251105 gives "2025年11月05日". Zero or a negative value
// gives an empty string.
std::string kanjiYmd(int ymd) {
    if (ymd <= 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d", ymd / 10000);
    std::string s = buf;
    std::snprintf(buf, sizeof buf, "%02d", ymd / 100 % 100);
    s += std::string("年") + buf;
    std::snprintf(buf, sizeof buf, "%02d", ymd % 100);
    return s + "月" + buf + "日";
}

// For example, "2026", " 4" and "1" give 20260401. Any part that is not a number gives 0, and
// blank rows therefore never match a real date in the duplicate checks.
int PayLine::ymd() const {
    const int y = toInt(yy), m = toInt(mm), d = toInt(dd);
    if (y < 0 || m < 0 || d < 0) return 0;
    return y * 10000 + m * 100 + d;
}

bool PaymentEntry::open() {
    Recordset rs;
    data::fnOpenRs(rs, "select inmoney from sysfile where id=1", false, 1);
    // A missing sysfile row counts as 0, which makes load() refuse every slip.
    sysInmoney_ = rs.eof() ? 0 : static_cast<int>(rs.integer("inmoney"));
    methods_.clear();
    Recordset list;
    // Only methods with jun above zero are listed. Their order is the order the grid offers and
    // the order methodCode searches.
    data::fnOpenRs(list, "select * from bunrui where kubun=1 and jun>0 order by jun", false, 1);
    for (; !list.eof(); list.moveNext())
        methods_.push_back({static_cast<int>(list.integer("code")), list.text("name")});
    return !methods_.empty();
}

void PaymentEntry::clear() {
    state = PayState::Empty;
    slip = PaySlip{};
    lines = {};
    loaded_ = {};
    lastRecorded.clear();
    storedPaid = 0;
    storedCount = 0;
}

// Searches only the listed methods, and the first of any duplicate names wins. A name that
// methodName found through its database fallback has no code here.
int PaymentEntry::methodCode(const std::string& name) const {
    for (const PayMethod& m : methods_)
        if (m.name == name) return m.code;
    return 0;
}

// A code missing from the list is looked up again in bunrui, so stored payments with unlisted
// methods still show a name. An unknown code gives an empty string.
std::string PaymentEntry::methodName(int code) const {
    for (const PayMethod& m : methods_)
        if (m.code == code) return m.name;
    Recordset rs;
    data::fnOpenRs(rs, "select name from bunrui where kubun=1 and code=?", false, 1, {Value(code)});
    return rs.eof() ? std::string() : rs.text("name");
}

PayLoad PaymentEntry::load(int64_t denno) {
    // Clearing first means any refusal below leaves the entry in the Empty state.
    clear();
    const Value key(static_cast<long long>(denno));
    // 1. Payments are not managed at all.
    if (sysInmoney_ == 0) {
        refuse("システム設定で「入金管理なし」に設定されています");
        return PayLoad::Refused;
    }
    // 2. The slip (its version first: a write in between makes the record refuse).
    const int64_t version = orders::slipVersion(denno);
    Recordset j;
    data::fnOpenRs(j, "SELECT * FROM jyuden WHERE denno = ?", false, 1, {key});
    if (j.eof()) {
        fnMsg("未登録");
        return PayLoad::Refused;
    }
    // 3. The ordering customer.
    Recordset mem;
    // A slip whose customer row is missing is not refused. Its name and telephone simply stay
    // empty.
    data::fnOpenRs(mem, "select * from member where code = ?", false, 1, {Value(j.text("mcode"))});
    if (!mem.eof() && mem.integer("inmoney") == 0) {
        refuse("この顧客は「入金管理なし」に設定されています");
        return PayLoad::Refused;
    }
    // 4. Only shipped slips are paid, except for the methods paid in advance.
    const int pcode = static_cast<int>(j.integer("pcode"));
    if (j.integer("sday") == 0 && !paidBeforeShipping(pcode)) {
        refuse("出荷されていないので入金処理が出来ません");
        return PayLoad::Refused;
    }
    const std::vector<orders::PaymentRecord> stored = orders::readSlipPayments(denno);
    // After this check the copy loop below cannot index past the five lines.
    if (stored.size() > static_cast<size_t>(kPayRows)) {
        // Recording rewrites every payment of the slip; more than the grid
        // holds would be lost.
        refuse("入金データが" + std::to_string(stored.size()) + "件あるため、この画面では修正できません。");
        return PayLoad::Refused;
    }

    // 5. Slip and customer.
    PaySlip& s = slip;
    s.denno = denno;
    s.denku = static_cast<int>(j.integer("denku"));
    s.jday = static_cast<int>(j.integer("jday"));
    s.sday = static_cast<int>(j.integer("sday"));
    s.nday = static_cast<int>(j.integer("nday"));
    s.hday = static_cast<int>(j.integer("hday"));
    s.pcode = pcode;
    s.hcode = static_cast<int>(j.integer("hcode"));
    s.total = j.integer("total");
    s.mcode = j.text("mcode");
    s.okurino = j.text("okurino");
    s.version = version;
    if (!mem.eof()) {
        s.name = mem.text("name");
        // The telephone falls back to the mobile number when the telephone is blank after
        // trimming.
        s.tel = trimBlanks(mem.text("tel")).empty() ? mem.text("keitai") : mem.text("tel");
    }
    Recordset hk;
    data::fnOpenRs(hk, "select name from bunrui where kubun=3 and code=?", false, 1, {Value(s.hcode)});
    if (!hk.eof()) s.haisou = hk.text("name");
    s.pname = methodName(pcode);

    // 6. The stored payments.
    size_t r = 0;
    for (const orders::PaymentRecord& p : stored) {
        PayLine& l = lines[r++];
        const YmdTexts t = fnSplitYmd(p.nday);
        l.yy = t.year;
        // The split month and day are re-padded to the grid's form, so "04" becomes " 4", matching
        // what beginRowEdit and setCell produce.
        l.mm = t.month.empty() ? std::string() : twoChars(std::atoi(t.month.c_str()));
        l.dd = t.day.empty() ? std::string() : twoChars(std::atoi(t.day.c_str()));
        l.method = methodName(p.pcode);
        l.money = p.money;
        // The loaded date, code and amount are kept so that writePayments can tell whether the row
        // was left unchanged.
        l.stored = true;
        l.storedNday = p.nday;
        l.storedPcode = p.pcode;
        l.storedMoney = p.money;
        l.inflag = p.inflag;
        l.bikou = p.bikou;
        if (p.inflag != 0) l.note = bulkNote(p.pcode);
        storedPaid += p.money;
        if (p.sdate > lastRecorded) lastRecorded = p.sdate;
    }
    storedCount = static_cast<int>(stored.size());
    // This snapshot is what changed() compares against. It is taken before any editing.
    loaded_ = lines;
    state = storedCount > 0 ? PayState::Correction : PayState::New;

    // 8. Warnings.
    showWarnings();
    return PayLoad::Shown;
}

void PaymentEntry::showWarnings() {
    if (!slip.returned()) {
        std::string bulk, again;
        // Only delivery codes 5 and 6 raise the bulk-import reminder, and it quotes the screen
        // caption. A returned slip skips it and instead gets the refund hint when money is still
        // paid.
        if (slip.hcode == 5) {
            bulk = "コンビニの入金の場合は、「コンビニＭＴ入金データ読込」を実行してください";
            again = "」で入金処理をすると、「コンビニＭＴ入金データ読込」で";
        } else if (slip.hcode == 6) {
            bulk = "代金引換（まとめ送金）の場合は、「まとめ送金　入金データ読込」を実行してください";
            again = "」で入金処理をすると、「まとめ送金　入金データ読込」で";
        }
        if (!bulk.empty())
            prompter().ask(bulk + "\n\n「" + caption + again + "\n入金処理がされませんので、注意してください。",
                           MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    } else if (balance() != 0) {
        prompter().ask("返品伝票があります。「" + std::string("おまかせ返金") + "」を押すと返金処理がされます。",
                       MsgButtons::Ok, MsgIcon::Information, kAnsOk);
    }
}

std::string PaymentEntry::returnNotice() const {
    if (!slip.returned()) return {};
    std::string s = "この伝票は返品されています";
    if (slip.hday != 0) s += "（返品日 " + formatYmd(slip.hday) + "）";
    return s;
}

int64_t PaymentEntry::paid() const {
    int64_t sum = 0;
    // Every line counts, dated or not. For example, a total of 10000 with lines of 3000 and 2000
    // gives a balance of 5000. On a returned slip with 3000 paid, the balance is -3000.
    for (const PayLine& l : lines) sum += l.money;
    return sum;
}

int64_t PaymentEntry::balance() const { return effectiveTotal() - paid(); }

void PaymentEntry::beginRowEdit(int row) {
    // Ignored when no slip is loaded. A row that already has a year keeps its date and method
    // untouched.
    if (row < 1 || row > kPayRows || state == PayState::Empty) return;
    PayLine& l = lines[static_cast<size_t>(row - 1)];
    if (!trimBlanks(l.yy).empty()) return;
    const int today = todayYmd();
    l.yy = std::to_string(today / 10000);
    // For example, today 20260401 fills "2026", " 4" and " 1".
    l.mm = twoChars(today / 100 % 100);
    l.dd = twoChars(today % 100);
    if (trimBlanks(l.method).empty()) l.method = slip.pname;
}

bool PaymentEntry::setCell(int row, int col, const std::string& text) {
    if (row < 1 || row > kPayRows) return false;
    PayLine& l = lines[static_cast<size_t>(row - 1)];
    // The whole row is kept so that a refused date can be undone in one assignment.
    const PayLine before = l;
    switch (col) {
    case kPayColYy:
        l.yy = numOnlyText(text, false, false);
        break;
    case kPayColMm:
    case kPayColDd: {
        // Editing one of month or day takes the other from the row, so both are range-checked
        // together against the year.
        std::string month = col == kPayColMm ? numOnlyText(text, false, false) : l.mm;
        std::string day = col == kPayColDd ? numOnlyText(text, false, false) : l.dd;
        // Impossible months and days are brought into range (13 → 12, 4/31 → 4/30).
        fnCheckYmdText(trimBlanks(l.yy), month, day);
        auto two = [](const std::string& s) {
            const int v = toInt(s);
            // A value that is not a number, or is zero, leaves the cell empty rather than " 0".
            return v <= 0 ? std::string() : twoChars(v);
        };
        l.mm = two(month);
        l.dd = two(day);
        break;
    }
    case kPayColMethod:
        // Only a name in the method list is accepted; anything else empties the cell.
        l.method = methodCode(text) != 0 ? text : std::string();
        break;
    case kPayColMoney:
        l.money = fnLimitLong(fnNumOnly(text, false, true));
        break;
    default:
        return false;
    }
    if (col >= kPayColYy && col <= kPayColDd) {
        const int d = l.ymd();
        // The duplicate test runs only once the date is complete. It compares against every other
        // row, including rows without an amount, which check() would ignore.
        if (d != 0 && !trimBlanks(l.mm).empty() && !trimBlanks(l.dd).empty()) {
            for (int i = 0; i < kPayRows; ++i) {
                if (i == row - 1) continue;
                if (lines[static_cast<size_t>(i)].ymd() == d) {
                    l = before;
                    return refuse("同一入金日の指定があります");
                }
            }
        }
    }
    return true;
}

std::string PaymentEntry::cellText(int row, int col) const {
    if (row < 1 || row > kPayRows) return {};
    const PayLine& l = lines[static_cast<size_t>(row - 1)];
    switch (col) {
    case kPayColNo: return std::to_string(row);
    case kPayColYy: return l.yy;
    case kPayColMm: return l.mm;
    case kPayColDd: return l.dd;
    case kPayColMethod: return l.method;
    case kPayColMoney:
        // An untouched row shows no amount, while a row with a date or method but zero money shows
        // "0".
        return l.money == 0 && trimBlanks(l.yy).empty() && l.method.empty() ? std::string() : formatComma(l.money);
    default: return {};
    }
}

void PaymentEntry::clearRow(int row) {
    if (row < 1 || row > kPayRows) return;
    // Resetting also drops the stored marks, so a row re-entered here loses its bulk-import mark
    // and remark when recorded.
    lines[static_cast<size_t>(row - 1)] = PayLine{};
}

int PaymentEntry::autoSettle() {
    if (state == PayState::Empty) return 0;
    int free = 0;
    // The first row whose money is zero is chosen, even when it already has a date or method.
    for (int i = 1; i <= kPayRows && free == 0; ++i)
        if (!lines[static_cast<size_t>(i - 1)].hasAmount()) free = i;
    if (free == 0) return 0;
    std::set<int> taken;
    for (int i = 1; i <= kPayRows; ++i)
        if (i != free) taken.insert(lines[static_cast<size_t>(i - 1)].ymd());
    int day = todayYmd();
    while (taken.count(day)) day = fnAddMonthDay(day, 0, 1, false);
    // Clearing the chosen row cannot change this value, because its money is already zero. With a
    // zero balance, the row gets a date and method but still no amount.
    const int64_t amount = balance();
    PayLine& l = lines[static_cast<size_t>(free - 1)];
    const PayLine kept = l;
    l = PayLine{};
    // A stored row keeps what it was loaded from.
    l.stored = kept.stored;
    l.storedNday = kept.storedNday;
    l.storedPcode = kept.storedPcode;
    l.storedMoney = kept.storedMoney;
    l.inflag = kept.inflag;
    l.bikou = kept.bikou;
    l.yy = std::to_string(day / 10000);
    l.mm = twoChars(day / 100 % 100);
    l.dd = twoChars(day % 100);
    if (amount < 0) {
        const std::string refund = methodName(kRefundMethod);
        // A negative balance, that is money to give back, takes the refund method. If that code
        // has no name, "返金" is written, which methodCode may not find and check() would then
        // refuse.
        l.method = refund.empty() ? std::string("返金") : refund;
    } else {
        l.method = slip.pname;
    }
    l.money = amount;
    return free;
}

bool PaymentEntry::check() {
    if (state == PayState::Empty) return false;
    std::vector<const PayLine*> rows;
    // Only lines with a non-zero amount are checked or recorded, so a dated line with zero money
    // is ignored.
    for (const PayLine& l : lines)
        if (l.hasAmount()) rows.push_back(&l);
    // 1. Something to record.
    if (rows.empty()) {
        fnMsg("明細エラー");
        return false;
    }
    // 2. Dates: real dates, not before the order.
    for (const PayLine* l : rows) {
        if (!isValidYmd(l->ymd())) {
            fnMsg("未記入");
            return false;
        }
        if (l->ymd() < slip.jday) return refuse("入金日が受注日より過去になっています");
    }
    // 3. The year window.
    const int thisYear = todayYmd() / 10000;
    for (const PayLine* l : rows) {
        const int year = l->ymd() / 10000;
        // A window of two years either side: with this year 2026, 2024 passes and 2023 is refused.
        if (std::abs(year - thisYear) > 2)
            return refuse("入金日が、西暦 " + std::to_string(year) + " 年になっています。");
    }
    // 4. One payment per day.
    std::set<int> days;
    for (const PayLine* l : rows)
        if (!days.insert(l->ymd()).second) return refuse("同一入金日の指定があります");
    // 5. Methods and signs.  A row without a method would not be recorded.
    for (const PayLine* l : rows) {
        const int code = methodCode(l->method);
        if (code == 0) return refuse("入金方法を選択してください");
        if (code == kRefundMethod && l->money > 0) return refuse("返金金額がプラスになっています");
        if (code != kRefundMethod && l->money < 0) return refuse("金額がマイナスになっています");
    }
    // 6. A returned slip ends with nothing owed either way.
    const int64_t sum = paid();
    // On a returned slip the effective total is 0, so any non-zero sum leaves a balance. A first
    // entry is refused outright. A correction must end at zero, for example a payment of 3000 and
    // a refund of -3000.
    if (slip.returned() && balance() != 0) {
        if (storedCount == 0)
            return refuse("返品されているので、入金伝票の作成は必要ありません。\n"
                          "履歴として入金情報を残したい場合は明細行を２行入力してください\n"
                          "例）\n"
                          "※　残高が０になるように、入金伝票を作成してください。");
        const int64_t b = balance();
        const std::string how = b < 0 ? "空いている明細行に、入金年月日を指定し、入金方法を「返金」にして"
                                      : "空いている明細行に、入金年月日、入金方法を指定し";
        return refuse("返品されています。残高を０にしてください\n例）\n" + how + "\n入金金額に、" + formatComma(b) +
                      "円を入力します");
    }
    // 7. The sum.
    if (sum < 0) return refuse("入金合計額がマイナスになっています");
    // 8, 9. Against the slip.
    if (sum < effectiveTotal() &&
        prompter().ask("入金金額が伝票金額より少ないですが、よろしいですか？", MsgButtons::YesNo, MsgIcon::Question,
                       kAnsNo) != kAnsYes)
        return false;
    // Both questions default to No, and answering No stops the recording without a message.
    if (sum > effectiveTotal() &&
        prompter().ask("入金金額が伝票金額より多いですが、よろしいですか？", MsgButtons::YesNo, MsgIcon::Question,
                       kAnsNo) != kAnsYes)
        return false;
    return true;
}

std::string PaymentEntry::logDetail() const {
    return "受注番号:" + std::to_string(slip.denno) + "　受注顧客:" + slip.name + "　金額:" + std::to_string(paid());
}

bool PaymentEntry::record() {
    // Reset on every attempt, so the screen sees true only when this call reloaded the slip.
    reloaded = false;
    if (state == PayState::Empty || !check()) return false;
    if (fnMsg("記録") != kAnsYes) return false;
    std::string err;
    orders::SlipState changedState = orders::SlipState::Unchanged;
    if (!writePayments(changedState, err)) {
        // A slip changed or deleted elsewhere is offered for reloading instead of showing a plain
        // error.
        if (changedState != orders::SlipState::Unchanged) reloadAfterChange(changedState, "記録");
        else fnMsg("記録エラー", err);
        return false;
    }
    fnOpLog(caption, kOpRecord, logDetail());
    clear();
    return true;
}

void PaymentEntry::reloadAfterChange(orders::SlipState changedState, const std::string& verb) {
    // The number is copied first, because load() and clear() reset the slip.
    const int64_t n = slip.denno;
    if (!orders::askReloadChangedSlip(n, changedState, verb)) return;
    reloaded = true;
    // A deleted slip, or one that load() now refuses, leaves the entry empty.
    if (changedState == orders::SlipState::Deleted || load(n) != PayLoad::Shown) clear();
}

bool PaymentEntry::writePayments(orders::SlipState& changedState, std::string& err) {
    // One stamp is shared by every row written in this recording.
    const std::string stamp = nowStamp();
    return orders::inLoadedSlipTransaction(
        slip.denno, slip.version,
        [&](std::string& e) {
            // All stored payments are removed first, then the non-empty rows are written again, so
            // rows cleared on screen disappear from storage.
            if (!orders::deleteSlipPayments(slip.denno, e)) return false;
            for (const PayLine& l : lines) {
                const int pcode = methodCode(l.method);
                if (!l.hasAmount() || pcode == 0) continue;
                orders::PaymentRecord p;
                p.nday = l.ymd();
                p.pcode = pcode;
                p.money = l.money;
                p.sdate = stamp;
                // A row left as it was loaded keeps its bulk-import mark and remark.
                if (l.stored && l.storedNday == p.nday && l.storedPcode == pcode && l.storedMoney == l.money) {
                    p.inflag = l.inflag;
                    p.bikou = l.bikou;
                }
                if (!orders::writeSlipPayment(slip.denno, slip.mcode, p, e)) return false;
            }
            return true;
        },
        changedState, err);
}

bool PaymentEntry::deleteAll() {
    reloaded = false;
    // Only a slip that had stored payments when loaded can be deleted.
    if (state != PayState::Correction) return false;
    if (fnMsg("削除") != kAnsYes) return false;
    std::string err;
    orders::SlipState changedState = orders::SlipState::Unchanged;
    if (!removePayments(changedState, err)) {
        if (changedState != orders::SlipState::Unchanged) reloadAfterChange(changedState, "削除");
        else fnMsg("削除エラー");
        return false;
    }
    fnOpLog(caption, kOpDelete, logDetail());
    clear();
    return true;
}

bool PaymentEntry::removePayments(orders::SlipState& changedState, std::string& err) {
    return orders::inLoadedSlipTransaction(
        slip.denno, slip.version, [&](std::string& e) { return orders::deleteSlipPayments(slip.denno, e); },
        changedState, err);
}

bool PaymentEntry::changed() const {
    for (size_t i = 0; i < lines.size(); ++i) {
        const PayLine& a = lines[i];
        const PayLine& b = loaded_[i];
        // Only the five visible fields are compared, so notes and stored marks never count as
        // changes.
        if (a.yy != b.yy || a.mm != b.mm || a.dd != b.dd || a.method != b.method || a.money != b.money) return true;
    }
    return false;
}

}  // namespace momiji::money
