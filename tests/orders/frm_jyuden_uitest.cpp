// The order screen driven from the keyboard on the demo shop: an order typed
// from start to finish, the key masks per field and mode, Esc, cancel,
// delete, a slip from the command line.
#include "jyuden_screen_fixture.h"

#include "app/startup.h"
#include "common/dates.h"
#include "orders/jyuden_keys.h"
#include "ui/function_bar.h"

#include <QToolBar>

namespace momiji::orders::test {
namespace {

// Walks a whole new order from the keyboard: number, customer search, the customer's last choices,
// three grid lines, a remark, then F5. It checks the stored rows, the screen after recording, and
// that closing asks nothing.
TEST_F(JyudenScreenTest, AnOrderTypedWithTheKeyboardIsStoredWithItsLinesAndTotals) {
    open();
    ASSERT_EQ(focused(), edit("txtDenno"));
    EXPECT_EQ(text("lblDen"), "新規");

    press(Qt::Key_Return);  // no number: a new slip, on to the search field
    ASSERT_EQ(focused(), edit("txtSearch"));
    // Answers are queued before the key that raises the question, since the question is shown
    // while the key is being handled.
    prompts_->answers = {kAnsYes /* この人で宜しいですか？ */};
    type("090-1234-5678");
    press(Qt::Key_Return);
    EXPECT_EQ(text("lblMode"), "電話");
    EXPECT_EQ(text("txtName_0"), "山田 太郎");
    EXPECT_EQ(text("txtCode_0"), "1");
    // The customer's last choices are taken over.
    EXPECT_EQ(child<QComboBox>("cboJcode")->currentText(), "電話");
    EXPECT_EQ(child<QComboBox>("cboPcode")->currentText(), "郵便振替");
    EXPECT_EQ(text("txtBaitai"), "1");
    EXPECT_EQ(text("lblBaiName"), "新聞広告");
    EXPECT_EQ(child<QComboBox>("cboHaisou")->currentText(), "ヤマト宅急便");
    ASSERT_EQ(focused(), child<QComboBox>("cboJcode"));

    press(Qt::Key_Return);  // → cboPcode
    press(Qt::Key_Return);  // → txtBaitai
    press(Qt::Key_Return);  // → the grid: the edit box opens on line 1's code
    ASSERT_EQ(focused(), edit("txtEdit"));
    // The bar mask has one digit per function key, F1 to F12 in groups of four, with 1 where the
    // key is offered.
    EXPECT_EQ(barMask(), "1111-0000-1001");

    typeLine("G0001", "2");
    typeLine("G0004", "1");
    // Shipping is a tax-included line: its level prices are offered.
    bool offered = false;
    // The handler records whether the popup was the level-price window and closes it with Return.
    whenModal([&offered](QWidget* m) {
        offered = m->objectName() == "frmPopupJtanka";
        QTest::keyClick(m, Qt::Key_Return);
    });
    typeLine("S99999999999", "1");
    EXPECT_TRUE(offered);
    EXPECT_EQ(cell(1, kColName), "もみじ饅頭 こしあん 10個入");
    EXPECT_EQ(cell(1, kColAmount), "2,000");
    EXPECT_EQ(cell(2, kColAmount), "1,500");
    EXPECT_EQ(cell(3, kColKind), "送");
    EXPECT_EQ(cell(3, kColTax), "内");
    EXPECT_EQ(cell(3, kColAmount), "880");
    EXPECT_EQ(text("lblTotal_0"), "3,500");
    EXPECT_EQ(text("lblTotal_1"), "880");
    EXPECT_EQ(text("lblTotal_5"), "350");
    EXPECT_EQ(text("lblTotal_7"), "80");
    EXPECT_EQ(text("lblTotal_6"), "4,730");
    EXPECT_EQ(text("lblWeight"), "1,000");

    press(Qt::Key_Return);  // an empty line: out of the grid
    ASSERT_EQ(focused(), edit("txtDbikou_0"));
    type("GIFT");
    prompts_->answers = {kAnsYes /* 記録します */};
    press(Qt::Key_F5);

    ASSERT_TRUE(wasShown("記録します")) << shownTexts();
    // Slip 4 is the number the new slip takes in the demo data, which already holds slips 1 to 3.
    ASSERT_EQ(scalar("select count(*) from jyuden where denno = 4"), 1) << shownTexts();
    EXPECT_EQ(scalarText("select mcode from jyuden where denno = 4"), "           1");
    EXPECT_EQ(scalar("select jcode from jyuden where denno = 4"), 1);
    EXPECT_EQ(scalar("select pcode from jyuden where denno = 4"), 1);
    EXPECT_EQ(scalar("select hcode from jyuden where denno = 4"), 11);
    EXPECT_EQ(scalar("select jday from jyuden where denno = 4"), todayYmd());
    EXPECT_EQ(scalar("select total from jyuden where denno = 4"), 4730);
    EXPECT_EQ(scalar("select stax from jyuden where denno = 4"), 350);
    EXPECT_EQ(scalar("select utax from jyuden where denno = 4"), 80);
    EXPECT_EQ(scalar("select ttotal from jyuden where denno = 4"), 3500);
    EXPECT_EQ(scalar("select souryouzn from jyuden where denno = 4"), 800);
    EXPECT_EQ(scalarText("select memo3 from jyuden where denno = 4"), "GIFT");
    EXPECT_EQ(scalar("select count(*) from jyumei where denno = 4"), 3);
    EXPECT_EQ(scalarText("select gcode from jyumei where denno = 4 and line = 1"), "G0001");
    EXPECT_EQ(scalar("select suu from jyumei where denno = 4 and line = 1"), 2);
    EXPECT_EQ(scalar("select tanka from jyumei where denno = 4 and line = 1"), 1000);
    EXPECT_EQ(scalarText("select gcode from jyumei where denno = 4 and line = 2"), "G0004");
    EXPECT_EQ(scalar("select total from jyumei where denno = 4 and line = 2"), 1500);
    // Three cdai rows of kind 0, one per grid line including the shipping line.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 4 and kubun = 0"), 3);

    // The screen shows the stored slip.
    EXPECT_EQ(text("txtDenno"), "4");
    EXPECT_EQ(text("lblDen"), "修正");
    EXPECT_FALSE(edit("txtDenno")->isEnabled());
    EXPECT_FALSE(text("txtSdate").isEmpty());

    // What the screen shows is what was stored: closing asks nothing.
    prompts_->shown.clear();
    screen_->close();
    settle();
    // The screen deletes itself on close, which sets the fixture's screen_ pointer to null.
    EXPECT_EQ(screen_, nullptr);
    EXPECT_TRUE(prompts_->shown.empty()) << shownTexts();
}

TEST_F(JyudenScreenTest, UnknownGoodsCodeKeepsTheCursorOnTheCode) {
    open();
    focusOn(child<QTableWidget>("fgdMei"));
    ASSERT_EQ(focused(), edit("txtEdit"));
    type("NOPE");
    press(Qt::Key_Return);
    EXPECT_TRUE(wasShown("未登録です")) << shownTexts();
    EXPECT_EQ(focused(), edit("txtEdit"));
    EXPECT_EQ(edit("txtEdit")->text(), "");
    EXPECT_EQ(cell(1, kColCode), "");
    EXPECT_EQ(barMask(), "1111-0000-1001");  // still the code cell
}

TEST_F(JyudenScreenTest, GridKeysInsertAndDeleteLinesAndTakeFreeTextGoods) {
    open();
    focusOn(child<QTableWidget>("fgdMei"));
    typeLine("G0001", "1");
    typeLine("G0004", "2");
    // A goods name typed freely: the cursor stops on the name.
    type(QString::fromLatin1(kFreeTextGoodsCode));
    press(Qt::Key_Return);
    EXPECT_EQ(text("txtOutMsg"), "商品名称を入力します");
    EXPECT_EQ(barMask(), "1001-0000-0001");
    type("Special box");
    press(Qt::Key_Return);
    EXPECT_EQ(text("txtOutMsg"), "数量を入力します");
    EXPECT_EQ(cell(3, kColName), "Special box");

    // Insert above line 2, then delete it again (the question defaults to No).
    screen_->fnSelMove2(2, kColQty);
    settle();
    press(Qt::Key_Insert);
    EXPECT_EQ(cell(2, kColCode), "");
    EXPECT_EQ(cell(3, kColCode), "G0004");
    EXPECT_EQ(cell(4, kColName), "Special box");
    // With no answer queued, the delete question comes out as No and the line is kept; the Yes
    // queued next deletes it.
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(wasShown("この行を削除します")) << shownTexts();
    EXPECT_EQ(cell(3, kColCode), "G0004");  // No: kept
    prompts_->answers = {kAnsYes};
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(cell(2, kColCode), "G0004");
    EXPECT_EQ(cell(3, kColName), "Special box");
    // After the delete the goods total is 1 × 1000 + 2 × 1500 = 4000.
    EXPECT_EQ(text("lblTotal_0"), "4,000");

    // Arrows move over the editable cells only.
    screen_->fnSelMove2(1, kColCode);
    settle();
    press(Qt::Key_Down);
    EXPECT_EQ(text("txtOutMsg"), "商品コードを入力します");
    press(Qt::Key_Right);  // the whole code is selected: on to the quantity
    EXPECT_EQ(text("txtOutMsg"), "数量を入力します");
    EXPECT_EQ(edit("txtEdit")->text(), "2");
}

// ---- key masks -------------------------------------------------------------

struct MaskRow {
    const char* control;
    JyudenField kind;
};

// Most masks are compared with jyudenKeyMask for each kind and mode, so the test follows that
// table; the masks for fields outside the table are written out.
TEST_F(JyudenScreenTest, KeyMasksFollowTheFieldAndTheMode) {
    const MaskRow rows[] = {
        {"txtSearch", JyudenField::Search}, {"txtBaitai", JyudenField::Baitai},
        {"txtCode_0", JyudenField::Plain},  {"txtName_1", JyudenField::Plain},
        {"txtYy_0", JyudenField::Plain},    {"cboPcode", JyudenField::Plain},
        {"chkNouhin_1", JyudenField::Plain}, {"txtZip_0", JyudenField::Zip},
        {"txtDbikou_1", JyudenField::Remark}, {"cmdOk", JyudenField::Plain},
        {"cmdMail", JyudenField::FollowUp}, {"cmdRireki", JyudenField::Rireki},
    };
    open();
    focusOn(edit("txtDenno"));
    EXPECT_EQ(barMask(), "1111-0000-0001");
    // Under each cap, what the key does here; F5 is greyed in the slip number
    // with its caption, F7 is never offered and shows none.
    QToolBar* bar = screen_->tlbFunction();
    // Captions are read from the toolbar: F5 keeps its caption even while greyed in the
    // slip-number field, and F7 has none.
    EXPECT_EQ(ui::functionKeyCaption(bar, 5), QString::fromUtf8("記録"));
    EXPECT_FALSE(bar->widgetForAction(ui::functionKeyAction(bar, 5))->isEnabled());
    EXPECT_EQ(ui::functionKeyCaption(bar, 12), QString::fromUtf8("終了"));
    EXPECT_EQ(ui::functionKeyCaption(bar, 7), "");
    for (const MaskRow& r : rows) {
        focusOn(child(QLatin1String(r.control)));
        EXPECT_EQ(barMask(), jyudenKeyMask(r.kind, JyudenMode::New)) << r.control << " new";
    }

    // A stored slip of a parcel-post kind (slip 3: ゆうパック(B-2)).
    open(3);
    EXPECT_EQ(text("lblDen"), "修正");
    for (const MaskRow& r : rows) {
        focusOn(child(QLatin1String(r.control)));
        EXPECT_EQ(barMask(), jyudenKeyMask(r.kind, JyudenMode::Stored)) << r.control << " stored";
    }
    focusOn(edit("txtHktime"));
    EXPECT_EQ(barMask(), "1111-1101-0001");
    focusOn(edit("txtOkuri"));
    EXPECT_EQ(barMask(), "1000-1101-1001");  // the tracking page of a parcel-post kind

    // Grid cells: code, quantity.
    screen_->fnSelMove2(1, kColCode);
    settle();
    EXPECT_EQ(barMask(), "1111-0000-1001");
    EXPECT_EQ(text("txtOutMsg"), "商品コードを入力します");
    // Enter on the code cell moves to the quantity cell, and the mask drops the keys that belong
    // to the code cell.
    press(Qt::Key_Return);
    EXPECT_EQ(barMask(), "1000-0000-0001");
    EXPECT_EQ(text("txtOutMsg"), "数量を入力します");

    // Return mode: only the return date, the message line and the history.
    focusOn(edit("txtYy_0"));
    QTest::mouseClick(child<QCheckBox>("chkHenpin"), Qt::LeftButton);
    settle();
    EXPECT_EQ(text("lblDen"), "返品");
    EXPECT_TRUE(child<QLabel>("lblHenpin")->isVisible());
    EXPECT_TRUE(edit("txtYy_3")->isEnabled());
    EXPECT_FALSE(edit("txtYy_0")->isEnabled());
    EXPECT_FALSE(edit("txtName_0")->isEnabled());
    EXPECT_FALSE(edit("txtDbikou_0")->isEnabled());
    EXPECT_EQ(focused(), edit("txtYy_3"));
    EXPECT_EQ(barMask(), "1000-1101-0001");
    focusOn(edit("txtOutMsg"));
    EXPECT_EQ(barMask(), "1000-0100-0001");
    focusOn(child(QStringLiteral("cmdRireki")));
    EXPECT_EQ(barMask(), "1000-0101-0001");
}

// ---- Esc, cancel, delete -----------------------------------------------------

TEST_F(JyudenScreenTest, EscPutsBackWhatAFieldHeld) {
    open(1);
    focusOn(edit("txtName_0"));
    ASSERT_EQ(text("txtName_0"), "山田 太郎");
    press(Qt::Key_End);
    type("X");
    ASSERT_EQ(text("txtName_0"), "山田 太郎X");
    // Escape puts back what the field held when it was entered and does not close the screen.
    press(Qt::Key_Escape);
    EXPECT_EQ(text("txtName_0"), "山田 太郎");
    EXPECT_NE(screen_, nullptr);  // the screen stays open

    // In the grid, Esc puts back what the cell held.
    screen_->fnSelMove2(1, kColQty);
    settle();
    ASSERT_EQ(edit("txtEdit")->text(), "2");
    type("9");
    press(Qt::Key_Escape);
    EXPECT_EQ(edit("txtEdit")->text(), "2");
    // Enter then commits the restored value, so the cell keeps 2.
    press(Qt::Key_Return);
    EXPECT_EQ(cell(1, kColQty), "2");
}

TEST_F(JyudenScreenTest, F6AsksAndClearsTheScreen) {
    open(2);
    ASSERT_EQ(text("txtName_0"), "佐藤 花子");
    focusOn(edit("txtYy_0"));

    // No leaves the screen as it was; Yes clears every part of it and returns to a new slip,
    // without deleting the stored slip.
    prompts_->answers = {kAnsNo};
    press(Qt::Key_F6);
    EXPECT_TRUE(wasShown("入力項目を無効にします")) << shownTexts();
    EXPECT_EQ(text("txtName_0"), "佐藤 花子");

    prompts_->answers = {kAnsYes};
    press(Qt::Key_F6);
    EXPECT_EQ(text("txtName_0"), "");
    EXPECT_EQ(text("txtName_1"), "");
    EXPECT_EQ(text("txtDenno"), "");
    EXPECT_EQ(cell(1, kColCode), "");
    EXPECT_EQ(text("lblTotal_6"), "0");
    EXPECT_EQ(text("lblDen"), "新規");
    EXPECT_TRUE(edit("txtDenno")->isEnabled());
    EXPECT_EQ(focused(), edit("txtDenno"));
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = 2"), 1);  // nothing deleted
}

TEST_F(JyudenScreenTest, F8DeletesAStoredSlip) {
    open(2);
    focusOn(edit("txtYy_0"));
    prompts_->answers = {kAnsYes};
    // F8 removes the slip's rows from jyuden, jyumei and cdai, then returns the screen to a new
    // slip.
    press(Qt::Key_F8);
    EXPECT_TRUE(wasShown("削除します")) << shownTexts();
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from jyumei where denno = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2"), 0);
    EXPECT_EQ(text("lblDen"), "新規");
    EXPECT_EQ(text("txtName_0"), "");
    EXPECT_EQ(focused(), edit("txtDenno"));
}

TEST_F(JyudenScreenTest, F8IsNotOfferedOnANewSlip) {
    open();
    focusOn(edit("txtYy_0"));
    // On a new slip F8 is not enabled, and pressing it raises no question at all.
    EXPECT_FALSE(screen_->isFunctionKeyEnabled(8));
    press(Qt::Key_F8);
    EXPECT_TRUE(prompts_->texts().empty()) << shownTexts();
}

TEST_F(JyudenScreenTest, OpenedWithACustomerCodeTheOrderingCustomerIsFilled) {
    auto* s = new frmJyuden;
    // The customer is set before load(), which fills the ordering customer and that customer's
    // payment choice.
    s->setStartCustomer("4");
    s->load();
    show(s);
    EXPECT_EQ(text("txtName_0"), "株式会社瀬戸内商事");
    EXPECT_EQ(text("txtCode_0"), "4");
    EXPECT_EQ(child<QComboBox>("cboPcode")->currentText(), "前払い(郵便振替)");
    EXPECT_EQ(text("lblDen"), "新規");
}

TEST_F(JyudenScreenTest, AMissingRateSchemeIsAnnouncedWhenParcelPostIsOffered) {
    // With no rows in yupackfile, opening announces the missing rate scheme and leaves lblRcode
    // empty.
    exec("delete from yupackfile");
    open();
    EXPECT_TRUE(wasShown("ゆうパック特別料金コードが設定されていません")) << shownTexts();
    EXPECT_EQ(text("lblRcode"), "");
}

TEST_F(JyudenScreenTest, AReturnIsRecordedAndDeletingItRestoresTheOrder) {
    const int today = todayYmd();
    // The slip's dates are moved to today before it is opened as a return.
    exec("update jyuden set jday = ?, sday = ?, nday = ? where denno = 2",
         {data::Value(today), data::Value(today), data::Value(today)});
    open(2);
    QTest::mouseClick(child<QCheckBox>("chkHenpin"), Qt::LeftButton);
    settle();
    ASSERT_EQ(text("lblDen"), "返品");
    // The return date fields are joined as year × 10000 + month × 100 + day and must equal today.
    EXPECT_EQ(edit("txtYy_3")->text().toInt() * 10000 + edit("txtMm_3")->text().toInt() * 100 +
                  edit("txtDd_3")->text().toInt(),
              today);
    // The two answers are used in order: OK for the notice that the ordering and receiving
    // customers differ, then Yes to record.
    prompts_->answers = {kAnsOk /* 受注先と送り先が違います… */, kAnsYes /* 記録します */};
    press(Qt::Key_F5);
    ASSERT_TRUE(wasShown("記録します\n注意）返品後は、在庫が増えます。")) << shownTexts();
    EXPECT_EQ(scalar("select denku from jyuden where denno = 2"), 2);
    EXPECT_EQ(scalar("select hday from jyuden where denno = 2"), today);
    // Recording the return adds three cdai rows of kind 2; deleting the return removes them, sets
    // denku back to 0 and keeps the three kind-0 rows.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 2"), 3);
    EXPECT_EQ(text("lblDen"), "返品");
    EXPECT_FALSE(child<QCheckBox>("chkHenpin")->isEnabled());  // undone by deleting the return

    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    press(Qt::Key_F8);
    ASSERT_TRUE(wasShown("削除します\n注意）返品伝票削除後は、在庫が減ります。")) << shownTexts();
    EXPECT_EQ(scalar("select denku from jyuden where denno = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 0"), 3);
    EXPECT_EQ(text("lblDen"), "新規");
}

// ---- opening ------------------------------------------------------------------

TEST_F(JyudenScreenTest, TheCommandLineNumberShowsTheSlip) {
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    // The first word picks the screen and the second gives the slip number to show.
    QWidget* w = app::startScreen("1 1", registry);
    ASSERT_NE(w, nullptr);
    auto* s = qobject_cast<frmJyuden*>(w);
    ASSERT_NE(s, nullptr);
    show(s);
    EXPECT_EQ(gblnFromJyuden, kTrue);
    EXPECT_EQ(text("txtDenno"), "1");
    EXPECT_EQ(text("lblDen"), "修正");
    EXPECT_EQ(text("txtName_0"), "山田 太郎");
    EXPECT_EQ(cell(1, kColCode), "G0001");
    EXPECT_EQ(cell(3, kColKind), "送");
    EXPECT_EQ(text("lblTotal_6"), "4,730");
    EXPECT_EQ(text("txtOkuri"), "4001-2345-6736");
    EXPECT_TRUE(child<QLabel>("lblOkuri")->isVisible());
    EXPECT_TRUE(child<QLabel>("lblYufuri")->isVisible());
    EXPECT_EQ(text("lblNouhin"), "納請印");
    EXPECT_EQ(text("lblNyukin"), "4,730");
    EXPECT_EQ(child<QComboBox>("cboHaisou")->currentText(), "ヤマト宅急便");
    EXPECT_EQ(text("lblTime"), "午前中");
}

TEST_F(JyudenScreenTest, ASecondWordThatIsNoSlipNumberIsIgnored) {
    // Non-numeric, nine-digit and negative numbers are all ignored without a message, and the
    // screen opens on a new slip.
    for (const char* word : {"abc", "123456789", "-5"}) {
        gstrCmd = {"1", word};
        frmJyuden* s = frmJyuden::fromCommandLine();
        show(s);
        EXPECT_EQ(text("txtDenno"), "") << word;
        EXPECT_EQ(text("lblDen"), "新規") << word;
        // Each screen is deleted and the events settled before the next word, so text() reads the
        // new screen.
        delete s;
        settle();
    }
    EXPECT_TRUE(prompts_->texts().empty()) << shownTexts();
}

TEST_F(JyudenScreenTest, ATypedGapNumberStartsANewSlipWithIt) {
    exec("delete from jyuden where denno = 2");
    open();
    prompts_->answers = {kAnsYes};
    type("2");
    press(Qt::Key_Return);
    // A missing number is offered as a gap; Yes keeps it for a new slip and moves on to the search
    // field.
    EXPECT_TRUE(wasShown("2番は空き受注番号です。この番号で新規受注伝票を作成しますか？")) << shownTexts();
    EXPECT_EQ(text("txtDenno"), "2");
    EXPECT_EQ(text("lblDen"), "新規");
    EXPECT_EQ(focused(), edit("txtSearch"));
}

TEST_F(JyudenScreenTest, AnEmptyShopGetsItsListMessagesAndTheGuidanceOnce) {
    exec("delete from jyuden");
    exec("delete from jyumei");
    exec("delete from bunrui");
    open();
    EXPECT_TRUE(wasShown("受注方法の設定がありません")) << shownTexts();
    EXPECT_TRUE(wasShown("入金予定方法の設定がありません")) << shownTexts();
    EXPECT_TRUE(wasShown("送り状設定がありません")) << shownTexts();
    // Only one shown message carries the first-time guidance, and it is an information message
    // with the greeting and the F1 hint.
    int guidance = 0;
    for (const auto& m : prompts_->shown)
        if (m.text.find("※このメッセージは初回のみ表示しています※") != std::string::npos) {
            ++guidance;
            EXPECT_EQ(m.icon, MsgIcon::Information);
            EXPECT_NE(m.text.find("\n「ＴＮもみじまる」ご利用ありがとうございます。\n"), std::string::npos);
            EXPECT_NE(m.text.find("　Ｆ１キーでヘルプが表示されます。"), std::string::npos);
        }
    EXPECT_EQ(guidance, 1);
    // Hiding and showing the screen again does not repeat the guidance; the count over all shown
    // messages stays 1.
    screen_->hide();
    screen_->show();
    settle();
    guidance = 0;
    for (const auto& m : prompts_->shown)
        if (m.text.find("初回のみ") != std::string::npos) ++guidance;
    EXPECT_EQ(guidance, 1);
}

TEST_F(JyudenScreenTest, TheListsComeFromTheClassificationRows) {
    open();
    auto* pcode = child<QComboBox>("cboPcode");
    // kind 1 without code 5 (返金) and without hidden rows, in jun order
    QStringList names;
    for (int i = 0; i < pcode->count(); ++i) names << pcode->itemText(i);
    EXPECT_FALSE(names.contains("返金"));
    EXPECT_EQ(names.first(), "郵便振替");
    // The first payment item carries code 1 as its item data.
    EXPECT_EQ(pcode->itemData(0).toInt(), 1);
    auto* haisou = child<QComboBox>("cboHaisou");
    EXPECT_EQ(haisou->findText("ゆうパック(4面ラベル)"), -1);  // jun 0: not offered
    EXPECT_NE(haisou->findText("なし"), -1);
    // The stock column is shown with stock management, the cost column not.
    auto* grid = child<QTableWidget>("fgdMei");
    EXPECT_FALSE(grid->isColumnHidden(kColStock));
    EXPECT_TRUE(grid->isColumnHidden(kColCost));
    EXPECT_TRUE(grid->isColumnHidden(kColCodeMemory));
}

TEST_F(JyudenScreenTest, ClosingKeepsTheCustomerTabStateAndClosesTheData) {
    gblnJyudenOpen = kTrue;
    open();
    auto* detail = screen_->findChild<QAbstractButton*>("cmdDetail_1");
    ASSERT_NE(detail, nullptr);
    detail->setChecked(false);
    screen_->close();
    settle();
    EXPECT_EQ(screen_, nullptr);  // deleted on close
    EXPECT_EQ(gblnJyudenOpen, kFalse);
    EXPECT_EQ(data::gcnData, nullptr);
    // The default of 9 tells a missing key apart from the stored 0 and 1.
    EXPECT_EQ(data::fnGetIniInt("Jyuden", "OkuriSaki", 9, home_.file("kanmido.ini")), 0);
    EXPECT_EQ(data::fnGetIniInt("Jyuden", "JyuTyuu", 9, home_.file("kanmido.ini")), 1);

    // Closing the screen also closed the data connection (gcnData is null), so it is reopened
    // before the second open, which reads the saved tab state.
    ASSERT_TRUE(data::fnOpenDB(1));
    open();
    EXPECT_FALSE(screen_->findChild<QAbstractButton*>("cmdDetail_1")->isChecked());
    EXPECT_TRUE(child(QStringLiteral("fraDetail_1"))->isHidden());
    EXPECT_FALSE(child(QStringLiteral("fraDetail_0"))->isHidden());
}

TEST_F(JyudenScreenTest, ClosingAScreenWithUnrecordedLinesAsksFirst) {
    open();
    focusOn(child<QTableWidget>("fgdMei"));
    typeLine("G0001", "1");
    // With lines typed but not recorded, closing asks first; No keeps the screen open.
    prompts_->answers = {kAnsNo};
    screen_->close();
    settle();
    ASSERT_TRUE(wasShown("保存されていませんが、受注伝票を終了しますか？")) << shownTexts();
    EXPECT_NE(screen_, nullptr);
}

}  // namespace
}  // namespace momiji::orders::test
