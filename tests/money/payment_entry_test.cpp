// Payment entry on slips recorded through the order slip: loading, sums,
// the automatic line, the checks and recording on a real data1.dat.
#include "money_fixture.h"

namespace momiji::money::test {
namespace {

using data::Value;

// Wraps an int64 as a Value built from long long, so that slip numbers, dates and amounts all bind
// to query parameters through one constructor, whatever width the caller holds.
Value v(int64_t n) { return Value(static_cast<long long>(n)); }

// ---- loading ------------------------------------------------------------------

enum class Arrange { ShopUnmanaged, UnknownSlip, CustomerUnmanaged, NotShipped };

// One refusal case: a printable name for the test, the one change that spoils an otherwise
// loadable slip, and the single prompt text that load must show.
struct RefusalCase {
    const char* name;
    Arrange arrange;
    std::string message;
};

// Runs the refusal cases on the MoneyTest fixture, so each starts with payment management on and
// the extra method codes 5, 7 and 10 in bunrui.
class PaymentRefusalTest : public MoneyTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case records a 5,000 yen slip ordered and shipped today, which would load as Shown, and
// then changes exactly one thing before loading it.
TEST_P(PaymentRefusalTest, LeavesTheEntryEmpty) {
    std::string code;
    int64_t n = orderSlip(code, today(), today(), 5000);
    switch (GetParam().arrange) {
    case Arrange::ShopUnmanaged: manage(false); break;
    // Asks for the number one past the slip just recorded, which the case expects to be
    // unregistered.
    case Arrange::UnknownSlip: ++n; break;
    // Clears the flag on every member, so the slip's customer is unmanaged while the shop itself
    // still manages payments.
    case Arrange::CustomerUnmanaged: exec("update member set inmoney = 0"); break;
    // A shipping day of zero makes the stored slip count as not shipped, although it was recorded
    // as shipped.
    case Arrange::NotShipped: exec("update jyuden set sday = 0 where denno = ?", {v(n)}); break;
    }
    PaymentEntry e;
    ASSERT_TRUE(e.open());
    // A refused load must show exactly one message and leave the entry Empty with slip number 0,
    // so nothing from the spoiled slip stays on the entry.
    EXPECT_EQ(e.load(n), PayLoad::Refused);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{GetParam().message});
    EXPECT_EQ(e.state, PayState::Empty);
    EXPECT_EQ(e.slip.denno, 0);
}

// The lambda turns each case's name field into the gtest name suffix, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(
    FourRefusals, PaymentRefusalTest,
    ::testing::Values(
        RefusalCase{"ShopWithoutPaymentManagement", Arrange::ShopUnmanaged,
                    "システム設定で「入金管理なし」に設定されています"},
        RefusalCase{"Unknown", Arrange::UnknownSlip, "未登録です"},
        RefusalCase{"CustomerWithoutPaymentManagement", Arrange::CustomerUnmanaged,
                    "この顧客は「入金管理なし」に設定されています"},
        RefusalCase{"NotShipped", Arrange::NotShipped, "出荷されていないので入金処理が出来ません"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Method code 10 is the prepaid transfer added in SetUp; with sday 0 the slip is unshipped, yet it
// loads as New under that method's name, unlike the NotShipped refusal, which keeps method 1.
TEST_F(MoneyTest, AdvancePaymentMethodsArePaidBeforeShipping) {
    std::string code;
    const int64_t n = orderSlip(code, today(), 0, 5000, 10);
    PaymentEntry e;
    e.open();
    EXPECT_EQ(e.load(n), PayLoad::Shown) << joined();
    EXPECT_EQ(e.state, PayState::New);
    EXPECT_EQ(e.slip.pname, "前払い振込");
}

// Rows come back in nday order, so lines[0] is the method 6 row from two days back. Each inflag 1
// row gets a note chosen by its method code (6 and 2 here), and the inflag 0 row gets none.
// lastRecorded takes the latest sdate string, which sits on the middle row and not on the latest
// nday. storedPaid is 2000 + 1000 + 500 = 3500, so the balance is 5000 - 3500 = 1500.
TEST_F(MoneyTest, LoadingShowsStoredPaymentsWithBulkImportNotesAndLastRecording) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -3), daysFrom(today(), -3), 5000);
    exec("insert into inmoney (denno, nday, pcode, money, inflag, sdate) values "
         "(?, ?, 6, 2000, 1, '2024/05/01 10:00:00'), (?, ?, 2, 1000, 1, '2024/05/03 09:00:00'),"
         "(?, ?, 1, 500, 0, '2024/05/02 08:00:00')",
         {v(n), v(daysFrom(today(), -2)), v(n), v(daysFrom(today(), -1)), v(n), v(today())});
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    EXPECT_EQ(e.state, PayState::Correction);
    EXPECT_EQ(e.lines[0].method, "コンビニ");
    EXPECT_EQ(e.lines[0].note, "コンビニＭＴ入金データ読込で入金処理済み");
    EXPECT_EQ(e.lines[1].note, "まとめ送金一括入金処理で入金処理済み");
    EXPECT_EQ(e.lines[2].note, "");
    EXPECT_EQ(e.cellText(3, kPayColMoney), "500");
    EXPECT_EQ(e.lastRecorded, "2024/05/03 09:00:00");
    EXPECT_EQ(e.storedPaid, 3500);
    EXPECT_EQ(e.balance(), 1500);
}

