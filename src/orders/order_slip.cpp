/*
 * Implements the order-slip screen's work on the data connection: reading settings, entering a
 * slip number, showing a stored slip, checking and recording it, deleting it, and telling whether
 * the screen differs from what is stored. The `model` and `view` members are the shared state:
 * `display` fills both from jyuden, jyumei, goods and member rows, and `clear` resets them.
 * `record` runs `checkBeforeRecord`, `askGiftAndNotice`, `showDuplicates` and `askConfirmation` in
 * that order, then `save`. `save` retries `saveTransaction`, which writes customers, reserves a
 * number, writes the slip through `saveOrderSlip` or `saveReturn`, logs it and commits. The
 * version that `display` reads guards both saving and deleting against writes made on other
 * workstations in the meantime.
 */
#include "orders/order_slip.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <tuple>
#include <utility>

#include "common/app_path.h"
#include "common/dates.h"
#include "common/domain.h"
#include "common/numbers.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/stock.h"
#include "common/str_util.h"
#include "common/text.h"
#include "data/db.h"
#include "data/engine.h"
#include "orders/delivery_dates.h"
#include "orders/delivery_model.h"

namespace momiji::orders {

using data::Params;
using data::Recordset;
using data::Value;

namespace {

// Payment method code compared with `h.pcode`. Cash on delivery is the only method that allows
// registered mail, and the only one for which a changed total counts as a parcel change.
constexpr int kPayCashOnDelivery = 2;
// Payment method code that only adds a sentence to the different-receiver notice in
// `askGiftAndNotice`.
constexpr int kPayConvenience = 6;
// Payment method code of the full-payment row that `saveOrderSlip` writes itself; check 6 ignores
// inmoney rows with this code.
constexpr int kPayAutomatic = 7;
constexpr int kMailOrderMethod = 8;      // 受注方法: mail order by e-mail
constexpr int kBulkRemittanceLabel = 6;  // Yu-Pack cash on delivery, remitted in bulk
// Upper bound on `saizu` for frozen parcels (`chilled == 2`) whose label kind has temperature
// boxes. The message states 21 kg, so `saizu` is counted in grams here.
constexpr int kFrozenLimitGrams = 21000;

using Fields = std::vector<std::pair<std::string, Value>>;

// ---- statements on the data connection, failures returned, never shown ----

bool query(const std::string& sql, const Params& params, Recordset& rs, std::string* err = nullptr) {
    // Opens the statement read-only. On failure it fills `*err` with the driver's text, or with
    // the SQL itself when that text is empty, so a caller that asked for an error always gets a
    // non-empty one.
    std::string e;
    if (rs.open(data::gcnData, sql, params, false, e)) return true;
    if (err) *err = e.empty() ? sql : e;
    return false;
}

// True only when the statement succeeds and yields a row, so a failing statement reads as "not
// found" and callers cannot tell it from a missing row.
bool found(const std::string& sql, const Params& params) {
    Recordset rs;
    return query(sql, params, rs) && !rs.eof();
}

// Opens rows for update; a fresh row is begun when none matches.
bool openEdit(const std::string& sql, const Params& params, Recordset& rs, std::string& err) {
    // Opens the rows updatable; with no match, `addNew` starts a row in the same recordset, so
    // callers set the same fields for an insert or an update and tell them apart with `isNewRow`.
    if (!rs.open(data::gcnData, sql, params, true, err)) return false;
    if (rs.eof()) rs.addNew();
    return true;
}

bool exec(const std::string& sql, const Params& params, std::string& err) {
    data::QueryResult r;
    // Without a connection there is nothing to run, and the message goes back in `err` like any
    // other failure.
    if (!data::gcnData) {
        err = "データベースに接続されていません。";
        return false;
    }
    return data::gcnData->execute(sql, params, r, err);
}

// Stops at the first field `setValue` refuses, so the fields before it stay set on the row; `err`
// carries the reason.
bool setAll(Recordset& rs, const Fields& fields, std::string& err) {
    for (const auto& [name, v] : fields)
        if (!rs.setValue(name, v, err)) return false;
    return true;
}

// Writes one new row of a ledger table through the row its key selects.
// ---- small helpers ----

Value flag(bool b) { return Value(b ? 1 : 0); }
// Casts to `long long` so the 64-bit `Value` constructor is chosen for amounts, numbers and
// quantities.
Value num(int64_t v) { return Value(static_cast<long long>(v)); }

// Tracking numbers are stored and compared without hyphens, for example "1234-5678-9012" becomes
// "123456789012".
std::string removeHyphens(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '-') out += c;
    return out;
}

// An empty string is never taken as a number, and only the ASCII digits 0 to 9 count.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Formats an eight-digit yyyymmdd value for messages, for example 12345678 gives "1234/56/78"; any
// other length, such as 0, comes back as plain digits.
std::string ymdText(int ymd) {
    std::string s = std::to_string(ymd);
    if (s.size() != 8) return s;
    return s.substr(0, 4) + "/" + s.substr(4, 2) + "/" + s.substr(6, 2);
}

// Integer division drops month and day, for example 12345678 / 10000 = 1234.
int yearOf(int ymd) { return ymd / 10000; }

// Used only by the frozen-weight check, which applies to parcel-post and cool label kinds.
bool hasTemperatureBoxes(int h) { return isParcelPostKind(h) || isCoolKind(h); }

// Any filled cell counts, so check 10 can stop on a row that has content but no goods code.
bool rowHasData(const OrderLine& l) {
    return !l.gcode.empty() || !l.gname.empty() || !l.zgname.empty() || l.suu != 0 ||
           l.tanka != 0 || l.total != 0 || l.stanka != 0 || l.weight != 0 || !l.memo.empty();
}

// Post-office papers printed for the slip; verb is "記録" or "削除".
std::string postOfficeNotice(int hikiday, int kouday, const std::string& verb) {
    // Each printed paper is named with its print date, and the closing sentence asks for whichever
    // were printed to be printed again; when both dates are 0 the result is empty.
    const std::string hiki = "引受局控(" + ymdText(hikiday) + ")が印刷済みです。";
    const std::string kou = "料金後納郵便物差出票(" + ymdText(kouday) + ")が印刷済みです。";
    const std::string again = verb + "した場合は、もう一度";
    if (hikiday != 0 && kouday != 0)
        return hiki + "\n" + kou + "\n\n" + again + "「引受局控」、「料金後納郵便物差出票」を印刷してください。";
    if (hikiday != 0) return hiki + "\n\n" + again + "「引受局控」を印刷してください。";
    if (kouday != 0) return kou + "\n\n" + again + "「料金後納郵便物差出票」を印刷してください。";
    return {};
}

// Warnings only: an empty notice shows nothing, the bulk-remittance notice is shown separately
// when `matomeday` is set, and neither stops the caller.
void announcePostOffice(int hikiday, int kouday, int matomeday, const std::string& verb) {
    const std::string text = postOfficeNotice(hikiday, kouday, verb);
    if (!text.empty()) prompter().ask(text, MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    if (matomeday != 0)
        prompter().ask("まとめ送金・差出データ出力済みです。", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
}

// Always returns false, so a check inside a bool function can end with `return stop(...)`.
bool stop(const std::string& text, MsgIcon icon = MsgIcon::Exclamation) {
    prompter().ask(text, MsgButtons::Ok, icon, kAnsOk);
    return false;
}

// A panel without a code always counts as changed because it still has to be written as a new
// customer; so does a code whose member row cannot be read.
bool customerChanged(const CustomerPanel& p) {
    if (p.code.empty()) return true;
    Recordset rs;
    if (!readMember(p.code, rs)) return true;
    return panelDiffersFromRow(p, rs);
}

// Compares a screen line with the current jyumei row. `stanka` gets a tolerance because
// `lineFields` rounds it to two decimals before writing, for example 12.3449 is stored as 12.34, a
// difference of 0.0049 that does not count.
bool linesDiffer(const OrderLine& l, const Recordset& rs) {
    if (l.gcode != rs.text("gcode") || l.suu != rs.integer("suu") || l.tanka != rs.integer("tanka") ||
        l.total != rs.integer("total") || static_cast<int>(l.taxkbn) != rs.integer("taxkbn") ||
        std::fabs(l.stanka - rs.value("stanka").toDouble()) > 0.005 ||
        l.weight != rs.integer("weight") || l.memo != rs.text("memo") ||
        l.tintanka != rs.integer("tintanka") || l.touttanka != rs.integer("touttanka") ||
        l.taxtanka != rs.integer("taxtanka") || l.tinmoney != rs.integer("tinmoney") ||
        l.toutmoney != rs.integer("toutmoney") || l.taxmoney != rs.integer("taxmoney"))
        return true;
    // `zgname` is compared only for free-text lines, the only lines for which `lineFields` writes
    // it.
    return l.isFreeText() && l.zgname != rs.text("zgname");
}

// Field-by-field equality, including display-only values such as `gname`, `unit` and `stock`;
// unlike `linesDiffer`, `stanka` must match exactly.
bool sameLine(const OrderLine& a, const OrderLine& b) {
    return a.gcode == b.gcode && a.zgname == b.zgname && a.suu == b.suu && a.tanka == b.tanka &&
           a.total == b.total && a.taxkbn == b.taxkbn && a.touttanka == b.touttanka &&
           a.tintanka == b.tintanka && a.taxtanka == b.taxtanka && a.toutmoney == b.toutmoney &&
           a.tinmoney == b.tinmoney && a.taxmoney == b.taxmoney && a.stanka == b.stanka &&
           a.weight == b.weight && a.memo == b.memo && a.gcodeMemory == b.gcodeMemory &&
           a.gname == b.gname && a.gkubun == b.gkubun && a.unit == b.unit && a.stock == b.stock;
}

// Every member of `LineTotals` has to match, `rate` and `weight` included, even though
// `headerFields` does not write them.
bool sameTotals(const LineTotals& a, const LineTotals& b) {
    return a.rate == b.rate && a.goods == b.goods && a.shipping == b.shipping && a.fee == b.fee &&
           a.discount == b.discount && a.ttotal == b.ttotal && a.stax == b.stax && a.total == b.total &&
           a.utax == b.utax && a.uttotal == b.uttotal && a.httotal == b.httotal &&
           a.gtotalzn == b.gtotalzn && a.souryouzn == b.souryouzn && a.tesuuzn == b.tesuuzn &&
           a.nebikizn == b.nebikizn && a.taxtotal == b.taxtotal && a.weight == b.weight;
}

// The header values of an order slip in the order they are written.
// Carried flags and the stamp are included; the caller fills them.
Fields headerFields(const SlipHeader& h, const LineTotals& t, int64_t n, int nday,
                    const std::string& mcode, const std::string& omcode) {
    // `nday` is a parameter rather than `h.nday`, so `hasChanged` can pass the due date a save
    // would compute. A blank `baitai` is written as "0", `okurino` loses its hyphens,
    // `kakitomemoney` is 350000 only with registered mail, and `ckigen` becomes text, empty when
    // 0.
    return {
        {"denno", num(n)},
        {"denku", Value(0)},
        {"jday", Value(h.jday)},
        {"sday", Value(h.sday)},
        {"nday", Value(nday)},
        {"hday", Value(0)},  // a return date counts only on a returned slip
        {"baitai", Value(trimBlanks(h.baitai).empty() ? std::string("0") : trimBlanks(h.baitai))},
        {"jcode", Value(h.jcode)},
        {"pcode", Value(h.pcode)},
        {"mcode", Value(mcode)},
        {"omcode", Value(omcode)},
        {"okurino", Value(removeHyphens(h.okurino))},
        {"hcode", Value(h.hcode)},
        {"haiday", Value(h.haiday)},
        {"htime", Value(h.htime)},
        {"chilled", Value(h.chilled)},
        {"sokutatu", flag(h.sokutatu)},
        {"rcode", Value(h.rcode)},
        {"chcode", Value(h.chcode)},
        {"hakosaizu", Value(h.hakosaizu)},
        {"saizu", Value(h.saizu)},
        {"kakitome", flag(h.kakitome)},
        {"kakitomemoney", Value(h.kakitome ? 350000 : 0)},
        {"daikbn", Value(0)},
        {"stax", num(t.stax)},
        {"utax", num(t.utax)},
        {"total", num(t.total)},
        {"memo", Value(h.memo)},
        {"obikou2", Value(h.obikou2)},
        {"memo2", Value(h.memo2)},
        {"nbikou2", Value(h.nbikou2)},
        {"memo3", Value(h.memo3)},
        {"dbikou2", Value(h.dbikou2)},
        {"otherkbn", Value(h.otherkbn)},
        {"otherno", Value(h.otherno)},
        {"flnama", flag(h.flnama)},
        {"flkoware", flag(h.flkoware)},
        {"flbin", flag(h.flbin)},
        {"flsakasama", flag(h.flsakasama)},
        {"flmoti", flag(h.flmoti)},
        {"fldou", flag(h.fldou)},
        {"cday", Value(h.cday)},
        {"ckigen", Value(h.ckigen != 0 ? std::to_string(h.ckigen) : std::string())},
        {"sout", flag(h.sout)},
        {"nout", flag(h.nout)},
        {"nflag", Value(h.nflag)},
        {"oflag", Value(h.oflag)},
        {"uflag", Value(h.uflag)},
        {"hikiday", Value(h.hikiday)},
        {"kouday", Value(h.kouday)},
        {"matomeday", Value(h.matomeday)},
        {"cflag", Value(h.cflag)},
        {"n2flag", Value(h.n2flag)},
        {"npcsv", Value(h.npcsv)},
        {"npyosin", Value(h.npyosin)},
        {"nphaisou", Value(h.nphaisou)},
        {"gift", flag(h.gift)},
        {"sdate", Value(h.sdate)},
        {"ttotal", num(t.ttotal)},
        {"uttotal", num(t.uttotal)},
        {"httotal", num(t.httotal)},
        {"gtotalzn", num(t.gtotalzn)},
        {"souryouzn", num(t.souryouzn)},
        {"tesuuzn", num(t.tesuuzn)},
        {"nebikizn", num(t.nebikizn)},
        {"taxtotal", num(t.taxtotal)},
    };
}

// Columns the has-changed test leaves out: kept flags and the stamp.
bool isKeptColumn(const std::string& name) {
    // `denku` is skipped as well: `hasChanged` reads only rows with denku 0, and `headerFields`
    // always produces 0.
    static const std::set<std::string> kept = {"nflag", "oflag", "uflag", "hikiday", "kouday",
                                               "matomeday", "cflag", "n2flag", "npcsv", "npyosin",
                                               "nphaisou", "sdate", "denku"};
    return kept.count(name) != 0;
}

Fields lineFields(const OrderLine& l, int64_t n, int line) {
    Fields f = {
        {"denno", num(n)},
        {"line", Value(line)},
        {"gcode", Value(l.gcode)},
        {"suu", num(l.suu)},
        {"tanka", num(l.tanka)},
        {"total", num(l.total)},
        {"taxkbn", Value(static_cast<int>(l.taxkbn))},
        {"stanka", Value(std::round(l.stanka * 100.0) / 100.0)},
        {"weight", num(l.weight)},
        {"memo", Value(l.memo)},
    };
    if (l.isFreeText()) f.emplace_back("zgname", Value(l.zgname));
    f.emplace_back("tintanka", num(l.tintanka));
    f.emplace_back("touttanka", num(l.touttanka));
    f.emplace_back("taxtanka", num(l.taxtanka));
    f.emplace_back("tinmoney", num(l.tinmoney));
    f.emplace_back("toutmoney", num(l.toutmoney));
    f.emplace_back("taxmoney", num(l.taxmoney));
    return f;
}

// Whether a parcel field differs from the stored row (the post-office papers
// printed with the old values are then no longer right).
bool parcelChanged(const SlipHeader& h, const LineTotals& t, const Recordset& row) {
    // Stops at the first difference. The tracking number is compared without hyphens, the way it
    // is stored. `chilled` counts only for parcel-post kinds, and each mark is compared as 0 or 1,
    // so any nonzero stored value matches true.
    if (h.hcode != row.integer("hcode")) return true;
    if (removeHyphens(h.okurino) != row.text("okurino")) return true;
    if (h.chcode != row.integer("chcode") || h.saizu != row.integer("saizu")) return true;
    if ((h.kakitome ? 1 : 0) != row.integer("kakitome")) return true;
    if (isParcelPostKind(h.hcode) && h.chilled != row.integer("chilled")) return true;
    const bool marks[] = {h.flnama, h.flkoware, h.flbin, h.flsakasama, h.flmoti, h.fldou, h.sokutatu};
    const char* names[] = {"flnama", "flkoware", "flbin", "flsakasama", "flmoti", "fldou", "sokutatu"};
    for (size_t i = 0; i < std::size(marks); ++i)
        if ((marks[i] ? 1 : 0) != (row.integer(names[i]) != 0 ? 1 : 0)) return true;
    // The total matters only for cash on delivery; with any other payment method a changed amount
    // leaves the printed papers standing.
    return h.pcode == kPayCashOnDelivery && t.total != row.integer("total");
}

// Both tabs name the same customer: its row is written once, each field from
// the tab where the operator changed it.  A field changed differently on both
// keeps the ordering tab's value and is named in `clashes`.
CustomerPanel mergeSameCustomer(const CustomerPanel& ordering, const CustomerPanel& receiving,
                                const CustomerPanel& stored, std::vector<std::string>& clashes) {
    // `out` starts as the ordering tab. For each field, `pick` takes the receiving value only when
    // the receiving tab changed it from `stored` and the ordering tab did not. For example, with
    // stored tel A, ordering A and receiving B, the result is B. With ordering C and receiving B,
    // it stays C and "電話番号" goes into `clashes`. With C on both tabs there is no clash.
    CustomerPanel out = ordering;
    auto pick = [&](auto CustomerPanel::*field, const char* caption) {
        const bool ours = ordering.*field != stored.*field, theirs = receiving.*field != stored.*field;
        if (theirs && !ours) out.*field = receiving.*field;
        else if (theirs && ordering.*field != receiving.*field) clashes.emplace_back(caption);
    };
    pick(&CustomerPanel::kana, "フリガナ");
    pick(&CustomerPanel::name, "氏名");
    pick(&CustomerPanel::tel, "電話番号");
    pick(&CustomerPanel::keitai, "携帯番号");
    pick(&CustomerPanel::fax, "ＦＡＸ");
    pick(&CustomerPanel::zip, "郵便番号");
    pick(&CustomerPanel::adr1, "住所１");
    pick(&CustomerPanel::adr2, "住所２");
    pick(&CustomerPanel::adr3, "住所３");
    pick(&CustomerPanel::adr4, "住所４");
    pick(&CustomerPanel::birthday, "生年月日");
    pick(&CustomerPanel::sex, "性別");
    pick(&CustomerPanel::tlevel, "単価");
    pick(&CustomerPanel::mail, "ＰＣメール");
    pick(&CustomerPanel::kmail, "携帯メール");
    pick(&CustomerPanel::memo, "備考");
    // DM is merged only when the receiving tab shows it; otherwise the ordering tab's value
    // stands.
    if (receiving.dmShown) pick(&CustomerPanel::dm, "ＤＭ");
    // The region goes with the address it was looked up for.
    const bool ourAddress = ordering.zip != stored.zip || ordering.adr1 != stored.adr1;
    const bool theirAddress = receiving.zip != stored.zip || receiving.adr1 != stored.adr1;
    // When both tabs changed the address, the ordering tab's region is kept, because `out` began
    // as its copy.
    if (theirAddress && !ourAddress) out.area = receiving.area;
    return out;
}

}  // namespace

// `version` and the view are not compared, so two models that hold the same content read at
// different versions compare equal; rows are compared pairwise in order.
bool SlipModel::operator==(const SlipModel& o) const {
    if (!(header == o.header && sameTotals(totals, o.totals) && customers == o.customers &&
          stored == o.stored && returnMode == o.returnMode && paid == o.paid &&
          sdayByHand == o.sdayByHand && ndayByHand == o.ndayByHand && rows.size() == o.rows.size()))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!sameLine(rows[i], o.rows[i])) return false;
    return true;
}

// `opt` is a CSV list and its seventh item (index 6), trimmed, must be "1"; a list with fewer than
// seven items means the service is not in use.
bool SlipSettings::deferredServiceInUse() const {
    std::vector<std::string> items;
    if (fnSplitCsv(opt, items) < 7) return false;
    return trimBlanks(items[6]) == "1";
}

// ---------------------------------------------------------------------------
// Settings, clearing, number entry, display

bool OrderSlip::loadSettings() {
    // Reads the first sysfile row; without one it returns false and leaves `settings` as it was.
    Recordset rs;
    data::fnOpenRs(rs, "select * from sysfile", false, 1);
    if (rs.eof()) return false;
    settings.inmoney = static_cast<int>(rs.integer("inmoney"));
    settings.zaiko = static_cast<int>(rs.integer("zaiko"));
    settings.mno = static_cast<int>(rs.integer("mno"));
    settings.hsite = static_cast<int>(rs.integer("hsite"));
    settings.ysite = static_cast<int>(rs.integer("ysite"));
    settings.maesite = static_cast<int>(rs.integer("maesite"));
    settings.opt = rs.text("opt");
    settings.mdsdcode = rs.text("mdsdcode");
    settings.mdkycode = rs.text("mdkycode");
    // Cleared first so a repeated load does not keep codes dropped from the ini list. Entries that
    // `parseWhole` rejects in the range 0 to INT32_MAX are skipped without a message.
    settings.deferredPayCodes.clear();
    std::vector<std::string> codes;
    const std::string list = data::fnGetIniString("Jyuden", "NpPcode", "", fnIniFile());
    if (!list.empty() && fnSplitCsv(list, codes) > 0)
        for (const auto& c : codes)
            if (auto n = parseWhole(c, 0, INT32_MAX)) settings.deferredPayCodes.insert(static_cast<int>(*n));
    return true;
}

// Resets only the screen state; `settings` and `screen_` stay as they are.
void OrderSlip::clear() {
    model = SlipModel{};
    view = SlipView{};
}

// Only an all-digit text of at most 10 characters is parsed, which keeps `stoll` in range;
// anything else, and 0, leads to a cleared new slip. For example, with slips up to 100 stored and
// 57 missing, typing 57 finds higher numbers and offers the gap, while typing 150 finds none and
// reports no data.
NumberEntry OrderSlip::enterNumber(const std::string& text) {
    const std::string t = trimBlanks(text);
    int64_t n = 0;
    if (allDigits(t) && t.size() <= 10) n = std::stoll(t);
    if (n <= 0) {
        clear();
        return NumberEntry::NewSlip;
    }
    if (found("SELECT * FROM jyuden WHERE denno = ?", {num(n)})) {
        display(n);
        return NumberEntry::Displayed;
    }
    Recordset rs;
    query("select count(*) from jyuden where denno > ?", {num(n)}, rs);
    if (rs.eof() || rs.value(0).toInt() == 0) {
        fnMsg("ﾃﾞｰﾀなし");
        clear();
        return NumberEntry::NoData;
    }
    const std::string ns = std::to_string(n);
    // A gap number that still has a jyucard row is refused outright.
    if (found("select * from jyucard where denno=?", {num(n)})) {
        prompter().ask(ns + "番は空き受注番号ですが、使用できません。", MsgButtons::Ok,
                       MsgIcon::Critical, kAnsOk);
        clear();
        return NumberEntry::Refused;
    }
    const int a = prompter().ask(ns + "番は空き受注番号です。この番号で新規受注伝票を作成しますか？",
                                 MsgButtons::YesNo, MsgIcon::Information, kAnsYes);
    // Cleared before the number is set, so the new slip starts empty but keeps the accepted gap
    // number for `chooseNumber` and `saveTransaction`.
    clear();
    if (a != kAnsYes) return NumberEntry::Declined;
    model.header.denno = n;
    return NumberEntry::NewWithNumber;
}

// Everything is built in the locals `m` and `v` and assigned only at the end, so a slip that
// cannot be read returns false and leaves the screen as it was.
bool OrderSlip::display(int64_t denno) {
    // The version is read before the slip: a write in between makes the
    // next save refuse rather than write over it.
    const int64_t version = slipVersion(denno);
    Recordset rs;
    if (!query("SELECT * FROM jyuden WHERE denno = ?", {num(denno)}, rs) || rs.eof()) return false;

    SlipModel m;
    SlipView v;
    SlipHeader& h = m.header;
    auto i = [&](const char* name) { return static_cast<int>(rs.integer(name)); };
    auto b = [&](const char* name) { return rs.integer(name) != 0; };
    h.denno = rs.integer("denno");
    h.denku = i("denku");
    h.jday = i("jday");
    h.sday = i("sday");
    h.nday = i("nday");
    h.hday = i("hday");
    h.haiday = i("haiday");
    h.cday = i("cday");
    {
        // `ckigen` is stored as text and taken only when it is exactly eight digits, for example
        // "12345678" gives 12345678, while an empty or malformed value gives 0.
        const std::string kigen = trimBlanks(rs.text("ckigen"));
        h.ckigen = kigen.size() == 8 && std::all_of(kigen.begin(), kigen.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })
                       ? std::stoi(kigen)
                       : 0;
    }
    // A stored 0 means no medium and is shown as an empty string; `headerFields` writes "0" back
    // for an empty one.
    h.baitai = rs.integer("baitai") == 0 ? std::string() : rs.text("baitai");
    h.jcode = i("jcode");
    h.pcode = i("pcode");
    h.hcode = i("hcode");
    h.okurino = rs.text("okurino");
    h.htime = i("htime");
    h.chilled = i("chilled");
    h.sokutatu = b("sokutatu");
    h.rcode = i("rcode");
    h.chcode = i("chcode");
    h.hakosaizu = i("hakosaizu");
    h.saizu = i("saizu");
    h.kakitome = b("kakitome");
    h.memo = rs.text("memo");
    h.obikou2 = rs.text("obikou2");
    h.memo2 = rs.text("memo2");
    h.nbikou2 = rs.text("nbikou2");
    h.memo3 = rs.text("memo3");
    h.dbikou2 = rs.text("dbikou2");
    h.otherkbn = rs.text("otherkbn");
    h.otherno = rs.text("otherno");
    h.flnama = b("flnama");
    h.flkoware = b("flkoware");
    h.flbin = b("flbin");
    h.flsakasama = b("flsakasama");
    h.flmoti = b("flmoti");
    h.fldou = b("fldou");
    h.sout = b("sout");
    h.nout = b("nout");
    h.gift = b("gift");
    h.nflag = i("nflag");
    h.n2flag = i("n2flag");
    h.oflag = i("oflag");
    h.uflag = i("uflag");
    h.hikiday = i("hikiday");
    h.kouday = i("kouday");
    h.matomeday = i("matomeday");
    h.cflag = i("cflag");
    h.npcsv = i("npcsv");
    h.npyosin = i("npyosin");
    h.nphaisou = i("nphaisou");
    h.sdate = rs.text("sdate");

