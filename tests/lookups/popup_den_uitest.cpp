// The slip search window driven offscreen: typed conditions, picking with
// Enter, a double-click or the row menu, F12, the external order number
// refused without a system, and the customer fields.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "lookups/frm_popup_den.h"
#include "lookups/lookup_fixture.h"
#include "lookups/popup_ui_support.h"
#include "ui/date_box.h"

namespace momiji::lookups {
namespace {

using namespace test;

// Turns rnou on and seeds label kinds 1, 2 and 99 and three slips. Slip 2 is a returned raku
// order, and slip 3 has customer 1 ordering for customer 2.
class PopupDenUi : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec("update sysfile set rnou = 1 where id = 1");
        exec("insert into bunrui (kubun, code, name, jun) values (3, 1, 'ゆうパック', 1), (3, 2, '宅急便', 2),"
             " (3, 99, 'なし', 3)");
        addMember({.code = "1", .name = "山田 太郎"});
        addMember({.code = "2", .name = "佐藤 花子"});
        addSlip({.denno = 1, .jday = 20240101, .sday = 20240105, .mcode = "1", .hcode = 1,
                 .okurino = "123456789012", .total = 5000});
        addSlip({.denno = 2, .denku = 2, .jday = 20240201, .sday = 20240210, .mcode = "2", .hcode = 2,
                 .okurino = "999912340000", .total = 3000, .otherkbn = "raku", .otherno = "shop-0002"});
        addSlip({.denno = 3, .jday = 20240301, .mcode = "1", .omcode = "2", .hcode = 1, .total = 800});
    }
    static QLineEdit* field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static QTreeWidget* list(QWidget* w) { return w->findChild<QTreeWidget*>("ListView"); }
    static void find(QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("cmdFind"), Qt::LeftButton); }
};

TEST_F(PopupDenUi, TrackingFragmentThenEnterPicksTheSlip) {
    frmPopupDen w;
    showActive(&w);
    QComboBox* haisou = w.findChild<QComboBox*>("cboHaisou");
    ASSERT_EQ(haisou->count(), 3);  // no condition, then the kinds 1 to 10
    EXPECT_EQ(haisou->itemText(1), QString::fromUtf8("ゆうパック"));

    QLineEdit* okuri = field(&w, "txtOkuri");
    okuri->setFocus();
    // Slip 1 (123456789012) and slip 2 (999912340000) both contain 1234, so two rows show, and the
    // returned one is marked 返品.
    QTest::keyClicks(okuri, "1234");
    find(&w);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"1", "2"}));
    EXPECT_EQ(columnTexts(list(&w), 1), QStringList({"", QString::fromUtf8("返品")}));
    QTest::keyClick(list(&w), Qt::Key_Down);
    // Down then Return picks the second row: the window stores slip 2 and hides itself.
    QTest::keyClick(list(&w), Qt::Key_Return);
    EXPECT_EQ(w.Denno(), 2);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PopupDenUi, DoubleClickRowMenuAndF12) {
    // whenModal runs its lambda on the window that choose opens modally. choose returns the picked
    // slip number, here 3 from a double-click on the third row.
    whenModal([](QWidget* w) {
        find(w);
        ASSERT_EQ(list(w)->topLevelItemCount(), 3);
        doubleClick(list(w), list(w)->topLevelItem(2));
    });
    EXPECT_EQ(frmPopupDen::choose(nullptr), 3);

    // The row menu's select action picks the current row, which is slip 2.
    whenModal([](QWidget* w) {
        find(w);
        list(w)->setCurrentItem(list(w)->topLevelItem(1));
        auto* select = w->findChild<QAction*>("mnuSelect");
        ASSERT_NE(select, nullptr);
        select->trigger();
    });
    EXPECT_EQ(frmPopupDen::choose(nullptr), 2);

    // F12 closes the window without a pick, so choose returns 0.
    whenModal([](QWidget* w) {
        find(w);
        QTest::keyClick(list(w), Qt::Key_F12);
    });
    EXPECT_EQ(frmPopupDen::choose(nullptr), 0);
}