TEST_F(MoneyTest, LabelKindsWithBulkPaymentDataAreWarnedAbout) {
    std::string code;
    const int64_t n = orderSlip(code, today(), today(), 5000);
    // orderSlip stored hcode 99; this overwrites it on the stored slip, and each of 5 and 6 makes
    // load show one warning, which splices in the caption the entry was given.
    for (int hcode : {5, 6}) {
        exec("update jyuden set hcode = ? where denno = ?", {v(hcode), v(n)});
        // Cleared on each pass so that the size check counts only this load's prompts.
        prompts_->shown.clear();
        PaymentEntry e;
        e.caption = "入金伝票";
        e.open();
        ASSERT_EQ(e.load(n), PayLoad::Shown);
        ASSERT_EQ(prompts_->shown.size(), 1u);
        const std::string expected =
            hcode == 5 ? "コンビニの入金の場合は、「コンビニＭＴ入金データ読込」を実行してください\n\n"
                         "「入金伝票」で入金処理をすると、「コンビニＭＴ入金データ読込」で\n"
                         "入金処理がされませんので、注意してください。"
                       : "代金引換（まとめ送金）の場合は、「まとめ送金　入金データ読込」を実行してください\n\n"
                         "「入金伝票」で入金処理をすると、「まとめ送金　入金データ読込」で\n"
                         "入金処理がされませんので、注意してください。";
        EXPECT_EQ(prompts_->shown[0].text, expected);
    }
}

// Six stored payments make load refuse. The count afterwards shows that refusing leaves all six
// rows in the table rather than trimming them.
TEST_F(MoneyTest, MorePaymentsThanTheGridHoldsAreNotLoaded) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -10), daysFrom(today(), -10), 5000);
    for (int d = 1; d <= 6; ++d)
        exec("insert into inmoney (denno, nday, pcode, money) values (?, ?, 1, 100)", {v(n), v(daysFrom(today(), -d))});
    PaymentEntry e;
    e.open();
    EXPECT_EQ(e.load(n), PayLoad::Refused);
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ?", {v(n)}), 6);
}

// ---- sums and the automatic line ----------------------------------------------

