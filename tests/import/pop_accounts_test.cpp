// The mailbox accounts (jpopserver): numbering, storing with the password
// protected, keeping the stored password, refusing empty fields, deleting,
// and protecting passwords older programs left as typed.
#include <gtest/gtest.h>

#include "data/db.h"
#include "import/mail_secret.h"
#include "import/pop_accounts.h"
#include "support/secret_service.h"
#include "support/sql_helpers.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// Fixture with fresh data, the database opened, and key-file secrets, so saved passwords get the
// key-file prefix.
class PopAccounts : public ::testing::Test {
protected:
    PopAccounts()
        : secrets(home.path() + "/config") {}
    void SetUp() override {
        home.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
    }
    // Loads the account and reveals its password; failures are non-fatal and return whatever
    // reveal left in pw.
    static std::string passwordOf(int idno) {
        PopAccount a;
        EXPECT_TRUE(fnLoadPopAccount(idno, a));
        std::string pw, err;
        EXPECT_TRUE(fnRevealPassword(a.storedPassword, pw, err)) << err;
        return pw;
    }

    test::TempHome home;
    test::KeyFileSecrets secrets;
};

TEST_F(PopAccounts, NewAccountsAreNumberedAndStoredWithTheirPasswordProtected) {
    EXPECT_EQ(fnPopAccountCount(), 0);
    EXPECT_EQ(fnNextPopIdno(), 1);
    int idno = 0;
    std::string err;
    // The server name's surrounding spaces are trimmed before it is stored.
    ASSERT_EQ(fnSavePopAccount({"", " pop.example.jp ", "shop1", "secret-1", true}, idno, err), PopSaveResult::Saved)
        << err;
    EXPECT_EQ(idno, 1);
    ASSERT_EQ(fnSavePopAccount({"", "pop2.example.jp", "shop2", "secret-2", false}, idno, err), PopSaveResult::Saved)
        << err;
    EXPECT_EQ(idno, 2);
    EXPECT_EQ(fnNextPopIdno(), 3);

    auto list = fnLoadPopAccounts();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].server, "pop.example.jp");
    EXPECT_EQ(list[0].user, "shop1");
    EXPECT_EQ(list[0].delflg, "1");
    // delflg "1" gives the receive mode SAVEALLD and "0" gives SAVEALL.
    EXPECT_EQ(list[0].receiveMode(), "SAVEALLD");
    EXPECT_EQ(list[1].delflg, "0");
    EXPECT_EQ(list[1].receiveMode(), "SAVEALL");
    // The table never holds the password as typed.
    EXPECT_EQ(test::sqlInt("select count(*) from jpopserver where upw like '%secret%'"), 0);
    EXPECT_TRUE(fnIsProtectedPassword(list[0].storedPassword));
    EXPECT_EQ(passwordOf(1), "secret-1");
    EXPECT_EQ(passwordOf(2), "secret-2");
}

TEST_F(PopAccounts, AnEmptyPasswordKeepsTheStoredOneAndANewOneReplacesIt) {
    int idno = 0;
    std::string err;
    ASSERT_EQ(fnSavePopAccount({"", "pop.example.jp", "shop", "first", false}, idno, err), PopSaveResult::Saved);
    // Code "1" updates account 1: user and delete flag are replaced, and the empty password keeps
    // the stored one.
    ASSERT_EQ(fnSavePopAccount({"1", "pop.example.jp", "shop-renamed", "", true}, idno, err), PopSaveResult::Saved)
        << err;
    EXPECT_EQ(idno, 1);
    EXPECT_EQ(passwordOf(1), "first");
    PopAccount a;
    ASSERT_TRUE(fnLoadPopAccount(1, a));
    EXPECT_EQ(a.user, "shop-renamed");
    EXPECT_TRUE(a.deleteOnServer());

    ASSERT_EQ(fnSavePopAccount({"1", "pop.example.jp", "shop", "second", true}, idno, err), PopSaveResult::Saved);
    EXPECT_EQ(passwordOf(1), "second");
    // Saving with an existing code updates that row rather than adding another one.
    EXPECT_EQ(fnPopAccountCount(), 1);
}

TEST_F(PopAccounts, EmptyFieldsAndBadNumbersAreRefused) {
    int idno = 0;
    std::string err;
    struct Case {
        PopAccountInput in;
        PopSaveResult expected;
    };
    // Refused in turn: empty server, a user of only a space, an empty password for a new account,
    // code 7 with no stored password, a non-numeric code, and 0.
    const Case cases[] = {
        {{"", "", "user", "pw", false}, PopSaveResult::MissingField},
        {{"", "pop.example.jp", " ", "pw", false}, PopSaveResult::MissingField},
        {{"", "pop.example.jp", "user", "", false}, PopSaveResult::MissingField},
        {{"7", "pop.example.jp", "user", "", false}, PopSaveResult::MissingField},  // no stored password
        {{"x1", "pop.example.jp", "user", "pw", false}, PopSaveResult::BadNumber},
        {{"0", "pop.example.jp", "user", "pw", false}, PopSaveResult::BadNumber},
    };
    for (const Case& c : cases) EXPECT_EQ(fnSavePopAccount(c.in, idno, err), c.expected) << c.in.code << "/" << c.in.user;
    // None of the refused saves wrote a row.
    EXPECT_EQ(fnPopAccountCount(), 0);
    // A number typed for a new account is taken.
    ASSERT_EQ(fnSavePopAccount({"7", "pop.example.jp", "user", "pw", false}, idno, err), PopSaveResult::Saved);
    EXPECT_EQ(idno, 7);
    // The next number is 8, one past the typed 7.
    EXPECT_EQ(fnNextPopIdno(), 8);
}

TEST_F(PopAccounts, DeletingRemovesTheRow) {
    int idno = 0;
    std::string err;
    ASSERT_EQ(fnSavePopAccount({"", "a.example.jp", "a", "pw", false}, idno, err), PopSaveResult::Saved);
    ASSERT_EQ(fnSavePopAccount({"", "b.example.jp", "b", "pw", false}, idno, err), PopSaveResult::Saved);
    // Account 2 keeps its number after account 1 is deleted.
    ASSERT_TRUE(fnDeletePopAccount(1, err)) << err;
    auto list = fnLoadPopAccounts();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].idno, 2);
}

TEST_F(PopAccounts, PasswordsLeftAsTypedAreProtected) {
    // Rows written straight into the table, as an older program left them, with one password in
    // plain text and one empty.
    test::sqlExec("insert into jpopserver (idno, jpopsrv, uid, upw, delflg) values (1, 'pop.example.jp', 'old', "
                  "'typed-pw', '1')");
    test::sqlExec("insert into jpopserver (idno, jpopsrv, uid, upw, delflg) values (2, 'pop.example.jp', 'none', '', "
                  "'0')");
    std::string err;
    // Returns how many passwords it protected: 1, because the empty password is not counted.
    EXPECT_EQ(fnProtectClearPopPasswords(err), 1) << err;
    EXPECT_EQ(test::sqlInt("select count(*) from jpopserver where upw='typed-pw'"), 0);
    EXPECT_EQ(passwordOf(1), "typed-pw");
    // A second call finds nothing left in plain text and returns 0.
    EXPECT_EQ(fnProtectClearPopPasswords(err), 0);
}

}  // namespace
