// Returns on slips recorded through the order slip: checks, recording,
// the automatic refund, deleting, and a failure half-way, on a real data1.dat.
#include "common/str_util.h"
#include "money_fixture.h"

namespace momiji::money::test {
namespace {

using data::Value;

// Wraps an int64 as a long long Value, so that numbers bind to query parameters through one
// constructor.
Value v(int64_t n) { return Value(static_cast<long long>(n)); }

TEST_F(MoneyTest, LoadingShowsTheSlipLinesAndState) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -3), daysFrom(today(), -3), 4180);
    ASSERT_TRUE(pay(n, {{today(), 1, 4180}}));
    prompts_->shown.clear();
    ReturnEntry e;
    e.open();
    // The slip was paid in full today, so load shows one notice about the existing payment.
    ASSERT_TRUE(e.load(n));
    // A managed customer's payments are announced.
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"入金処理がされています"});
    EXPECT_EQ(e.state, ReturnState::New);
    EXPECT_EQ(e.stateText(), "新規");
    // The order slip has one goods line and one shipping line, in that order, and only the second
    // is flagged as shipping.
    ASSERT_EQ(e.lines.size(), 2u);
    EXPECT_EQ(e.lines[0].gname, "りんご");
    EXPECT_EQ(e.lines[0].suu, 3);
    EXPECT_EQ(e.lines[0].taxText, "外税");
    EXPECT_FALSE(e.lines[0].shipping);
    EXPECT_TRUE(e.lines[1].shipping);
    // The member text is the trimmed customer code, a full-width space, then the name.
    EXPECT_EQ(e.slip.member, trimBlanks(code) + "　山田　太郎");

    // With every member deleted the slip still loads, and the member text says that the customer
    // is gone.
    exec("delete from member");
    ASSERT_TRUE(e.load(n));
    EXPECT_EQ(e.slip.member, "この顧客は削除されています");
    prompts_->shown.clear();
    // The number one past the slip is expected to be unregistered, so load fails with a single
    // message.
    EXPECT_FALSE(e.load(n + 1));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"未登録です"});
}

// One return check: whether the slip is shipped, a return date offset and the exact single message
// expected.
struct ReturnCheckCase {
    const char* name;
    bool shipped;
    int offset;  // return date: days from the shipping date (9999 = none, 3000 = three years ahead)
    std::string message;
};

class ReturnCheckTest : public MoneyTest, public ::testing::WithParamInterface<ReturnCheckCase> {};

TEST_P(ReturnCheckTest, RefusesWithTheExactText) {
    const ReturnCheckCase& c = GetParam();
    std::string code;
    const int sday = daysFrom(today(), -3);
    // An unshipped case records the slip with sday 0; the order day is still three days back.
    const int64_t n = orderSlip(code, sday, c.shipped ? sday : 0, 4180);
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    // 9999 becomes 0 (no date), 3000 becomes three years from today, and any other value counts
    // days from the shipping date, so -1 is the day before shipping.
    const int hday = c.offset == 9999 ? 0 : c.offset == 3000 ? yearsFrom(today(), 3) : daysFrom(sday, c.offset);
    prompts_->shown.clear();
    EXPECT_FALSE(e.record(hday));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{c.message});
    // A refused return leaves denku at 0 and writes no kubun 2 ledger rows for any slip.
    EXPECT_EQ(scalar("select denku from jyuden where denno = ?", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where kubun = 2"), 0);
}

// The year of a yyyymmdd date is its value divided by 10000, plus the offset in years.
std::string yearText(int years) { return std::to_string(todayYmd() / 10000 + years); }

// The year message here has no closing full stop, unlike the payment entry's, and the comparison
// is exact.
INSTANTIATE_TEST_SUITE_P(
    FourChecks, ReturnCheckTest,
    ::testing::Values(ReturnCheckCase{"NoDate", true, 9999, "未記入項目があります"},
                      ReturnCheckCase{"NotShipped", false, 0, "出荷されていないので返品処理が出来ません"},
                      ReturnCheckCase{"BeforeShipping", true, -1, "返品日が出荷日より過去になっています"},
                      ReturnCheckCase{"ThreeYearsAhead", true, 3000,
                                      "返品日が、西暦 " + yearText(3) + " 年になっています"}),
    [](const ::testing::TestParamInfo<ReturnCheckCase>& info) { return std::string(info.param.name); });

// The entry loaded here is only reloaded afterwards; the return itself is recorded through
// returnSlip's own entry.
TEST_F(MoneyTest, ReturnMarksTheSlipAndCopiesLedgerAndStockRows) {
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180);
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    prompts_->shown.clear();
    ASSERT_TRUE(returnSlip(n, today()));
    EXPECT_EQ(prompts_->shown.at(0).text, "記録します\n注意）返品後は、在庫が増えます");
    // denku 2 marks the slip as returned, hday holds the return date and sdatehen the time of
    // recording.
    EXPECT_EQ(scalar("select denku from jyuden where denno = ?", {v(n)}), 2);
    EXPECT_EQ(scalar("select hday from jyuden where denno = ?", {v(n)}), today());
    EXPECT_FALSE(text("select sdatehen from jyuden where denno = ?", {v(n)}).empty());
    // One kubun 2 ledger row and one kubun 2 stock row for each of the slip's two lines, carrying
    // the goods and shipping quantities of the order.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 2 and day = ?", {v(n), v(today())}), 2);
    EXPECT_EQ(text("select group_concat(gcode || ':' || suu) from gdai where denno = ? and kubun = 2", {v(n)}),
              "G1:3,S1:1");
    EXPECT_EQ(text("select memo from operatlog where kubun = 2 order by rowid desc limit 1"),
              "受注番号:" + std::to_string(n) + "　受注顧客:" + trimBlanks(code) + "　金額:4180");

    // Reloading after the return shows Existing, and the state text starts with the label and the
    // formatted return date.
    ASSERT_TRUE(e.load(n));
    EXPECT_EQ(e.state, ReturnState::Existing);
    EXPECT_EQ(e.stateText().rfind("修正　返品日 " + formatYmd(today()), 0), 0u) << e.stateText();
}

