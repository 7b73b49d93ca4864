/*
 * Helpers that the search lists share: like-pattern escaping, a single-integer read of sysfile,
 * the capped list fill and the number texts of the lists. fillLookup is the common path: a search
 * module passes a StatementPlan and a row converter and gets back the rows with an overflow flag.
 */
#include "lookups/lookup_list.h"

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "data/db.h"

namespace momiji::lookups {

// Example: 10%_a becomes %10\%\_a%, and a backslash is doubled. This matches the escape '\' that
// callers put in their like clauses.
std::string likeContains(const std::string& text) {
    std::string out = "%";
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

int readSysfileInt(const std::string& sql, const std::string& column, int def) {
    data::Recordset rs;
    data::fnOpenRs(rs, sql, false, 1);
    if (rs.eof()) return def;
    return static_cast<int>(rs.integer(column));
}

LookupResult fillLookup(const StatementPlan& plan, int maxLine,
                        const std::function<LookupRow(const data::Recordset&)>& toRow) {
    LookupResult out;
    // One row beyond the list tells that there are more; the rows after it
    // are never read (the plans end in their order).
    data::Recordset rs;
    // With maxLine 100 the statement gets limit 101. The 101st row sets overflow and breaks before
    // toRow runs, so 100 rows are kept.
    data::fnOpenRs(rs, maxLine > 0 ? plan.sql + " limit " + std::to_string(maxLine + 1) : plan.sql, false, 1,
                   plan.params);
    for (; !rs.eof(); rs.moveNext()) {
        if (maxLine > 0 && static_cast<int>(out.rows.size()) >= maxLine) {
            out.overflow = true;
            break;
        }
        out.rows.push_back(toRow(rs));
    }
    if (out.overflow) fnMsg("最大行");
    return out;
}

std::string moneyText(int64_t value) { return formatComma(value); }

std::string dateText(int64_t ymd) { return ymd == 0 ? std::string() : formatYmd(static_cast<int>(ymd)); }

}  // namespace momiji::lookups