TEST_F(PopupDenUi, OrderNumberNeedsASystemFirst) {
    frmPopupDen w;
    showActive(&w);
    QLineEdit* memo = field(&w, "txtOsysMemo");
    memo->setFocus();
    // With no system chosen, typed text is refused: the field stays empty and a prompt under the
    // application title explains why.
    QTest::keyClicks(memo, "shop");
    EXPECT_EQ(memo->text(), QString());
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown[0].text, "「指定なし」の時は入力できません");
    EXPECT_EQ(prompts_->shown[0].title, "ＴＮもみじまる");

    prompts_->shown.clear();
    w.findChild<QComboBox*>("cboOsysKey")->setCurrentIndex(2);  // Rakuten
    memo->setFocus();
    // Once a system is chosen, the same field takes text, and "shop-00" matches slip 2's number
    // shop-0002.
    QTest::keyClicks(memo, "shop-00");
    EXPECT_TRUE(prompts_->shown.empty());
    find(&w);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"2"}));
}

TEST_F(PopupDenUi, DatesAndCustomerFields) {
    frmPopupDen w;
    showActive(&w);
    // Shipping date from 2024/01/06: only the slip shipped on 2024/02/10.
    w.dateBox(1)->setYmd(20240106);
    // Setting the date box fills its year field as well.
    EXPECT_EQ(field(&w, "txtYy_1")->text(), "2024");
    find(&w);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"2"}));
    // Clearing the date keeps it from narrowing the searches further down.
    w.dateBox(1)->clear();

    // Leaving a customer-code field shows the name.
    QLineEdit* code = field(&w, "txtCode_1");
    code->setFocus();
    QTest::keyClicks(code, "2");
    // Moving focus off the field shows the customer name. The wait allows for the name being
    // filled after the focus change.
    field(&w, "txtOkuri")->setFocus();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.findChild<QLabel*>("lblName_1")->text() == QString::fromUtf8("佐藤 花子"); }, 1000));
    // Delivery customer 2 finds slip 2, which names no other delivery customer, and slip 3, which
    // names customer 2.
    find(&w);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"2", "3"}));

    // F4 in the ordering-customer field picks the customer from the customer search.
    QLineEdit* orderer = field(&w, "txtCode_0");
    orderer->setFocus();
    // F4 becomes available only once the field has focus, so the key is sent only after it is
    // enabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isFunctionKeyEnabled(4); }, 1000));
    whenModal([](QWidget* m) {
        EXPECT_EQ(m->objectName(), "frmPopupMember");
        auto* name = m->findChild<QLineEdit*>("txtName");
        name->setFocus();
        // The customer search opens modally. commitText puts the name into its field, and Return
        // then picks the first row found.
        commitText(name, QString::fromUtf8("山田"));
        QTest::mouseClick(m->findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
        QTest::keyClick(list(m), Qt::Key_Return);
    });
    QTest::keyClick(orderer, Qt::Key_F4);
    EXPECT_EQ(orderer->text(), "1");
    EXPECT_EQ(w.findChild<QLabel*>("lblName_0")->text(), QString::fromUtf8("山田 太郎"));
    find(&w);
    // With ordering customer 1 and delivery customer 2 both set, only slip 3 is left, and column
    // 13 holds its delivery name.
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"3"}));
    EXPECT_EQ(columnTexts(list(&w), 13), QStringList({QString::fromUtf8("佐藤 花子")}));
}

TEST_F(PopupDenUi, NothingFoundShowsTheNoDataRow) {
    frmPopupDen w;
    showActive(&w);
    QLineEdit* denno = field(&w, "txtDenno");
    denno->setFocus();
    QTest::keyClicks(denno, "50");
    find(&w);
    // No slip numbered 50 or above exists, so the list shows one no-data row.
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({QString::fromUtf8("ﾃﾞｰﾀなし")}));
    list(&w)->setFocus();
    QTest::keyClick(list(&w), Qt::Key_Return);
    // Return on the no-data row picks nothing: the window stays open and Denno stays 0.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Denno(), 0);
}

}  // namespace
}  // namespace momiji::lookups