TEST_F(MoneyTest, SlipPaidInFullHasBalanceZeroAndTheAutomaticLineProposesZero) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -5), daysFrom(today(), -5), 4180);
    // pay clears every grid row first, then writes one row of 4,180 dated yesterday, so the whole
    // slip is paid.
    ASSERT_TRUE(pay(n, {{daysFrom(today(), -1), 1, 4180}})) << joined();
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    EXPECT_EQ(e.paid(), 4180);
    EXPECT_EQ(e.balance(), 0);
    // With nothing left to pay, autoSettle returns 2 and fills lines[1], the second row, with 0
    // yen, the slip's method and today's date; the balance stays 0 because the line adds nothing.
    EXPECT_EQ(e.autoCaption(), "おまかせ入金");
    EXPECT_EQ(e.autoSettle(), 2);
    EXPECT_EQ(e.lines[1].money, 0);
    EXPECT_EQ(e.lines[1].method, "銀行振込");
    EXPECT_EQ(e.lines[1].ymd(), today());
    EXPECT_EQ(e.balance(), 0);
}

TEST_F(MoneyTest, ReturnedSlipWithThreeThousandPaidProposesARefundOfMinusThreeThousand) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -5), daysFrom(today(), -5), 3000);
    ASSERT_TRUE(pay(n, {{today(), 1, 3000}})) << joined();
    // The return is dated yesterday, after the 3,000 payment recorded today.
    ASSERT_TRUE(returnSlip(n, daysFrom(today(), -1))) << joined();
    prompts_->shown.clear();
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"返品伝票があります。「おまかせ返金」を押すと返金処理がされます。"});
    // After the return the slip is owed nothing, so the 3,000 already paid shows as a balance of
    // -3,000.
    EXPECT_EQ(e.balance(), -3000);
    EXPECT_EQ(e.autoCaption(), "おまかせ返金");
    EXPECT_FALSE(e.returnNotice().empty());
    // Today is taken by the payment: the refund goes on the next day.
    EXPECT_EQ(e.autoSettle(), 2);
    EXPECT_EQ(e.lines[1].method, "返金");
    EXPECT_EQ(e.lines[1].money, -3000);
    EXPECT_EQ(e.lines[1].ymd(), daysFrom(today(), 1));
    // The grid shows the amount with a thousands separator, and the month cell always has two
    // characters, even for months below 10.
    EXPECT_EQ(e.cellText(2, kPayColMoney), "-3,000");
    EXPECT_EQ(e.cellText(2, kPayColMm).size(), 2u);
    EXPECT_EQ(e.balance(), 0);
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(e.record()) << joined();
    // The refund line cancels the payment, so the stored amounts sum to 0, with one kubun 3 ledger
    // row for each of the two lines.
    EXPECT_EQ(scalar("select sum(money) from inmoney where denno = ?", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 2);
}

TEST_F(MoneyTest, StartingARowFillsTodayAndThePlannedMethod) {
    std::string code;
    // Method code 4 is the planned method of the slip, and starting an empty row copies its name
    // into the row.
    const int64_t n = orderSlip(code, today(), today(), 5000, 4);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    e.beginRowEdit(1);
    EXPECT_EQ(e.lines[0].ymd(), today());
    EXPECT_EQ(e.lines[0].method, "カード");
    // A row that has a date keeps it.
    ASSERT_TRUE(e.setCell(1, kPayColDd, "1"));
    e.beginRowEdit(1);
    EXPECT_EQ(e.lines[0].ymd() % 100, 1);
}

// Row 1 gets today and row 2 yesterday. Changing row 2's day cell to today's day would give it row
// 1's date, so setCell refuses at once, before any recording, and the row keeps yesterday.
TEST_F(MoneyTest, ADateThatAnotherRowCarriesIsRefusedAtOnce) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -30), daysFrom(today(), -30), 5000);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    fill(e, 1, today(), "銀行振込", 1000);
    const int other = daysFrom(today(), -1);
    fill(e, 2, other, "銀行振込", 1000);
    prompts_->shown.clear();
    EXPECT_FALSE(e.setCell(2, kPayColDd, std::to_string(today() % 100)));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"同一入金日の指定があります"});
    EXPECT_EQ(e.lines[1].ymd(), other);
}

// ---- checks ----------------------------------------------------------------

struct CheckCase {
    const char* name;
    // Offsets of 3000, 2000 and -3000 are not days: the test turns them into today moved that many
    // years, as shown below.
    std::vector<std::tuple<int, std::string, int64_t>> rows;  // date offset in days, method, amount
    std::string message;                                      // "" = recorded
};

