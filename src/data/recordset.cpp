/*
 * Holds a query's rows in memory and writes changes back for a recordset opened for editing over
 * one table. open adds the connection's row-id expression as a hidden first column, runs the
 * statement, then moves that column into rowIds_, so rows_, rowIds_ and dirty_ share row indexes.
 * setValue converts values and marks fields dirty. update builds an INSERT for an addNew row, or
 * an UPDATE keyed by the saved row id, from the dirty fields only, passing every value as a
 * parameter.
 */
#include "data/recordset.h"
#include "common/str_util.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "data/jet_dialect.h"

namespace momiji::data {
namespace {

// Alias of the hidden row-id column added by open.
constexpr const char* kRowIdName = "__tnm_rowid";

// Text read as a number the way the engine converts it; false when it is none.
bool parseNumber(const std::string& s, double& out) {
    // Empty or blank-only text is no number, and setValue refuses it.
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    std::string t;
    // Commas are dropped as thousands separators: "1,234.5" gives 1234.5.
    for (size_t i = b; i < s.size(); ++i)
        if (s[i] != ',') t += s[i];
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be consumed, so "12abc" fails.
    return end && *end == '\0' && end != t.c_str();
}

}  // namespace

bool Recordset::open(std::shared_ptr<Connection> conn, const std::string& sql, const Params& params,
                     bool editable, std::string& err) {
    // Closing first leaves the recordset closed whenever open fails.
    close();
    if (!conn || !conn->isOpen()) {
        err = "データベースに接続されていません。";
        return false;
    }
    std::string text = sql;
    std::string table;
    if (editable) {
        size_t after = 0;
        table = singleTableOf(sql, &after);
        if (table.empty()) {
            err = "更新できるのは 1 つの表を読む SELECT 文だけです: " + sql;
            return false;
        }
        // Example: "select a from t" with after 7 becomes "select <rowid> AS __tnm_rowid,a from
        // t".
        text = sql.substr(0, after) + conn->rowIdExpression() + " AS " + kRowIdName + "," +
               sql.substr(after);
    }
    QueryResult r;
    if (!conn->execute(text, params, r, err)) return false;
    if (editable) {
        // The hidden row id is the first column; keep it apart.
        rowIds_.reserve(r.rows.size());
        for (auto& row : r.rows) {
            rowIds_.push_back(row.front().toInt());
            row.erase(row.begin());
        }
        r.names.erase(r.names.begin());
        r.types.erase(r.types.begin());
    }
    conn_ = std::move(conn);
    editable_ = editable;
    table_ = table;
    // assign keeps rowIds_ only because editable_ is set just before; called on its own after
    // close, it clears them.
    assign(std::move(r));
    editable_ = editable;
    return true;
}

void Recordset::assign(QueryResult result) {
    if (!editable_) {
        rowIds_.clear();
    }
    names_ = std::move(result.names);
    types_ = std::move(result.types);
    rows_ = std::move(result.rows);
    // One flag per field of each row; update writes only flagged fields.
    dirty_.assign(rows_.size(), std::vector<bool>(names_.size(), false));
    // With no rows, eof() is true at once.
    pos_ = 0;
    adding_ = false;
    open_ = true;
}

void Recordset::close() {
    conn_.reset();
    open_ = false;
    editable_ = false;
    table_.clear();
    names_.clear();
    types_.clear();
    rows_.clear();
    rowIds_.clear();
    dirty_.clear();
    pos_ = 0;
    adding_ = false;
}

int Recordset::fieldIndex(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (equalsNoCase(names_[i], name)) return static_cast<int>(i);
    // "table.column" addresses the column by its own name.
    size_t dot = name.rfind('.');
    // The full name is tried first, then only the part after the last dot: "a.b.c" looks for "c".
    if (dot != std::string::npos) return fieldIndex(name.substr(dot + 1));
    return -1;
}

Value Recordset::value(int i) const {
    if (eof() || pos_ < 0 || i < 0 || i >= fieldCount()) return {};
    return rows_[static_cast<size_t>(pos_)][static_cast<size_t>(i)];
}

Value Recordset::value(const std::string& name) const { return value(fieldIndex(name)); }

void Recordset::addNew() {
    // A new row starts with null fields and row id 0 until the INSERT supplies the real id; it
    // becomes the current row.
    rows_.emplace_back(names_.size());
    dirty_.emplace_back(names_.size(), false);
    rowIds_.push_back(0);
    pos_ = static_cast<int64_t>(rows_.size()) - 1;
    adding_ = true;
}

bool Recordset::setValue(const std::string& name, const Value& v, std::string& err) {
    if (!open_ || !editable_) {
        err = "このレコードセットは更新できません。";
        return false;
    }
    int i = fieldIndex(name);
    if (i < 0) {
        err = "項目 '" + name + "' がありません。";
        return false;
    }
    if (eof() || pos_ < 0) {
        err = "カレント レコードがありません。";
        return false;
    }
    Value stored = v;
    const FieldType t = types_[static_cast<size_t>(i)];
    // Example: "1,234.6" is stored as 1234.6 in a Double or Single field and rounded to 1235 in
    // any other numeric field.
    if (isNumericType(t) && v.isText()) {
        double d = 0;
        if (!parseNumber(std::get<std::string>(v.raw()), d)) {
            err = "項目 '" + name + "' に数値以外の値 '" + v.toText() + "' は設定できません。";
            return false;
        }
        if (t == FieldType::Double || t == FieldType::Single) stored = Value(d);
        else stored = Value(static_cast<long long>(std::llround(d)));
    } else if (t == FieldType::Text && !v.isNull() && !v.isText()) {
        stored = Value(v.toText());
    }
    rows_[static_cast<size_t>(pos_)][static_cast<size_t>(i)] = stored;
    dirty_[static_cast<size_t>(pos_)][static_cast<size_t>(i)] = true;
    return true;
}

bool Recordset::update(std::string& err) {
    if (!open_ || !editable_ || !conn_) {
        err = "このレコードセットは更新できません。";
        return false;
    }
    if (eof() || pos_ < 0) {
        err = "カレント レコードがありません。";
        return false;
    }
    const size_t p = static_cast<size_t>(pos_);
    auto& row = rows_[p];
    auto& dirty = dirty_[p];
    std::string cols, marks, sets;
    Params params;
    for (size_t i = 0; i < names_.size(); ++i) {
        if (!dirty[i]) continue;
        const std::string q = "\"" + names_[i] + "\"";
        if (adding_) {
            if (!cols.empty()) { cols += ","; marks += ","; }
            cols += q;
            marks += "?";
        } else {
            if (!sets.empty()) sets += ",";
            sets += q + "=?";
        }
        params.push_back(row[i]);
    }
    QueryResult r;
    if (adding_) {
        // The stored row comes back at once, so that defaults show as the
        // engine filled them.
        std::string sql = cols.empty() ? "INSERT INTO \"" + table_ + "\" DEFAULT VALUES"
                                       : "INSERT INTO \"" + table_ + "\" (" + cols + ") VALUES (" + marks + ")";
        if (!conn_->execute(sql + " RETURNING *", params, r, err)) return false;
        // The new id lets a later update() of this row address it.
        rowIds_[p] = conn_->lastInsertId();
        // The row is replaced only when exactly one row with the same number of columns comes
        // back.
        if (r.rows.size() == 1 && r.names.size() == names_.size()) row = r.rows.front();
        adding_ = false;
    } else {
        // With no changed field, no statement is run.
        if (sets.empty()) return true;
        // The row id is the last parameter, after the SET values, matching the final ?.
        params.emplace_back(static_cast<long long>(rowIds_[p]));
        std::string sql = "UPDATE \"" + table_ + "\" SET " + sets + " WHERE " + conn_->rowIdExpression() + "=?";
        if (!conn_->execute(sql, params, r, err)) return false;
        // A count other than one is a failure; the dirty flags stay set, so the row can be written
        // again.
        if (r.affected != 1) {
            err = "更新する行が見つかりません (他のユーザーが削除した可能性があります)。";
            return false;
        }
    }
    dirty.assign(names_.size(), false);
    return true;
}

}  // namespace momiji::data
