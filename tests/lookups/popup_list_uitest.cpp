// The code-list window through clsPopup: caption and rows of a kind, picking
// with Enter or a double-click, F12 leaving the keys empty, the empty list.
#include <gtest/gtest.h>

#include "lookups/frm_popup.h"
#include "lookups/lookup_fixture.h"
#include "lookups/popup_ui_support.h"

namespace momiji::lookups {
namespace {

using namespace test;

// Drives clsPopup::fnSetPopup against its modal list window. Each test queues an action with
// whenModal before the call, because fnSetPopup does not return until the window closes. It then
// checks the return value and IdxKey, IdxKey2 and IdxKey3. SetUp writes three baitai rows and
// three hktime rows, and list finds the window's QTreeWidget by object name so each action can
// reach the rows.
class PopupListUi : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec("insert into baitai (code, name) values (1, '新聞'), (2, 'ラジオ'), (3, 'ウェブ')");
        // Code 1 has one hktime row and code 2 has two, under hkcode 1 and 3. A call passing "2"
        // as the further key should list only the two code-2 rows.
        exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (2, 1, '午前中'), (2, 3, '14-16時')");
    }
    static QTreeWidget* list(QWidget* w) { return w->findChild<QTreeWidget*>("ListView"); }
};

TEST_F(PopupListUi, EnterReturnsTheKeysOfTheRow) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmPopup");
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("広告媒体一覧"));
        EXPECT_EQ(headerTexts(list(w)), QStringList({QString::fromUtf8("コード"), QString::fromUtf8("名称")}));
        // With "2" as the third argument only codes 2 and 3 are listed. Down then moves from the
        // first row to code 3, which Return picks.
        EXPECT_EQ(columnTexts(list(w), 0), QStringList({"2", "3"}));
        QTest::keyClick(list(w), Qt::Key_Down);
        QTest::keyClick(list(w), Qt::Key_Return);
    });
    clsPopup popup;
    EXPECT_TRUE(popup.fnSetPopup(kPopupBaitai, 0, "2"));
    EXPECT_EQ(popup.IdxKey(), "3");
    EXPECT_EQ(popup.IdxKey2(), "ウェブ");
}

TEST_F(PopupListUi, DoubleClickPicksAndTheFurtherKeySelectsTheCarrier) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(columnTexts(list(w), 1), QStringList({QString::fromUtf8("午前中"), QString::fromUtf8("14-16時")}));
        // The second row, hkcode 3, is picked. IdxKey gets its hkcode, IdxKey2 its name, and
        // IdxKey3 the further key passed to the call.
        doubleClick(list(w), list(w)->topLevelItem(1));
    });
    clsPopup popup;
    EXPECT_TRUE(popup.fnSetPopup(kPopupHktime, 0, "", "2"));
    EXPECT_EQ(popup.IdxKey(), "3");
    EXPECT_EQ(popup.IdxKey2(), "14-16時");
    EXPECT_EQ(popup.IdxKey3(), "2");
}

TEST_F(PopupListUi, F12LeavesTheKeysEmpty) {
    whenModal([](QWidget* w) { QTest::keyClick(list(w), Qt::Key_F12); });
    clsPopup popup;
    // F12 makes fnSetPopup return false and clears all three keys, even though keys were passed
    // in.
    EXPECT_FALSE(popup.fnSetPopup(kPopupHktime, 0, "1", "2", "x"));
    EXPECT_EQ(popup.IdxKey(), "");
    EXPECT_EQ(popup.IdxKey2(), "");
    EXPECT_EQ(popup.IdxKey3(), "");
}

TEST_F(PopupListUi, AnEmptyListOffersNothingToPick) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(columnTexts(list(w), 0), QStringList({QString::fromUtf8("ﾃﾞｰﾀなし")}));
        QTest::keyClick(list(w), Qt::Key_Return);
        // Return on the no-data row leaves the window open. Only F12 closes it; otherwise
        // whenModal's timer would close it and fail the test.
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(list(w), Qt::Key_F12);
    });
    clsPopup popup;
    EXPECT_FALSE(popup.fnSetPopup(kPopupBaitai, 0, "9"));
    EXPECT_EQ(popup.IdxKey(), "");

    // A kind without a list opens no window at all.
    EXPECT_FALSE(popup.fnSetPopup(99, 0, "1"));
    // After kind 99 there is no modal widget left, so nothing was shown that an action would have
    // had to answer.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace momiji::lookups