// Runs the check cases on MoneyTest with payment management on.
class PaymentCheckTest : public MoneyTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PaymentCheckTest, RefusesWithTheExactText) {
    const CheckCase& c = GetParam();
    std::string code;
    // Ordered and shipped ten days ago.
    const int64_t n = orderSlip(code, daysFrom(today(), -10), daysFrom(today(), -10), 5000);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    int r = 0;
    for (const auto& [offset, method, money] : c.rows) {
        ++r;
        // An ordinary offset counts days from today, so 0 is today and -11 is the day before the
        // order date; the three markers below replace it with a date whole years away.
        int ymd = daysFrom(today(), offset);
        if (offset == 3000) ymd = yearsFrom(today(), 3);
        if (offset == 2000) ymd = yearsFrom(today(), 2);
        if (offset == -3000) ymd = yearsFrom(today(), -3);
        fill(e, r, ymd, method, money);
    }
    prompts_->shown.clear();
    // Yes records; No answers a question about the sum.
    prompts_->answers = {c.message.empty() ? kAnsYes : kAnsNo};
    const bool recorded = e.record();
    if (c.message.empty()) {
        EXPECT_TRUE(recorded) << joined();
        return;
    }
    EXPECT_FALSE(recorded);
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown[0].text, c.message);
    // A refusal, or a No to a sum question, stores no payment row for the slip.
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ?", {v(n)}), 0);
    // The grid keeps what was entered.
    EXPECT_EQ(e.lines[0].money, std::get<2>(c.rows[0]));
}

// Dividing a yyyymmdd date by 10000 leaves the year, so the expected text follows the year on
// which the suite runs.
std::string yearText(int years) { return std::to_string(todayYmd() / 10000 + years); }

