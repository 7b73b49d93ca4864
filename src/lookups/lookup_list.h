#pragma once
// What the search windows (customers, goods, slips, code lists) share: the
// row cap of sysfile.maxline with its "最大行" message, the "ﾃﾞｰﾀなし" row of
// an empty list, and like patterns for text the operator typed.
#include <functional>
#include <string>
#include <vector>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::lookups {

// The text of the single row an empty list shows.
inline constexpr const char* kNoDataText = "ﾃﾞｰﾀなし";

// A statement and its bound values.
struct StatementPlan {
    std::string sql;
    data::Params params;
};

// One row of a search list: the texts of its columns and the values a pick
// hands back (the code first).
struct LookupRow {
    std::vector<std::string> cells;
    std::vector<std::string> keys;
};

struct LookupResult {
    std::vector<LookupRow> rows;
    bool overflow = false;  // more rows than maxline: the list stops at maxline
    bool noData() const { return rows.empty(); }
};

// "%text%" for "like ? escape '\'": %, _ and \ typed by the operator match
// themselves.
std::string likeContains(const std::string& text);

// Reads an integer column of the sysfile row (id = 1) with the statement
// given; def when there is no row.
int readSysfileInt(const std::string& sql, const std::string& column, int def);

// Runs the statement on the data connection and turns each row into a list
// row.  At most maxLine rows are kept (maxLine ≤ 0: no cap, the setting is
// unset); when more are found the catalogue message "最大行" is shown and
// overflow is set.
LookupResult fillLookup(const StatementPlan& plan, int maxLine,
                        const std::function<LookupRow(const data::Recordset&)>& toRow);

// Number texts as the lists show them.
std::string moneyText(int64_t value);   // "##,###,##0"
std::string dateText(int64_t ymd);      // "####/##/##", "" for 0

}  // namespace momiji::lookups
