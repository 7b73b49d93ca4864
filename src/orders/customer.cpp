/*
 * Customer (member table) helpers for the order screens. Codes are normalized from full-width to
 * ASCII and padded to kCustomerCodeWidth. planCustomerSearch turns one typed string into a phone,
 * code, kana, mail or name query. fillPanelFromRow, panelDiffersFromRow and saveCustomerRow move a
 * CustomerPanel to and from a member row. saveCustomerRow also stores the search forms stel,
 * sktel, sname and skana, which the searches and findDuplicateCustomers match against.
 * customerBalance sums the cdai ledger for one customer.
 */
#include "orders/customer.h"

#include "common/cp932.h"
#include "common/dates.h"
#include "common/domain.h"
#include "common/messages.h"
#include "common/str_util.h"
#include "common/text.h"
#include "common/utf8.h"
#include "data/db.h"
#include "lookups/customer_bar.h"

namespace momiji::orders {

using data::Params;
using data::Recordset;
using data::Value;

namespace {

// The column list shared by every search plan; each plan appends its own condition after WHERE.
constexpr const char* kSearchColumns =
    "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail,dmflg FROM Member WHERE ";

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Covers the full-width digits ０ to ９ only.
bool isWideDigit(char32_t c) { return c >= U'０' && c <= U'９'; }
// Counts both the ASCII space and the ideographic space U+3000 as blanks.
bool isBlankChar(char32_t c) { return c == U' ' || c == U'\u3000'; }

// An empty string never satisfies a class, so an empty search falls through every test to the name
// search.
bool allOf(const std::u32string& s, bool (*pred)(char32_t)) {
    if (s.empty()) return false;
    for (char32_t c : s)
        if (!pred(c)) return false;
    return true;
}

bool isDigitOrHyphen(char32_t c) { return isDigit(c) || c == U'-'; }
// Accepts ASCII and full-width digits and hyphens, so a full-width number can be narrowed before
// it is classified.
bool isAnyDigitOrHyphen(char32_t c) {
    return isDigit(c) || isWideDigit(c) || c == U'-' || c == U'－';
}
bool isKanaSearchChar(char32_t c) {
    return fnIsKana(c) || isDigit(c) || isWideDigit(c) || isBlankChar(c);
}

// Drops every occurrence of c, e.g. "03-1234-5678" with '-' gives "0312345678".
std::string removeAll(std::string s, char c) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (ch != c) out += ch;
    return out;
}

std::shared_ptr<data::Connection> conn() { return data::gcnData; }

// On failure, err gets the driver's message, or the SQL itself when that message is empty. err may
// be null when the caller does not want the text.
bool runQuery(const std::string& sql, const Params& params, Recordset& rs, std::string* err) {
    std::string e;
    if (rs.open(conn(), sql, params, false, e)) return true;
    if (err) *err = e.empty() ? sql : e;
    return false;
}

// Collects the first failure of a series of field writes.
struct FieldWriter {
    Recordset& rs;
    std::string err;
    // Once one write has failed the rest are skipped, so err keeps the first failure's text.
    void set(const std::string& name, const Value& v) {
        if (!err.empty()) return;
        std::string e;
        if (!rs.setValue(name, v, e)) err = e;
    }
};


}  // namespace

// Copies exactly the columns that kSearchColumns selects; dmflg becomes an int.
CustomerHit customerHitFromRow(const Recordset& rs) {
    CustomerHit h;
    h.code = rs.text("code");
    h.kana = rs.text("kana");
    h.name = rs.text("name");
    h.zip = rs.text("zip");
    h.adr1 = rs.text("adr1");
    h.adr2 = rs.text("adr2");
    h.adr3 = rs.text("adr3");
    h.adr4 = rs.text("adr4");
    h.tel = rs.text("tel");
    h.keitai = rs.text("keitai");
    h.mail = rs.text("mail");
    h.kmail = rs.text("kmail");
    h.dmflg = static_cast<int>(rs.integer("dmflg"));
    return h;
}

std::string normalizeCustomerCode(const std::string& code) {
    // Full-width letters and digits are the same code as their ASCII forms;
    // whatever typed or loaded it, one customer has one spelling.
    std::u32string u = toU32(trimBlanksWide(code));
    // Full-width U+FF01..U+FF5E sit 0xFEE0 above ASCII 0x21..0x7E. For example, U+FF21 'Ａ' minus
    // 0xFEE0 is 0x41 'A'.
    for (char32_t& c : u)
        if (c >= U'\uFF01' && c <= U'\uFF5E') c -= 0xFEE0;
    return fromU32(u);
}

