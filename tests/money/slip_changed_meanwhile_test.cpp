// Payments and returns record only over the slip they loaded: when another
// workstation wrote or deleted the slip meanwhile nothing is written, the
// operator is told, and the slip is read again when they want it.
#include <functional>

#include "money_fixture.h"

namespace momiji::money::test {
namespace {

using data::Value;

Value v(int64_t n) { return Value(static_cast<long long>(n)); }

TEST_F(MoneyTest, PaymentsAndReturnsOverASlipChangedMeanwhileWriteNothing) {
    struct Case {
        const char* name;
        bool returned;                           // the slip is a recorded return when loaded
        std::function<void(int64_t)> meanwhile;  // what the other workstation does
        std::function<bool(int64_t)> act;        // load, other(), record or delete; true = written
        const char* told;
    };
    const int d = today();
    // The other workstation's work, and the rows it leaves.
    std::function<void(int64_t)> other;
    std::string before;
    const Case cases[] = {
        {"入金の記録：伝票が変更された", false,
         [](int64_t n) { exec("update jyuden set okurino = '123456789012' where denno = ?", {v(n)}); },
         [&](int64_t n) {
             PaymentEntry e;
             e.open();
             EXPECT_EQ(e.load(n), PayLoad::Shown);
             other(n);
             fill(e, 1, d, e.methodName(1), 500);
             prompts_->answers = {kAnsYes, kAnsYes, kAnsNo};
             const bool ok = e.record();
             EXPECT_FALSE(e.reloaded);  // the operator kept the screen
             return ok;
         },
         "変更されています"},
        {"入金の削除：伝票が削除された", false,
         [](int64_t n) {
             for (const char* t : {"jyuden", "jyumei", "cdai", "gdai"})
                 exec(std::string("delete from ") + t + " where denno = ?", {v(n)});
         },
         [&](int64_t n) {
             PaymentEntry e;
             e.open();
             EXPECT_EQ(e.load(n), PayLoad::Shown);
             other(n);
             prompts_->answers = {kAnsYes, kAnsNo};
             return e.deleteAll();
         },
         "削除されています"},
        {"返品の記録：入金が記録された", false,
         [&](int64_t n) { EXPECT_TRUE(pay(n, {{d, 1, 300}})); },
         [&](int64_t n) {
             ReturnEntry e;
             e.open();
             EXPECT_TRUE(e.load(n));
             other(n);
             prompts_->answers = {kAnsYes, kAnsNo};
             return e.record(d);
         },
         "変更されています"},
        {"返品の削除：伝票が変更された", true,
         [](int64_t n) { exec("update jyuden set memo3 = '他の端末' where denno = ?", {v(n)}); },
         [&](int64_t n) {
             ReturnEntry e;
             e.open();
             EXPECT_TRUE(e.load(n));
             other(n);
             prompts_->answers = {kAnsYes, kAnsNo};
             return e.deleteReturn();
         },
         "変更されています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string code;
        const int64_t n = orderSlip(code, d, d, 4180);
        ASSERT_TRUE(pay(n, {{d, 1, 1000}}));
        if (c.returned) ASSERT_TRUE(returnSlip(n, d));
        other = [&](int64_t k) {
            c.meanwhile(k);
            before = moneyRows(k);
        };
        prompts_->shown.clear();
        EXPECT_FALSE(c.act(n));
        EXPECT_EQ(moneyRows(n), before) << "the other workstation's rows are as it left them";
        ASSERT_FALSE(prompts_->shown.empty());
        const std::string& last = prompts_->shown.back().text;
        EXPECT_EQ(last.rfind("受注番号 " + std::to_string(n) + " の伝票は、他の端末または他の画面で", 0), 0u) << last;
        EXPECT_NE(last.find(c.told), std::string::npos) << last;
    }
}

TEST_F(MoneyTest, AnEntryReadsTheChangedSlipAgainWhenAsked) {
    std::string code;
    const int d = today();
    const int64_t n = orderSlip(code, d, d, 4180);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    // Another workstation records a payment of 1,000 yen meanwhile.
    ASSERT_TRUE(pay(n, {{d, 1, 1000}}));
    fill(e, 1, d, e.methodName(1), 4180);
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes, kAnsYes};
    EXPECT_FALSE(e.record());
    EXPECT_TRUE(e.reloaded);
    EXPECT_EQ(e.state, PayState::Correction);
    EXPECT_EQ(e.storedPaid, 1000);
    EXPECT_EQ(scalar("select sum(money) from inmoney where denno = ?", {v(n)}), 1000);
    // Read again, the entry records over the new state.
    fill(e, 2, daysFrom(d, 1), e.methodName(1), 3180);
    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(e.record()) << joined();
    EXPECT_EQ(scalar("select sum(money) from inmoney where denno = ?", {v(n)}), 4180);
}

}  // namespace
}  // namespace momiji::money::test