    LineTotals& t = m.totals;
    t.stax = rs.integer("stax");
    t.utax = rs.integer("utax");
    t.total = rs.integer("total");
    t.ttotal = rs.integer("ttotal");
    t.uttotal = rs.integer("uttotal");
    t.httotal = rs.integer("httotal");
    t.gtotalzn = rs.integer("gtotalzn");
    t.souryouzn = rs.integer("souryouzn");
    t.tesuuzn = rs.integer("tesuuzn");
    t.nebikizn = rs.integer("nebikizn");
    t.taxtotal = rs.integer("taxtotal");

    m.stored = true;
    // `denku` 2 marks a returned slip; `saveReturn` sets it, and `deleteRows` puts it back to 0.
    m.returnMode = h.denku == 2;
    m.version = version;

    // Lines, with the goods names and marks of the master.
    Recordset lines;
    // Lines come in line order, and each one reads its goods row separately. `gcodeMemory`
    // remembers the loaded code. A free-text line shows `zgname` as its name, a coded line shows
    // the goods name, and a code missing from goods leaves the name, unit and kind at their
    // defaults.
    query("select * from jyumei where denno = ? order by denno,line", {num(denno)}, lines);
    for (; !lines.eof(); lines.moveNext()) {
        OrderLine l;
        l.gcode = lines.text("gcode");
        l.gcodeMemory = l.gcode;
        l.zgname = lines.text("zgname");
        l.suu = lines.integer("suu");
        l.tanka = lines.integer("tanka");
        l.total = lines.integer("total");
        const int64_t tk = lines.integer("taxkbn");
        // 1 maps to included, 2 to non-taxable, and any other value, 0 included, to added tax.
        l.taxkbn = tk == 1 ? TaxKind::Included : tk == 2 ? TaxKind::NonTaxable : TaxKind::Added;
        l.stanka = lines.value("stanka").toDouble();
        l.weight = lines.integer("weight");
        l.memo = lines.text("memo");
        l.tintanka = lines.integer("tintanka");
        l.touttanka = lines.integer("touttanka");
        l.taxtanka = lines.integer("taxtanka");
        l.tinmoney = lines.integer("tinmoney");
        l.toutmoney = lines.integer("toutmoney");
        l.taxmoney = lines.integer("taxmoney");
        Recordset g;
        query("select name,unit,gkubun,tkubun,zkubun,kakuho,stop,weight from goods where code = ?",
              {Value(l.gcode)}, g);
        if (l.isFreeText()) {
            l.gname = l.zgname;
        } else if (!g.eof()) {
            l.gname = g.text("name");
        }
        if (!g.eof()) {
            l.unit = g.text("unit");
            const int64_t k = g.integer("gkubun");
            // A goods kind outside 0 to 3 falls back to `GoodsKind::Goods` instead of an
            // out-of-range enum value.
            l.gkubun = (k >= 0 && k <= 3) ? static_cast<GoodsKind>(k) : GoodsKind::Goods;
        }
        m.rows.push_back(std::move(l));
    }

