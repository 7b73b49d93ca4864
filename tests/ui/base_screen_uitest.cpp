// The base screen with real widgets: key routing, the Esc helper, focus
// moves, the function-key bar, messages, the operation log and unloading.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/globals.h"
#include "common/messages.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "ui/base_screen.h"
#include "ui/function_bar.h"
#include "ui/qstring_print.h"

namespace momiji::ui {
namespace {

class TestScreen : public BaseScreen {
public:
    TestScreen() : BaseScreen(QStringLiteral("frmTest"), QStringLiteral("テスト画面")) {
        auto* lay = new QVBoxLayout(body());
        for (const char* n : {"txtA", "txtB", "txtC", "txtD", "txtE", "txtF"}) {
            auto* f = new QLineEdit(body());
            f->setObjectName(QLatin1String(n));
            lay->addWidget(f);
        }
        field("txtD")->setEnabled(false);
        field("txtE")->hide();
        cmdOk = new QPushButton(QStringLiteral("OK"), body());
        cmdOk->setObjectName(QStringLiteral("cmdOk"));
        lay->addWidget(cmdOk);
        connectCommand(cmdOk, [this] { ++okClicks; });
    }

    QLineEdit* field(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

    QPushButton* cmdOk;
    std::vector<int> functionKeys;  // F-keys that reached the screen's actions
    std::vector<int> keysSeen;      // every key the screen's own handler saw
    int escapes = 0;
    int okClicks = 0;
    int loads = 0;
    int deleteAnswer = -1;
    bool arrows = false;
    bool allowClose = true;
    // Leave handling: every call as "name=text" ("+" when the field still had
    // the focus); a field holding "ng" refuses it and keeps the focus.
    std::vector<std::string> leaves;

protected:
    void formLoad() override {
        ++loads;
        setFunctionKeys("1111-1101-1001");
    }
    void formKeyDown(int& key, Qt::KeyboardModifiers) override { keysSeen.push_back(key); }
    void functionKey(int key) override {
        functionKeys.push_back(key);
        if (key == 8) deleteAnswer = fnMsg("削除");
    }
    void escapeKey() override { ++escapes; }
    bool arrowsMoveFocus() const override { return arrows; }
    bool queryUnload() override { return allowClose; }
    bool fieldLeft(QWidget* w) override {
        auto* f = qobject_cast<QLineEdit*>(w);
        if (!f) return true;
        leaves.push_back(w->objectName().toStdString() + (isCompletingEdit() ? "+" : "") + "=" +
                         f->text().toStdString());
        if (f->text() != "ng") return true;
        f->setFocus();
        return false;
    }
    bool keyCompletesEdit(int key) const override { return key != 4; }  // F4 looks up the field's own text
};

class BaseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen_ = new TestScreen;
        screen_->show();
        screen_->activateWindow();
        QApplication::setActiveWindow(screen_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen_));
    }
    void TearDown() override {
        if (screen_) {
            screen_->allowClose = true;
            delete screen_.data();
        }
    }
    QWidget* focused() const { return screen_->focusWidget(); }
    QWidget* button(int key) const {
        return screen_->tlbFunction()->widgetForAction(functionKeyAction(screen_->tlbFunction(), key));
    }

    QPointer<TestScreen> screen_;
};

