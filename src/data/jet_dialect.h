#pragma once
// The program's statements are written in the Jet dialect.  These helpers turn
// them into standard SQL that SQLite (or another engine) accepts.
#include <string>
#include <vector>

namespace momiji::data {

// Jet → standard SQL:
//   "delete * from t"  → "delete from t"
//   a & b              → a || b        (string concatenation)
//   [name]             → "name"        (bracket quoting)
// Text inside '…' and "…" literals is never touched.
std::string translateJetSql(const std::string& sql);

// Jet names the n-th unnamed expression column of a query Expr1000, Expr1001, …
// Given the column names an engine reports, renames those that are
// expressions (not plain names) accordingly.
void nameUnnamedColumns(std::vector<std::string>& names);

// Whether the text is a plain column name (letters, digits, _ and non-ASCII,
// not starting with a digit).
bool isPlainName(const std::string& name);

// For an editable recordset: when the statement is "select … from <one table>
// [where/order by …]", returns the table name and sets selectList to the
// position just after "select"; otherwise returns "".
std::string singleTableOf(const std::string& sql, size_t* afterSelect = nullptr);

}  // namespace momiji::data