TEST_F(MoneyTest, RecordingAReturnTwiceReplacesItsLedgerAndStockRows) {
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180);
    // Recording the same date twice still leaves two rows in each table, not four.
    ASSERT_TRUE(returnSlip(n, daysFrom(today(), -1)));
    ASSERT_TRUE(returnSlip(n, daysFrom(today(), -1)));
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 2", {v(n)}), 2);
    EXPECT_EQ(scalar("select count(*) from gdai where denno = ? and kubun = 2", {v(n)}), 2);
    // Another date moves the rows rather than adding to them.
    ASSERT_TRUE(returnSlip(n, today()));
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 2", {v(n)}), 2);
    EXPECT_EQ(scalar("select count(*) from gdai where denno = ? and kubun = 2 and day = ?", {v(n), v(today())}), 2);
    // 3 + 1 = 4 after three recordings shows the stock rows were replaced each time; adding them
    // would give 12.
    EXPECT_EQ(scalar("select sum(suu) from gdai where denno = ? and kubun = 2", {v(n)}), 4);
}

TEST_F(MoneyTest, WithPaymentManagementOnTheOperatorIsToldToRefund) {
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 3000);
    // With payment management on, the 3,000 payment dated on the shipping day makes the return end
    // with a prompt asking for a refund.
    ASSERT_TRUE(pay(n, {{sday, 1, 3000}}));
    prompts_->shown.clear();
    ASSERT_TRUE(returnSlip(n, today()));
    EXPECT_EQ(prompts_->texts().back(), "入金処理がされていますので、\n返金処理をしてください。");
    // No refund is booked by itself.
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ? and pcode = 5", {v(n)}), 0);
}

