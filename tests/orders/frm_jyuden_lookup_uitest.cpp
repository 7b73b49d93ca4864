// The order screen's lookup windows (F4) and the windows a slip opens on its
// own: the customer list of several hits and the code of a new customer.
#include <QTreeWidget>

#include "jyuden_screen_fixture.h"

namespace momiji::orders::test {
namespace {

// Picks the row whose first column reads key (after pressing cmdFind when the
// window has one and find is set) with Enter, as the operator does.
void pickRow(QWidget* window, const QString& key, bool find = false) {
    // When find is set, cmdFind is clicked first; the row search below only sees what the list
    // holds after that click.
    if (find) {
        auto* cmdFind = window->findChild<QPushButton*>("cmdFind");
        ASSERT_NE(cmdFind, nullptr);
        cmdFind->click();
    }
    auto* list = window->findChild<QTreeWidget*>("ListView");
    ASSERT_NE(list, nullptr);
    // Every row whose trimmed first column equals key becomes current, so if several match, the
    // last one wins.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).trimmed() == key) list->setCurrentItem(list->topLevelItem(i));
    // If no row matched, the current item reads empty and the helper fails here instead of
    // pressing Enter on the wrong row.
    ASSERT_EQ(list->currentItem() ? list->currentItem()->text(0).trimmed() : QString(), key);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
}

using JyudenLookupTest = JyudenScreenTest;

TEST_F(JyudenLookupTest, CustomerListFillsTheSearchedTab) {
    open();
    focusOn(edit("txtSearch"));
    QString caption;
    // The handler is registered before the key press because the list opens modally and blocks the
    // press until it closes.
    whenModal([&caption](QWidget* m) {
        caption = m->windowTitle();
        pickRow(m, "2", true);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(caption, "顧客一覧");
    EXPECT_EQ(text("txtName_0"), "佐藤 花子");
    EXPECT_EQ(child<QComboBox>("cboPcode")->currentText(), "代金引換");
    EXPECT_EQ(focused(), child<QComboBox>("cboJcode"));
}

TEST_F(JyudenLookupTest, SeveralHitsAreListedAndTheChosenOneIsAskedFor) {
    open();
    focusOn(edit("txtSearch"));
    // The half-width kana search matches two customers, so the screen lists them instead of
    // filling one directly.
    edit("txtSearch")->setText(QStringLiteral("ﾀ"));  // 高橋 and 田中
    int rows = 0;
    whenModal([&rows](QWidget* m) {
        rows = m->findChild<QTreeWidget*>("ListView")->topLevelItemCount();
        auto* list = m->findChild<QTreeWidget*>("ListView");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1).contains(QStringLiteral("田中"))) list->setCurrentItem(list->topLevelItem(i));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    prompts_->answers = {kAnsYes};
    // Enter in the search field, not F4, starts the search; lblMode then shows that it searched by
    // kana.
    press(Qt::Key_Return);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(text("lblMode"), "カナ");
    EXPECT_TRUE(wasShown("この人で宜しいですか？")) << shownTexts();
    EXPECT_EQ(text("txtName_0"), "田中 美咲");
    EXPECT_EQ(text("txtCode_0"), "5");
}

TEST_F(JyudenLookupTest, CodeListsFillMediumRemarkAndDeliveryTime) {
    open(1);
    focusOn(edit("txtBaitai"));
    whenModal([](QWidget* m) { pickRow(m, "5"); });
    press(Qt::Key_F4);
    EXPECT_EQ(text("txtBaitai"), "5");
    EXPECT_EQ(text("lblBaiName"), "ご紹介");

    focusOn(edit("txtObikou_0"));
    QString caption;
    whenModal([&caption](QWidget* m) {
        caption = m->windowTitle();
        pickRow(m, "2");
    });
    press(Qt::Key_F4);
    EXPECT_EQ(caption, "送り状備考一覧");
    EXPECT_EQ(text("txtObikou_0"), "ワレモノ注意");

    // The field is cleared so that the picked code is not mixed with the stored time before its
    // label is checked.
    focusOn(edit("txtHktime"));  // Yamato: the second time table
    edit("txtHktime")->clear();
    whenModal([](QWidget* m) { pickRow(m, "3"); });
    press(Qt::Key_F4);
    EXPECT_EQ(text("txtHktime"), "3");
    EXPECT_EQ(text("lblTime"), "14時～16時");
}

TEST_F(JyudenLookupTest, GoodsListFillsTheLine) {
    open();
    focusOn(child<QTableWidget>("fgdMei"));
    ASSERT_EQ(focused(), edit("txtEdit"));
    whenModal([](QWidget* m) { pickRow(m, "G0003", true); });
    press(Qt::Key_F4);
    EXPECT_EQ(cell(1, kColCode), "G0003");
    EXPECT_EQ(cell(1, kColName), "もみじ饅頭 詰合せ 20個入");
    EXPECT_EQ(cell(1, kColAmount), "3,000");
    EXPECT_EQ(focused(), edit("txtEdit"));
    EXPECT_EQ(text("txtOutMsg"), "数量を入力します");
}

TEST_F(JyudenLookupTest, SlipListShowsTheChosenSlip) {
    open();
    focusOn(edit("txtDenno"));
    whenModal([](QWidget* m) { pickRow(m, "3", true); });
    press(Qt::Key_F4);
    EXPECT_EQ(text("txtDenno"), "3");
    EXPECT_EQ(text("lblDen"), "修正");
    EXPECT_EQ(text("txtName_0"), "株式会社瀬戸内商事");
}

TEST_F(JyudenLookupTest, ANewCustomerOfLetterCodesGetsTheCodeTyped) {
    // mno 0 allows letter codes, so recording a new customer opens the code dialog and the handler
    // below types SUZ01 into it.
    exec("update sysfile set mno = 0 where id = 1");
    open();
    focusOn(edit("txtName_0"));
    type("Suzuki Jiro");
    focusOn(edit("txtTel_0"));
    type("03-5555-0101");
    auto* jcode = child<QComboBox>("cboJcode");
    jcode->setCurrentIndex(0);
    auto* pcode = child<QComboBox>("cboPcode");
    pcode->setCurrentIndex(pcode->findText("銀行振込"));
    // setCurrentIndex does not emit activated (Qt emits it only on user choice), so it is emitted
    // here to run the screen's handling of the choice.
    emit pcode->activated(pcode->currentIndex());
    auto* haisou = child<QComboBox>("cboHaisou");
    haisou->setCurrentIndex(haisou->findText("佐川急便 飛脚宅配便"));
    emit haisou->activated(haisou->currentIndex());
    focusOn(child<QTableWidget>("fgdMei"));
    typeLine("G0006", "3");

    whenModal([](QWidget* m) {
        auto* code = m->findChild<QLineEdit*>("txtCode");
        code->setFocus();
        QTest::keyClicks(code, "SUZ01");
        QTest::keyClick(code, Qt::Key_Return);
    });
    prompts_->answers = {kAnsYes /* 記録します */};
    focusOn(edit("txtDbikou_0"));
    press(Qt::Key_F5);
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = 4"), 1) << shownTexts();
    // The typed code is stored right-aligned to 12 characters, while the screen shows it unpadded.
    EXPECT_EQ(scalarText("select mcode from jyuden where denno = 4"), "       SUZ01");
    EXPECT_EQ(scalarText("select name from member where code = '       SUZ01'"), "Suzuki Jiro");
    EXPECT_EQ(text("txtCode_0"), "SUZ01");
}

}  // namespace
}  // namespace momiji::orders::test
