#pragma once
// The narrow interface between the program and its SQL engine.  Callers write
// the program's statements (the Jet dialect, with ? placeholders for every
// outside value); an engine translates them and binds the values.  The
// embedded engine is SQLite; a server engine can be added behind the same
// interface.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/value.h"

namespace momiji::data {

struct QueryResult {
    std::vector<std::string> names;  // unnamed expressions are named Expr1000, Expr1001, ...
    std::vector<FieldType> types;
    std::vector<std::vector<Value>> rows;
    bool hasColumns = false;   // false for statements that return no rows at all
    int64_t affected = 0;      // rows changed by insert/update/delete
};

// Why a database file could not be used (kept by the connection after a
// failed open or statement, for the operator's message).
enum class DbProblem {
    None,
    Settings,  // no connection text (database mode)
    Missing,   // no such file or folder
    NoAccess,  // no permission on the file or a folder on its path
    BadPath,   // path too long, a symbolic-link loop, a file where a folder should be
    ReadOnly,  // the file or its folder cannot be written
    Damaged,   // no database, or a damaged or truncated one
    NotOurs,   // a database, but not one of this program's (or an empty file)
    Newer,     // made by a newer release of the program
    DiskFull,
    Busy,      // held by another program
    Other,
};

class Connection {
public:
    virtual ~Connection() = default;

    // connectText: "provider=...;Data Source=...;..." as formed by fnGetConnectString.
    virtual bool open(const std::string& connectText, std::string& err) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Path of the open database file (empty when closed).
    virtual std::string path() const = 0;

    // Runs one statement.  Result columns and rows are filled when the
    // statement returns rows.
    virtual bool execute(const std::string& sql, const Params& params, QueryResult& out,
                         std::string& err) = 0;

    // Runs several statements of the program's own (schema scripts); never
    // for text that holds outside values.
    virtual bool executeScript(const std::string& script, std::string& err) = 0;

    virtual bool begin(std::string& err) = 0;
    virtual bool commit(std::string& err) = 0;
    virtual bool rollback(std::string& err) = 0;
    virtual bool inTransaction() const = 0;

    // Editable recordsets address the row they read by a hidden row
    // identifier: the column expression to select, and the id of the row the
    // last INSERT made.
    virtual std::string rowIdExpression() const = 0;
    virtual int64_t lastInsertId() const = 0;

    // The kind of the last failure of open() or a statement.
    virtual DbProblem problem() const = 0;
};

// A new, unopened connection for the engine named by the connection text.
std::shared_ptr<Connection> makeConnection(const std::string& connectText);

// Runs a statement and reports only success: for set-up code.
bool execSimple(Connection& c, const std::string& sql, const Params& params = {},
                std::string* err = nullptr);

// A transaction that rolls back when it goes out of scope without commit().
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return err_; }
    bool commit();

private:
    Connection& c_;
    bool ok_ = false;
    bool done_ = false;
    std::string err_;
};

// Many small units of work under few commits, for bulk runs: each unit
// still runs in its own Transaction, which inside the group is a savepoint
// (the unit is written whole or not at all); the group commits once it has
// been open for a while or has taken enough units, and must be committed
// before anything waits on the operator.  What the group holds is not on
// the disk until its commit succeeds; dropped uncommitted, it rolls back.
class CommitGroup {
public:
    explicit CommitGroup(Connection& c, double maxSeconds = 0.25, int maxUnits = 500);
    ~CommitGroup();
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    // Begins the group's transaction unless one is open.
    bool open(std::string& err);
    bool isOpen() const { return open_; }
    // Counts a finished unit; true when the group is due for its commit.
    bool unitDone();
    // Commits what the group holds (nothing to do when it is not open).
    bool commit(std::string& err);
    void rollback();

private:
    Connection& c_;
    double maxSeconds_;
    int maxUnits_;
    bool open_ = false;
    int units_ = 0;
    int64_t openedAtNs_ = 0;
};

// Text value quoted for the few places that must build statement text:
// enclosed in single quotes with inner quotes doubled.
std::string fnSqlStr(const std::string& text);

}  // namespace momiji::data
