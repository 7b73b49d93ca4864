// The customer-code dialog driven offscreen: a code in use is refused and
// the dialog stays, Enter or cmdOk returns a free code padded, Escape and F12
// return nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "data/db.h"
#include "orders/frm_jyuden_mcode_input.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "ui/text_fields.h"

namespace momiji::orders {
namespace {

// Opens database 1 in a temporary home and stores member A12, so A12 is a code in use for every
// test below.
class McodeInputUi : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        data::Recordset rs;
        // fnExecSql returns an empty string on success, otherwise the error text that the ASSERT
        // reports.
        ASSERT_EQ(data::fnExecSql(rs, "insert into member (code, name) values ('         A12', '山田 太郎')", 1), "");
    }
    void TearDown() override { data::fnCloseDB(1); }

    // The dialog is activated and waited on until exposed so that QTest key clicks reach it on the
    // offscreen platform.
    void show(frmJyudenMcodeInput& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    static QLineEdit* code(QWidget& w) { return w.findChild<QLineEdit*>("txtCode"); }

    test::TempHome home_;
    test::PrompterScope prompts_;
};

TEST_F(McodeInputUi, CodeInUseIsRefusedAndAFreeCodeReturned) {
    frmJyudenMcodeInput w;
    show(w);
    EXPECT_EQ(ui::fnInputKind(code(w)), 4);  // mno 0: letters allowed
    code(w)->setFocus();
    QTest::keyClicks(code(w), "A12");
    QTest::keyClick(code(w), Qt::Key_Return);
    // Exactly one message: the refusal names the holder of the code, and the dialog stays with no
    // code taken.
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "既に登録済みです （山田 太郎）");
    EXPECT_EQ(prompts_->shown[0].title, "ＴＮもみじまる");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Code(), "");

    code(w)->selectAll();
    QTest::keyClicks(code(w), "B7");
    QTest::keyClick(code(w), Qt::Key_Return);
    EXPECT_EQ(prompts_->shown.size(), 1u);
    EXPECT_FALSE(w.isVisible());
    // A free code is returned right-aligned to 12 characters: "B7" comes back with ten leading
    // spaces.
    EXPECT_EQ(w.Code(), "          B7");
}

TEST_F(McodeInputUi, LeavingTheFieldChecksOnceAndCmdOkAccepts) {
    frmJyudenMcodeInput w;
    show(w);
    auto* ok = w.findChild<QPushButton*>("cmdOk");
    code(w)->setFocus();
    // Typed in lower case, the code is still refused as A12, as the holder's name in the message
    // shows.
    QTest::keyClicks(code(w), "a12");
    ok->setFocus();  // leaving the field for the button
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"既に登録済みです （山田 太郎）"});
    ok->click();     // the refusal stands, without a second message
    EXPECT_EQ(prompts_->shown.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    // After the refusal the focus is sent back to the code field; qWaitFor gives it up to 1000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.focusWidget() == code(w); }, 1000));

    code(w)->selectAll();
    QTest::keyClicks(code(w), "C3");
    ok->setFocus();
    ok->click();
    EXPECT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(w.Code(), "          C3");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(McodeInputUi, EscapeF12AndAnEmptyCodeReturnNothing) {
    // ask() blocks in its own modal loop, so the keys are sent from a zero-delay timer that runs
    // once the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* f = w->findChild<QLineEdit*>("txtCode");
        QTest::keyClicks(f, "D4");
        QTest::keyClick(f, Qt::Key_Escape);  // puts back the empty field
        QTest::keyClick(f, Qt::Key_Escape);  // closes
    });
    EXPECT_EQ(frmJyudenMcodeInput::ask(nullptr), "");

    // An empty code is refused with a message and the dialog stays; F12 then closes it and returns
    // nothing even though E5 was typed.
    QTimer::singleShot(0, [this] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* f = w->findChild<QLineEdit*>("txtCode");
        QTest::keyClick(f, Qt::Key_Return);  // nothing typed
        EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"未記入項目があります"});
        EXPECT_TRUE(w->isVisible());
        QTest::keyClicks(f, "E5");
        QTest::keyClick(f, Qt::Key_F12);
    });
    EXPECT_EQ(frmJyudenMcodeInput::ask(nullptr), "");
}

}  // namespace
}  // namespace momiji::orders
