/*
 * Loads one CSV file into a database table chosen by name, storing either all of its rows or none.
 * loadMasterCsv finds the table and its declared column types, decodes the file with
 * decodeTextFile, splits it with parseCsv, and checks the header against the table's columns. Each
 * data row is converted by toValue, range-checked by outOfDomain against the domain its column
 * name implies, and inserted inside one Transaction. For the member table, customer codes are
 * padded and missing search columns are derived; every problem goes into the report with its line,
 * and commit happens only when none was found.
 */
#include "app/master_load.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/demo_data.h"
#include "common/dates.h"
#include "common/text_file.h"
#include "orders/customer.h"

namespace momiji::app {
using data::Connection;
using data::Params;
using data::QueryResult;
using data::Value;

namespace {

// Once this many errors are recorded, the row loop adds one closing note and stops, so the report
// can hold 101 entries. Header errors end the load before the row loop, whatever their number.
constexpr size_t kMaxErrors = 100;

// Lower-cases byte by byte, so table and column names match regardless of case; "Member" and
// "MEMBER" both become "member".
std::string lowerAscii(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Strips only spaces and tabs at both ends, and an all-blank string gives "". Full-width blanks
// and carriage returns stay.
std::string trimBlanks(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// For example, 12 gives the prefix "12 行目: " for each message about that line.
std::string lineLabel(int line) { return std::to_string(line) + " 行目: "; }

enum class ColKind { Integer, Real, Text };

struct Column {
    std::string name;  // as the database spells it
    ColKind kind = ColKind::Text;
};

// Substrings are tested in order, so any declaration containing "int" is Integer before the real
// tests run. "INTEGER" and "BIGINT" give Integer, "NUMERIC(10,2)" and "DOUBLE" give Real, and
// "VARCHAR(20)" or an empty declaration gives Text.
ColKind kindOfDecl(const std::string& decl) {
    const std::string d = lowerAscii(decl);
    if (d.find("int") != std::string::npos) return ColKind::Integer;
    if (d.find("real") != std::string::npos || d.find("doub") != std::string::npos ||
        d.find("floa") != std::string::npos || d.find("num") != std::string::npos ||
        d.find("dec") != std::string::npos)
        return ColKind::Real;
    return ColKind::Text;
}

// The table as the database names it, or "" when it has no such table.  The
// program's own bookkeeping table and the engine's are not master data.
std::string findTable(Connection& c, const std::string& wanted, std::string& err) {
    // Compares lower-cased names and returns the database's own spelling, which later SQL quotes.
    // A failed query sets err and returns "", so the caller tests err before treating "" as no
    // such table.
    QueryResult r;
    if (!c.execute("select name from sqlite_master where type = 'table'", {}, r, err)) return {};
    const std::string w = lowerAscii(wanted);
    for (const auto& row : r.rows) {
        const std::string name = row[0].toText();
        const std::string l = lowerAscii(name);
        if (l == "tnm_schema" || l.rfind("sqlite_", 0) == 0) continue;
        if (l == w) return name;
    }
    return {};
}

bool tableColumns(Connection& c, const std::string& table, std::map<std::string, Column>& cols, std::string& err) {
    QueryResult r;
    if (!c.execute("select name, type from pragma_table_info(?)", {Value(table)}, r, err)) return false;
    for (const auto& row : r.rows) {
        Column col{row[0].toText(), kindOfDecl(row[1].toText())};
        cols[lowerAscii(col.name)] = col;
    }
    return true;
}

// Quotes the name as an SQL identifier; callers pass names taken from the database's catalogue,
// not the file's spelling.
std::string quoteName(const std::string& name) { return "\"" + name + "\""; }

// The value of one field for a column of that kind; false with a reason when
// the text is no value of that kind.  Empty numbers are 0, as the screens
// store them.
bool toValue(const std::string& text, ColKind kind, Value& out, std::string& why) {
    // Text columns keep the field exactly as read, blanks included; only numeric kinds are
    // trimmed.
    if (kind == ColKind::Text) {
        out = Value(text);
        return true;
    }
    const std::string t = trimBlanks(text);
    if (t.empty()) {
        out = kind == ColKind::Integer ? Value(0) : Value(0.0);
        return true;
    }
    // std::from_chars does not accept a leading '+', so it is skipped here. The whole trimmed text
    // must be consumed: " 12 " gives 12, "12.0" and "1,000" are refused as not integers, and a
    // 20-digit number is refused as too large.
    if (kind == ColKind::Integer) {
        long long n = 0;
        const char* b = t.data() + (t[0] == '+' ? 1 : 0);
        const char* e = t.data() + t.size();
        auto [p, ec] = std::from_chars(b, e, n);
        if (ec == std::errc() && p == e) {
            out = Value(n);
            return true;
        }
        why = ec == std::errc::result_out_of_range ? "は大きすぎます" : "は整数ではありません";
        return false;
    }
    // Decimal: digits with an optional sign and decimal point only.
    bool digit = false, point = false;
    // At least one digit, at most one point and a sign only in front are accepted. "1.5", "-.5"
    // and "+3" pass, while "1e3", "1.2.3" and "-" fail; the accepted text is then read by
    // std::strtod.
    for (size_t i = 0; i < t.size(); ++i) {
        const char ch = t[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) digit = true;
        else if (ch == '.' && !point) point = true;
        else if ((ch == '-' || ch == '+') && i == 0) continue;
        else {
            // Clearing digit makes a bad character fail the field even after digits were seen,
            // e.g. "12a".
            digit = false;
            break;
        }
    }
    if (!digit) {
        why = "は数値ではありません";
        return false;
    }
    out = Value(std::strtod(t.c_str(), nullptr));
    return true;
}

// What a numeric column may hold, by its name: the screens and
// computations that read these columns count on the ranges.
struct Domain {
    // Only the kind is held; a numeric column whose name is not listed in domainOf gets Whole.
    enum Kind { Whole, Money, Grams, Quantity, Rate, Date } kind = Whole;
};

// The lower-cased column name decides the domain whatever the table, so "total" is Money and "day"
// is Date in every table.
Domain domainOf(const std::string& column) {
    static const std::set<std::string> money = {
        "tanka",    "tanka1",   "tanka2",    "tanka3",    "ntanka1",  "ntanka2",  "ntanka3",   "stanka",
        "money",    "ryoukin",  "total",     "ttotal",    "uttotal",  "httotal",  "gtotalzn",  "souryouzn",
        "tesuuzn",  "nebikizn", "taxtotal",  "stax",      "utax",     "tintanka", "touttanka", "taxtanka",
        "tinmoney", "toutmoney", "taxmoney", "minus"};
    static const std::set<std::string> dates = {"day",  "jday", "sday",  "nday",     "hday",
                                                "cday", "date", "birthday", "haiday"};
    const std::string c = lowerAscii(column);
    if (money.count(c)) return {Domain::Money};
    if (dates.count(c)) return {Domain::Date};
    if (c == "weight") return {Domain::Grams};
    if (c == "suu") return {Domain::Quantity};
    if (c == "rate") return {Domain::Rate};
    return {Domain::Whole};
}

// The bound for money, quantity and gram values and for every real value.
constexpr int64_t kMoneyRange = 99999999;

// Empty when the value lies in the column's domain, else why not.
std::string outOfDomain(const Value& v, const Domain& d) {
    // Real values get the money bound whatever their domain, and a non-finite value is refused;
    // for example, a decimal of several hundred digits reads as infinity. Integer values are
    // checked per domain below.
    if (v.isReal()) {
        const double x = v.toDouble();
        if (!std::isfinite(x) || x > static_cast<double>(kMoneyRange) || x < -static_cast<double>(kMoneyRange))
            return "は -99,999,999～99,999,999 の範囲にありません";
        return {};
    }
    const int64_t n = v.toInt();
    switch (d.kind) {
    case Domain::Money:
    case Domain::Quantity:
        if (n < -kMoneyRange || n > kMoneyRange) return "は -99,999,999～99,999,999 の範囲にありません";
        break;
    case Domain::Grams:
        if (n < 0 || n > kMoneyRange) return "は 0～99,999,999 (g) の範囲にありません";
        break;
    case Domain::Rate:
        if (n < 0 || n > 100) return "は 0～100 の範囲にありません";
        break;
    // 0 stands for no date and passes; any other value must be an eight-digit yyyymmdd in range
    // that isValidYmd accepts.
    case Domain::Date:
        if (n != 0 && (n < 19000101 || n > 99991231 || !isValidYmd(static_cast<int>(n))))
            return "は日付 (yyyymmdd、1900～9999 年) ではありません";
        break;
    // Whole checks only the 32-bit range; for example, 3000000000 is refused.
    case Domain::Whole:
        if (n < INT32_MIN || n > INT32_MAX) return "は -2,147,483,648～2,147,483,647 の範囲にありません";
        break;
    }
    return {};
}

// Rewrites engine messages into the report's wording. "UNIQUE constraint failed: member.code"
// becomes a duplicate-key message naming "member.code", and a NOT NULL failure becomes a
// required-column message. Anything else is passed on after a prefix.
std::string insertError(const std::string& engineText) {
    if (engineText.find("UNIQUE constraint failed") != std::string::npos) {
        const size_t colon = engineText.find(':');
        std::string keys = colon == std::string::npos ? std::string() : trimBlanks(engineText.substr(colon + 1));
        return "キー" + (keys.empty() ? std::string() : "（" + keys + "）") + "が重複しています";
    }
    if (engineText.find("NOT NULL constraint failed") != std::string::npos) return "必須の列が空です";
    return "記録できません: " + engineText;
}


}  // namespace

// Splits text into records of fields by CSV quoting. A field that opens with a quote runs to its
// closing quote, a doubled quote inside stands for one quote, and commas and newlines inside are
// data. A record ends at LF, at CRLF or at the end of the text, while a lone CR inside an unquoted
// field stays as data. Each record keeps the line it starts on, counted across quoted newlines;
// out is cleared first and is only partly filled when false is returned.
bool parseCsv(const std::string& text, std::vector<CsvRecord>& out, std::string& err) {
    out.clear();
    size_t i = 0;
    int line = 1;
    const size_t n = text.size();
    while (i < n) {
        CsvRecord rec;
        rec.line = line;
        std::string field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            // A quote counts only at the start of a field; a quote later in an unquoted field, as
            // in ab"c, is ordinary data.
            if (i < n && text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= n) {
                        err = lineLabel(rec.line) + "引用符 \" が閉じられていません";
                        return false;
                    }
                    const char ch = text[i++];
                    if (ch == '"') {
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (ch == '\n') ++line;
                    field += ch;
                }
                // After a closing quote only a comma, LF, CRLF or the end of the text may follow,
                // so "ab"x is refused with the current line.
                if (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && (i + 1 >= n || text[i + 1] == '\n'))) {
                    err = lineLabel(line) + "引用符で囲んだ項目の後に区切りの , がありません";
                    return false;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n') {
                    if (text[i] == '\r' && (i + 1 >= n || text[i + 1] == '\n')) break;
                    field += text[i++];
                }
            }
            rec.fields.push_back(field);
            // Text without a final newline ends its last record here.
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == ',') {
                ++i;
                if (i >= n) rec.fields.emplace_back();  // a trailing comma ends in an empty field
                endOfRecord = i >= n;
            } else {
                // A CR is consumed only as part of CRLF or as the last byte, since the field loops
                // stop at a CR in exactly those cases.
                if (text[i] == '\r') ++i;
                if (i < n && text[i] == '\n') ++i;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank line yields one empty field and is dropped. A line holding only "," has two
        // empty fields and is kept, so it later fails the field-count check.
        const bool blank = rec.fields.size() == 1 && rec.fields[0].empty();
        if (!blank) out.push_back(std::move(rec));
    }
    return true;
}

// report is reset, so nothing carries over from an earlier call, and loaded stays 0 unless the
// commit succeeds. fail records a message and returns false for the early exits.
bool loadMasterCsv(Connection& c, const std::string& tableArg, const std::string& file, LoadReport& report,
                   const std::string& encoding) {
    report = LoadReport{};
    auto fail = [&](const std::string& text) {
        report.errors.push_back(text);
        return false;
    };

    std::string err;
    // The table name is trimmed and matched regardless of case; the database's spelling is used
    // from here on.
    const std::string table = findTable(c, trimBlanks(tableArg), err);
    if (!err.empty()) return fail("データベースを読めません: " + err);
    if (table.empty()) return fail("テーブル '" + tableArg + "' はデータベースにありません");
    std::map<std::string, Column> columns;
    if (!tableColumns(c, table, columns, err)) return fail("データベースを読めません: " + err);

    // The file is read as raw bytes and handed whole to decodeTextFile, which yields the text and
    // the encoding. The encoding is reported even when decoding fails.
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("ファイル '" + file + "' を開けません");
    std::stringstream ss;
    ss << in.rdbuf();
    TextFile decoded;
    const bool readable = decodeTextFile(ss.str(), encoding, decoded);
    report.encoding = decoded.encoding;
    // A positive badLine points the message at that line; otherwise the message names the file.
    if (!readable)
        return fail((decoded.badLine > 0 ? lineLabel(decoded.badLine) : "ファイル '" + file + "': ") + decoded.problem);
    const std::string& text = decoded.text;

    std::vector<CsvRecord> records;
    if (!parseCsv(text, records, err)) return fail(err);
    // An empty file, or one holding only blank lines, has no header.
    if (records.empty()) return fail("ファイル '" + file + "' に見出し行がありません");

    // Header: every name must be a column of the table, each once.
    const CsvRecord& header = records.front();
    std::vector<Column> targets;
    std::map<std::string, size_t> position;  // lower-case column name → index in targets
    // Every header problem is collected before giving up, so an unknown column and a duplicate are
    // both reported in one run.
    for (const auto& raw : header.fields) {
        const std::string name = trimBlanks(raw);
        auto it = columns.find(lowerAscii(name));
        if (name.empty()) {
            report.errors.push_back(lineLabel(header.line) + "見出しに空の列名があります");
        } else if (it == columns.end()) {
            report.errors.push_back(lineLabel(header.line) + "列 '" + name + "' はテーブル " + table + " にありません");
        } else if (position.count(lowerAscii(name))) {
            report.errors.push_back(lineLabel(header.line) + "列 '" + name + "' が二度あります");
        } else {
            position[lowerAscii(name)] = targets.size();
            targets.push_back(it->second);
        }
    }
    if (!report.errors.empty()) return false;
    // Counts only the file's columns, taken before derived columns are appended. Each row must
    // have exactly this many fields, and derived values follow them in the same order as targets
    // and the insert's column list.
    const size_t fileColumns = targets.size();

    // Customers: codes right-aligned in 12 characters; search columns the file
    // leaves out are derived as order entry derives them.
    const bool isMember = lowerAscii(table) == "member";
    struct Derived {
        size_t from;
        bool tel;  // telephone (drop "-") or name (drop blanks)
    };
    std::vector<Derived> derived;
    if (isMember) {
        const std::pair<const char*, const char*> rules[] = {
            {"stel", "tel"}, {"sktel", "keitai"}, {"sname", "name"}, {"skana", "kana"}};
        for (const auto& [to, from] : rules) {
            // A search column is derived only when the file lacks it and has its source. With the
            // header "code,name,tel", sname comes from name and stel from tel, while skana and
            // sktel are left out because kana and keitai are absent.
            if (position.count(to) || !position.count(from)) continue;
            // stel and sktel use searchTel; sname and skana use searchName.
            derived.push_back({position[from], std::string(to) == "stel" || std::string(to) == "sktel"});
            targets.push_back(columns.at(to));
        }
    }
    // -1 means there is no code column to pad, which covers every table other than member.
    const long codeIndex = isMember && position.count("code") ? static_cast<long>(position["code"]) : -1;

    std::string names, marks;
    for (const auto& col : targets) {
        if (!names.empty()) {
            names += ",";
            marks += ",";
        }
        names += quoteName(col.name);
        marks += "?";
    }
    // For example, header "code,name" on member with a derived sname gives insert into "member"
    // ("code","name","sname") values (?,?,?).
    const std::string sql = "insert into " + quoteName(table) + " (" + names + ") values (" + marks + ")";

    data::Transaction tx(c);
    if (!tx.ok()) return fail("データベースに書き込めません: " + tx.error());
    int64_t rows = 0;
    // records[0] is the header, so data rows start at index 1.
    for (size_t r = 1; r < records.size(); ++r) {
        if (report.errors.size() >= kMaxErrors) {
            report.errors.push_back("以降の行は調べていません");
            break;
        }
        const CsvRecord& rec = records[r];
        // A row with the wrong field count is reported and skipped, and checking goes on so one
        // run lists all such rows.
        if (rec.fields.size() != fileColumns) {
            report.errors.push_back(lineLabel(rec.line) + "項目数が " + std::to_string(rec.fields.size()) +
                                    " 個です（見出しは " + std::to_string(fileColumns) + " 個）");
            continue;
        }
        Params params;
        bool rowOk = true;
        for (size_t k = 0; k < fileColumns; ++k) {
            std::string text = rec.fields[k];
            // A code over 12 characters is refused; a shorter one is padded with padCustomerCode
            // before conversion, so the stored code has the form order entry uses.
            if (static_cast<long>(k) == codeIndex) {
                if (!orders::fitsCustomerCode(text)) {
                    report.errors.push_back(lineLabel(rec.line) + "顧客コード '" + trimBlanks(text) +
                                            "' は 12 文字を超えています");
                    rowOk = false;
                    break;
                }
                text = orders::padCustomerCode(text);
            }
            Value v;
            std::string why;
            // A conversion failure keeps toValue's reason; a converted numeric value is
            // range-checked instead, and Text columns skip the check. The first bad field ends the
            // row.
            if (toValue(text, targets[k].kind, v, why) && targets[k].kind != ColKind::Text)
                why = outOfDomain(v, domainOf(targets[k].name));
            if (!why.empty()) {
                report.errors.push_back(lineLabel(rec.line) + "列 " + targets[k].name + " の値 '" + text + "' " + why);
                rowOk = false;
                break;
            }
            params.push_back(std::move(v));
        }
        if (!rowOk) continue;
        // Derived values come from the raw field text, not from the padded or converted value.
        for (const auto& d : derived)
            params.emplace_back(d.tel ? searchTel(rec.fields[d.from]) : searchName(rec.fields[d.from]));
        QueryResult res;
        // Insert failures such as duplicate keys are reported per row, and the loop goes on, so
        // one run lists every duplicate.
        if (!c.execute(sql, params, res, err)) {
            report.errors.push_back(lineLabel(rec.line) + insertError(err));
            continue;
        }
        // Counts inserted rows. For a file of 3 data rows with one duplicate key, this ends at 2,
        // but the report holds one error, nothing is committed and loaded stays 0.
        ++rows;
    }
    if (!report.errors.empty()) return false;  // the transaction rolls back: nothing of the file stays
    if (!tx.commit()) return fail("データベースに書き込めません: " + tx.error());
    report.loaded = rows;
    return true;
}

}  // namespace momiji::app
