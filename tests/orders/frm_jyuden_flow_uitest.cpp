// One order through the whole order screen, as the operator works it: a new
// slip from an empty screen to the database, shown again by its number,
// changed, recorded again and deleted.
#include <QInputMethodEvent>

#include "jyuden_screen_fixture.h"

#include "common/dates.h"
#include "orders/jyuden_keys.h"

namespace momiji::orders::test {
namespace {

class JyudenFlowTest : public JyudenScreenTest {
protected:
    // Text as a Japanese input method hands it over when a word is committed
    // (key presses carry no kanji).
    void commit(const QString& text) {
        QWidget* w = focused();
        ASSERT_NE(w, nullptr);
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QCoreApplication::sendEvent(w, &ev);
        settle();
    }
    static std::string denno(int64_t n) { return std::to_string(n); }
};

TEST_F(JyudenFlowTest, AnOrderIsEnteredShownAgainChangedAndDeleted) {
    const int64_t before = scalar("select max(denno) from jyuden");
    const int64_t no = before + 1;
    const std::string where = " where denno = " + denno(no);

    // ---- a new slip, from the empty screen ----
    open();
    ASSERT_EQ(focused(), edit("txtDenno"));
    ASSERT_EQ(text("lblDen"), "新規");
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), edit("txtSearch"));
    prompts_->answers = {kAnsYes /* この人で宜しいですか？ */};
    type("090-1234-5678");
    press(Qt::Key_Return);
    ASSERT_EQ(text("txtName_0"), "山田 太郎");
    ASSERT_EQ(focused(), child<QComboBox>("cboJcode"));

