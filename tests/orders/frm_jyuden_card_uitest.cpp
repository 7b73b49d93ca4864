// The card-data date field of the order screen: entered while the payment
// method is not card payment it says so and sends the operator back to the
// payment method; with card payment it takes the date.
#include "jyuden_screen_fixture.h"

namespace momiji::orders::test {
namespace {

TEST_F(JyudenScreenTest, CardDateIsRefusedUnlessTheSlipIsPaidByCard) {
    open();
    auto* pay = child<QComboBox>("cboPcode");
    pay->setCurrentIndex(pay->findData(1));  // 郵便振替
    prompts_->shown.clear();
    focusOn(edit("txtYy_6"));
    settle();
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"入金予定方法がカードではありません"});
    EXPECT_EQ(focused(), pay);

    pay->setCurrentIndex(pay->findData(4));  // カード
    prompts_->shown.clear();
    focusOn(edit("txtYy_6"));
    settle();
    EXPECT_TRUE(prompts_->shown.empty());
    EXPECT_EQ(focused(), edit("txtYy_6"));
}

}  // namespace
}  // namespace momiji::orders::test