// Two years ahead records while three years ahead is refused. NegativeSum gives 100 - 300 = -200.
// The last two cases are questions about a sum that differs from the 5,000 slip, and the No the
// test answers stops the recording.
INSTANTIATE_TEST_SUITE_P(
    NineChecks, PaymentCheckTest,
    ::testing::Values(
        CheckCase{"NoAmount", {{0, "銀行振込", 0}}, "明細がありません"},
        CheckCase{"BeforeTheOrderDate", {{-11, "銀行振込", 5000}}, "入金日が受注日より過去になっています"},
        CheckCase{"ThreeYearsAhead", {{3000, "銀行振込", 5000}}, "入金日が、西暦 " + yearText(3) + " 年になっています。"},
        CheckCase{"TwoYearsAheadIsAccepted", {{2000, "銀行振込", 5000}}, ""},
        CheckCase{"RefundAbove0", {{0, "返金", 100}}, "返金金額がプラスになっています"},
        CheckCase{"NegativeAmount", {{0, "銀行振込", -100}}, "金額がマイナスになっています"},
        CheckCase{"NoMethod", {{0, "", 5000}}, "入金方法を選択してください"},
        CheckCase{"NegativeSum", {{0, "銀行振込", 100}, {-1, "返金", -300}}, "入金合計額がマイナスになっています"},
        CheckCase{"LessThanTheSlip", {{0, "銀行振込", 100}}, "入金金額が伝票金額より少ないですが、よろしいですか？"},
        CheckCase{"MoreThanTheSlip", {{0, "銀行振込", 9000}}, "入金金額が伝票金額より多いですが、よろしいですか？"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The slip is dated four years back, so a payment three years back is after the order date, and
// only the year check can refuse it.
TEST_F(MoneyTest, ThreeYearsBackIsRefusedWithTheYear) {
    std::string code;
    const int64_t n = orderSlip(code, yearsFrom(today(), -4), yearsFrom(today(), -4), 5000);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    fill(e, 1, yearsFrom(today(), -3), "銀行振込", 5000);
    prompts_->shown.clear();
    EXPECT_FALSE(e.record());
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown[0].text, "入金日が、西暦 " + yearText(-3) + " 年になっています。");
}

TEST_F(MoneyTest, AnsweringNoToTheShortSumRecordsNothing) {
    std::string code;
    const int64_t n = orderSlip(code, today(), today(), 5000);
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    fill(e, 1, today(), "銀行振込", 100);
    prompts_->answers = {kAnsNo};
    EXPECT_FALSE(e.record());
    // The question about a short sum defaults to No, so Return on the prompt records nothing.
    EXPECT_EQ(prompts_->shown.back().defaultAnswer, kAnsNo);
    // Counts across all slips: nothing at all was stored.
    EXPECT_EQ(scalar("select count(*) from inmoney"), 0);
}

// The second orderSlip call gets the customer code that the first one filled in, so both slips
// belong to one customer.
TEST_F(MoneyTest, ReturnedSlipMustEndWithBalanceZero) {
    std::string code;
    const int64_t unpaid = orderSlip(code, daysFrom(today(), -5), daysFrom(today(), -5), 3000);
    const int64_t paid = orderSlip(code, daysFrom(today(), -5), daysFrom(today(), -5), 3000);
    ASSERT_TRUE(pay(paid, {{daysFrom(today(), -4), 1, 3000}}));
    ASSERT_TRUE(returnSlip(unpaid, daysFrom(today(), -1)));
    ASSERT_TRUE(returnSlip(paid, daysFrom(today(), -1)));

    // Nothing was paid: nothing to record unless the lines come to zero.
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(unpaid), PayLoad::Shown);
    // The unpaid returned slip owes nothing, so a lone 3,000 payment would leave a balance of
    // -3,000 and is refused.
    fill(e, 1, today(), "銀行振込", 3000);
    prompts_->shown.clear();
    EXPECT_FALSE(e.record());
    EXPECT_EQ(prompts_->shown.at(0).text,
              "返品されているので、入金伝票の作成は必要ありません。\n"
              "履歴として入金情報を残したい場合は明細行を２行入力してください\n例）\n"
              "※　残高が０になるように、入金伝票を作成してください。");
    // Adding a -3,000 refund dated yesterday brings the lines to zero, which records after one
    // Yes.
    fill(e, 2, daysFrom(today(), -1), "返金", -3000);
    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(e.record()) << joined();

    // Paid and returned: the refund must bring the balance to zero.
    ASSERT_EQ(e.load(paid), PayLoad::Shown);
    fill(e, 2, today(), "返金", -1000);
    prompts_->shown.clear();
    EXPECT_FALSE(e.record());
    EXPECT_EQ(prompts_->shown.at(0).text,
              "返品されています。残高を０にしてください\n例）\n"
              "空いている明細行に、入金年月日を指定し、入金方法を「返金」にして\n入金金額に、-2,000円を入力します");
}

// ---- recording ------------------------------------------------------------------

TEST_F(MoneyTest, RecordingReplacesThePaymentsAndTheirLedgerRows) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -9), daysFrom(today(), -9), 5000);
    // Two payments of 2,000 and 1,000; the operation log memo shows their total, 3000, with the
    // customer name.
    ASSERT_TRUE(pay(n, {{daysFrom(today(), -8), 1, 2000}, {daysFrom(today(), -7), 1, 1000}})) << joined();
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 2);
    EXPECT_EQ(text("select memo from operatlog where kubun = 2 order by rowid desc limit 1"),
              "受注番号:" + std::to_string(n) + "　受注顧客:山田　太郎　金額:3000");

    // This second pay clears every row before writing one of 5,000, so both stored rows and both
    // kubun 3 ledger rows are replaced by one of each. The ledger row carries the payment date and
    // the customer's code.
    ASSERT_TRUE(pay(n, {{daysFrom(today(), -6), 1, 5000}})) << joined();
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ?", {v(n)}), 1);
    EXPECT_EQ(scalar("select money from inmoney where denno = ?", {v(n)}), 5000);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 1);
    EXPECT_EQ(scalar("select day from cdai where denno = ? and kubun = 3", {v(n)}), daysFrom(today(), -6));
    EXPECT_EQ(text("select mcode from cdai where denno = ? and kubun = 3", {v(n)}), code);
    // The sale rows stay as the order slip wrote them.
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 0", {v(n)}), 2);
}