    // Customers.
    const std::string mcode = rs.text("mcode"), omcode = rs.text("omcode");
    // Tab 0 is filled from `mcode` and tab 1 from `omcode`. `dmShown` is carried over from the
    // current panels because it is not read from the row, and a code without a member row leaves a
    // panel that holds only that code.
    for (int tab = 0; tab < 2; ++tab) {
        const std::string& code = tab == 0 ? mcode : omcode;
        CustomerPanel p;
        p.dmShown = model.customers[tab].dmShown;
        Recordset mem;
        if (readMember(code, mem)) {
            fillPanelFromRow(p, mem);
            p.inmoneyMember = settings.paymentManagement() && mem.integer("inmoney") == 1;
        } else {
            p.code = code;
        }
        m.customers[tab] = p;
    }
    // `paid` is looked up only for an ordering customer whose payments are managed, and then means
    // that any inmoney row exists for the slip; `deleteSlip` and `deleteRows` rely on it.
    if (settings.paymentManagement() && m.customers[0].inmoneyMember)
        m.paid = found("select * from inmoney where denno = ?", {num(denno)});

    // What the screen shows beside the fields.
    v.mode = m.returnMode ? "返品" : "修正";
    v.dennoEnabled = false;
    v.yufuriMark = h.uflag == 1;
    // The shipping mark needs a real label kind as well as `oflag`.
    v.okuriMark = h.oflag == 1 && h.hcode != kHcodeNone;
    if (h.nflag == 1 && h.n2flag == 1) v.nouhinMark = "請/納印";
    else if (h.nflag == 1) v.nouhinMark = "納請印";
    else if (h.n2flag == 1) v.nouhinMark = "納品印";
    // The two mailsend kinds, 0 and 1, are combined into one mark.
    const bool mail0 = found("select * from mailsend where denno = ? and kubun = 0", {num(denno)});
    const bool mail1 = found("select * from mailsend where denno = ? and kubun = 1", {num(denno)});
    if (mail0 && mail1) v.mailMark = "受/出送信済";
    else if (mail0) v.mailMark = "受/送信済";
    else if (mail1) v.mailMark = "出/送信済";
    // Known `otherkbn` values get a caption; any other non-empty value is shown raw with its
    // number.
    if (h.otherkbn == "raku") v.source = "楽天：" + h.otherno;
    else if (h.otherkbn == "yahoo") v.source = "ヤフー：" + h.otherno;
    else if (h.otherkbn == "tpro") v.source = "通販プロ：" + h.otherno;
    else if (h.otherkbn == "user") v.source = "ユーザデータ：" + h.otherno;
    else if (!h.otherkbn.empty()) v.source = "不明データ：" + h.otherkbn + "：" + h.otherno;
    // The label kind's bunrui row (kubun 3) supplies `flag2`, which together with `htime` selects
    // the time-slot name; if either lookup finds nothing, no name is shown.
    Recordset k;
    query("select flag2 from bunrui where kubun = 3 and code = ?", {Value(h.hcode)}, k);
    if (!k.eof()) {
        Recordset tm;
        query("select hkname from hktime where code=? and hkcode=?", {Value(k.integer("flag2")), Value(h.htime)},
              tm);
        if (!tm.eof()) v.timeName = tm.text("hkname");
    }
    if (!h.baitai.empty()) {
        Recordset bt;
        query("select * from baitai where code = ?", {Value(h.baitai)}, bt);
        if (!bt.eof()) v.baitaiName = bt.text("name");
    }
    // Without payment management, `paidAmount` keeps the default of the fresh view.
    if (settings.paymentManagement()) {
        Recordset pay;
        query("select sum(money) from inmoney where denno = ?", {num(denno)}, pay);
        v.paidAmount = pay.eof() ? 0 : pay.value(0).toInt();
    }