TEST_F(BaseScreenTest, EscPutsBackTheEntryTextThenASecondEscReachesTheScreen) {
    QLineEdit* a = screen_->field("txtA");
    a->setText(QString::fromUtf8("山田"));
    a->setFocus();
    QTest::keyClicks(a, "abc");
    EXPECT_EQ(a->text(), QString::fromUtf8("山田abc"));

    QTest::keyClick(a, Qt::Key_Escape);
    EXPECT_EQ(a->text(), QString::fromUtf8("山田"));
    EXPECT_EQ(a->selectedText(), QString::fromUtf8("山田"));
    EXPECT_EQ(screen_->escapes, 0);
    EXPECT_TRUE(screen_->isVisible());

    QTest::keyClick(a, Qt::Key_Escape);
    EXPECT_EQ(screen_->escapes, 1);
    EXPECT_EQ(a->text(), QString::fromUtf8("山田"));

    // Esc in a field nobody typed into goes straight to the screen.
    QLineEdit* b = screen_->field("txtB");
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_EQ(screen_->escapes, 2);

    // And so does Esc on a control that is no text field.
    screen_->cmdOk->setFocus();
    QTest::keyClick(screen_->cmdOk, Qt::Key_Escape);
    EXPECT_EQ(screen_->escapes, 3);
}

TEST_F(BaseScreenTest, KeyClearForgetsTextTheScreenSetItself) {
    // Without fnKeyClear, the screen's own change is undone by Esc.
    QLineEdit* b = screen_->field("txtB");
    b->setFocus();
    QTest::keyClicks(b, "x");
    b->setText("loaded");
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(screen_->escapes, 0);

    // With it, the loaded text is the new entry text.
    QLineEdit* c = screen_->field("txtC");
    c->setFocus();
    QTest::keyClicks(c, "x");
    c->setText("loaded");
    screen_->keyDownHelper().fnKeyClear();
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(c->text(), "loaded");
    EXPECT_EQ(screen_->escapes, 1);
}

TEST_F(BaseScreenTest, EnterMovesToTheNextFieldThatCanTakeTheFocus) {
    QLineEdit* a = screen_->field("txtA");
    a->setFocus();
    const char* expected[] = {"txtB", "txtC", "txtF", "cmdOk"};  // txtD disabled, txtE hidden
    for (const char* name : expected) {
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->objectName(), QLatin1String(name));
    }
    // Enter on a button presses it.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(screen_->okClicks, 1);
    EXPECT_EQ(focused(), screen_->cmdOk);

    // At the last field the focus stays.
    screen_->cmdOk->setEnabled(false);
    screen_->field("txtF")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Enter);
    EXPECT_EQ(focused(), screen_->field("txtF"));
}

TEST_F(BaseScreenTest, UpAndDownMoveOnlyWhereTheScreenAsks) {
    QLineEdit* c = screen_->field("txtC");
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(focused(), c);

    screen_->arrows = true;
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(focused(), screen_->field("txtF"));
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), c);
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), screen_->field("txtA"));
    QTest::keyClick(focused(), Qt::Key_Up);  // nothing before the first field
    EXPECT_EQ(focused(), screen_->field("txtA"));
}

TEST_F(BaseScreenTest, MaskSetsTheKeysAndAClickActsLikeTheKey) {
    // Loaded with "1111-1101-1001".
    EXPECT_EQ(screen_->loads, 1);
    const bool on[12] = {true, true, true, true, true, true, false, true, true, false, false, true};
    for (int key = 1; key <= 12; ++key) {
        QAction* a = functionKeyAction(screen_->tlbFunction(), key);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), on[key - 1]) << key;
        EXPECT_EQ(a->icon().isNull(), !on[key - 1]) << key;
    }
    EXPECT_EQ(functionKeyAction(screen_->tlbFunction(), 5)->toolTip(), QString::fromUtf8("F5 保存"));
    EXPECT_EQ(functionKeyAction(screen_->tlbFunction(), 7)->toolTip(), "");

    QLineEdit* a = screen_->field("txtA");
    a->setFocus();
    QTest::keyClick(a, Qt::Key_F5);
    QTest::mouseClick(button(5), Qt::LeftButton);
    EXPECT_EQ(screen_->functionKeys, (std::vector<int>{5, 5}));
    // The click went through the screen's key handling as F5 and left the
    // focus in the field.
    EXPECT_EQ(std::count(screen_->keysSeen.begin(), screen_->keysSeen.end(), int(Qt::Key_F5)), 2);
    EXPECT_EQ(focused(), a);

    // Unavailable keys do nothing, pressed or clicked.
    QTest::keyClick(a, Qt::Key_F7);
    QTest::mouseClick(button(7), Qt::LeftButton);
    QTest::keyClick(a, Qt::Key_F10);
    EXPECT_EQ(screen_->functionKeys, (std::vector<int>{5, 5}));

    // A new mode: only F12.
    screen_->enableFunctionKeys("0000-0000-0001");
    QTest::keyClick(a, Qt::Key_F5);
    QTest::mouseClick(button(5), Qt::LeftButton);
    QTest::keyClick(a, Qt::Key_F12);
    QTest::mouseClick(button(12), Qt::LeftButton);
    EXPECT_EQ(screen_->functionKeys, (std::vector<int>{5, 5, 12, 12}));

    // A key disabled at set-up can be enabled later; it stays without picture.
    screen_->enableFunctionKeys("0000-0010-0000");
    EXPECT_TRUE(screen_->isFunctionKeyEnabled(7));
    EXPECT_TRUE(functionKeyAction(screen_->tlbFunction(), 7)->icon().isNull());
    QTest::mouseClick(button(7), Qt::LeftButton);
    EXPECT_EQ(screen_->functionKeys.back(), 7);
}