    // Order method, payment method: the customer's last choices, changed
    // with the arrow keys in the lists.
    ASSERT_EQ(child<QComboBox>("cboJcode")->currentText(), "電話");
    press(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("cboJcode")->currentText(), "FAX");
    press(Qt::Key_Return);
    ASSERT_EQ(focused(), child<QComboBox>("cboPcode"));
    ASSERT_EQ(child<QComboBox>("cboPcode")->currentText(), "郵便振替");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>("cboPcode")->currentText(), "銀行振込");
    press(Qt::Key_Return);  // → txtBaitai
    press(Qt::Key_Return);  // → the grid
    ASSERT_EQ(focused(), edit("txtEdit"));

    // Three lines; the second one's goods are named freely.
    typeLine("G0001", "2");
    type(QString::fromLatin1(kFreeTextGoodsCode));
    press(Qt::Key_Return);
    ASSERT_EQ(text("txtOutMsg"), "商品名称を入力します");
    commit(QStringLiteral("特製 紅葉詰め合わせ"));
    EXPECT_EQ(edit("txtEdit")->text(), "特製 紅葉詰め合わせ");
    press(Qt::Key_Return);
    ASSERT_EQ(text("txtOutMsg"), "数量を入力します");
    type("3");
    press(Qt::Key_Return);  // → unit price
    type("1200");
    press(Qt::Key_Return);  // → weight
    press(Qt::Key_Return);  // → remark
    press(Qt::Key_Return);  // → line 3's code
    typeLine("G0004", "1");
    EXPECT_EQ(cell(2, kColName), "特製 紅葉詰め合わせ");
    EXPECT_EQ(cell(2, kColAmount), "3,600");
    EXPECT_EQ(text("lblTotal_0"), "7,100");  // 2,000 + 3,600 + 1,500
    press(Qt::Key_Return);  // an empty line: out of the grid
    ASSERT_EQ(focused(), edit("txtDbikou_0"));

    // The label kind, on its own page.
    auto* haisou = child<QComboBox>("cboHaisou");
    focusOn(haisou);
    ASSERT_EQ(focused(), haisou);
    ASSERT_EQ(haisou->currentText(), "ヤマト宅急便");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(haisou->currentText(), "佐川急便 飛脚宅配便");

    prompts_->shown.clear();
    prompts_->answers = {kAnsYes /* 記録します */};
    press(Qt::Key_F5);
    ASSERT_TRUE(wasShown("記録します")) << shownTexts();
    ASSERT_EQ(scalar("select count(*) from jyuden" + where), 1) << shownTexts();
    EXPECT_EQ(scalarText("select mcode from jyuden" + where), "           1");
    EXPECT_EQ(scalar("select jcode from jyuden" + where), 2);
    EXPECT_EQ(scalar("select pcode from jyuden" + where), 3);
    EXPECT_EQ(scalar("select hcode from jyuden" + where), 13);
    EXPECT_EQ(scalar("select jday from jyuden" + where), todayYmd());
    EXPECT_EQ(scalar("select ttotal from jyuden" + where), 7100);
    EXPECT_EQ(scalar("select stax from jyuden" + where), 710);
    EXPECT_EQ(scalar("select total from jyuden" + where), 7810);
    EXPECT_EQ(scalar("select count(*) from jyumei" + where), 3);
    EXPECT_EQ(scalarText("select gcode from jyumei" + where + " and line = 1"), "G0001");
    EXPECT_EQ(scalar("select suu from jyumei" + where + " and line = 1"), 2);
    EXPECT_EQ(scalarText("select gcode from jyumei" + where + " and line = 2"), kFreeTextGoodsCode);
    EXPECT_EQ(scalarText("select zgname from jyumei" + where + " and line = 2"), "特製 紅葉詰め合わせ");
    EXPECT_EQ(scalar("select suu from jyumei" + where + " and line = 2"), 3);
    EXPECT_EQ(scalar("select tanka from jyumei" + where + " and line = 2"), 1200);
    EXPECT_EQ(scalar("select total from jyumei" + where + " and line = 2"), 3600);
    EXPECT_EQ(scalarText("select gcode from jyumei" + where + " and line = 3"), "G0004");
    EXPECT_EQ(scalar("select count(*) from cdai" + where + " and kubun = 0"), 3);
    EXPECT_NE(scalar("select sday from jyuden" + where), 0);  // dated: the goods ledger has the shipments
    EXPECT_EQ(scalar("select count(*) from gdai" + where + " and kubun = 1"), 3);
    EXPECT_EQ(text("txtDenno"), QString::number(no));
    EXPECT_EQ(text("lblDen"), "修正");

    // ---- cleared, and shown again by its number ----
    prompts_->answers = {kAnsYes /* 入力項目を無効にします */};
    press(Qt::Key_F6);
    ASSERT_EQ(text("txtName_0"), "");
    ASSERT_EQ(cell(1, kColCode), "");
    ASSERT_EQ(focused(), edit("txtDenno"));
    type(QString::number(no));
    press(Qt::Key_Return);
    EXPECT_EQ(text("lblDen"), "修正");
    EXPECT_EQ(text("txtName_0"), "山田 太郎");
    EXPECT_EQ(child<QComboBox>("cboJcode")->currentText(), "FAX");
    EXPECT_EQ(child<QComboBox>("cboPcode")->currentText(), "銀行振込");
    EXPECT_EQ(haisou->currentText(), "佐川急便 飛脚宅配便");
    EXPECT_EQ(cell(2, kColCode), QString::fromLatin1(kFreeTextGoodsCode));
    EXPECT_EQ(cell(2, kColName), "特製 紅葉詰め合わせ");
    EXPECT_EQ(cell(3, kColCode), "G0004");
    EXPECT_EQ(text("lblTotal_6"), "7,810");

    // ---- line 3's quantity changed and recorded again ----
    screen_->fnSelMove2(3, kColQty);
    settle();
    ASSERT_EQ(focused(), edit("txtEdit"));
    ASSERT_EQ(edit("txtEdit")->text(), "1");
    type("4");
    ASSERT_EQ(edit("txtEdit")->text(), "4");
    press(Qt::Key_Return);
    EXPECT_EQ(cell(3, kColAmount), "6,000");
    EXPECT_EQ(text("lblTotal_0"), "11,600");
    focusOn(edit("txtDbikou_0"));
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes /* 記録します */};
    press(Qt::Key_F5);
    ASSERT_TRUE(wasShown("記録します")) << shownTexts();
    EXPECT_EQ(scalar("select count(*) from jyuden"), before + 1);  // the same slip, not a new one
    EXPECT_EQ(scalar("select ttotal from jyuden" + where), 11600);
    EXPECT_EQ(scalar("select stax from jyuden" + where), 1160);
    EXPECT_EQ(scalar("select total from jyuden" + where), 12760);
    EXPECT_EQ(scalar("select count(*) from jyumei" + where), 3);
    EXPECT_EQ(scalar("select suu from jyumei" + where + " and line = 3"), 4);
    EXPECT_EQ(scalar("select total from jyumei" + where + " and line = 3"), 6000);
    EXPECT_EQ(scalarText("select zgname from jyumei" + where + " and line = 2"), "特製 紅葉詰め合わせ");
    EXPECT_EQ(scalar("select count(*) from cdai" + where + " and kubun = 0"), 3);
    EXPECT_EQ(scalar("select suu from gdai" + where + " and kubun = 1 and line = 3"), 4);
    EXPECT_EQ(text("lblTotal_6"), "12,760");

    // ---- deleted ----
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes /* 削除します */};
    press(Qt::Key_F8);
    ASSERT_TRUE(wasShown("削除します")) << shownTexts();
    EXPECT_EQ(scalar("select count(*) from jyuden" + where), 0);
    EXPECT_EQ(scalar("select count(*) from jyumei" + where), 0);
    EXPECT_EQ(scalar("select count(*) from cdai" + where), 0);
    EXPECT_EQ(scalar("select count(*) from gdai" + where), 0);
    EXPECT_EQ(scalar("select count(*) from jyuden"), before);  // the demo slips stay
    EXPECT_EQ(text("lblDen"), "新規");
    EXPECT_EQ(text("txtName_0"), "");
    EXPECT_EQ(focused(), edit("txtDenno"));
}

}  // namespace
}  // namespace momiji::orders::test
