#pragma once
// The data-access object a screen, report or shared routine keeps with its own
// connection to "data1.dat".  It never shows messages: callers read ErrMsg().
#include <cstdint>
#include <memory>
#include <string>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::data {

class clsDbClass {
public:
    clsDbClass();
    ~clsDbClass();
    clsDbClass(const clsDbClass&) = delete;
    clsDbClass& operator=(const clsDbClass&) = delete;

    bool OpenDb();
    void CloseDb();
    // Read-only rows; RecCnt() gives their number.  On failure the statement
    // goes to the clipboard hook.
    bool DbSql(const std::string& sql, Recordset& rs, const Params& params = {});
    // Rows for update; a fresh row is begun when none matches.
    bool DbSqlEdit(const std::string& sql, Recordset& rs, const Params& params = {});
    // Runs a statement; RecCnt() gives the rows it changed.
    bool DbSqlExec(const std::string& sql, const Params& params = {});
    std::string ErrMsg() const { return err_; }
    int32_t RecCnt() const { return recCnt_; }
    bool BeginTns();
    bool CommitTns();
    bool RollbackTns();

    std::shared_ptr<Connection> connection() const { return conn_; }

private:
    std::shared_ptr<Connection> conn_;
    std::string connectText_;
    std::string err_;
    int32_t recCnt_ = 0;
};

}  // namespace momiji::data