// An empty or all-blank code stays empty instead of becoming a padded blank. Any other code goes
// through fnRSet with width kCustomerCodeWidth and a space.
std::string padCustomerCode(const std::string& code) {
    const std::string t = normalizeCustomerCode(code);
    if (t.empty()) return {};
    return fnRSet(t, kCustomerCodeWidth, " ");
}

// Counts characters, not bytes, after normalizing, so a full-width code fits whenever its ASCII
// form does.
bool fitsCustomerCode(const std::string& code) {
    return toU32(normalizeCustomerCode(code)).size() <= static_cast<size_t>(kCustomerCodeWidth);
}

bool nextCustomerNumber(int64_t& next, std::string& err) {
    // Only codes that are all digits count: a letter code ("ABC") is no
    // number, and text order would put "0050" above "100".
    // Written exactly as the index member_number is, so that the highest
    // number is read from the index instead of a pass over every customer.
    Recordset rs;
    if (!runQuery("select max(cast(trim(code) as integer)) as maxcode from member "
                  "where trim(code) <> '' and trim(code) not glob '*[^0-9]*'",
                  {}, rs, &err))
        return false;
    // If no row comes back, numbering starts at 1; otherwise it continues from the highest numeric
    // code, e.g. max 41 gives 42.
    next = (rs.eof() ? 0 : rs.integer("maxcode")) + 1;
    return true;
}

// fax, memo, area, birthday, sex and the DM flag are not checked, so a panel holding only those
// counts as blank.
bool CustomerPanel::isBlank() const {
    return code.empty() && name.empty() && kana.empty() && tel.empty() && keitai.empty() &&
           zip.empty() && adr1.empty() && adr2.empty() && adr3.empty() && adr4.empty() &&
           mail.empty() && kmail.empty();
}

// These are the search forms that writeCustomerFields stores in stel/sktel, sname and skana.
// Queries must build their values the same way, or they will not match.
std::string searchTel(const std::string& tel) { return removeAll(tel, '-'); }
std::string searchName(const std::string& name) { return fnDelSpace(name); }
std::string searchKana(const std::string& kana) { return fnDelSpace(kana); }

// An unknown kind has no caption.
const char* searchKindCaption(SearchKind kind) {
    switch (kind) {
    case SearchKind::Phone: return "電話";
    case SearchKind::Code: return "ｺｰﾄﾞ";
    case SearchKind::Kana: return "カナ";
    case SearchKind::Mail: return "mail";
    case SearchKind::Name: return "氏名";
    default: return "";
    }
}