// Keys, bar buttons and command buttons act on what the field shows: its
// leave handling runs first, and a refused value stops them.
TEST_F(BaseScreenTest, FieldIsLeftBeforeAKeyOrButtonActs) {
    struct Case {
        const char* how;
        std::function<void(TestScreen&, QWidget* bar5)> act;
        int fkey;      // the F-key that reaches functionKey, 0 for the command button
        bool focused;  // the field still has the focus when its handling runs
    };
    const Case cases[] = {
        {"F5 pressed in the field", [](TestScreen& s, QWidget*) { QTest::keyClick(s.field("txtA"), Qt::Key_F5); }, 5,
         true},
        {"F5 on the bar", [](TestScreen&, QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }, 5, true},
        {"記録 clicked", [](TestScreen& s, QWidget*) { QTest::mouseClick(s.cmdOk, Qt::LeftButton); }, 0, false},
        {"記録 clicked by the program", [](TestScreen& s, QWidget*) { s.cmdOk->click(); }, 0, true},
    };
    for (const Case& c : cases) {
        for (const char* value : {"abc", "ng"}) {
            SCOPED_TRACE(std::string(c.how) + " with " + value);
            QLineEdit* a = screen_->field("txtA");
            a->setFocus();
            a->clear();
            screen_->leaves.clear();
            screen_->functionKeys.clear();
            screen_->okClicks = 0;
            QTest::keyClicks(a, value);
            c.act(*screen_, button(5));
            QCoreApplication::processEvents();
            const std::string left = std::string("txtA") + (c.focused ? "+" : "") + "=" + value;
            EXPECT_EQ(screen_->leaves, std::vector<std::string>{left});
            const bool acted = std::string(value) != "ng";
            EXPECT_EQ(screen_->functionKeys.size() + static_cast<size_t>(screen_->okClicks), acted ? 1u : 0u);
            if (acted && c.fkey) EXPECT_EQ(screen_->functionKeys.back(), c.fkey);
            if (!acted) EXPECT_EQ(focused(), a);
        }
    }
    // A key that works on the field's own text leaves it alone.
    screen_->field("txtA")->clear();
    QLineEdit* b = screen_->field("txtB");
    b->setFocus();
    QCoreApplication::processEvents();
    screen_->leaves.clear();
    screen_->functionKeys.clear();
    QTest::keyClicks(b, "ng");
    QTest::keyClick(b, Qt::Key_F4);
    EXPECT_TRUE(screen_->leaves.empty());
    EXPECT_EQ(screen_->functionKeys, std::vector<int>{4});
    // Left for real afterwards, the field is handled once more.
    b->setText("ok");
    QTest::keyClick(b, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen_->leaves, std::vector<std::string>{"txtB=ok"});
}

