// The return box on the order screen: ticking it locks 書留 without losing
// it, and a return date left behind on a slip that is not returned is not
// stored.
#include "jyuden_screen_fixture.h"

#include "common/dates.h"

namespace momiji::orders::test {
namespace {

using data::Value;

class JyudenReturnTest : public JyudenScreenTest {
protected:
    void SetUp() override {
        JyudenScreenTest::SetUp();
        prompts_->answerFor = [](const momiji::test::ShownMessage& m) {
            return m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel ? kAnsYes : kAnsOk;
        };
    }
    // A shipped cash-on-delivery slip on the registered Yu-Pack label.
    static void insertRegisteredSlip(int64_t n) {
        const int today = todayYmd();
        exec("insert into jyuden (denno, denku, jday, sday, nday, hday, jcode, pcode, mcode, omcode, hcode, chcode, "
             "kakitome, kakitomemoney, stax, total, ttotal, gtotalzn, taxtotal, sdate) values "
             "(?, 0, ?, ?, ?, 0, 1, 2, '           2', '           2', 18, 99, 1, 350000, 200, 2200, 2000, 2000, 200, "
             "'2024/01/01 10:00:00')",
             {Value(static_cast<long long>(n)), Value(today), Value(today), Value(today)});
        exec("insert into jyumei (denno, line, gcode, suu, tanka, total, taxkbn, tintanka, touttanka, taxtanka, "
             "tinmoney, toutmoney, taxmoney) values (?, 1, 'G0001', 2, 1000, 2000, 0, 1000, 1100, 100, 2000, 2200, 200)",
             {Value(static_cast<long long>(n))});
        exec("insert into cdai (mcode, day, kubun, denno, line) values ('           2', ?, 0, ?, 1)",
             {Value(today), Value(static_cast<long long>(n))});
    }
};

TEST_F(JyudenReturnTest, TickingAndUntickingTheReturnBoxKeepsRegisteredMail) {
    insertRegisteredSlip(700);
    open(700);
    ASSERT_EQ(text("lblDen"), "修正");
    auto* henpin = child<QCheckBox>("chkHenpin");
    auto* kakitome = child<QCheckBox>("chkKakitome");
    ASSERT_TRUE(kakitome->isChecked());

    QTest::mouseClick(henpin, Qt::LeftButton);
    settle();
    ASSERT_TRUE(henpin->isChecked());
    EXPECT_FALSE(kakitome->isEnabled());  // locked while the slip is a return
    EXPECT_TRUE(kakitome->isChecked());

    QTest::mouseClick(henpin, Qt::LeftButton);
    settle();
    ASSERT_FALSE(henpin->isChecked());
    EXPECT_TRUE(kakitome->isEnabled());
    EXPECT_TRUE(kakitome->isChecked());

    // The return date the box put in stays in its field; the slip is
    // recorded as an order slip all the same.
    press(Qt::Key_F5);
    ASSERT_TRUE(wasShown("記録します")) << shownTexts();
    EXPECT_EQ(scalar("select denku from jyuden where denno = 700"), 0);
    EXPECT_EQ(scalar("select kakitome from jyuden where denno = 700"), 1);
    EXPECT_EQ(scalar("select kakitomemoney from jyuden where denno = 700"), 350000);
    EXPECT_EQ(scalar("select hday from jyuden where denno = 700"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 700 and kubun = 2"), 0);
}

}  // namespace
}  // namespace momiji::orders::test
