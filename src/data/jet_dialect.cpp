/*
 * Rewrites statements in the Jet dialect into standard SQL in one left-to-right pass. Quoted
 * literals are copied unchanged through skipLiteral; brackets, '&' and a leading "delete *" are
 * converted. The helpers name expression columns the way Jet does, and recognise a single-table
 * select that an editable recordset can write back.
 */
#include "data/jet_dialect.h"
#include "common/str_util.h"

#include <cctype>
#include <regex>

namespace momiji::data {
namespace {

// Bytes of 0x80 and above count as name characters, so UTF-8 names pass.
bool isNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Skips a quoted literal starting at i (the opening quote); returns the index after it.
size_t skipLiteral(const std::string& s, size_t i) {
    // A doubled quote is an escaped quote and stays inside the literal; an unclosed literal runs
    // to the end of the text.
    const char q = s[i];
    ++i;
    while (i < s.size()) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string translateJetSql(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    size_t i = 0;
    // "delete * from" at the start of the statement.
    static const std::regex delStar(R"(^\s*delete\s+\*\s+from\b)", std::regex::icase);
    std::smatch m;
    // Translation goes on after the match: "DELETE * FROM t" becomes "delete from t".
    if (std::regex_search(sql, m, delStar)) {
        out = "delete from";
        i = static_cast<size_t>(m.length(0));
    }
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            size_t j = skipLiteral(sql, i);
            out.append(sql, i, j - i);
            i = j;
        } else if (c == '[') {
            // Inner '"' characters are doubled: [a"b] becomes "a""b". With no closing bracket, the
            // rest of the text is copied as it is.
            size_t j = sql.find(']', i + 1);
            if (j == std::string::npos) {
                out.append(sql, i, std::string::npos);
                break;
            }
            out += '"';
            for (size_t k = i + 1; k < j; ++k) {
                if (sql[k] == '"') out += '"';
                out += sql[k];
            }
            out += '"';
            i = j + 1;
        } else if (c == '&') {
            // Every '&' outside literals and brackets becomes ||, so "a & b" gives "a || b".
            out += "||";
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!isNameChar(c)) return false;
    return true;
}

// Only renamed columns advance the counter: {"id","count(*)","max(x)"} gives
// {"id","Expr1000","Expr1001"}.
void nameUnnamedColumns(std::vector<std::string>& names) {
    int n = 0;
    for (auto& name : names) {
        if (!isPlainName(name)) name = "Expr" + std::to_string(1000 + n++);
    }
}

std::string singleTableOf(const std::string& sql, size_t* afterSelect) {
    // Only plain single-table statements can be written back.
    static const std::regex re(
        R"(^\s*select\s+([\s\S]*?)\s+from\s+\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*((where|order\s+by)\b[\s\S]*)?;?\s*$)",
        std::regex::icase);
    std::smatch m;
    // The table name must be an ASCII identifier, optionally bracketed, followed only by where or
    // order by; joins, commas between tables and group by do not match.
    if (!std::regex_match(sql, m, re)) return {};
    std::string list = toLowerAscii(m[1].str());
    // With the lazy list, a " from " left inside it means a subquery in the select list, which is
    // refused.
    if (list.find(" from ") != std::string::npos) return {};
    // The start of the select list: for "select a from t" this is 7.
    if (afterSelect) *afterSelect = static_cast<size_t>(m.position(1));
    return m[2].str();
}

}  // namespace momiji::data
