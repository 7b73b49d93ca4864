#pragma once
// The shop's POP mailboxes (table jpopserver) and the account editor's
// actions.  Passwords are kept through mail_secret: the table holds only the
// protected form.
#include <string>
#include <vector>

namespace momiji::importer {

struct PopAccount {
    int idno = 0;
    std::string server;          // jpopsrv
    std::string user;            // uid
    std::string storedPassword;  // upw: the protected form, never the password
    std::string delflg;          // "1": delete the mails on the server after receiving
    bool deleteOnServer() const { return delflg.rfind('1', 0) == 0; }
    // "SAVEALLD" when the mails are deleted on the server, else "SAVEALL".
    std::string receiveMode() const { return deleteOnServer() ? "SAVEALLD" : "SAVEALL"; }
};

// "select count(*) as cnt from jpopserver".
int fnPopAccountCount();
// "select * from jpopserver order by idno".
std::vector<PopAccount> fnLoadPopAccounts();
// One account; false when there is none with that number.
bool fnLoadPopAccount(int idno, PopAccount& out);
// The number of a new account: highest + 1, or 1 for the first.
int fnNextPopIdno();

// What the editor's fields hold when cmdSet is pressed.
struct PopAccountInput {
    std::string code;      // txtCode: empty for a new account
    std::string server;    // txtRaku(0)
    std::string user;      // txtRaku(1)
    std::string password;  // txtRaku(2): empty keeps the stored password of an existing account
    bool deleteOnServer = false;  // Check1
};

enum class PopSaveResult { Saved, MissingField, BadNumber, Failed };

// Stores an account (cmdSet).  A new password is protected before the row is
// written; the secret it replaces is removed once the row is stored.  idno
// receives the account's number.  MissingField for an empty server, user id
// or (for an account without a stored one) password.
PopSaveResult fnSavePopAccount(const PopAccountInput& in, int& idno, std::string& err);

// Deletes an account and its stored secret.
bool fnDeletePopAccount(int idno, std::string& err);

// Protects passwords left as typed by older programs; returns how many rows
// were changed.  Rows whose password cannot be protected stay as they are
// (err tells why).
int fnProtectClearPopPasswords(std::string& err);

}  // namespace momiji::importer
