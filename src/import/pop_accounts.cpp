/*
 * Reads and writes rows of jpopserver and keeps the secrets behind their passwords in step with
 * the rows. fnSavePopAccount protects a new password first, writes the row inside a transaction,
 * removes the new secret on any later failure, and removes the replaced secret only after commit.
 * Deleting a row removes its secret afterwards; fnProtectClearPopPasswords converts rows that
 * still hold typed passwords one at a time.
 */
#include "import/pop_accounts.h"

#include <algorithm>
#include <cctype>

#include "common/str_util.h"
#include "data/db.h"
#include "import/mail_secret.h"

namespace momiji::importer {

namespace {

PopAccount accountOf(const data::Recordset& rs) {
    PopAccount a;
    a.idno = static_cast<int>(rs.integer("idno"));
    a.server = rs.text("jpopsrv");
    a.user = rs.text("uid");
    a.storedPassword = rs.text("upw");
    a.delflg = rs.text("delflg");
    return a;
}

// One to nine digits only, so std::stoi cannot overflow and no sign is accepted; "0" passes here
// and is rejected by the caller.
bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Stops at the first field that cannot be set, before any update is attempted.
bool writeRow(data::Recordset& rs, const std::vector<std::pair<std::string, std::string>>& values,
              std::string& err) {
    for (const auto& [field, value] : values)
        if (!data::fnSetField(rs, field, value, &err)) return false;
    return data::updateWithRetry(rs, err);
}

}  // namespace

int fnPopAccountCount() {
    data::Recordset rs;
    data::fnOpenRs(rs, "select count(*) as cnt from jpopserver", false, 1);
    return rs.eof() ? 0 : static_cast<int>(rs.integer("cnt"));
}

std::vector<PopAccount> fnLoadPopAccounts() {
    std::vector<PopAccount> list;
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from jpopserver order by idno", false, 1);
    for (; !rs.eof(); rs.moveNext()) list.push_back(accountOf(rs));
    return list;
}

bool fnLoadPopAccount(int idno, PopAccount& out) {
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from jpopserver where idno=" + std::to_string(idno), false, 1);
    if (rs.eof()) return false;
    out = accountOf(rs);
    return true;
}

int fnNextPopIdno() {
    // An empty table gives 1 directly, since max(idno) of no rows yields no usable number.
    if (fnPopAccountCount() == 0) return 1;
    data::Recordset rs;
    data::fnOpenRs(rs, "select max(idno)+1 as cnt from jpopserver", false, 1);
    return rs.eof() ? 1 : static_cast<int>(rs.integer("cnt"));
}

PopSaveResult fnSavePopAccount(const PopAccountInput& in, int& idno, std::string& err) {
    const std::string code = trimBlanks(in.code);
    const std::string server = trimBlanks(in.server);
    const std::string user = trimBlanks(in.user);
    // Leading zeros are allowed: "007" saves as account 7.
    if (!code.empty() && (!allDigits(code) || std::stoi(code) == 0)) {
        err = "アカウント番号は 1 以上の数字で入力してください。";
        return PopSaveResult::BadNumber;
    }
    PopAccount old;
    const bool exists = !code.empty() && fnLoadPopAccount(std::stoi(code), old);
    // An existing account with a stored password may leave the password field empty; MissingField
    // sets no text in err.
    if (server.empty() || user.empty() || (in.password.empty() && (!exists || old.storedPassword.empty())))
        return PopSaveResult::MissingField;

    auto conn = data::gcnData;
    if (!conn || !conn->isOpen()) {
        err = "データベースに接続されていません。";
        return PopSaveResult::Failed;
    }
    // The secret is stored before the transaction: the desktop's secret
    // store may ask the operator to unlock it.
    std::string stored = old.storedPassword;
    bool newSecret = false;
    if (!in.password.empty()) {
        if (!fnProtectPassword(in.password, stored, err)) return PopSaveResult::Failed;
        newSecret = true;
    }
    // Removes only the secret made by this call; the account's previous secret is never touched on
    // failure.
    auto fail = [&] {
        if (newSecret) fnForgetPassword(stored);
        return PopSaveResult::Failed;
    };

    data::Transaction tx(*conn);
    if (!tx.ok()) {
        err = tx.error();
        return fail();
    }
    // An empty code takes the next free number, read inside the transaction.
    idno = code.empty() ? fnNextPopIdno() : std::stoi(code);
    data::Recordset rs;
    data::fnOpenRs(rs, "select * from jpopserver where idno=" + std::to_string(idno), true, 1);
    if (!rs.isOpen() || !rs.editable()) {
        err = "jpopserver を開けません。";
        return fail();
    }
    // No row with this number means a new one, so a typed code not yet in use creates the account
    // under that number.
    if (rs.eof()) rs.addNew();
    if (!writeRow(rs,
                  {{"idno", std::to_string(idno)},
                   {"jpopsrv", server},
                   {"uid", user},
                   {"upw", stored},
                   {"delflg", in.deleteOnServer ? "1" : "0"}},
                  err))
        return fail();
    if (!tx.commit()) {
        err = tx.error();
        return fail();
    }
    // The replaced secret goes only after commit and only when it differs from the new one; for
    // the key-file form fnForgetPassword does nothing.
    if (newSecret && !old.storedPassword.empty() && old.storedPassword != stored) fnForgetPassword(old.storedPassword);
    return PopSaveResult::Saved;
}

bool fnDeletePopAccount(int idno, std::string& err) {
    PopAccount old;
    const bool had = fnLoadPopAccount(idno, old);
    data::Recordset rs;
    // fnExecSql returns the error text, empty on success; the secret is removed only once the row
    // is gone.
    err = data::fnExecSql(rs, "delete * from jpopserver where idno=" + std::to_string(idno), 1);
    if (!err.empty()) return false;
    if (had) fnForgetPassword(old.storedPassword);
    return true;
}

int fnProtectClearPopPasswords(std::string& err) {
    int changed = 0;
    for (const PopAccount& a : fnLoadPopAccounts()) {
        // Skips rows with no password and rows already in a protected form.
        if (a.storedPassword.empty() || fnIsProtectedPassword(a.storedPassword)) continue;
        std::string stored;
        // The first failure ends the loop; rows converted before it stay converted and are
        // counted.
        if (!fnProtectPassword(a.storedPassword, stored, err)) return changed;
        data::Recordset rs;
        // The "upw=?" condition writes only where the row still holds the text read above.
        std::string e = data::fnExecSql(rs, "update jpopserver set upw=? where idno=? and upw=?", 1,
                                        {data::Value(stored), data::Value(static_cast<int64_t>(a.idno)),
                                         data::Value(a.storedPassword)});
        if (!e.empty()) {
            // The new secret is removed when the row could not be updated.
            fnForgetPassword(stored);
            err = e;
            return changed;
        }
        ++changed;
    }
    return changed;
}

}  // namespace momiji::importer
