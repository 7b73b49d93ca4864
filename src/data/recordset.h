#pragma once
// A client-side recordset: the rows of a query held in memory with a current
// position.  A recordset opened for editing over one table writes back, on
// update(), an INSERT for a row begun with addNew() and otherwise an UPDATE of
// exactly the row that was read.
#include <memory>
#include <string>
#include <vector>

#include "data/engine.h"
#include "data/value.h"

namespace momiji::data {

class Recordset {
public:
    Recordset() = default;

    // Runs the statement on the connection and holds its rows.  With
    // editable set, the statement must read one table (select … from t …).
    bool open(std::shared_ptr<Connection> conn, const std::string& sql, const Params& params,
              bool editable, std::string& err);
    // Takes rows already fetched (read-only).
    void assign(QueryResult result);
    void close();
    bool isOpen() const { return open_; }

    bool eof() const { return !open_ || pos_ >= static_cast<int64_t>(rows_.size()); }
    bool bof() const { return !open_ || pos_ < 0 || rows_.empty(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { if (pos_ < static_cast<int64_t>(rows_.size())) ++pos_; }
    void movePrevious() { if (pos_ >= 0) --pos_; }
    void moveLast() { pos_ = static_cast<int64_t>(rows_.size()) - 1; }
    int64_t recordCount() const { return open_ ? static_cast<int64_t>(rows_.size()) : 0; }
    int64_t position() const { return pos_; }

    int fieldCount() const { return static_cast<int>(names_.size()); }
    const std::string& fieldName(int i) const { return names_[static_cast<size_t>(i)]; }
    int fieldIndex(const std::string& name) const;  // case-insensitive; -1 when absent
    FieldType fieldType(int i) const { return types_[static_cast<size_t>(i)]; }

    // Value of the current row (null when there is no current row or no such field).
    Value value(const std::string& name) const;
    Value value(int i) const;
    std::string text(const std::string& name) const { return value(name).toText(); }
    int64_t integer(const std::string& name) const { return value(name).toInt(); }

    bool editable() const { return editable_; }
    // Begins a new row; its fields are null until set.
    void addNew();
    bool isNewRow() const { return adding_; }
    // Sets a field of the current (or new) row.  Text given for a numeric
    // field is converted; text that is no number fails.
    bool setValue(const std::string& name, const Value& v, std::string& err);
    // Writes the current row; returns false with the engine's description.
    bool update(std::string& err);

private:
    std::shared_ptr<Connection> conn_;
    bool open_ = false;
    bool editable_ = false;
    std::string table_;
    std::vector<std::string> names_;
    std::vector<FieldType> types_;
    std::vector<std::vector<Value>> rows_;
    std::vector<int64_t> rowIds_;
    std::vector<std::vector<bool>> dirty_;
    int64_t pos_ = 0;
    bool adding_ = false;
};

}  // namespace momiji::data
