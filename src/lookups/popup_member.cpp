/*
 * Searches customers: planMemberSearch turns the typed fields into one statement. That statement
 * has a code lower bound plus one condition per non-empty field, and every value is a bound
 * parameter. Telephone, reading, name and address texts of three or more characters are first
 * limited through the full-text index, before the LIKE test is applied. searchMembers runs the
 * statement through fillLookup and builds display cells and keys for each row. memberHitColumns
 * and memberHitRow lay out the order screen's short hit list with the same two keys, code and
 * name, so either list can feed the same caller.
 */
#include "lookups/popup_member.h"

#include "common/str_util.h"
#include "common/text.h"
#include "common/utf8.h"
#include "data/db.h"

namespace momiji::lookups {

using data::Value;

namespace {

// Codes compare as 12-character text, so a typed code is padded to this width before the >= test.
constexpr int kCodeWidth = 12;
// The start of an empty code field: below every stored code.
constexpr const char* kLowestCode = "           0";

std::string trimmed(const std::string& s) { return trimBlanksWide(s); }

// A text of three characters or more is first looked up in the trigram
// index of the customers (a phrase of the column: the rows whose column
// holds the text, letters in either case); the LIKE of the statement then
// decides as before, so the rows found are exactly the same.
void narrowByIndex(StatementPlan& p, const char* column, const std::string& text) {
    // utf8Length counts characters, not bytes, so "山田" (2 characters) skips the index and uses
    // only the LIKE.
    if (utf8Length(text) < 3) return;
    std::string phrase = "\"";
    // Each double quote is doubled inside the quoted phrase, so a typed quote cannot end it: ab"c
    // becomes "ab""c".
    for (char c : text) {
        if (c == '"') phrase += '"';
        phrase += c;
    }
    phrase += '"';
    // The index only narrows the row set; the LIKE added by the caller right after still decides
    // each row.
    p.sql += " and rowid in (select rowid from member_fts where member_fts match ?)";
    p.params.emplace_back(std::string(column) + " : " + phrase);
}

}  // namespace

MemberSettings readMemberSettings() {
    MemberSettings s;
    data::Recordset rs;
    data::fnOpenRs(rs, "select mno,maxline from sysfile where id = 1", false, 1);
    if (!rs.eof()) {
        s.mno = static_cast<int>(rs.integer("mno"));
        s.maxline = static_cast<int>(rs.integer("maxline"));
    }
    return s;
}

const std::vector<std::string>& memberColumns() {
    static const std::vector<std::string> cols = {"コード",   "カナ",         "氏名",
                                                  "電話番号", "携帯電話",     "郵便番号",
                                                  "住所",     "メールアドレス", "携帯メールアドレス",
                                                  "ＤＭ"};
    return cols;
}

StatementPlan planMemberSearch(const MemberSearch& f) {
    StatementPlan p;
    const std::string code = trimmed(f.code);
    p.sql =
        "SELECT code,kana,name,zip,adr1,adr2,adr3,adr4,tel,keitai,dmflg,mail,kmail FROM Member "
        "WHERE code >= ?";
    // The code condition is always present, so the first parameter is always the code bound even
    // when the field is empty.
    p.params.emplace_back(code.empty() ? std::string(kLowestCode) : fnRSet(code, kCodeWidth));

    // The search columns hold telephone numbers without "-" and names and
    // readings without blanks, so the typed text is reduced the same way.
    const std::string tel = fnDelStr(trimmed(f.tel), "-");
    if (!tel.empty()) {
        narrowByIndex(p, "tel", tel);
        // A telephone text matches either of the two search columns, so the same pattern is bound
        // twice.
        p.sql += " and (Stel LIKE ? escape '\\' or sktel like ? escape '\\')";
        p.params.emplace_back(likeContains(tel));
        p.params.emplace_back(likeContains(tel));
    }
    const std::string kana = fnDelSpace(trimmed(f.kana));
    if (!kana.empty()) {
        narrowByIndex(p, "skana", kana);
        p.sql += " and skana LIKE ? escape '\\'";
        p.params.emplace_back(likeContains(kana));
    }
    const std::string name = fnDelSpace(trimmed(f.name));
    if (!name.empty()) {
        narrowByIndex(p, "sname", name);
        p.sql += " and sname LIKE ? escape '\\'";
        p.params.emplace_back(likeContains(name));
    }
    const std::string adr = trimmed(f.adr);
    if (!adr.empty()) {
        narrowByIndex(p, "adr", adr);
        p.sql += " and (adr1 & adr2 & adr3 & adr4 LIKE ? escape '\\')";
        p.params.emplace_back(likeContains(adr));
    }
    const std::string zip = trimmed(f.zip);
    if (!zip.empty()) {
        // Postal code, mail and memo are never sent to the index, whatever their length; they use
        // LIKE alone.
        p.sql += " and zip LIKE ? escape '\\'";
        p.params.emplace_back(likeContains(zip));
    }
    const std::string mail = trimmed(f.mail);
    if (!mail.empty()) {
        p.sql += " and (mail LIKE ? escape '\\' or kmail LIKE ? escape '\\')";
        p.params.emplace_back(likeContains(mail));
        p.params.emplace_back(likeContains(mail));
    }
    const std::string memo = trimmed(f.memo);
    if (!memo.empty()) {
        p.sql += " and (memo LIKE ? escape '\\')";
        p.params.emplace_back(likeContains(memo));
    }
    // Ordering by the padded code gives numeric order for numeric codes of equal width.
    p.sql += " order by code";
    return p;
}

LookupResult searchMembers(const MemberSearch& search, int maxLine) {
    return fillLookup(planMemberSearch(search), maxLine, [](const data::Recordset& rs) {
        LookupRow row;
        const std::string code = rs.text("code");
        // The shown code is trimmed, while the first key keeps the code exactly as stored so it
        // can be matched again.
        row.cells = {trimBlanks(code),
                     rs.text("kana"),
                     rs.text("name"),
                     rs.text("tel"),
                     rs.text("keitai"),
                     rs.text("zip"),
                     rs.text("adr1") + rs.text("adr2") + rs.text("adr3") + rs.text("adr4"),
                     rs.text("mail"),
                     rs.text("kmail"),
                     rs.integer("dmflg") == 0 ? "対象外" : ""};
        row.keys = {code, rs.text("name")};
        return row;
    });
}

std::vector<std::string> memberHitColumns(orders::SearchKind kind) {
    switch (kind) {
    case orders::SearchKind::Phone: return {"電話", "氏名"};
    case orders::SearchKind::Kana: return {"カナ", "氏名"};
    case orders::SearchKind::Mail: return {"mail", "氏名"};
    default: return {"ｺｰﾄﾞ", "氏名"};  // a code, or a name search (the name is the other column)
    }
}

LookupRow memberHitRow(orders::SearchKind kind, const orders::CustomerHit& hit) {
    std::string key;
    switch (kind) {
    // Phone hits show the landline number, falling back to the mobile number when the landline is
    // empty; mail hits do the same with the two addresses.
    case orders::SearchKind::Phone: key = hit.tel.empty() ? hit.keitai : hit.tel; break;
    case orders::SearchKind::Kana: key = hit.kana; break;
    case orders::SearchKind::Mail: key = hit.mail.empty() ? hit.kmail : hit.mail; break;
    default: key = trimBlanks(hit.code); break;
    }
    LookupRow row;
    row.cells = {key, hit.name};
    // Keys are code and name for every search kind, the same layout searchMembers gives.
    row.keys = {hit.code, hit.name};
    return row;
}

}  // namespace momiji::lookups