    model = std::move(m);
    view = std::move(v);
    // Runs after `model` is assigned because the balance is read for the model's ordering
    // customer.
    refreshBalance();
    return true;
}

// ---------------------------------------------------------------------------
// Checks before recording

RecordOutcome OrderSlip::checkBeforeRecord() {
    // The status stays Stopped on every early return and becomes Saved only at the end. Some
    // checks only warn, some clear header dates, and the rest stop with a focus. Order matters:
    // checks 3 and 4 can clear `sday` before the date checks in 7, which then see no shipping
    // date.
    RecordOutcome out;
    out.status = RecordStatus::Stopped;
    SlipHeader& h = model.header;
    const int64_t n = h.denno;
    const bool stored = model.stored;
    Recordset storedRow;
    // The stored row is read once for checks 3 and 5; `haveStored` is false when a stored slip's
    // row no longer exists.
    if (stored) query("select * from jyuden where denno = ?", {num(n)}, storedRow);
    const bool haveStored = stored && !storedRow.eof();

    // 1. Orders of the "wiz" system are kept as that system wrote them.
    if (h.otherkbn == "wiz") {
        stop("記録は出来ません。", MsgIcon::Critical);
        return out;
    }
    // A return needs its date: a returned slip without one would date its
    // ledger and stock rows 0.
    if (stored && model.returnMode && !isValidYmd(h.hday)) {
        fnMsg("未記入");
        return out;
    }
    // 2. Already shipped.
    if (stored && found("select okurino from jyuden where denno = ? and okurino<>''", {num(n)}))
        prompter().ask("出荷済みになっています。\n\n再度記録する場合、送り状等の印刷物の再印刷が\n\n必要な場合があります。",
                       MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    // 3. Prepaid methods ship only after payment.
    if (h.sday != 0 && (!haveStored || h.sday != storedRow.integer("sday")) &&
        found("select flag from bunrui where kubun=1 and code=? and flag=1", {Value(h.pcode)})) {
        prompter().ask("前払い発送の場合、\n\n出荷日は、「入金出荷　出荷日設定」で、記録してください。\n\n"
                       "指定した出荷日は無効になります。",
                       MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
        h.sday = 0;
        model.sdayByHand = false;
    }
    // 4. Deferred-payment service.
    if (settings.deferredPayCodes.count(h.pcode)) {
        if (settings.deferredServiceInUse()) {
            if (model.sdayByHand && h.sday != 0) {
                prompter().ask("ネットプロテクションズをご使用の場合、\n\n出荷日は、与信結果読込後、自動的に入ります。\n\n"
                               "指定した出荷日は無効になります。",
                               MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
                h.sday = 0;
                model.sdayByHand = false;
            }
            if (model.ndayByHand && h.nday != 0) {
                prompter().ask("ネットプロテクションズをご使用の場合、\n\n入金予定日は、与信結果読込後、自動的に入ります。\n\n"
                               "指定した入金予定日は無効になります。",
                               MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
                h.nday = 0;
                model.ndayByHand = false;
            }
        } else {
            Recordset nm;
            query("select name from bunrui where kubun=1 and code=?", {Value(h.pcode)}, nm);
            stop(nm.text("name") + "の契約がされいませんので、ご利用できません。\n\n他の入金方法を指定してください。",
                 MsgIcon::Information);
            out.focus = Focus::Pcode;
            return out;
        }
    }
    // 5. Completion date of a stored slip.
    if (haveStored && h.cday != 0) {
        if (h.hcode != storedRow.integer("hcode")) {
            if (prompter().ask("送り状種類が変更されました。出荷完了日をクリアしますか？", MsgButtons::YesNo,
                               MsgIcon::Question, kAnsNo) == kAnsYes)
                h.cday = 0;
        } else if (!takesTrackingNumber(h.hcode)) {
            if (prompter().ask("出荷完了日の指定は出来ません。出荷完了日をクリアしますか？", MsgButtons::YesNo,
                               MsgIcon::Question, kAnsNo) == kAnsYes)
                h.cday = 0;
        }
    }
    // 6. Payments recorded.  The automatic full payment this screen writes
    // itself (method 7) is no payment the operator has to be warned about.
    if (stored && found("select denno from inmoney where denno = ? and pcode <> 7", {num(n)})) {
        if (prompter().ask("入金処理がされています。\n\n続けますか？", MsgButtons::YesNo, MsgIcon::Question,
                           kAnsYes) != kAnsYes)
            return out;
    }
    // 7. Dates.
    if (h.jday == 0 || !isStorableYmd(h.jday)) {
        fnMsg("未記入");
        out.focus = Focus::OrderDate;
        return out;
    }
    // Every other date of the slip and its customers is a real day or none.
    const std::tuple<const char*, int, Focus> otherDates[] = {
        {"出荷日", h.sday, Focus::ShippingDate}, {"入金予定日", h.nday, Focus::None},
        {"配送希望日", h.haiday, Focus::None},   {"出荷完了日", h.cday, Focus::None},
        {"返品日", h.hday, Focus::None},
        {"受注先の生年月日", model.customers[kOrderingTab].birthday, Focus::None},
        {"送り先の生年月日", model.customers[kReceivingTab].birthday, Focus::None}};
    for (const auto& [name, ymd, focus] : otherDates) {
        if (ymd == 0 || isStorableYmd(ymd)) continue;
        stop(std::string("入力が不適切です\n") + name + "：" + std::to_string(ymd) + " は日付ではありません",
             MsgIcon::Information);
        out.focus = focus;
        return out;
    }
    const int thisYear = yearOf(todayYmd());
    const std::pair<const char*, int> dates[] = {
        {"受注日が、西暦 ", h.jday}, {"出荷日が、西暦 ", h.sday}, {"入金予定日が、西暦 ", h.nday},
        {"配送希望日が、西暦 ", h.haiday}, {"出荷完了日が、西暦 ", h.cday}};
    // Each non-zero date outside the current year gets its own warning, and none of them stops
    // recording.
    for (const auto& [label, ymd] : dates)
        if (ymd != 0 && yearOf(ymd) != thisYear)
            prompter().ask(std::string(label) + std::to_string(yearOf(ymd)) + " 年になっています",
                           MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    // yyyymmdd integers compare in date order because they have a fixed width, for example
    // 12340102 < 12340201.
    if (h.sday != 0 && h.sday < h.jday) {
        stop("出荷日が受注日より過去になっています");
        out.focus = Focus::ShippingDate;
        return out;
    }
    if (h.nday != 0 && h.nday < h.jday) {
        stop("入金予定日が受注日より過去になっています");
        return out;
    }
    if (h.haiday != 0 && h.sday != 0 && h.haiday < h.sday) {
        stop("配送希望日が出荷日より過去になっています");
        return out;
    }
    if (h.cday != 0 && h.sday != 0 && h.cday < h.sday) {
        stop("出荷完了日が出荷日より過去になっています");
        return out;
    }
    // A hoped-for delivery date or a completion date needs a shipping date.
    if (h.haiday != 0 && h.sday == 0) {
        stop("配送希望日の指定はありますが、出荷日が未記入になっています\n\n出荷日が未記入だと、出荷が出来きません");
        out.focus = Focus::ShippingDate;
        return out;
    }
    if (h.cday != 0 && h.sday == 0) {
        stop("出荷完了日の指定はありますが、出荷日が未記入になっています\n\n出荷日が未記入だと、出荷が出来きません");
        out.focus = Focus::ShippingDate;
        return out;
    }
    // 8. Selections.
    if (h.jcode == kNoSelection) {
        stop("受注方法を指定してください。", MsgIcon::Information);
        out.focus = Focus::Jcode;
        return out;
    }
    if (h.pcode == kNoSelection) {
        stop("入金方法を指定してください。", MsgIcon::Information);
        out.focus = Focus::Pcode;
        return out;
    }
    // The label kind must be positive, so both `kNoSelection` and any non-positive code stop here.
    if (h.hcode <= 0) {
        stop("送り状種類を指定してください。", MsgIcon::Information);
        out.focus = Focus::Haisou;
        return out;
    }
    // 9. Payment method against label kind; bulk-remittance codes.
    if (!fnCheckPayHaisouCode(h.pcode, h.hcode, settings.carrierFamily, true)) {
        out.focus = Focus::Pcode;
        return out;
    }
    if (h.hcode != kHcodeNone && h.hcode == kBulkRemittanceLabel) {
        // Each code that is missing is named.
        const bool noSender = trimBlanks(settings.mdsdcode).empty();
        const bool noOffice = trimBlanks(settings.mdkycode).empty();
        if (noSender) stop("まとめ送金差出人コードが設定されていません。\n\n「郵便業務設定１」で設定できます。", MsgIcon::Critical);
        if (noOffice) stop("まとめ送金局所コードが設定されていません。\n\n「郵便業務設定１」で設定できます。", MsgIcon::Critical);
        if (noSender || noOffice) {
            if (screen_) screen_->startProgram("kihonset.exe", {"13"});
            return out;
        }
    }
    // 10. Lines.
    bool anyLine = false;
    // Only the first `kMaxSlipLines` rows count. The reported row is 1-based, and at least one row
    // must carry a goods code.
    for (size_t r = 0; r < model.rows.size() && r < kMaxSlipLines; ++r) {
        const OrderLine& l = model.rows[r];
        if (trimBlanks(l.gcode).empty() && rowHasData(l)) {
            stop("商品コードを指定してください。");
            out.focus = Focus::GridCode;
            out.row = static_cast<int>(r) + 1;
            return out;
        }
        if (!trimBlanks(l.gcode).empty()) anyLine = true;
    }
    if (!anyLine) {
        fnMsg("明細エラー");
        out.focus = Focus::GridCode;
        out.row = 1;
        return out;
    }
    // An ordering customer must be named (a slip never stands without one).
    if (!model.customers[kOrderingTab].holdsCustomer()) {
        fnMsg("未記入");
        out.focus = Focus::Search;
        return out;
    }
    // 11. The ordering customer of a stored slip stays.
    if (stored) {
        Recordset prev;
        query("select mcode,hikiday,kouday,matomeday from jyuden where denno = ?", {num(n)}, prev);
        if (!prev.eof()) {
            const std::string prevCode = prev.text("mcode");
            if (prevCode != model.customers[kOrderingTab].code) {
                Recordset mem;
                readMember(prevCode, mem);
                stop("前回の受注伝票で記録した受注顧客が変更されています。\n\n前回の受注顧客：" + trimBlanks(prevCode) +
                     ":" + mem.text("name") +
                     "\n\n顧客を変更したい場合は、受注伝票を削除し、もう一度受注伝票を作成してください。");
                out.focus = Focus::Search;
                return out;
            }
            announcePostOffice(static_cast<int>(prev.integer("hikiday")), static_cast<int>(prev.integer("kouday")),
                               static_cast<int>(prev.integer("matomeday")), "記録");
        }
    }
    // 12. Names changed on a stored slip.
    if (stored && !checkNameChanges()) return out;
    // 13. Medium.
    const std::string baitai = trimBlanks(h.baitai);
    if (!baitai.empty() && (!allDigits(baitai) || !found("select code from baitai where code = ?", {Value(baitai)}))) {
        fnMsg("未登録");
        out.focus = Focus::Baitai;
        return out;
    }
    // 14. Registered mail only with cash on delivery.
    if (h.kakitome && h.pcode != kPayCashOnDelivery) {
        stop("入金方法が代引きになっていないので、書留にする必要はありません。");
        out.focus = Focus::Kakitome;
        return out;
    }
    // 15. Zone for the post-office lists.
    if (isParcelPostKind(h.hcode) && h.chcode == kChcodeNone) {
        if (prompter().ask("地帯が選択されていません。宜しいですか？\n\n「引受局控」、「料金後納郵便物差出票」の印刷が出来ません。",
                           MsgButtons::YesNo, MsgIcon::Question, kAnsYes) != kAnsYes)
            return out;
    }
    // 16. Frozen parcels up to 21 kg.
    if (h.chilled == 2 && hasTemperatureBoxes(h.hcode) && h.saizu > kFrozenLimitGrams) {
        stop("冷凍の場合、２１Ｋｇまでです。", MsgIcon::Critical);
        out.focus = Focus::Weight;
        return out;
    }
    out.status = RecordStatus::Saved;
    return out;
}

// Runs only for stored slips, per tab with a code and a member row, and compares only the name;
// kana follows whatever the name does. A receiving tab with the ordering tab's code either takes
// the stored name (same person) or loses its code, so `customerChanged` treats it as a new
// customer.
bool OrderSlip::checkNameChanges() {
    for (int tab = 0; tab < 2; ++tab) {
        CustomerPanel& p = model.customers[tab];
        if (p.code.empty()) continue;
        Recordset rs;
        if (!query("select name,kana from member where code = ?", {Value(p.code)}, rs) || rs.eof()) continue;
        const std::string storedName = rs.text("name"), storedKana = rs.text("kana");
        if (p.name == storedName) continue;
        if (tab == kReceivingTab && p.code == model.customers[kOrderingTab].code) {
            const int a = prompter().ask(
                "送り先氏名が変更されていますが、\n受注先の顧客コードと送り先の顧客コードが同じ為、\n"
                "送り先は受注先になります。\n\n受注先と送り先は同じですか？",
                MsgButtons::YesNo, MsgIcon::Question, kAnsYes);
            if (a == kAnsYes) {
                // Same person: the receiving customer is the ordering one as stored.
                p.name = storedName;
                p.kana = storedKana;
            } else {
                // Another person: the receiving customer becomes a new customer.
                p.code.clear();
            }
            continue;
        }
        const std::string who = tab == kOrderingTab ? "受注先" : "送り先";
        const int a = prompter().ask(who + "氏名が変更されています。（前回の記録した氏名：" + storedName +
                                         ")\n\n氏名を変更しますか？",
                                     MsgButtons::YesNo, MsgIcon::Question, kAnsYes);
        if (a != kAnsYes) {
            p.name = storedName;
            p.kana = storedKana;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Record

bool OrderSlip::askGiftAndNotice() {
    // "Same" means the receiving tab is blank or both tabs hold the same code. A gift to oneself
    // stops. Same customers need no notice. Different customers get a notice whose Cancel default
    // stops recording.
    const auto& c = model.customers;
    const bool receivingBlank = c[kReceivingTab].isBlank();
    const bool bothCodes = !c[0].code.empty() && !c[1].code.empty();
    const bool same = receivingBlank || (bothCodes && c[0].code == c[1].code);
    if (same && model.header.gift) {
        stop("受注顧客と送り先顧客が同じ場合\n\n送り主を受注顧客に出来ません。\n\n「" + settings.giftCaption +
                 "」のチェックを外してください",
             MsgIcon::Critical);
        return false;
    }
    if (same) return true;
    std::string m = "受注先と送り先が違います\n\n";
    if (model.header.pcode == kPayCashOnDelivery)
        m += "入金方法が「代金引換」になっている為、\n送り先に「代金引換」の用紙が発送されます。\n\n";
    if (model.header.pcode == kPayConvenience)
        m += "入金方法が「コンビニ」になっている為、\n送り先に「コンビニ」の用紙が発送されます。\n\n";
    m += "送り状の送り主を受注顧客にしたい場合は\n「" + settings.giftCaption + "」にチェックを入れてください。";
    if (!model.header.nout)
        m += "\n\n納品書に金額を印刷したくない場合は、\n「納品書印刷を選択」の「納品書」にチェックを入れてください。\n"
             "また、納品書印刷時に「納品書種類」を「Ａ４縦（納品書）」を選択してください。";
    return prompter().ask(m, MsgButtons::OkCancel, MsgIcon::Question, kAnsCancel) == kAnsOk;
}

// Only tabs that hold a new customer (no code, not blank) are searched, by mail address when the
// order method is mail order. The results are warnings only.
void OrderSlip::showDuplicates() {
    const bool byMail = model.header.jcode == kMailOrderMethod;
    for (int tab = 0; tab < 2; ++tab) {
        const CustomerPanel& p = model.customers[tab];
        if (!p.code.empty() || p.isBlank()) continue;
        const auto hits = findDuplicateCustomers(p, byMail);
        if (!hits.empty())
            prompter().ask(duplicateMessage(tab, hits), MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    }
}

// The first counted line with goods of zkubun 0 that has a stocktaking on the shipping date asks
// its own question, and that answer decides. Otherwise the usual confirmation is shown, with a
// stock note for returns.
bool OrderSlip::askConfirmation() {
    const SlipHeader& h = model.header;
    // A stocktaking slip on the shipping date: its question replaces the
    // confirmation, for a return as well.
    if (settings.stockManagement() && h.sday != 0) {
        for (const OrderLine& l : countedLines()) {
            if (!found("select code from goods where code = ? and zkubun = 0 ", {Value(l.gcode)})) continue;
            if (fnTanaExists(h.sday, l.gcode, true, 0)) return fnMsg("棚卸") == kAnsYes;
        }
    }
    const std::string extra =
        (model.returnMode && settings.stockManagement()) ? "注意）返品後は、在庫が増えます。" : "";
    return fnMsg("記録", extra) == kAnsYes;
}

// After the checks pass, the outcome is reset, so their focus and row are not carried over. A
// successful save is shown again from the database.
RecordOutcome OrderSlip::record() {
    RecordOutcome out = checkBeforeRecord();
    if (out.status != RecordStatus::Saved) return out;
    out = RecordOutcome{};
    if (!askGiftAndNotice()) return out;
    showDuplicates();
    if (!askConfirmation()) return out;
    if (!save(&out.reloaded)) {
        out.status = RecordStatus::Failed;
        return out;
    }
    display(model.header.denno);
    out.status = RecordStatus::Saved;
    return out;
}

// ---------------------------------------------------------------------------
// Save

std::vector<OrderLine> OrderSlip::countedLines() const {
    // Rows with a non-blank goods code among the first `kMaxSlipLines`, in order; this list is
    // what is saved, confirmed and compared.
    std::vector<OrderLine> out;
    for (size_t r = 0; r < model.rows.size() && r < kMaxSlipLines; ++r)
        if (!trimBlanks(model.rows[r].gcode).empty()) out.push_back(model.rows[r]);
    return out;
}

// The same calculation serves `saveOrderSlip` and `hasChanged`, so both see the due date a save
// would write.
int OrderSlip::dueDateForSave(const SlipHeader& h) const {
    DateSettings ds;
    ds.hsite = settings.hsite;
    ds.ysite = settings.ysite;
    ds.maesite = settings.maesite;
    ds.inmoney = settings.inmoney;
    return DeliveryDates(ds).dueDateForSave(SlipDates{h.jday, h.sday, h.nday}, h.pcode);
}

// Kinds used in this file: 1 for a new slip, 2 for an update or a failed customer write, 3 for a
// delete.
void OrderSlip::writeLog(int kind, const std::string& detail) {
    std::string subject = settings.caption, d = detail;
    fnOpLog(subject, kind, d);
}

// Works on the copy `start`, and `model` is replaced only on success, so a failed save leaves the
// screen as typed. With `mno` other than 1, each tab needing a new customer asks for a code first,
// and an empty answer ends the save.
bool OrderSlip::save(bool* reloaded) {
    if (reloaded) *reloaded = false;
    SlipModel start = model;
    mergeCustomerTabs(start);
    // Letter codes are not numbered: the operator gives the new customer's code.
    if (settings.mno != 1) {
        for (int tab = 0; tab < 2; ++tab) {
            CustomerPanel& p = start.customers[tab];
            if (!p.code.empty() || (tab == kReceivingTab && p.isBlank())) continue;
            const std::string code = screen_ ? padCustomerCode(screen_->askCustomerCode(tab)) : std::string();
            if (code.empty()) return false;
            p.code = code;
        }
    }
    // Every question is asked before the write transaction begins: other
    // workstations wait for that transaction, never for an operator.  When
    // what was asked about changed meanwhile, the transaction is rolled back
    // and the question asked again.
    constexpr int kRounds = 10;
    // Each round starts again from `start`, so nothing a failed round changed in `work` carries
    // over, and `chooseNumber` asks again about a gap number.
    for (int round = 0; round < kRounds; ++round) {
        const NumberChoice choice =
            start.stored ? NumberChoice{start.header.denno} : chooseNumber(start.header.denno);
        SlipModel work = start;
        std::string err, customerLog;
        SlipState state = SlipState::Unchanged;
        const SaveStep step = saveTransaction(work, choice, err, customerLog, state);
        switch (step) {
        // Changed means the slip was written or deleted elsewhere; the operator decides whether it
        // is shown again, and `reloaded` reports that choice.
        case SaveStep::Saved: model = std::move(work); return true;
        case SaveStep::AskAgain: continue;
        case SaveStep::SlipLimit: fnMsg("伝票最大"); return false;
        case SaveStep::CustomerLimit: fnMsg("顧客最大"); return false;
        case SaveStep::Changed: {
            const bool r = reloadAfterChange(start.header.denno, state, "記録");
            if (reloaded) *reloaded = r;
            return false;
        }
        case SaveStep::Failed:
            fnMsg("記録エラー", err);
            // `customerLog` is set only when writing a customer row failed.
            if (!customerLog.empty()) writeLog(2, customerLog);
            return false;
        }
    }
    // Reached only after ten rounds that each ended in AskAgain.
    fnMsg("記録エラー", "受注番号が他の端末で使われ続けています。");
    return false;
}

// Acts only when both tabs hold the same non-empty code and its member row can be read. Clashing
// fields are reported and the ordering tab's values win. Both tabs then hold the merged panel, and
// the receiving tab keeps its own `dmShown`.
void OrderSlip::mergeCustomerTabs(SlipModel& w) {
    CustomerPanel& ordering = w.customers[kOrderingTab];
    CustomerPanel& receiving = w.customers[kReceivingTab];
    if (ordering.code.empty() || ordering.code != receiving.code) return;
    Recordset row;
    if (!readMember(ordering.code, row)) return;
    CustomerPanel stored;
    fillPanelFromRow(stored, row);
    std::vector<std::string> clashes;
    const CustomerPanel merged = mergeSameCustomer(ordering, receiving, stored, clashes);
    if (!clashes.empty()) {
        std::string fields;
        // Captions are joined with "、", with no separator before the first one.
        for (const auto& c : clashes) fields += (fields.empty() ? "" : "、") + c;
        prompter().ask("受注先と送り先は同じ顧客ですが、次の項目がそれぞれ違う内容に変更されています。\n\n" + fields +
                           "\n\n受注先の内容で記録します。",
                       MsgButtons::Ok, MsgIcon::Information, kAnsOk);
    }
    const bool dmShown = receiving.dmShown;
    ordering = merged;
    receiving = merged;
    receiving.dmShown = dmShown;
}

// A typed number of 0 or less means the next free number. As in `display`, the version is read
// before the existence check. If the gap was taken meanwhile, Yes switches to a new number and No
// overwrites at the version just seen.
OrderSlip::NumberChoice OrderSlip::chooseNumber(int64_t typed) {
    NumberChoice c{typed};
    if (typed <= 0) return c;
    c.seenVersion = slipVersion(typed);
    if (!found("select * from jyuden where denno=?", {num(typed)})) return c;
    // Another workstation took the typed gap number meanwhile.
    const std::string ns = std::to_string(typed);
    const int a = prompter().ask("受注番号 " + ns + " は既に存在します。\n\n新規の受注番号で、伝票を作成しますか？\n\n"
                                 "はい　：新規で受注番号\nいいえ：伝票番号 " + ns + " 番で上書き",
                                 MsgButtons::YesNo, MsgIcon::Question, kAnsYes);
    if (a == kAnsYes) c.number = 0;
    else c.overwrite = true;
    return c;
}

// Returns whether the slip was reloaded. A deleted slip, or one that cannot be shown, leaves a
// cleared screen.
bool OrderSlip::reloadAfterChange(int64_t n, SlipState state, const std::string& verb) {
    if (!askReloadChangedSlip(n, state, verb)) return false;
    if (state == SlipState::Deleted || !display(n)) clear();
    return true;
}

OrderSlip::SaveStep OrderSlip::saveTransaction(SlipModel& w, const NumberChoice& choice, std::string& err,
                                               std::string& customerLog, SlipState& state) {
    // All writes below run inside `tx`, and every early return leaves it uncommitted. One stamp is
    // shared by all rows of this save.
    auto tx = beginSlipTransaction(err);
    if (!tx) return SaveStep::Failed;
    const std::string stamp = nowStamp();

    // A stored slip is written only over the state the screen read.
    if (w.stored) {
        state = slipStateSince(w.header.denno, w.version);
        if (state != SlipState::Unchanged) return SaveStep::Changed;
    }
    // A typed gap number: what the operator decided still holds.
    int64_t n = w.stored ? w.header.denno : choice.number;
    if (!w.stored && n > 0) {
        const bool exists = found("select * from jyuden where denno=?", {num(n)});
        // For example, if the operator chose to overwrite 57 at version v and 57 was saved again
        // meanwhile, the version no longer matches, and the round ends so the question can be
        // asked again.
        if (choice.overwrite ? (!exists || slipVersion(n) != choice.seenVersion) : exists) return SaveStep::AskAgain;
    }

    // Customers first; what changed is decided before anything is written.
    const bool receivingBlank = w.customers[kReceivingTab].isBlank();
    const bool change0 = customerChanged(w.customers[kOrderingTab]);
    // A blank receiving tab is never written. `receivingOnly` is set when the receiving code
    // differs from the ordering code.
    const bool change1 = !receivingBlank && customerChanged(w.customers[kReceivingTab]);
    for (int tab = 0; tab < 2; ++tab) {
        if (!(tab == 0 ? change0 : change1)) continue;
        CustomerPanel& p = w.customers[tab];
        CustomerSaveContext ctx;
        ctx.numericCodes = settings.mno == 1;
        ctx.paymentManagement = settings.paymentManagement();
        ctx.receivingOnly = tab == kReceivingTab && p.code != w.customers[kOrderingTab].code;
        ctx.stamp = stamp;
        const CustomerSaveStatus st = saveCustomerRow(p, ctx, err);
        // Customer-code exhaustion ends the save with its own message rather than a general
        // failure.
        if (st == CustomerSaveStatus::CodeLimit) return SaveStep::CustomerLimit;
        if (st == CustomerSaveStatus::Failed) {
            customerLog = "顧客記録:" + trimBlanks(p.code) + "　氏名:" + p.name;
            return SaveStep::Failed;
        }
    }
    const std::string mcode = w.customers[kOrderingTab].code;
    // A blank receiving tab uses the ordering customer's code and is filled with that panel, so
    // the saved model shows it.
    const std::string omcode = receivingBlank ? mcode : w.customers[kReceivingTab].code;
    if (receivingBlank) w.customers[kReceivingTab] = w.customers[kOrderingTab];

    // The defaults a new slip leaves on its ordering customer.
    if (!w.stored) {
        Recordset mem;
        if (!mem.open(data::gcnData, "select * from member where code = ?", {Value(mcode)}, true, err))
            return SaveStep::Failed;
        if (!mem.eof()) {
            const std::string baitai = trimBlanks(w.header.baitai);
            if (!setAll(mem, {{"lastjcode", Value(w.header.jcode)}, {"lastpcode", Value(w.header.pcode)},
                              {"lastbaitai", Value(baitai.empty() ? std::string("0") : baitai)},
                              {"lasthcode", Value(w.header.hcode)}},
                        err) ||
                !data::updateWithRetry(mem, err))
                return SaveStep::Failed;
        }
    }

    // The next free number, reserved at once with a stub row; a number taken
    // meanwhile makes the insert fail and the maximum is read again.
    const bool gap = !w.stored && n > 0;
    // Reads the maximum plus one and inserts a stub with that number. For example, with a maximum
    // of 100 it tries 101; if another workstation inserted 101 first, the next pass reads 101 and
    // tries 102. `fnRetry` decides whether to keep going, and failing that the last `err` is
    // returned.
    if (!w.stored && n == 0) {
        int count = 0;
        for (;;) {
            Recordset mx;
            if (!query("SELECT max(denno) FROM jyuden", {}, mx, &err)) return SaveStep::Failed;
            const int64_t next = (mx.eof() ? 0 : mx.value(0).toInt()) + 1;
            if (next > kMaxSlipNumber) return SaveStep::SlipLimit;
            Recordset stub;
            if (!stub.open(data::gcnData, "select * from jyuden where denno = ?", {num(next)}, true, err))
                return SaveStep::Failed;
            if (stub.eof()) {
                stub.addNew();
                if (!setAll(stub, {{"denno", num(next)}, {"mcode", Value(mcode)}}, err)) return SaveStep::Failed;
                err = data::fnUpdateRs(stub);
                if (err.empty()) {
                    n = next;
                    break;
                }
            } else {
                err = "受注番号 " + std::to_string(next) + " は既に使用されています。";
            }
            if (!data::fnRetry(count)) return SaveStep::Failed;
        }
    }
    w.header.denno = n;

    // Only a stored slip in return mode is written as a return.
    const bool asReturn = w.stored && w.returnMode;
    if (asReturn ? !saveReturn(w, n, stamp, err) : !saveOrderSlip(w, n, mcode, omcode, stamp, err))
        return SaveStep::Failed;

    std::string detail = "受注番号:" + std::to_string(n) + "　受注顧客:" + trimBlanks(mcode) +
                         "　金額:" + std::to_string(w.totals.total);
    if (gap) detail += " 空き番号";
    writeLog(w.stored ? 2 : 1, detail);

    // What this save leaves is the state the screen now holds.
    w.version = slipVersion(n);
    if (!tx->commit()) {
        err = tx->error();
        return SaveStep::Failed;
    }
    // `stored` is set only after a successful commit.
    w.stored = true;
    return SaveStep::Saved;
}

// Writes the header after the lines. Stored flags come from the current row, while a new slip or a
// missing row starts them at 0. Changed parcel fields clear the two post-office print dates.
bool OrderSlip::saveOrderSlip(SlipModel& w, int64_t n, const std::string& mcode, const std::string& omcode,
                              const std::string& stamp, std::string& err) {
    SlipHeader& h = w.header;
    Recordset hd;
    if (!openEdit("select * from jyuden where denno = ?", {num(n)}, hd, err)) return false;

    // Flags kept from the stored row; a new slip starts with none.
    if (w.stored && !hd.isNewRow()) {
        auto i = [&](const char* name) { return static_cast<int>(hd.integer(name)); };
        h.nflag = i("nflag");
        h.oflag = i("oflag");
        h.uflag = i("uflag");
        h.hikiday = i("hikiday");
        h.kouday = i("kouday");
        h.matomeday = i("matomeday");
        h.cflag = i("cflag");
        h.n2flag = i("n2flag");
        h.npcsv = i("npcsv");
        h.npyosin = i("npyosin");
        h.nphaisou = i("nphaisou");
        // Changed parcel fields: the slip must appear again on the next
        // acceptance copy and after-payment list.
        if (parcelChanged(h, w.totals, hd)) {
            h.hikiday = 0;
            h.kouday = 0;
        }
    } else {
        h.nflag = h.oflag = h.uflag = h.hikiday = h.kouday = h.matomeday = 0;
        h.cflag = h.n2flag = h.npcsv = h.npyosin = h.nphaisou = 0;
    }
    // Writing an order slip always makes it an order again, so the return kind and date are reset.
    h.denku = 0;
    h.hday = 0;
    h.sdate = stamp;
    // The due date is recomputed each save from the order and shipping dates and the payment
    // method.
    h.nday = dueDateForSave(h);
    h.okurino = removeHyphens(h.okurino);

    const std::vector<OrderLine> lines = countedLines();
    if (!setAll(hd, headerFields(h, w.totals, n, h.nday, mcode, omcode), err)) return false;

    // Only lines, cdai rows of kubun 0 and gdai rows of kubun 1 are replaced; cdai and gdai rows
    // of other kinds stay.
    const Params key = {num(n)};
    if (!exec("delete * from jyumei where denno = ?", key, err) ||
        !exec("delete * from cdai where denno = ? and kubun = 0", key, err) ||
        !exec("delete * from gdai where denno = ? and kubun = 1", key, err))
        return false;

    // Ledger rows are dated with the shipping date once there is one.  The
    // rows were all cleared just above, so each is simply added.
    const int ledgerDay = h.sday != 0 ? h.sday : h.jday;
    int line = 0;
    for (const OrderLine& l : lines) {
        ++line;
        if (!slipInsertRow("jyumei", lineFields(l, n, line), err)) return false;
        if (!slipInsertRow("cdai",
                           {{"mcode", Value(mcode)}, {"day", Value(ledgerDay)}, {"kubun", Value(0)},
                            {"denno", num(n)}, {"line", Value(line)}},
                           err))
            return false;
        if (h.sday != 0 && !slipInsertRow("gdai",
                                          {{"gcode", Value(l.gcode)}, {"day", Value(h.sday)}, {"kubun", Value(1)},
                                           {"denno", num(n)}, {"line", Value(line)}, {"suu", num(l.suu)}},
                                          err))
            return false;
    }
    if (!data::updateWithRetry(hd, err)) return false;

    // Automatic full payment, unless payments of this customer are managed.
    Recordset mem;
    query("select inmoney from member where code = ?", {Value(mcode)}, mem);
    // With managed payments for this customer, inmoney and cdai kubun 3 stay untouched. Otherwise
    // every inmoney row of the slip is replaced by one automatic payment of the total, dated with
    // the due date.
    if (settings.paymentManagement() && !mem.eof() && mem.integer("inmoney") != 0) return true;
    if (!exec("delete * from inmoney where denno = ?", key, err)) return false;
    if (!slipInsertRow("inmoney",
                       {{"denno", num(n)}, {"nday", Value(h.nday)}, {"pcode", Value(kPayAutomatic)},
                        {"money", num(w.totals.total)}, {"sdate", Value(stamp)}},
                       err))
        return false;
    if (!exec("delete * from cdai where denno = ? and kubun = 3", key, err)) return false;
    return slipInsertRow("cdai",
                         {{"mcode", Value(mcode)}, {"day", Value(h.nday)}, {"kubun", Value(3)},
                          {"denno", num(n)}, {"line", Value(1)}},
                         err);
}

// Only the kind, return date and stamp of the stored header change; other header fields and lines
// on the screen are not written. `h` is updated so the saved model matches.
bool OrderSlip::saveReturn(SlipModel& w, int64_t n, const std::string& stamp, std::string& err) {
    SlipHeader& h = w.header;
    h.denku = 2;
    h.sdate = stamp;
    // The slip's sale rows and shipments are copied as return rows dated
    // with the return date.
    return setSlipColumns(n, {{"denku", Value(2)}, {"hday", Value(h.hday)}, {"sdate", Value(stamp)}}, err) &&
           writeReturnRows(n, h.hday, err);
}

// ---------------------------------------------------------------------------
// Delete

bool OrderSlip::deleteSlip(bool* reloaded) {
    // An unstored slip returns false without a message. `storedReturn` comes from the current row,
    // not from `returnMode`. A stored return can be deleted only from return mode, and paid slips
    // under payment management are refused.
    if (reloaded) *reloaded = false;
    if (!model.stored) return false;
    const SlipHeader& h = model.header;
    const int64_t n = h.denno;
    Recordset cur;
    query("select denku from jyuden where denno = ?", {num(n)}, cur);
    const bool storedReturn = !cur.eof() && cur.integer("denku") == 2;
    // 1. Checks.
    if (h.otherkbn == "wiz") return stop("削除は出来ません。", MsgIcon::Critical);
    if (storedReturn && !model.returnMode) return stop("返品処理がされています。\n\n削除出来ません。");
    if (settings.paymentManagement() && model.paid &&
        found("select denno from inmoney where denno = ?", {num(n)}))
        return stop("入金処理がされています。\n\n削除出来ません。");
    // 2. Post-office papers already printed.
    Recordset po;
    query("select pcode,hikiday,kouday,matomeday from jyuden where denno=?", {num(n)}, po);
    if (!po.eof())
        announcePostOffice(static_cast<int>(po.integer("hikiday")), static_cast<int>(po.integer("kouday")),
                           static_cast<int>(po.integer("matomeday")), "削除");
    // 3. Confirmation.
    const std::string extra =
        (storedReturn && settings.stockManagement()) ? "注意）返品伝票削除後は、在庫が減ります。" : "";
    if (fnMsg("削除", extra) != kAnsYes) return false;
    // 4. Delete, unless the slip was written meanwhile: the checks and the
    // confirmation were about the slip as the screen read it.
    std::string err;
    SlipState state = SlipState::Unchanged;
    // `deleteRows` runs only if the slip's version still matches `model.version`. Otherwise
    // `state` says what happened, and the operator may reload.
    if (!inLoadedSlipTransaction(n, model.version, [&](std::string& e) { return deleteRows(n, storedReturn, e); },
                                 state, err)) {
        if (state != SlipState::Unchanged) {
            const bool r = reloadAfterChange(n, state, "削除");
            if (reloaded) *reloaded = r;
        } else {
            fnMsg("削除エラー");
        }
        return false;
    }
    clear();
    return true;
}

// Undoing a return keeps the slip as an order and removes only its return rows. A full delete
// removes header, lines, cdai kubun 0 and 2, gdai kubun 1 and 2, and mailsend, and keeps payments
// when they are managed and recorded. Both branches log kind 3 with the screen's total.
bool OrderSlip::deleteRows(int64_t n, bool undoReturn, std::string& err) {
    const Params key = {num(n)};
    if (undoReturn) {
        // A returned slip goes back to an order slip; only the return is undone.
        if (!setSlipColumns(n, {{"denku", Value(0)}, {"hday", Value(0)}, {"sdate", Value(nowStamp())}}, err) ||
            !deleteReturnRows(n, err))
            return false;
    } else {
        if (!exec("delete * from jyuden where denno = ?", key, err) ||
            !exec("delete * from jyumei where denno = ?", key, err) ||
            !exec("delete * from cdai where denno = ? and (kubun = 0 or kubun = 2) ", key, err) ||
            !exec("delete * from gdai where denno = ? and (kubun = 1 or kubun = 2) ", key, err))
            return false;
        if (!(settings.paymentManagement() && model.paid)) {
            if (!exec("delete * from inmoney where denno = ?", key, err) ||
                !exec("delete * from cdai where denno = ? and  kubun = 3 ", key, err))
                return false;
        }
        if (!exec("delete * from mailsend where denno = ?", key, err)) return false;
    }
    writeLog(3, "受注番号:" + std::to_string(n) + "　受注顧客:" + trimBlanks(model.customers[0].code) +
                    "　金額:" + std::to_string(model.totals.total));
    return true;
}

// ---------------------------------------------------------------------------
// Has changed

bool OrderSlip::hasChanged() const {
    // An unstored slip, or one whose row is missing or has denku other than 0, always counts as
    // changed. Header fields are compared as text, skipping kept columns. For customers only
    // address and mail fields are compared, then the line count and each line in order.
    if (!model.stored) return true;
    const int64_t n = model.header.denno;
    Recordset row;
    if (!query("select * from jyuden where denno = ? and denku = 0", {num(n)}, row) || row.eof()) return true;

    const auto& c = model.customers;
    const std::string mcode = c[kOrderingTab].code;
    const std::string omcode = c[kReceivingTab].isBlank() ? mcode : c[kReceivingTab].code;
    const int nday = dueDateForSave(model.header);
    for (const auto& [name, v] : headerFields(model.header, model.totals, n, nday, mcode, omcode)) {
        if (isKeptColumn(name)) continue;
        if (v.toText() != row.text(name)) return true;
    }
    for (int tab = 0; tab < 2; ++tab) {
        const CustomerPanel& p = c[tab];
        if (tab == kReceivingTab && p.isBlank()) continue;
        Recordset mem;
        if (!readMember(p.code, mem)) return true;
        if (p.zip != mem.text("zip") || p.adr1 != mem.text("adr1") || p.adr2 != mem.text("adr2") ||
            p.adr3 != mem.text("adr3") || p.adr4 != mem.text("adr4") || p.mail != mem.text("mail") ||
            p.kmail != mem.text("kmail"))
            return true;
    }
    const std::vector<OrderLine> lines = countedLines();
    Recordset stored;
    query("select * from jyumei where denno = ? order by denno,line", {num(n)}, stored);
    if (stored.recordCount() != static_cast<int64_t>(lines.size())) return true;
    for (const OrderLine& l : lines) {
        if (stored.eof() || linesDiffer(l, stored)) return true;
        stored.moveNext();
    }
    return false;
}

// ---------------------------------------------------------------------------
// Customers

SearchOutcome OrderSlip::searchCustomer(int tab, const std::string& text) {
    // An empty search text stops with the default outcome. Re-searching a filled tab defaults to
    // No. Several hits go to the screen to choose from. On an unstored slip, the other tab's
    // customer is refused.
    SearchOutcome out;
    const std::string t = trimBlanksWide(text);
    if (t.empty()) {
        fnMsg("未記入");
        return out;
    }
    if (model.customers[tab].holdsCustomer() &&
        prompter().ask("再検索しますか？", MsgButtons::YesNo, MsgIcon::Question, kAnsNo) != kAnsYes) {
        out.status = SearchStatus::Kept;
        return out;
    }
    const SearchPlan plan = planCustomerSearch(t);
    out.kind = plan.kind;
    out.mobileMail = plan.mobileMail;
    Recordset rs;
    data::fnOpenRs(rs, plan.sql, false, 1, plan.params);
    std::vector<CustomerHit> hits;
    for (; !rs.eof(); rs.moveNext()) hits.push_back(customerHitFromRow(rs));
    if (hits.empty()) {
        fnMsg("未登録");
        out.status = SearchStatus::NotFound;
        return out;
    }
    std::string code = hits.front().code;
    if (hits.size() > 1) {
        code = screen_ ? screen_->chooseCustomer(plan.kind, hits) : std::string();
        if (code.empty()) {
            out.status = SearchStatus::Cancelled;
            return out;
        }
    }
    const int other = tab == kOrderingTab ? kReceivingTab : kOrderingTab;
    if (!model.stored && model.customers[other].code == code) {
        prompter().ask(other == kOrderingTab ? "既に受注先で登録済みです" : "既に送り先で登録済みです",
                       MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
        out.status = SearchStatus::AlreadyOther;
        return out;
    }
    Recordset row;
    // The row is read again by code, so the panel is filled from the member table rather than from
    // the search hit.
    if (!readMember(code, row)) {
        fnMsg("未登録");
        out.status = SearchStatus::NotFound;
        return out;
    }
    if (prompter().ask("この人で宜しいですか？", MsgButtons::YesNo, MsgIcon::Information, kAnsYes) != kAnsYes) {
        out.status = SearchStatus::Cancelled;
        return out;
    }
    fillCustomer(tab, row);
    out.status = SearchStatus::Filled;
    return out;
}

// An empty padded code returns false without a message; an unknown code shows one.
bool OrderSlip::enterCustomerCode(int tab, const std::string& text) {
    const std::string code = padCustomerCode(text);
    if (code.empty()) return false;
    Recordset row;
    if (!readMember(code, row)) {
        fnMsg("未登録");
        return false;
    }
    fillCustomer(tab, row);
    return true;
}

// The new panel keeps the tab's `dmShown`. Only the ordering tab of a new slip takes the
// last-order defaults, and with payment management the paid amount and balance are refreshed.
void OrderSlip::fillCustomer(int tab, const Recordset& row) {
    CustomerPanel p;
    p.dmShown = model.customers[tab].dmShown;
    fillPanelFromRow(p, row);
    p.inmoneyMember = settings.paymentManagement() && row.integer("inmoney") == 1;
    model.customers[tab] = p;
    if (tab == kOrderingTab && !model.stored) applyLastOrderDefaults(row);
    if (tab == kOrderingTab && settings.paymentManagement()) {
        if (model.stored) {
            Recordset pay;
            query("select sum(money) from inmoney where denno = ?", {num(model.header.denno)}, pay);
            view.paidAmount = pay.eof() ? 0 : pay.value(0).toInt();
        }
        refreshBalance();
    }
}

// Each stored choice is taken only when a bunrui row of its kind with jun > 0 exists; payment code
// 5 is never offered. The medium must be non-zero and present in baitai, and its name is shown
// with it.
void OrderSlip::applyLastOrderDefaults(const Recordset& row) {
    SlipHeader& h = model.header;
    const int jcode = static_cast<int>(row.integer("lastjcode"));
    const int pcode = static_cast<int>(row.integer("lastpcode"));
    const int hcode = static_cast<int>(row.integer("lasthcode"));
    const int64_t baitai = row.integer("lastbaitai");
    // Only entries the drop-down lists hold are chosen.
    if (found("select code from bunrui where kubun=0 and jun>0 and code=?", {Value(jcode)})) h.jcode = jcode;
    if (found("select code from bunrui where kubun=1 and code<>5 and jun>0 and code=?", {Value(pcode)}))
        h.pcode = pcode;
    if (found("select code from bunrui where kubun=3 and jun>0 and code=?", {Value(hcode)})) h.hcode = hcode;
    Recordset bt;
    if (baitai != 0 && query("select * from baitai where code = ?", {num(baitai)}, bt) && !bt.eof()) {
        h.baitai = std::to_string(baitai);
        view.baitaiName = bt.text("name");
    }
}

bool OrderSlip::hasCustomerChanged(int tab) const { return customerChanged(model.customers[tab]); }

void OrderSlip::refreshBalance() {
    const std::string& code = model.customers[kOrderingTab].code;
    // Without an ordering customer the balance is 0.
    view.balance = code.empty() ? 0 : customerBalance(code);
}

}  // namespace momiji::orders
