// The customer search window driven offscreen: typing and cmdFind, picking
// with Enter and with a double-click, F12, the empty list, the row cap, and
// the short list of the order screen's search.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "lookups/frm_popup_member.h"
#include "lookups/lookup_fixture.h"
#include "lookups/popup_ui_support.h"
#include "ui/text_fields.h"

namespace momiji::lookups {
namespace {

using namespace test;

// Drives frmPopupMember offscreen with the helpers of popup_ui_support.h. Some tests show the
// window directly with showActive and inspect it. Others queue an action with whenModal before a
// blocking call, pick or chooseFrom, and check the code it returns. SetUp adds three customers,
// two sharing one telephone in two spellings, and field and list find the search boxes and result
// list by object name.
class PopupMemberUi : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        addMember({.code = "1", .name = "山田 太郎", .kana = "ﾔﾏﾀﾞ ﾀﾛｳ", .tel = "03-1111-2222"});
        addMember({.code = "2", .name = "山田 花子", .kana = "ﾔﾏﾀﾞ ﾊﾅｺ", .tel = "0311112222"});
        addMember({.code = "3", .name = "佐藤 次郎", .kana = "ｻﾄｳ ｼﾞﾛｳ"});
    }
    static QLineEdit* field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static QTreeWidget* list(QWidget* w) { return w->findChild<QTreeWidget*>("ListView"); }
};

TEST_F(PopupMemberUi, TypedSearchThenEnterPicksTheRow) {
    frmPopupMember w;
    // The window must be active for focus to move to the list after cmdFind, as it does on screen.
    showActive(&w);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("顧客一覧"));
    // The ASSERT stops the test before a missing search box is used through a null pointer.
    for (const char* name : {"txtCode", "txtTel", "txtKana", "txtName", "txtAdr", "txtZip", "txtMail", "txtMemo"})
        ASSERT_NE(field(&w, name), nullptr) << name;
    EXPECT_EQ(field(&w, "txtKana")->toolTip(), QString::fromUtf8("カナで検索します"));
    EXPECT_EQ(headerTexts(list(&w)).size(), 10);

    QLineEdit* tel = field(&w, "txtTel");
    tel->setFocus();
    // The hyphenated number finds customers 1 and 2, although the second is stored without
    // hyphens.
    QTest::keyClicks(tel, "03-1111-2222");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"1", "2"}));
    EXPECT_EQ(columnTexts(list(&w), 2), QStringList({QString::fromUtf8("山田 太郎"), QString::fromUtf8("山田 花子")}));
    // After a search with hits the focus is on the list, so Down and Return act on it without a
    // click.
    EXPECT_EQ(w.focusWidget(), list(&w));

    QTest::keyClick(list(&w), Qt::Key_Down);
    QTest::keyClick(list(&w), Qt::Key_Return);
    // Code returns the stored form that code12 gives for "2", and PickedName the name of the same
    // row.
    EXPECT_EQ(w.Code(), code12("2"));
    EXPECT_EQ(w.PickedName(), "山田 花子");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PopupMemberUi, DoubleClickPicksAndF12ClosesWithoutAPick) {
    whenModal([](QWidget* w) {
        auto* name = w->findChild<QLineEdit*>("txtName");
        name->setFocus();
        // Japanese text arrives as an input method commit, not key by key.
        commitText(name, QString::fromUtf8("佐藤"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
        QTreeWidget* l = w->findChild<QTreeWidget*>("ListView");
        // An ASSERT inside the lambda returns only from the lambda. The window then stays open
        // until whenModal's timer closes it and records a failure.
        ASSERT_EQ(l->topLevelItemCount(), 1);
        doubleClick(l, l->topLevelItem(0));
    });
    // pick returns only after the window closes, with the code of the double-clicked row, customer
    // 3.
    EXPECT_EQ(frmPopupMember::pick(nullptr), code12("3"));

    whenModal([](QWidget* w) {
        // cmdFind with empty boxes lists everyone. F12 then closes the window without a pick, so
        // pick returns an empty string.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
        QTest::keyClick(w->findChild<QTreeWidget*>("ListView"), Qt::Key_F12);
    });
    EXPECT_EQ(frmPopupMember::pick(nullptr), "");
}

TEST_F(PopupMemberUi, EmptyFormListsEveryoneUpToMaxline) {
    // The cap of 2 against three customers lists two rows and shows the cap message once.
    setMaxLine(2);
    frmPopupMember w;
    showActive(&w);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"1", "2"}));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"最大表示行数を超えました"});
}

TEST_F(PopupMemberUi, NothingFoundShowsTheNoDataRowThatCannotBePicked) {
    frmPopupMember w;
    showActive(&w);
    QLineEdit* name = field(&w, "txtName");
    name->setFocus();
    // Text with a quote and a percent sign matches no name, so the list holds only the no-data
    // row.
    QTest::keyClicks(name, "O'Brien 50%");
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({QString::fromUtf8("ﾃﾞｰﾀなし")}));
    list(&w)->setFocus();
    // Neither Return nor a double-click on the no-data row closes the window or sets a code, and
    // no message appears.
    QTest::keyClick(list(&w), Qt::Key_Return);
    doubleClick(list(&w), list(&w)->topLevelItem(0));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Code(), "");
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(PopupMemberUi, CodeFieldKindFollowsTheSetting) {
    exec("update sysfile set mno = 1 where id = 1");
    frmPopupMember digits;
    // The field kind follows sysfile only after load, and the two mno values give the two kinds.
    digits.load();
    EXPECT_EQ(ui::fnInputKind(field(&digits, "txtCode")), 6);
    exec("update sysfile set mno = 0 where id = 1");
    frmPopupMember letters;
    letters.load();
    EXPECT_EQ(ui::fnInputKind(field(&letters, "txtCode")), 4);
}

TEST_F(PopupMemberUi, OrderScreenHitsAreListedAndOneIsChosen) {
    // Two hits share one telephone in two spellings, and chooseFrom lists them in the order given.
    std::vector<orders::CustomerHit> hits(2);
    hits[0].code = code12("1");
    hits[0].name = "山田 太郎";
    hits[0].tel = "03-1111-2222";
    hits[1].code = code12("2");
    hits[1].name = "山田 花子";
    hits[1].tel = "0311112222";
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>("txtName"), nullptr);  // no search fields
        QTreeWidget* l = w->findChild<QTreeWidget*>("ListView");
        // For the Phone kind the first header is 電話, and the first column shows each hit's
        // telephone.
        EXPECT_EQ(headerTexts(l), QStringList({QString::fromUtf8("電話"), QString::fromUtf8("氏名")}));
        EXPECT_EQ(columnTexts(l, 0), QStringList({"03-1111-2222", "0311112222"}));
        EXPECT_EQ(w->focusWidget(), l);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Return);
    });
    // chooseFrom returns the code of the picked row, here the second hit.
    EXPECT_EQ(frmPopupMember::chooseFrom(nullptr, orders::SearchKind::Phone, hits), code12("2"));

    whenModal([](QWidget* w) { QTest::keyClick(w->findChild<QTreeWidget*>("ListView"), Qt::Key_F12); });
    // F12 makes chooseFrom return an empty string, here with the Name kind.
    EXPECT_EQ(frmPopupMember::chooseFrom(nullptr, orders::SearchKind::Name, hits), "");
}

}  // namespace
}  // namespace momiji::lookups
