/*
 * Implements the slip store over the shared connection data::gcnData, each helper first checking
 * that it is open and otherwise putting a fixed message in err. Plain statements go through
 * slipExec, and keyed rows through slipWriteRow, which opens the row for update, begins a new one
 * when none matches, sets the fields and updates with retry. inLoadedSlipTransaction wraps
 * inSlipTransaction so that the version check is the first work inside the transaction. The
 * payment and return helpers run inside the caller's transaction, so a false return leaves their
 * partial writes uncommitted.
 */
#include "orders/slip_store.h"

#include "common/prompter.h"
#include "data/db.h"

namespace momiji::orders {

using data::Params;
using data::Recordset;
using data::Value;

namespace {

// Wraps a 64-bit number as the long long Value that parameter lists take, used for slip numbers
// and amounts.
Value num(int64_t v) { return Value(static_cast<long long>(v)); }

// Every helper calls this first, so a missing or closed connection becomes a message in err and is
// never dereferenced.
bool connected(std::string& err) {
    if (data::gcnData && data::gcnData->isOpen()) return true;
    err = "データベースに接続されていません。";
    return false;
}

// Stops at the first column the recordset refuses, with err from setValue; the columns before it
// stay set on the unsaved row.
bool setAll(Recordset& rs, const SlipFields& fields, std::string& err) {
    for (const auto& [name, v] : fields)
        if (!rs.setValue(name, v, err)) return false;
    return true;
}

}  // namespace

// Returns null both when there is no connection and when the Transaction reports it could not
// begin; in either case err holds the reason.
std::unique_ptr<data::Transaction> beginSlipTransaction(std::string& err) {
    if (!connected(err)) return nullptr;
    auto tx = std::make_unique<data::Transaction>(*data::gcnData);
    if (!tx->ok()) {
        err = tx->error();
        return nullptr;
    }
    return tx;
}

bool inSlipTransaction(const std::function<bool(std::string& err)>& work, std::string& err) {
    auto tx = beginSlipTransaction(err);
    // When work fails, commit is never reached and tx leaves scope uncommitted, with the err that
    // work set.
    if (!tx || !work(err)) return false;
    // A failed commit replaces err with the transaction's own message.
    if (tx->commit()) return true;
    err = tx->error();
    return false;
}

bool slipExec(const std::string& sql, const Params& params, std::string& err) {
    if (!connected(err)) return false;
    data::QueryResult r;
    return data::gcnData->execute(sql, params, r, err);
}

// Builds the column list and one placeholder per field, in field order: fields a,b give "insert
// into t (a,b) values (?,?)". Table and column names are spliced in as given, and only the values
// are parameters.
bool slipInsertRow(const std::string& table, const SlipFields& fields, std::string& err) {
    std::string cols, marks;
    Params params;
    for (const auto& [name, value] : fields) {
        cols += (cols.empty() ? "" : ",") + name;
        marks += marks.empty() ? "?" : ",?";
        params.push_back(value);
    }
    return slipExec("insert into " + table + " (" + cols + ") values (" + marks + ")", params, err);
}

bool slipOpenEdit(const std::string& sql, const Params& params, Recordset& rs, std::string& err) {
    if (!connected(err)) return false;
    if (!rs.open(data::gcnData, sql, params, true, err)) return false;
    // With no match, the recordset sits on a fresh row, so the caller's setValue calls become an
    // insert; otherwise they edit the current matched row.
    if (rs.eof()) rs.addNew();
    return true;
}

bool slipWriteRow(const std::string& select, const Params& key, const SlipFields& fields, std::string& err) {
    Recordset rs;
    if (!slipOpenEdit(select, key, rs, err)) return false;
    if (!setAll(rs, fields, err)) return false;
    return data::updateWithRetry(rs, err);
}

bool setSlipColumns(int64_t denno, const SlipFields& values, std::string& err) {
    if (!connected(err)) return false;
    Recordset hd;
    if (!hd.open(data::gcnData, "select * from jyuden where denno = ?", {num(denno)}, true, err)) return false;
    // Unlike slipWriteRow, a missing header is an error rather than a new row, so columns are only
    // set on an existing slip.
    if (hd.eof()) {
        err = "受注番号 " + std::to_string(denno) + " の伝票がありません。";
        return false;
    }
    return setAll(hd, values, err) && data::updateWithRetry(hd, err);
}

// ---------------------------------------------------------------------------
// The slip a screen loaded

int64_t slipVersion(int64_t denno) {
    // No connection, a failed query and a missing jyuver row all read as version 0, the same as a
    // number that never held a slip.
    if (!data::gcnData || !data::gcnData->isOpen()) return 0;
    data::QueryResult r;
    std::string err;
    if (!data::gcnData->execute("select ver from jyuver where denno = ?", {num(denno)}, r, err) || r.rows.empty())
        return 0;
    return r.rows.front().front().toInt();
}

SlipState slipStateSince(int64_t denno, int64_t loaded) {
    data::QueryResult r;
    std::string err;
    // A failed lookup also counts as Deleted, so the write is refused rather than made over an
    // unknown state.
    if (!data::gcnData || !data::gcnData->isOpen() ||
        !data::gcnData->execute("select denno from jyuden where denno = ?", {num(denno)}, r, err) || r.rows.empty())
        return SlipState::Deleted;
    // A slip read at version 7 that now reads 8 is Changed; one whose jyuver row is missing reads
    // 0 and matches a screen that also read 0.
    return slipVersion(denno) == loaded ? SlipState::Unchanged : SlipState::Changed;
}

bool inLoadedSlipTransaction(int64_t denno, int64_t loaded, const std::function<bool(std::string& err)>& work,
                             SlipState& state, std::string& err) {
    // Reset first, so a transaction that cannot begin (the lambda never runs) reports Unchanged,
    // with the reason in err.
    state = SlipState::Unchanged;
    return inSlipTransaction(
        [&](std::string& e) {
            // Checked inside the transaction and before work: a Changed or Deleted slip returns
            // false with err still empty, which is how callers tell a refused write from a failed
            // one.
            state = slipStateSince(denno, loaded);
            return state == SlipState::Unchanged && work(e);
        },
        err);
}

bool askReloadChangedSlip(int64_t denno, SlipState state, const std::string& verb) {
    // Deleted offers to clear the screen, and any other state offers to read the slip again; Yes
    // is the default button and the only answer that returns true.
    const std::string what = state == SlipState::Deleted ? "削除" : "変更";
    const std::string again = state == SlipState::Deleted ? "画面をクリアしますか？" : "伝票を読み込み直しますか？";
    return prompter().ask("受注番号 " + std::to_string(denno) + " の伝票は、他の端末または他の画面で" + what +
                              "されています。\n\nこの画面からは" + verb + "されていません。\n\n" + again,
                          MsgButtons::YesNo, MsgIcon::Exclamation, kAnsYes) == kAnsYes;
}

// ---------------------------------------------------------------------------
// Payments

bool deleteSlipPayments(int64_t denno, std::string& err) {
    // The ledger delete is limited to kind 3, the payment rows, so the slip's other cdai rows
    // stay.
    const Params key = {num(denno)};
    return slipExec("delete * from inmoney where denno = ?", key, err) &&
           slipExec("delete * from cdai where denno = ? and  kubun = 3", key, err);
}

bool writeSlipPayment(int64_t denno, const std::string& mcode, const PaymentRecord& p, std::string& err) {
    // The payment row is keyed by slip and date, so a second payment with the same nday replaces
    // the first instead of adding a row.
    if (!slipWriteRow("select * from inmoney where denno = ? and nday = ?", {num(denno), Value(p.nday)},
                      {{"denno", num(denno)},
                       {"nday", Value(p.nday)},
                       {"pcode", Value(p.pcode)},
                       {"money", num(p.money)},
                       {"inflag", Value(p.inflag)},
                       {"bikou", Value(p.bikou)},
                       {"sdate", Value(p.sdate)}},
                      err))
        return false;
    // The ledger row carries only its key columns, selected by the same values it writes, so
    // rewriting a payment of one date keeps a single row.
    return slipWriteRow(
        "select * from cdai where mcode = ? and day = ? and kubun = 3 and denno = ? and line = 1",
        {Value(mcode), Value(p.nday), num(denno)},
        {{"mcode", Value(mcode)}, {"day", Value(p.nday)}, {"kubun", Value(3)}, {"denno", num(denno)},
         {"line", Value(1)}},
        err);
}

bool deleteSlipPaymentsOfMethod(int64_t denno, int pcode, std::string& err) {
    Recordset rs;
    if (!connected(err)) return false;
    if (!rs.open(data::gcnData, "select nday from inmoney where denno = ? and pcode=?", {num(denno), Value(pcode)},
                 false, err))
        return false;
    // A slip has one payment per day, so the ledger row of that day is the payment's.
    for (; !rs.eof(); rs.moveNext())
        if (!slipExec("delete * from cdai where denno=? and kubun=3 and day=?", {num(denno), rs.value("nday")}, err))
            return false;
    // Ledger rows go first while the inmoney rows still supply their dates; deleting the payments
    // first would leave nothing to find them by.
    return slipExec("delete * from inmoney where denno = ? and pcode=?", {num(denno), Value(pcode)}, err);
}

std::vector<PaymentRecord> readSlipPayments(int64_t denno) {
    std::vector<PaymentRecord> out;
    Recordset rs;
    // Rows come back in ascending payment date, and a slip without payments gives an empty list.
    data::fnOpenRs(rs, "select * from inmoney where denno = ? order by nday", false, 1, {num(denno)});
    for (; !rs.eof(); rs.moveNext()) {
        PaymentRecord p;
        p.nday = static_cast<int>(rs.integer("nday"));
        p.pcode = static_cast<int>(rs.integer("pcode"));
        p.money = rs.integer("money");
        p.inflag = static_cast<int>(rs.integer("inflag"));
        p.bikou = rs.text("bikou");
        p.sdate = rs.text("sdate");
        out.push_back(std::move(p));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Returns

bool writeReturnRows(int64_t denno, int hday, std::string& err) {
    const Params key = {num(denno)};
    // copy rewrites each fromKind row of a table as kind 2 dated hday, keeping its code and line;
    // withSuu also carries the quantity, for gdai.
    auto copy = [&](const std::string& table, const std::string& codeColumn, int fromKind, bool withSuu) {
        // Deleting first matters because the write key includes the day: a return recorded again
        // with another hday leaves one set of rows, all with the later date.
        if (!slipExec("delete * from " + table + " where denno = ? and kubun = 2 ", key, err)) return false;
        Recordset src;
        if (!src.open(data::gcnData,
                      "select * from " + table + " where denno = ? and kubun = " + std::to_string(fromKind) +
                          " order by denno,line ",
                      key, false, err))
            return false;
        for (; !src.eof(); src.moveNext()) {
            const std::string code = src.text(codeColumn);
            const int line = static_cast<int>(src.integer("line"));
            SlipFields fields = {{codeColumn, Value(code)}, {"day", Value(hday)}, {"kubun", Value(2)},
                                 {"denno", num(denno)}, {"line", Value(line)}};
            if (withSuu) fields.push_back({"suu", num(src.integer("suu"))});
            if (!slipWriteRow("select * from " + table + " where " + codeColumn +
                                  " = ? and day = ? and kubun = 2 and denno = ? and line = ?",
                              {Value(code), Value(hday), num(denno), Value(line)}, fields, err))
                return false;
        }
        return true;
    };
    // Checked before copy runs, because copy opens its source on data::gcnData directly.
    if (!connected(err)) return false;
    // cdai sale rows (kind 0) and gdai shipments (kind 1) are copied in that order; && stops at
    // the first table that fails.
    return copy("cdai", "mcode", 0, false) && copy("gdai", "gcode", 1, true);
}

bool deleteReturnRows(int64_t denno, std::string& err) {
    // Removes exactly the kind-2 rows that writeReturnRows adds, in both tables.
    const Params key = {num(denno)};
    return slipExec("delete * from cdai where denno = ? and kubun = 2 ", key, err) &&
           slipExec("delete * from gdai where denno = ? and kubun = 2 ", key, err);
}

}  // namespace momiji::orders