TEST_F(BaseScreenTest, DeleteAsksWithNoPreselected) {
    test::PrompterScope prompts;
    screen_->field("txtA")->setFocus();
    QTest::keyClick(screen_->field("txtA"), Qt::Key_F8);
    ASSERT_EQ(prompts->shown.size(), 1u);
    const auto& m = prompts->shown[0];
    EXPECT_EQ(m.text, "削除します");
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.defaultAnswer, kAnsNo);
    EXPECT_EQ(m.title, "ＴＮもみじまる");
    EXPECT_EQ(screen_->deleteAnswer, kAnsNo);  // Enter on the box answers No

    prompts->answers.push_back(kAnsYes);
    QTest::mouseClick(button(8), Qt::LeftButton);
    EXPECT_EQ(screen_->deleteAnswer, kAnsYes);
}

TEST_F(BaseScreenTest, BarOnTopInThreeGroupsOfFour) {
    QToolBar* bar = screen_->tlbFunction();
    EXPECT_EQ(bar->objectName(), "tlbFunction");
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_GE(screen_->body()->geometry().top(), bar->geometry().bottom());
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 14);
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(actions[i]->isSeparator(), i == 4 || i == 9) << i;
    EXPECT_GE(screen_->width(), bar->sizeHint().width());

    EXPECT_EQ(screen_->objectName(), "frmTest");
    EXPECT_EQ(screen_->windowTitle(), QString::fromUtf8("テスト画面"));
    EXPECT_FALSE(screen_->windowIcon().isNull());
    EXPECT_TRUE(screen_->testAttribute(Qt::WA_DeleteOnClose));
}

// Rows of the operation log as "subject/kind".
std::vector<std::string> logRows() {
    data::Recordset rs;
    data::fnOpenRs(rs, "select fname,kubun,memo from operatlog", false, 1);
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.text("fname") + "/" + rs.text("kubun") + "/" + rs.text("memo"));
    return out;
}

TEST(BaseScreenLifecycle, LogsLoadAndUnloadAndClosesTheDatabase) {
    test::TempHome home;
    home.initData();
    test::PrompterScope prompts;
    gblnFromJyuden = kFalse;
    ASSERT_TRUE(data::fnOpenDB(1));

    QPointer<TestScreen> s = new TestScreen;
    s->show();
    s->load();  // loading twice logs once
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(logRows(), (std::vector<std::string>{"テスト画面/0/"}));

    // The screen refuses to close: nothing is logged, the database stays.
    s->allowClose = false;
    EXPECT_FALSE(s->close());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(logRows().size(), 1u);

    s->allowClose = true;
    EXPECT_TRUE(s->close());
    EXPECT_FALSE(data::gcnData && data::gcnData->isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());

    ASSERT_TRUE(data::fnOpenDB(1));
    EXPECT_EQ(logRows(), (std::vector<std::string>{"テスト画面/0/", "テスト画面/9/"}));
    data::fnCloseDB(1);
    EXPECT_TRUE(prompts->shown.empty());
}

TEST(BaseScreenLifecycle, ScreenOpenedFromOrderEntryLeavesTheDatabaseOpen) {
    test::TempHome home;
    home.initData();
    ASSERT_TRUE(data::fnOpenDB(1));
    gblnFromJyuden = kTrue;
    QPointer<TestScreen> s = new TestScreen;
    s->show();
    s->close();
    EXPECT_TRUE(data::gcnData && data::gcnData->isOpen());
    EXPECT_EQ(logRows(), (std::vector<std::string>{"テスト画面/0/", "テスト画面/9/"}));
    gblnFromJyuden = kFalse;
    data::fnCloseDB(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull());
}

}  // namespace
}  // namespace momiji::ui
