// The goods search window driven offscreen: the search on typed fields, the
// name handed over by the order screen (ordinary search with free-text
// names) and by the import settings (word ranking), picking, F12 and the
// classification keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lookups/frm_popup_goods.h"
#include "lookups/lookup_fixture.h"
#include "lookups/popup_ui_support.h"

namespace momiji::lookups {
namespace {

using namespace test;

// Seeds classifications 1 and 3, three goods plus one shipping item, and one free-text order-line
// name.
class PopupGoodsUi : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        exec("insert into bunrui (kubun, code, name, jun) values (4, 1, '和菓子', 1), (4, 3, '洋菓子', 2)");
        addGoods({.code = "G001", .name = "もみじ饅頭こしあん", .kana = "ﾓﾐｼﾞﾏﾝｼﾞｭｳｺｼｱﾝ", .bunrui = 1});
        addGoods({.code = "G002", .name = "もみじ饅頭つぶあん", .kana = "ﾓﾐｼﾞﾏﾝｼﾞｭｳﾂﾌﾞｱﾝ", .bunrui = 1});
        addGoods({.code = "G003", .name = "レモンケーキ", .kana = "ﾚﾓﾝｹｰｷ", .bunrui = 3});
        addGoods({.code = "S001", .name = "送料", .kana = "ｿｳﾘｮｳ", .gkubun = 1});
        // The free-text name shows only in searches that include order-line names.
        exec("insert into jyumei (denno, line, gcode, zgname) values (1, 1, 'xZa9s8d7f6Zx', '特製もみじ饅頭詰合せ')");
    }
    static QLineEdit* field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static QTreeWidget* list(QWidget* w) { return w->findChild<QTreeWidget*>("ListView"); }
    // Waits up to two seconds for the first rows, for windows that search on their own after
    // opening.
    static bool waitRows(QWidget* w) {
        return QTest::qWaitFor([w] { return list(w)->topLevelItemCount() > 0; }, 2000);
    }
};

TEST_F(PopupGoodsUi, TypedNameThenEnterPicksCodeAndName) {
    frmPopupGoods w;
    showActive(&w);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("商品一覧"));
    QLineEdit* kana = field(&w, "txtKana");
    kana->setFocus();
    // commitText enters the reading. ﾓﾐｼﾞ finds G001 and G002, both in classification 和菓子 in
    // column 7.
    commitText(kana, QString::fromUtf8("ﾓﾐｼﾞ"));
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"G001", "G002"}));
    EXPECT_EQ(columnTexts(list(&w), 7), QStringList({QString::fromUtf8("和菓子"), QString::fromUtf8("和菓子")}));
    QTest::keyClick(list(&w), Qt::Key_Down);
    // Enter on the second row stores its code and name as the pick and hides the window.
    QTest::keyClick(list(&w), Qt::Key_Enter);
    EXPECT_TRUE(w.picked().chosen);
    EXPECT_EQ(w.picked().code, "G002");
    EXPECT_EQ(w.picked().name, "もみじ饅頭つぶあん");
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PopupGoodsUi, OrderScreenNameSearchesAtOnceWithFreeTextNames) {
    whenModal([](QWidget* w) {
        ASSERT_TRUE(waitRows(w));
        EXPECT_EQ(field(w, "txtName")->text(), QString::fromUtf8("もみじ饅頭"));
        EXPECT_EQ(columnTexts(list(w), 0), QStringList({"G001", "G002", ""}));
        doubleClick(list(w), list(w)->topLevelItem(2));
    });
    // Opened with a name as here, the window fills the name field and searches at once, free-text
    // names included. Picking that row returns an empty code with the typed name.
    const GoodsPick pick = frmPopupGoods::choose(nullptr, 0, 1, "もみじ饅頭");
    EXPECT_TRUE(pick.chosen);
    EXPECT_EQ(pick.code, "");
    EXPECT_EQ(pick.name, "特製もみじ饅頭詰合せ");
}

TEST_F(PopupGoodsUi, ImportedNameIsRankedByItsWords) {
    frmPopupGoods w;
    // With setFromJyuden(0) and a name set before showing, the window ranks the name's words
    // instead. The name field stays empty, the words show in lblMsg, and the wait label is hidden
    // once rows arrive.
    w.setFromJyuden(0);
    w.setPstrGname("もみじ饅頭 こしあん");
    showActive(&w);
    ASSERT_TRUE(waitRows(&w));
    EXPECT_EQ(field(&w, "txtName")->text(), QString());
    EXPECT_EQ(w.findChild<QLabel*>("lblMsg")->text(), QString::fromUtf8("（もみじ饅頭、こしあん）"));
    EXPECT_FALSE(w.findChild<QLabel*>("lblWait")->isVisible());
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"G001", "G002"}));
    // Return on the first, best-ranked row picks G001.
    QTest::keyClick(list(&w), Qt::Key_Return);
    EXPECT_EQ(w.picked().code, "G001");
}

TEST_F(PopupGoodsUi, ShippingListCaptionAndF12WithoutAPick) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("商品一覧（送料のみ検索）"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
        EXPECT_EQ(columnTexts(list(w), 0), QStringList({"S001"}));
        QTest::keyClick(list(w), Qt::Key_F12);
    });
    // This call opens the shipping-only list, in which the search finds S001 alone. F12 leaves the
    // pick unchosen with an empty code.
    const GoodsPick pick = frmPopupGoods::choose(nullptr, 1, 1, "");
    EXPECT_FALSE(pick.chosen);
    EXPECT_EQ(pick.code, "");
}

TEST_F(PopupGoodsUi, ClassificationKeysStepAndLeavingShowsTheName) {
    frmPopupGoods w;
    showActive(&w);
    QLineEdit* bunrui = field(&w, "txtBunrui");
    QLabel* name = w.findChild<QLabel*>("lblBunrui");
    bunrui->setFocus();
    // F2 is enabled only while the classification field has focus, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isFunctionKeyEnabled(2); }, 1000));
    QTest::keyClick(bunrui, Qt::Key_F2);
    EXPECT_EQ(bunrui->text(), "1");
    EXPECT_EQ(name->text(), QString::fromUtf8("和菓子"));
    // F2 steps to the next classification, from 1 to 3 because there is no 2, and F3 steps back.
    QTest::keyClick(bunrui, Qt::Key_F2);
    EXPECT_EQ(bunrui->text(), "3");
    QTest::keyClick(bunrui, Qt::Key_F3);
    EXPECT_EQ(bunrui->text(), "1");

    bunrui->selectAll();
    QTest::keyClicks(bunrui, "3");
    field(&w, "txtName")->setFocus();
    // Leaving the field after typing 3 shows its name, 洋菓子.
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->text() == QString::fromUtf8("洋菓子"); }, 1000));
    EXPECT_FALSE(w.isFunctionKeyEnabled(2));  // only in the classification field
    // The search then keeps classification 3 only, which gives G003.
    QTest::mouseClick(w.findChild<QPushButton*>("cmdFind"), Qt::LeftButton);
    EXPECT_EQ(columnTexts(list(&w), 0), QStringList({"G003"}));
}

}  // namespace
}  // namespace momiji::lookups