TEST_F(MoneyTest, WithPaymentManagementOffAReturnEndsWithTheAutomaticRefund) {
    // With payment management off, order entry books an automatic payment under method code 7 for
    // the whole total.
    manage(false);
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180);
    // Order entry booked the slip as paid in full.
    ASSERT_EQ(text("select pcode || ':' || money from inmoney where denno = ?", {v(n)}), "7:4180");
    const int due = static_cast<int>(scalar("select nday from inmoney where denno = ?", {v(n)}));
    // Returned on the day of the automatic payment: the refund takes the next free day.
    ASSERT_TRUE(returnSlip(n, due)) << joined();
    EXPECT_EQ(text("select group_concat(pcode || ':' || money || ':' || nday) from "
                   "(select * from inmoney where denno = ? order by nday)",
                   {v(n)}),
              "7:4180:" + std::to_string(due) + ",5:-4180:" + std::to_string(daysFrom(due, 1)));
    EXPECT_EQ(text("select group_concat(day) from (select day from cdai where denno = ? and kubun = 3 order by day)",
                   {v(n)}),
              std::to_string(due) + "," + std::to_string(daysFrom(due, 1)));
    for (const std::string& t : prompts_->texts()) EXPECT_EQ(t.find("返金処理をしてください"), std::string::npos);

    // Again with another date: still one refund, with one ledger row.
    ASSERT_TRUE(returnSlip(n, daysFrom(due, 3)));
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ? and pcode = 5", {v(n)}), 1);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 2);
    EXPECT_EQ(scalar("select sum(money) from inmoney where denno = ?", {v(n)}), 0);

    // Deleting the return takes the refund away again.
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    // Deleting the return removes the refund, the return's ledger and stock rows and its marks on
    // the slip, and writes one kubun 3 operation log entry; the automatic payment stays.
    ASSERT_TRUE(e.deleteReturn());
    EXPECT_EQ(prompts_->shown.at(0).text, "削除します\n注意）返品伝票削除後は、在庫が減ります");
    EXPECT_EQ(text("select group_concat(pcode || ':' || money) from inmoney where denno = ?", {v(n)}), "7:4180");
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 1);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 2", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from gdai where denno = ? and kubun = 2", {v(n)}), 0);
    // Combines denku and hday into one value, which is 0 once both are cleared.
    EXPECT_EQ(scalar("select denku * 100 + hday from jyuden where denno = ?", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from operatlog where kubun = 3"), 1);
}

// A method code whose returns cannot be deleted, the notice shown when recording and the refusal
// shown when deleting.
struct CardCase {
    const char* name;
    int pcode;
    std::string notice;
    std::string refusal;
};

class ReturnDeleteRefusalTest : public MoneyTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ReturnDeleteRefusalTest, ReturnIsRecordedButCannotBeDeleted) {
    const CardCase& c = GetParam();
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180, c.pcode);
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    prompts_->shown.clear();
    // Ok answers the notice, which comes first, and Yes answers the confirmation to record.
    prompts_->answers = {kAnsOk, kAnsYes};
    ASSERT_TRUE(e.record(today()));
    EXPECT_EQ(prompts_->shown.at(0).text, c.notice);
    // Snapshot after recording; the refused delete must leave it unchanged and show only its
    // refusal.
    const std::string before = moneyRows(n);
    ASSERT_TRUE(e.load(n));
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    EXPECT_FALSE(e.deleteReturn());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{c.refusal});
    EXPECT_EQ(moneyRows(n), before);
}

INSTANTIATE_TEST_SUITE_P(
    CardAndConvenienceStore, ReturnDeleteRefusalTest,
    ::testing::Values(CardCase{"Card", 4, "入金方法がカードの場合、記録後の削除は出来ません。",
                               "入金方法がカードの場合、返品伝票の削除は出来ません。\n受注伝票を新しく作成してください。"},
                      CardCase{"ConvenienceStore", 6, "入金方法がコンビニの場合、記録後の削除は出来ません。",
                               "入金方法がコンビニの場合、返品伝票の削除は出来ません。\n受注伝票を新しく作成してください。"}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

TEST_F(MoneyTest, DeletingAReturnKeepsTheOrderSlipAndItsRows) {
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180);
    // Dump of the slip as ordered, before any return.
    const std::string asOrdered = moneyRows(n);
    ASSERT_TRUE(returnSlip(n, today()));
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(e.deleteReturn());
    // Back to the order slip, apart from the time the return was recorded.
    std::string now = moneyRows(n);
    const std::string stamp = text("select sdatehen from jyuden where denno = ?", {v(n)});
    // Deleting leaves sdatehen holding the time the return was recorded, so that text is cut once
    // from the dump before comparing it with the order-time dump.
    now.replace(now.find(stamp), stamp.size(), "");
    EXPECT_EQ(now, asOrdered);
    EXPECT_EQ(e.state, ReturnState::Empty);
}

TEST_F(MoneyTest, AFailedReturnLeavesSlipLedgerStockAndPaymentsAsBefore) {
    // Management off, so recording the return also writes the automatic refund, and that insert is
    // refused by the trigger below.
    manage(false);
    std::string code;
    const int sday = daysFrom(today(), -3);
    const int64_t n = orderSlip(code, sday, sday, 4180);
    const std::string before = moneyRows(n);
    // The refund, the last row written, is refused.
    exec("create trigger refuse_refund before insert on inmoney when new.pcode = 5 "
         "begin select raise(abort, 'refused'); end");
    ReturnEntry e;
    e.open();
    ASSERT_TRUE(e.load(n));
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    EXPECT_FALSE(e.record(today()));
    // An unchanged dump means the slip marks, ledger and stock rows written before the refund were
    // rolled back.
    EXPECT_EQ(moneyRows(n), before);
    EXPECT_NE(prompts_->texts().back().find("記録に失敗しました！"), std::string::npos);
    // The failed return also leaves no kubun 2 operation log entry whose memo starts with this
    // slip's number.
    EXPECT_EQ(scalar("select count(*) from operatlog where kubun = 2 and memo like '受注番号:' || ? || '%'", {v(n)}),
              0);
}

}  // namespace
}  // namespace momiji::money::test
