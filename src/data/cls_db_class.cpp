/*
 * Gives each owner a private `Connection` to "data1.dat", whose connect text is fixed when the
 * object is built. `OpenDb` must succeed before the query, execute and transaction calls can reach
 * a connection. Each call that fails stores the message in `err_` instead of showing it. `DbSql`
 * and `DbSqlExec` also refresh `recCnt_`.
 */
#include "data/cls_db_class.h"

#include "data/db.h"
#include "data/schema.h"

namespace momiji::data {

// The mode and password are read from the settings once, so a later settings change needs a new
// object.
clsDbClass::clsDbClass() : connectText_(fnGetConnectString(fnGetDbMode(), "data1.dat")) {}

clsDbClass::~clsDbClass() { connectText_.clear(); }

bool clsDbClass::OpenDb() {
    // Each call builds a fresh connection and drops any earlier one held here.
    conn_ = makeConnection(connectText_);
    std::string err;
    // The schema is upgraded straight after opening. Either failure leaves its message in `err_`
    // and returns false.
    if (!conn_->open(connectText_, err) || !upgradeSchema(*conn_, err)) {
        err_ = err;
        return false;
    }
    err_.clear();
    return true;
}

void clsDbClass::CloseDb() {
    if (conn_) conn_->close();
    conn_.reset();
}

bool clsDbClass::DbSql(const std::string& sql, Recordset& rs, const Params& params) {
    std::string err;
    if (!rs.open(conn_, sql, params, false, err)) {
        err_ = err;
        // Hands the failing statement to the clipboard hook, which does nothing unless
        // `setClipboardHook` installed one.
        copyToClipboard(sql);
        return false;
    }
    recCnt_ = static_cast<int32_t>(rs.recordCount());
    err_.clear();
    return true;
}

bool clsDbClass::DbSqlEdit(const std::string& sql, Recordset& rs, const Params& params) {
    std::string err;
    if (!rs.open(conn_, sql, params, true, err)) {
        err_ = err;
        return false;
    }
    // bof and eof both true means no row matched. The new row lets the caller set fields and then
    // update.
    if (rs.eof() && rs.bof()) rs.addNew();
    return true;
}

bool clsDbClass::DbSqlExec(const std::string& sql, const Params& params) {
    if (!conn_ || !conn_->isOpen()) {
        err_ = "データベースに接続されていません。";
        return false;
    }
    QueryResult r;
    std::string err;
    if (!conn_->execute(sql, params, r, err)) {
        err_ = err;
        return false;
    }
    // Statements returning rows count those rows, and others count the rows they affected.
    recCnt_ = static_cast<int32_t>(r.hasColumns ? r.rows.size() : r.affected);
    return true;
}

bool clsDbClass::BeginTns() {
    std::string err;
    if (!conn_ || !conn_->begin(err)) {
        err_ = conn_ ? err : "データベースに接続されていません。";
        return false;
    }
    return true;
}

bool clsDbClass::CommitTns() {
    std::string err;
    if (!conn_ || !conn_->commit(err)) {
        err_ = conn_ ? err : "データベースに接続されていません。";
        return false;
    }
    return true;
}

bool clsDbClass::RollbackTns() {
    std::string err;
    if (!conn_ || !conn_->rollback(err)) {
        err_ = conn_ ? err : "データベースに接続されていません。";
        return false;
    }
    return true;
}

}  // namespace momiji::data
