// frmJyuReadSmtp: the mailbox list with the password masked, storing a new
// account and changing one without retyping its password, empty fields
// refused, and deleting after the confirmation.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "data/db.h"
#include "import/frm_jyu_read_smtp.h"
#include "import/mail_secret.h"
#include "import/pop_accounts.h"
#include "support/scripted_prompter.h"
#include "support/secret_service.h"
#include "support/sql_helpers.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// Each test gets a fresh temporary home with initialised data and database 1 opened. It also gets
// a key-file secret store under home/config and a prompter scope. The prompter records every
// message shown and answers from a scripted queue.
class AccountEditor : public ::testing::Test {
protected:
    // secrets is built from home.path() in the initialiser list. This works only because home is
    // declared before secrets, and members are constructed in declaration order.
    AccountEditor() : secrets(home.path() + "/config") {}
    void SetUp() override {
        home.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
    }
    // The helpers below find widgets by object name. They return null if no child has that name,
    // and the tests dereference the result directly.
    static QLineEdit* field(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static QTreeWidget* list(QWidget& w) { return w.findChild<QTreeWidget*>("ListView1"); }
    // Collects the text of every column of one top-level row, for whole-row comparisons.
    static QStringList rowTexts(QTreeWidget* l, int row) {
        QStringList out;
        for (int c = 0; c < l->columnCount(); ++c) out << l->topLevelItem(row)->text(c);
        return out;
    }
    static void click(QWidget& w, const char* name) { QTest::mouseClick(w.findChild<QPushButton*>(name), Qt::LeftButton); }

    test::TempHome home;
    test::KeyFileSecrets secrets;
    test::PrompterScope prompts;
};

TEST_F(AccountEditor, ListMasksThePasswordAndProtectsOneLeftAsTyped) {
    // Row 1 has a plain password and delete flag '1'. Row 2 has an empty password and flag '0'.
    // Row 2 shows as an empty password cell and an empty delete cell.
    test::sqlExec("insert into jpopserver (idno, jpopsrv, uid, upw, delflg) values "
                  "(1, 'pop.example.jp', 'shop', 'typed-secret', '1'), (2, 'pop2.example.jp', 'shop2', '', '0')");
    frmJyuReadSmtp dlg;
    QTreeWidget* l = list(dlg);
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->headerItem()->text(0), "POPサーバー");
    EXPECT_EQ(l->headerItem()->text(1), "ユーザID");
    EXPECT_EQ(l->headerItem()->text(2), "パスワード");
    EXPECT_EQ(l->headerItem()->text(3), "サーバー上のメール削除");
    EXPECT_EQ(rowTexts(l, 0), (QStringList{"pop.example.jp", "shop", "********", "○"}));
    EXPECT_EQ(rowTexts(l, 1), (QStringList{"pop2.example.jp", "shop2", "", ""}));
    // Building the dialog is expected to leave no row holding the password as typed. No message
    // may be shown while doing so.
    EXPECT_EQ(test::sqlInt("select count(*) from jpopserver where upw='typed-secret'"), 0);
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(AccountEditor, NewAccountIsStoredAndChangedWithoutRetypingThePassword) {
    frmJyuReadSmtp dlg;
    field(dlg, "txtRaku_0")->setText("pop.example.jp");
    field(dlg, "txtRaku_1")->setText("shop");
    // Typed with key clicks so the password passes through the masked field itself; the quote
    // checks how it is stored.
    QTest::keyClicks(field(dlg, "txtRaku_2"), "s3cret'pw");
    EXPECT_EQ(field(dlg, "txtRaku_2")->echoMode(), QLineEdit::Password);
    dlg.findChild<QCheckBox*>("Check1")->setChecked(true);
    click(dlg, "cmdSet");
    EXPECT_TRUE(prompts->shown.empty()) << prompts->texts().front();
    // After storing, txtCode holds the new account's idno (1 on an empty table) and the password
    // field is cleared.
    EXPECT_EQ(field(dlg, "txtCode")->text(), "1");
    EXPECT_EQ(field(dlg, "txtRaku_2")->text(), "");
    ASSERT_EQ(list(dlg)->topLevelItemCount(), 1);
    EXPECT_EQ(rowTexts(list(dlg), 0), (QStringList{"pop.example.jp", "shop", "********", "○"}));
    EXPECT_EQ(test::sqlInt("select count(*) from jpopserver where upw like '%s3cret%'"), 0);

    // Chosen again from the list, changed, stored with the password field empty.
    dlg.clearFields();
    dlg.loadRow(list(dlg)->topLevelItem(0));
    EXPECT_EQ(field(dlg, "txtCode")->text(), "1");
    EXPECT_EQ(field(dlg, "txtRaku_1")->text(), "shop");
    // Loading a row never puts the password back in the field. Storing again with it empty must
    // therefore keep the saved one, as the reveal at the end shows.
    EXPECT_EQ(field(dlg, "txtRaku_2")->text(), "");
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("Check1")->isChecked());
    field(dlg, "txtRaku_1")->setText("shop-b");
    dlg.findChild<QCheckBox*>("Check1")->setChecked(false);
    click(dlg, "cmdSet");
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(rowTexts(list(dlg), 0), (QStringList{"pop.example.jp", "shop-b", "********", ""}));
    PopAccount a;
    ASSERT_TRUE(fnLoadPopAccount(1, a));
    std::string pw, err;
    ASSERT_TRUE(fnRevealPassword(a.storedPassword, pw, err)) << err;
    EXPECT_EQ(pw, "s3cret'pw");
}

TEST_F(AccountEditor, EmptyFieldsAreRefused) {
    frmJyuReadSmtp dlg;
    field(dlg, "txtRaku_0")->setText("pop.example.jp");
    // The user field is left empty, so the account is refused with the one message and nothing is
    // stored.
    field(dlg, "txtRaku_2")->setText("pw");
    click(dlg, "cmdSet");
    EXPECT_EQ(prompts->texts(), (std::vector<std::string>{"未記入項目があります"}));
    EXPECT_EQ(fnPopAccountCount(), 0);
}

TEST_F(AccountEditor, DeletingAsksFirst) {
    int idno = 0;
    std::string err;
    // Both accounts are stored directly, so the list in the dialog is filled from the table when
    // it is built.
    ASSERT_EQ(fnSavePopAccount({"", "a.example.jp", "a", "pw", false}, idno, err), PopSaveResult::Saved);
    ASSERT_EQ(fnSavePopAccount({"", "b.example.jp", "b", "pw", false}, idno, err), PopSaveResult::Saved);
    frmJyuReadSmtp dlg;
    list(dlg)->setCurrentItem(list(dlg)->topLevelItem(0));
    // Answering No keeps both accounts. The confirmation joins server and user with a full-width
    // blank.
    prompts->answers = {kAnsNo};
    dlg.deleteSelected();
    EXPECT_EQ(fnPopAccountCount(), 2);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "削除します\na.example.jp　a");
    EXPECT_EQ(prompts->shown[0].title, "ＴＮもみじまる");

    prompts->answers = {kAnsYes};
    dlg.deleteSelected();
    EXPECT_EQ(fnPopAccountCount(), 1);
    ASSERT_EQ(list(dlg)->topLevelItemCount(), 1);
    EXPECT_EQ(list(dlg)->topLevelItem(0)->text(0), "b.example.jp");
}

}  // namespace
