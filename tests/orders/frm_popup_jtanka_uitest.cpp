// The price-level window: the three level prices, the preselected level,
// Enter returning the chosen price and Escape returning nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "data/db.h"
#include "orders/frm_popup_jtanka.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::orders {
namespace {

// Each test gets a fresh data folder with database 1 open and one goods row 'G' of tax kind 1,
// whose three level prices are 1100, 1000 and 980. The database is closed again in TearDown, and
// prompts_ holds the scripted prompter for the test's lifetime.
class PopupJtankaUi : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        data::Recordset rs;
        ASSERT_EQ(data::fnExecSql(rs,
                                  "insert into goods (code, name, tkubun, tanka1, tanka2, tanka3) "
                                  "values ('G', '緑茶', 1, 1100, 1000, 980)",
                                  1),
                  "");
    }
    void TearDown() override { data::fnCloseDB(1); }

    test::TempHome home_;
    test::PrompterScope prompts_;
};

// Looks up the radio button of level index i (zero-based, so level 1 is index 0) by its object
// name, for example "optTanka_2". It returns null when the window has no such child.
QRadioButton* option(QWidget& w, int i) {
    return w.findChild<QRadioButton*>(QStringLiteral("optTanka_%1").arg(i));
}

// The current price 980 equals level 3's price, so index 2 starts checked. The labels show the
// prices with thousands separators, so 1100 reads "1,100". Clicking index 1 and pressing Return
// accepts the window with 1000.
TEST_F(PopupJtankaUi, ShowsTheLevelsAndReturnsTheChosenPrice) {
    frmPopupJtanka dlg("G", 980);
    ASSERT_TRUE(dlg.loaded());
    auto* lbl = dlg.findChild<QLabel*>("Lbltanka_0");
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->text(), "1,100");
    EXPECT_EQ(dlg.findChild<QLabel*>("Lbltanka_2")->text(), "980");
    EXPECT_TRUE(option(dlg, 2)->isChecked());  // the current price's level
    dlg.show();
    QTest::mouseClick(option(dlg, 1), Qt::LeftButton);
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_TRUE(dlg.chosenPrice().has_value());
    EXPECT_EQ(*dlg.chosenPrice(), 1000);
}

TEST_F(PopupJtankaUi, EscapeReturnsNothing) {
    // choose opens its window modally and blocks until it closes, so the key has to come from a
    // zero-delay timer that fires inside that modal loop, where activeModalWidget is the price
    // window.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(option(*w, 0)->isChecked());  // an unknown price preselects level 1
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // A price of 5 matches no level, so index 0 is preselected, and Escape gives an empty
    // optional.
    EXPECT_FALSE(frmPopupJtanka::choose(nullptr, "G", 5).has_value());

    // Clicking cmdOk without changing the selection returns level 1's price, 1100.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    EXPECT_EQ(frmPopupJtanka::choose(nullptr, "G", 5), std::optional<int64_t>(1100));
    // No window for a goods code that is not registered.
    EXPECT_FALSE(frmPopupJtanka::choose(nullptr, "NONE", 5).has_value());
}

}  // namespace
}  // namespace momiji::orders