// Escapes %, _ and backslash with a backslash and appends %, for use with LIKE ... escape '\'. For
// example, "50%_a" becomes "50\%\_a%".
std::string likePrefix(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

// The tests are tried in order, and the first match decides. For example, "０３-1234" is all digits
// and hyphens, so it is narrowed to "03-1234". That text has at least three characters, starts
// with 0 and contains a hyphen, so it becomes a phone search for "031234". "1234" becomes a code
// search, and "ﾀﾅｶ" a kana search.
SearchPlan planCustomerSearch(const std::string& typed) {
    SearchPlan plan;
    std::string text = typed;
    // Digits and hyphens typed full-width are searched as their half-width forms.
    if (allOf(toU32(text), isAnyDigitOrHyphen)) text = fnNarrow(text);
    const std::u32string u = toU32(text);

    if (u.size() >= 3 && u[0] == U'0' && text.find('-') != std::string::npos &&
        allOf(u, isDigitOrHyphen)) {
        plan.kind = SearchKind::Phone;
        // The shown text is cut to 13 characters; the search uses that cut text with its hyphens
        // removed.
        plan.text = text.substr(0, 13);
        const std::string digits = searchTel(plan.text);
        plan.sql = std::string(kSearchColumns) + "stel = ? or sktel = ? order by code";
        plan.params = {Value(digits), Value(digits)};
    } else if (allOf(u, isDigit)) {
        // A number without hyphens may be a telephone number or a code.
        plan.kind = SearchKind::Code;
        plan.text = text;
        plan.sql = std::string(kSearchColumns) + "stel = ? or sktel = ? or code = ? order by code";
        // Plain digits are matched both as a hyphen-free phone or mobile number and as a customer
        // code, padded the way stored codes are.
        plan.params = {Value(text), Value(text), Value(padCustomerCode(text))};
    } else if (allOf(u, isKanaSearchChar)) {
        plan.kind = SearchKind::Kana;
        plan.text = fnNarrow(text);
        plan.sql = std::string(kSearchColumns) + "skana LIKE ? escape '\\' order by code";
        // Kana searches are prefix matches on skana, with blanks removed as saveCustomerRow stores
        // them.
        plan.params = {Value(likePrefix(searchKana(plan.text)))};
    } else if (text.find('@') != std::string::npos) {
        plan.kind = SearchKind::Mail;
        plan.text = text;
        // mobileMail is set from fnIsMobileMail on the typed address.
        plan.mobileMail = fnIsMobileMail(text);
        plan.sql = std::string(kSearchColumns) +
                   "mail LIKE ? escape '\\' or kmail LIKE ? escape '\\' order by code";
        plan.params = {Value(likePrefix(text)), Value(likePrefix(text))};
    } else {
        plan.kind = SearchKind::Name;
        // The name text is narrowed and lower-cased for ASCII; it is both the caption and the
        // first search form.
        plan.text = toLowerAscii(fnNarrow(text));
        const std::string narrowed = searchName(plan.text);
        const std::string asTyped = searchName(text);
        // sname keeps the name as typed (full-width letters and katakana stay
        // full-width), so the typed form is tried beside the narrowed one.
        if (narrowed == asTyped) {
            plan.sql = std::string(kSearchColumns) + "sname LIKE ? escape '\\' order by code";
            plan.params = {Value(likePrefix(narrowed))};
        } else {
            plan.sql = std::string(kSearchColumns) +
                       "sname LIKE ? escape '\\' or sname LIKE ? escape '\\' order by code";
            plan.params = {Value(likePrefix(narrowed)), Value(likePrefix(asTyped))};
        }
    }
    return plan;
}

// Any sex or tlevel outside 1..3 becomes 0; dm is set by any non-zero dmflg.
void fillPanelFromRow(CustomerPanel& p, const Recordset& rs) {
    p.code = rs.text("code");
    p.kana = rs.text("kana");
    p.name = rs.text("name");
    p.tel = rs.text("tel");
    p.keitai = rs.text("keitai");
    p.fax = rs.text("fax");
    p.zip = rs.text("zip");
    p.adr1 = rs.text("adr1");
    p.adr2 = rs.text("adr2");
    p.adr3 = rs.text("adr3");
    p.adr4 = rs.text("adr4");
    p.mail = rs.text("mail");
    p.kmail = rs.text("kmail");
    p.memo = rs.text("memo");
    p.cbar = rs.text("cbar");
    p.area = static_cast<int>(rs.integer("area"));
    p.birthday = static_cast<int>(rs.integer("birthday"));
    const int sex = static_cast<int>(rs.integer("sex"));
    p.sex = (sex >= 1 && sex <= 3) ? sex : 0;
    const int level = static_cast<int>(rs.integer("tlevel"));
    p.tlevel = (level >= 1 && level <= 3) ? level : 0;
    p.dm = rs.integer("dmflg") != 0;
}

// Uses the same 1..3 rule for sex and tlevel as fillPanelFromRow, so a freshly filled panel
// compares equal. The DM flag only counts when the panel shows it.
bool panelDiffersFromRow(const CustomerPanel& p, const Recordset& rs) {
    auto sexOf = [](int64_t v) { return (v >= 1 && v <= 3) ? static_cast<int>(v) : 0; };
    return p.code != rs.text("code") || p.kana != rs.text("kana") || p.name != rs.text("name") ||
           p.tel != rs.text("tel") || p.keitai != rs.text("keitai") || p.fax != rs.text("fax") ||
           p.zip != rs.text("zip") || p.adr1 != rs.text("adr1") || p.adr2 != rs.text("adr2") ||
           p.adr3 != rs.text("adr3") || p.adr4 != rs.text("adr4") ||
           p.birthday != rs.integer("birthday") || p.mail != rs.text("mail") ||
           p.kmail != rs.text("kmail") || p.memo != rs.text("memo") ||
           p.sex != sexOf(rs.integer("sex")) || p.tlevel != sexOf(rs.integer("tlevel")) ||
           (p.dmShown && p.dm != (rs.integer("dmflg") != 0));
}

// An empty code returns false without a query. The result is true only when a row was found, and
// err is set only when the query itself fails.
bool readMember(const std::string& code, Recordset& rs, std::string* err) {
    if (code.empty()) return false;
    if (!runQuery("select * from member where code = ?", {Value(code)}, rs, err)) return false;
    return !rs.eof();
}

namespace {

// Puts the panel's values into the current row of rs (code included).
std::string writeCustomerFields(Recordset& rs, const CustomerPanel& p, const CustomerSaveContext& ctx,
                                const std::string& code, const std::string& cbar, bool newRow) {
    // The stored flag is kept so that a panel without a visible DM box leaves dmflg as it was; a
    // new row starts from 0.
    const int64_t oldDm = newRow ? 0 : rs.integer("dmflg");
    FieldWriter w{rs, {}};
    w.set("code", Value(code));
    w.set("name", Value(p.name));
    w.set("kana", Value(p.kana));
    w.set("zip", Value(p.zip));
    w.set("adr1", Value(p.adr1));
    w.set("adr2", Value(p.adr2));
    w.set("adr3", Value(p.adr3));
    w.set("adr4", Value(p.adr4));
    w.set("area", Value(p.area));
    w.set("cbar", Value(cbar));
    w.set("tel", Value(p.tel));
    w.set("fax", Value(p.fax));
    w.set("keitai", Value(p.keitai));
    w.set("stel", Value(searchTel(p.tel)));
    w.set("sktel", Value(searchTel(p.keitai)));
    w.set("sname", Value(searchName(p.name)));
    w.set("skana", Value(searchKana(p.kana)));
    w.set("mail", Value(p.mail));
    w.set("kmail", Value(p.kmail));
    w.set("sex", Value(p.sex));
    w.set("tlevel", Value(p.tlevel));
    w.set("dmflg", Value(p.dmShown ? (p.dm ? 1 : 0) : static_cast<long long>(oldDm)));
    w.set("birthday", Value(p.birthday));
    w.set("memo", Value(p.memo));
    // inmoney, mlflg and mlkflg are set only on insert, from the context; existing customers keep
    // theirs.
    if (newRow) {
        w.set("inmoney", Value(ctx.paymentManagement ? 1 : 0));
        w.set("mlflg", Value(ctx.receivingOnly ? 0 : 1));
        w.set("mlkflg", Value(ctx.receivingOnly ? 0 : 1));
    }
    // Every save stamps sdate, whether or not the row is new.
    w.set("sdate", Value(ctx.stamp));
    return w.err;
}

}  // namespace

// Steps in order: the birthday check, the customer-bar data from zip and address, then either an
// upsert under the given code or a new numbered insert. Without a code and with numericCodes off,
// the save fails.
CustomerSaveStatus saveCustomerRow(CustomerPanel& p, const CustomerSaveContext& ctx,
                                   std::string& err) {
    if (p.birthday != 0 && !isStorableYmd(p.birthday)) {
        err = "生年月日 " + std::to_string(p.birthday) + " は日付ではありません。";
        return CustomerSaveStatus::Failed;
    }
    const std::string cbar = lookups::fnCustomerBarData(p.zip, p.adr1 + p.adr2, p.adr3 + p.adr4);
    if (!p.code.empty()) {
        // A stored customer (or a code the operator typed): its row is written.
        const std::string code = padCustomerCode(p.code);
        Recordset rs;
        // Opened for writing, so the same recordset is either updated or extended with addNew.
        if (!rs.open(conn(), "select * from member where code = ?", {Value(code)}, true, err))
            return CustomerSaveStatus::Failed;
        const bool newRow = rs.eof();
        if (newRow) rs.addNew();
        err = writeCustomerFields(rs, p, ctx, code, cbar, newRow);
        if (!err.empty() || !data::updateWithRetry(rs, err)) return CustomerSaveStatus::Failed;
        p.code = code;
        p.cbar = cbar;
        return CustomerSaveStatus::Saved;
    }
    if (!ctx.numericCodes) {
        err = "顧客コードが指定されていません。";
        return CustomerSaveStatus::Failed;
    }
    // A new customer is only ever inserted: a number that turns out to be
    // taken (another program numbered meanwhile) moves on to the next one
    // instead of writing over that customer.
    int64_t next = 0;
    if (!nextCustomerNumber(next, err)) return CustomerSaveStatus::Failed;
    int count = 0;
    // Each pass tries the next number. A taken code or a failed update moves on by one while
    // fnRetry still allows it. Past kMaxCustomerCode the result is CodeLimit. For example, with
    // max 41 it tries 42; if 42 appeared meanwhile, it tries 43.
    for (;; ++next) {
        if (next > kMaxCustomerCode) return CustomerSaveStatus::CodeLimit;
        const std::string code = padCustomerCode(std::to_string(next));
        Recordset rs;
        if (!rs.open(conn(), "select * from member where code = ?", {Value(code)}, true, err))
            return CustomerSaveStatus::Failed;
        if (rs.eof()) {
            rs.addNew();
            err = writeCustomerFields(rs, p, ctx, code, cbar, true);
            if (!err.empty()) {
                p.code = code;  // the failure is logged under the code that was tried
                return CustomerSaveStatus::Failed;
            }
            if (rs.update(err)) {
                p.code = code;
                p.cbar = cbar;
                return CustomerSaveStatus::Saved;
            }
        }
        if (!data::fnRetry(count)) {
            p.code = code;  // the failure is logged under the code that was tried
            if (err.empty()) err = "新しい顧客コードを決められません。";
            return CustomerSaveStatus::Failed;
        }
    }
}

// Matches whichever of mail/kmail (or tel/mobile, without hyphens) is filled, always together with
// the same sname. With nothing filled it returns no hits without a query.
std::vector<CustomerHit> findDuplicateCustomers(const CustomerPanel& p, bool byMail) {
    std::vector<CustomerHit> hits;
    std::string cond;
    Params params;
    if (byMail) {
        if (!p.mail.empty() && !p.kmail.empty()) {
            cond = "where (mail=? or kmail=?)";
            params = {Value(p.mail), Value(p.kmail)};
        } else if (!p.mail.empty()) {
            cond = "where (mail=?)";
            params = {Value(p.mail)};
        } else if (!p.kmail.empty()) {
            cond = "where (kmail=?)";
            params = {Value(p.kmail)};
        }
    } else {
        const std::string tel = searchTel(p.tel), mobile = searchTel(p.keitai);
        if (!tel.empty() && !mobile.empty()) {
            cond = "where (stel=? or sktel=?)";
            params = {Value(tel), Value(mobile)};
        } else if (!tel.empty()) {
            cond = "where (stel=?)";
            params = {Value(tel)};
        } else if (!mobile.empty()) {
            cond = "where (sktel=?)";
            params = {Value(mobile)};
        }
    }
    // Without a mail or phone to match, a name alone is never reported as a duplicate.
    if (cond.empty()) return hits;
    cond += " and sname=?";
    params.emplace_back(searchName(p.name));
    Recordset rs;
    data::fnOpenRs(rs, "select * from member " + cond + " order by code", false, 1, params);
    for (; !rs.eof(); rs.moveNext()) hits.push_back(customerHitFromRow(rs));
    return hits;
}

// Opens with the ordering or the delivery heading depending on tab, then adds one block per hit
// with a blank line before each.
std::string duplicateMessage(int tab, const std::vector<CustomerHit>& hits) {
    std::string m = tab == kOrderingTab ? "受注顧客が重複している可能性があります。 "
                                        : "送り先顧客が重複している可能性があります。 ";
    for (const auto& h : hits) {
        m += "\n\n顧客ｺｰﾄﾞ：" + trimBlanks(h.code);
        m += "\n氏名　　：" + h.name;
        m += "\n〒　　　：" + h.zip;
        m += "\n住所１　：" + h.adr1;
        m += "\n住所２　：" + h.adr2;
        m += "\n住所３　：" + h.adr3;
        m += "\n住所４　：" + h.adr4;
        m += "\n電話番号：" + h.tel;
        m += "\n携帯　　：" + h.keitai;
        m += "\nＰＣﾒｰﾙ ：" + h.mail;
        m += "\n携帯ﾒｰﾙ ：" + h.kmail;
    }
    return m;
}

int64_t customerBalance(const std::string& code) {
    auto sum = [&](const std::string& sql) -> int64_t {
        Recordset rs;
        data::fnOpenRs(rs, sql, false, 1, {Value(code)});
        // A sum that returns no row counts as 0.
        if (rs.eof()) return 0;
        return rs.value(0).toInt();
    };
    const int64_t sales = sum(
        "select sum(jyuden.total) from cdai,jyuden where cdai.mcode = ? and "
        "cdai.denno = jyuden.denno and cdai.kubun = 0 and cdai.line = 1");
    const int64_t payments = sum(
        "select sum(inmoney.money) from cdai,inmoney where cdai.mcode = ? and "
        "cdai.denno = inmoney.denno and cdai.day = inmoney.nday and cdai.kubun = 3 and cdai.line = 1");
    const int64_t returns = sum(
        "select sum(jyuden.total) from cdai,jyuden where cdai.mcode = ? and "
        "cdai.denno = jyuden.denno and cdai.kubun = 2 and cdai.line = 1");
    return sales - payments - returns;
}

}  // namespace momiji::orders
