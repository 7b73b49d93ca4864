#pragma once
// The slip store: the statements that write what a slip owns besides its
// header and lines — ledger rows (cdai), stock movements (gdai) and payments
// (inmoney).  Order entry, payments and returns write through these, each
// inside its own transaction on the data connection; failures come back in
// err and are never shown here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/engine.h"
#include "data/recordset.h"

namespace momiji::orders {

using SlipFields = std::vector<std::pair<std::string, data::Value>>;

// The transaction of one business action on the data connection; null with
// the reason in err when it cannot begin.
std::unique_ptr<data::Transaction> beginSlipTransaction(std::string& err);

// Runs work inside one transaction on the data connection and commits it;
// any failure rolls everything back and leaves the reason in err.
bool inSlipTransaction(const std::function<bool(std::string& err)>& work, std::string& err);

// One statement on the data connection.
bool slipExec(const std::string& sql, const data::Params& params, std::string& err);
// Opens rows for update; a fresh row is begun when none matches.
bool slipOpenEdit(const std::string& sql, const data::Params& params, data::Recordset& rs, std::string& err);
// Writes the row the key selects (a new one when none), retried.
bool slipWriteRow(const std::string& select, const data::Params& key, const SlipFields& fields, std::string& err);

// Adds a row to `table` (a name of the program's own); for rows whose key
// the same transaction has just cleared, where opening them first would
// find nothing.
bool slipInsertRow(const std::string& table, const SlipFields& fields, std::string& err);

// Sets columns of the slip header (jyuden), retried; fails when the slip is gone.
bool setSlipColumns(int64_t denno, const SlipFields& values, std::string& err);

// ---- the slip a screen loaded --------------------------------------------------
//
// Every write of a slip's header (jyuden) or payments (inmoney), by any
// program on any workstation, raises the slip's version, and deleting the
// slip raises it too.  A screen reads the version before it reads the slip
// and hands it back when it records: the write transaction checks it first,
// so a screen that shows an old state never writes over what another
// workstation recorded meanwhile.

// The slip's version now; 0 when the number never held a slip.
int64_t slipVersion(int64_t denno);

enum class SlipState {
    Unchanged,  // still the slip the screen loaded
    Changed,    // written meanwhile (another workstation or another screen)
    Deleted,    // deleted meanwhile
};
// Whether the slip is still the one read at version `loaded`.  Called inside
// the write transaction it is final: nobody can write between the check and
// the commit.
SlipState slipStateSince(int64_t denno, int64_t loaded);

// Begins the write transaction, checks that the slip is still the one read
// at version `loaded`, runs work and commits.  A changed or deleted slip is
// not written (state tells which; err stays empty); a failure rolls
// everything back with the reason in err.  True only when committed.
bool inLoadedSlipTransaction(int64_t denno, int64_t loaded, const std::function<bool(std::string& err)>& work,
                             SlipState& state, std::string& err);

// The operator is told that the slip was changed or deleted meanwhile and
// that nothing was written (`verb`: "記録" or "削除"); true when they want the
// slip read again (a deleted slip: the screen emptied).  Never call it with
// the write transaction open.
bool askReloadChangedSlip(int64_t denno, SlipState state, const std::string& verb);

// ---- payments ---------------------------------------------------------------

// One payment (inmoney row) of a slip; its ledger row (cdai kind 3, line 1)
// is dated with the payment date.
struct PaymentRecord {
    int nday = 0;
    int pcode = 0;
    int64_t money = 0;
    int inflag = 0;
    std::string bikou;
    std::string sdate;
};

// Removes every payment of the slip and its ledger rows.
bool deleteSlipPayments(int64_t denno, std::string& err);
// Writes one payment and its ledger row for the ordering customer mcode.
bool writeSlipPayment(int64_t denno, const std::string& mcode, const PaymentRecord& p, std::string& err);
// Removes the payments of one method together with their ledger rows.
bool deleteSlipPaymentsOfMethod(int64_t denno, int pcode, std::string& err);
// The slip's payments, by date.
std::vector<PaymentRecord> readSlipPayments(int64_t denno);

// ---- returns ----------------------------------------------------------------

// Replaces the slip's return rows: every sale row (cdai kind 0) and shipment
// (gdai kind 1) is copied as kind 2 dated hday.
bool writeReturnRows(int64_t denno, int hday, std::string& err);
// Removes the slip's return rows (cdai and gdai kind 2).
bool deleteReturnRows(int64_t denno, std::string& err);

}  // namespace momiji::orders
