// The returns screen: a shipped slip returned and the return deleted, the
// checks on the date, and the order screen hearing back.
#include "common/dates.h"
#include "common/globals.h"
#include "money/frm_henden.h"
#include "money/money_screen_fixture.h"
#include "ui/date_box.h"

namespace momiji::money::test {
namespace {

class HendenScreenTest : public MoneyScreenTest {
protected:
    // Shows a new returns screen and returns it, so the test can read its entry state.
    frmHenden* open() { return show(new frmHenden); }
    void setDate(int ymd) { at<ui::DateBox>("dateBox")->setYmd(ymd); }
};

TEST_F(HendenScreenTest, AShippedSlipIsReturnedAndTheReturnDeleted) {
    frmHenden* s = open();
    enterNumber("txtDenno", "2");
    // Slip 2 is shipped and not yet returned, so it loads as a new return.
    ASSERT_EQ(s->entry().state, ReturnState::New) << shownTexts();
    EXPECT_EQ(label("lblMsg"), "新規");
    EXPECT_EQ(label("lblTotal"), "4,510");
    EXPECT_EQ(gridCell("fgdMei", 0, 1), "G0003");
    EXPECT_EQ(gridCell("fgdMei", 0, 4), "1");
    // The loaded-return mask further down differs from this one in a single position; F8 deletion
    // is pressed only on that loaded return.
    EXPECT_EQ(moneyMask(), "1000-1100-0001");
    // A new return starts on today.
    EXPECT_EQ(at<ui::DateBox>("dateBox")->ymd(), todayYmd());

    // Answers yes to the confirmation that F5 shows before recording.
    prompts_->answers = {kAnsYes};
    key(Qt::Key_F5);
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown.back().text, "記録します\n注意）返品後は、在庫が増えます");
    // Packs denku and hday into one number: denku 2 with today's hday gives 200000000 + today.
    EXPECT_EQ(scalar("select denku * 100000000 + hday from jyuden where denno = 2"), 200000000 + todayYmd());
    // Recording the return writes three kind-2 ledger entries for slip 2.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 2"), 3);
    EXPECT_EQ(label("txtDenno"), "");

    // Loading the same slip again finds the stored return and offers correction and deletion.
    enterNumber("txtDenno", "2");
    EXPECT_EQ(s->entry().state, ReturnState::Existing);
    EXPECT_TRUE(label("lblMsg").startsWith("修正"));
    EXPECT_EQ(moneyMask(), "1000-1101-0001");
    prompts_->answers = {kAnsYes};
    key(Qt::Key_F8);
    EXPECT_EQ(prompts_->shown.back().text, "削除します\n注意）返品伝票削除後は、在庫が減ります");
    // Deleting the return puts denku back to 0 and removes its kind-2 ledger entries.
    EXPECT_EQ(scalar("select denku from jyuden where denno = 2"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 2"), 0);
}

TEST_F(HendenScreenTest, ARefusedDateStaysForCorrection) {
    open();
    enterNumber("txtDenno", "2");
    // A return date before shipping is refused with one prompt; the date is kept for correction
    // and nothing is written.
    setDate(20240201);  // before the shipping date 2024/02/02
    prompts_->shown.clear();
    key(Qt::Key_F5);
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "返品日が出荷日より過去になっています");
    EXPECT_EQ(at<ui::DateBox>("dateBox")->ymd(), 20240201);
    EXPECT_EQ(scalar("select denku from jyuden where denno = 2"), 0);

    prompts_->shown.clear();
    // Slip 3 has not been shipped, so F5 refuses it.
    enterNumber("txtDenno", "3");  // not shipped
    key(Qt::Key_F5);
    EXPECT_EQ(prompts_->shown.back().text, "出荷されていないので返品処理が出来ません");
}

TEST_F(HendenScreenTest, TheOrderScreensButtonOpensItAndHearsBack) {
    // Routes the order screen's returns button to this screen. The route is reset after the click
    // so it does not reach other tests.
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Henden, frmHenden::openFromOrder);
    gblnJyudenOpen = kTrue;
    JyudenScreenTest::open(2);
    ASSERT_TRUE(child<QPushButton>("cmdHenden")->isEnabled());
    QTest::mouseClick(child<QPushButton>("cmdHenden"), Qt::LeftButton);
    settle();
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Henden, nullptr);
    auto* ret = qobject_cast<frmHenden*>(QApplication::activeModalWidget());
    ASSERT_NE(ret, nullptr);
    money_ = ret;
    EXPECT_EQ(label("lblTotal"), "4,510");
    prompts_->answers = {kAnsYes};
    ret->cmdOkClick();
    settle();
    // After recording, the order screen reports HendenOk and marks its slip label as returned.
    EXPECT_EQ(scalar("select denku from jyuden where denno = 2"), 2);
    EXPECT_TRUE(screen_->HendenOk());
    EXPECT_EQ(text("lblDen"), "返品");
}

}  // namespace
}  // namespace momiji::money::test