TEST_F(MoneyTest, AStoredRowLeftAsItWasKeepsItsBulkImportMark) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -9), daysFrom(today(), -9), 5000);
    // A stored row with inflag 1 and bikou MT loads into row 1 and is left untouched, while a new
    // row is typed into row 2.
    exec("insert into inmoney (denno, nday, pcode, money, inflag, bikou) values (?, ?, 6, 2000, 1, 'MT')",
         {v(n), v(daysFrom(today(), -8))});
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    fill(e, 2, daysFrom(today(), -7), "銀行振込", 3000);
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(e.record()) << joined();
    // The untouched row keeps its mark after recording, and the typed row is stored with inflag 0
    // and no bikou.
    EXPECT_EQ(text("select inflag || bikou from inmoney where denno = ? and pcode = 6", {v(n)}), "1MT");
    EXPECT_EQ(text("select inflag || bikou from inmoney where denno = ? and pcode = 1", {v(n)}), "0");
}

TEST_F(MoneyTest, DeletingRemovesEveryPaymentOfTheSlip) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -9), daysFrom(today(), -9), 5000);
    // A second slip of the same customer, paid separately, must be unaffected by deleting the
    // first slip's payments.
    const int64_t other = orderSlip(code, daysFrom(today(), -9), daysFrom(today(), -9), 1000);
    ASSERT_TRUE(pay(n, {{daysFrom(today(), -8), 1, 2000}, {daysFrom(today(), -7), 1, 3000}}));
    ASSERT_TRUE(pay(other, {{daysFrom(today(), -8), 1, 1000}}));
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    prompts_->answers = {kAnsYes};
    ASSERT_TRUE(e.deleteAll());
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = ?", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(n)}), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = ? and kubun = 3", {v(other)}), 1);
    // Deleting writes one kubun 3 operation log entry and leaves the entry Empty.
    EXPECT_EQ(scalar("select count(*) from operatlog where kubun = 3"), 1);
    EXPECT_EQ(e.state, PayState::Empty);
}

TEST_F(MoneyTest, AFailedRecordingLeavesPaymentsLedgerAndStockAsBefore) {
    std::string code;
    const int64_t n = orderSlip(code, daysFrom(today(), -9), daysFrom(today(), -9), 5000);
    ASSERT_TRUE(pay(n, {{daysFrom(today(), -8), 1, 2000}}));
    // A text dump of the slip's payments, ledger, stock and slip rows, taken before the failing
    // attempt.
    const std::string before = moneyRows(n);
    // The second payment's ledger row is refused after the old rows are gone.
    exec("create trigger refuse_cdai before insert on cdai when new.kubun = 3 and new.day = " +
         std::to_string(daysFrom(today(), -6)) + " begin select raise(abort, 'refused'); end");
    PaymentEntry e;
    e.open();
    ASSERT_EQ(e.load(n), PayLoad::Shown);
    fill(e, 2, daysFrom(today(), -7), "銀行振込", 1000);
    // Row 3 is dated six days back, the day the trigger refuses, so the failure comes after
    // earlier rows of the same recording were written.
    fill(e, 3, daysFrom(today(), -6), "銀行振込", 2000);
    prompts_->shown.clear();
    prompts_->answers = {kAnsYes};
    EXPECT_FALSE(e.record());
    // An identical dump shows that every write of the failed recording was rolled back.
    EXPECT_EQ(moneyRows(n), before);
    EXPECT_NE(prompts_->texts().back().find("記録に失敗しました！"), std::string::npos);
    // The entry keeps what was typed, for another try.
    EXPECT_EQ(e.lines[2].money, 2000);
    // The failure must not leave a transaction open on the shared connection.
    EXPECT_FALSE(data::gcnData->inTransaction());
}

}  // namespace
}  // namespace momiji::money::test
