// The customer ledger of a customer whose slips were recorded, paid and
// returned through the order slip, payment and return entries.
#include "common/str_util.h"
#include "money/customer_ledger.h"
#include "money_fixture.h"

namespace momiji::money::test {
namespace {

using data::Value;

// Wraps a slip number as a long long Value so it can be bound to a query's ? parameter, as SetUp
// does for s2.
Value v(int64_t n) { return Value(static_cast<long long>(n)); }

class LedgerTest : public MoneyTest {
protected:
    // Four slips of one customer:
    //   s1  3,000, paid, returned and refunded (ten days ago)
    //   s2  5,000, 2,000 paid, tracking number (eight days ago)
    //   s3  1,000, unpaid (two days ago)
    //   s4    700, today — after the date the ledger is listed up to
    // and one slip of another customer.
    void SetUp() override {
        MoneyTest::SetUp();
        // Each slip gets the same day for both of its dates, so that day alone decides where the
        // slip falls in the listing and whether it lies past the date limit.
        s1 = orderSlip(code, daysFrom(today(), -10), daysFrom(today(), -10), 3000);
        s2 = orderSlip(code, daysFrom(today(), -8), daysFrom(today(), -8), 5000);
        s3 = orderSlip(code, daysFrom(today(), -2), daysFrom(today(), -2), 1000);
        s4 = orderSlip(code, today(), today(), 700);
        std::string other;
        orderSlip(other, daysFrom(today(), -8), daysFrom(today(), -8), 9999);
        // s1 is paid in full first, because the return below is recorded on a slip that already
        // has a payment.
        ASSERT_TRUE(pay(s1, {{daysFrom(today(), -9), 1, 3000}}));
        ASSERT_TRUE(returnSlip(s1, daysFrom(today(), -5)));
        // The full payment list is passed again: the day-9 payment of 3,000 plus a kind-5 line of
        // -3,000. The slip's payments therefore sum to zero, which the summary's paid figure of
        // 2,000 relies on.
        ASSERT_TRUE(pay(s1, {{daysFrom(today(), -9), 1, 3000}, {daysFrom(today(), -4), 5, -3000}})) << joined();
        ASSERT_TRUE(pay(s2, {{daysFrom(today(), -7), 1, 2000}}));
        // Gives s2 a tracking number and hcode 1. The listing shows the number as 1234-5678-9012,
        // and ledgerTrackable(s2) holds.
        exec("update jyuden set okurino = '123456789012', hcode = 1 where denno = ?", {v(s2)});
        // Drops the prompts that SetUp's own calls showed, so each test sees only its own.
        prompts_->shown.clear();
    }

    std::string code;
    int64_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;
};

// s4 is counted although it is dated today, because summarizeLedger takes no date limit.
TEST_F(LedgerTest, SummaryCountsOrdersReturnsPaymentsAndBalance) {
    const LedgerSummary s = summarizeLedger(code);
    EXPECT_EQ(s.orders, 4);
    EXPECT_EQ(s.orderTotal, 3000 + 5000 + 1000 + 700);
    EXPECT_EQ(s.returns, 1);
    EXPECT_EQ(s.returnTotal, 3000);
    // The returned slip's payment and refund cancel out.
    EXPECT_EQ(s.paid, 2000);
    // 9,700 ordered less 3,000 returned less 2,000 paid leaves 4,700.
    EXPECT_EQ(s.balance, 9700 - 3000 - 2000);
    // The order screen's balance of the customer agrees.
    EXPECT_EQ(orders::customerBalance(code), s.balance);
}

TEST_F(LedgerTest, ListsTheSlipsUpToTheDateNewestFirstWithTheirRows) {
    // Lists up to yesterday, which leaves out s4. A limit of 0 means no line cap: listed up to
    // today, all 21 rows come back.
    const LedgerListing l = listLedger(code, daysFrom(today(), -1), 0);
    ASSERT_EQ(l.status, LedgerStatus::Listed);
    // s3: 2 lines, tax, total; s2: 2 lines, tax, total, payment;
    // s1: 2 lines, 2 returns, tax, total, payment, refund.  s4 is later.
    std::vector<std::string> kinds, dennos;
    for (const LedgerRow& r : l.rows) {
        kinds.push_back(r.cells[kLedKubun]);
        dennos.push_back(r.cells[kLedDenno]);
    }
    const std::string n1 = std::to_string(s1), n2 = std::to_string(s2), n3 = std::to_string(s3);
    EXPECT_EQ(kinds, (std::vector<std::string>{"受注", "受注", "", "", "受注", "受注", "", "", "入金", "受注",
                                                "受注", "返品", "返品", "", "", "入金", "返金"}));
    // Only a slip's first row carries its number. The tax, total, return, payment and refund rows
    // leave it blank.
    EXPECT_EQ(dennos, (std::vector<std::string>{n3, "", "", "", n2, "", "", "", "", n1, "", "", "", "", "", "", ""}));

    const LedgerRow& first = l.rows[0];
    // A slip's first row shows that slip's own unpaid rest: s3 1,000, s2 5,000 − 2,000 = 3,000,
    // and s1 0 after its payment and refund.
    EXPECT_EQ(first.cells[kLedZandaka], "1,000");
    EXPECT_EQ(first.cells[kLedJday], formatYmd(daysFrom(today(), -2)));
    EXPECT_EQ(first.cells[kLedGcode], "G1");
    EXPECT_EQ(first.cells[kLedGname], "りんご");
    EXPECT_EQ(first.cells[kLedSuu], "3");
    EXPECT_EQ(first.cells[kLedKingaku], "3,000");
    EXPECT_EQ(first.cells[kLedPcode], "銀行振込");
    EXPECT_EQ(first.cells[kLedJcode], "電話");
    // The tax and total rows are told apart only by the full-width-space-padded label in the
    // goods-name cell.
    EXPECT_EQ(l.rows[2].cells[kLedGname], "　　　　　消費税");
    EXPECT_EQ(l.rows[3].cells[kLedGname], "　　　　　　合計");
    EXPECT_EQ(l.rows[3].cells[kLedKingaku], "1,000");
    EXPECT_EQ(l.rows[4].cells[kLedZandaka], "3,000");
    // The stored 12-digit tracking number is shown in groups of four on s2's first row.
    EXPECT_EQ(l.rows[4].cells[kLedOkurino], "1234-5678-9012");
    EXPECT_EQ(l.rows[8].cells[kLedNday], formatYmd(daysFrom(today(), -7)));
    EXPECT_EQ(l.rows[8].cells[kLedKingaku], "2,000");
    EXPECT_EQ(l.rows[9].cells[kLedZandaka], "0");
    // Row 11 is s1's first return row and carries the return day, five days ago.
    EXPECT_EQ(l.rows[11].cells[kLedSday], formatYmd(daysFrom(today(), -5)));
    EXPECT_EQ(l.rows[16].cells[kLedKingaku], "-3,000");
    EXPECT_EQ(l.rows[16].cells[kLedPcode], "返金");
}

TEST_F(LedgerTest, RowsLeadToTheirSlipScreenAndTrackingNumber) {
    // Up to today s4's four rows come first, followed by the 17 rows listed above: 4 + 17 = 21.
    const LedgerListing l = listLedger(code, today(), 0);
    const auto& rows = l.rows;
    // s4 (4 rows) comes first now.
    ASSERT_EQ(rows.size(), 21u);
    struct Case {
        int row;
        int64_t denno;
        int screen;
    };
    // Rows 0–3 are s4, 4–7 s3, 8–12 s2 (12 is its payment), and 13–20 s1. The screen follows the
    // row's kind: order, tax and total rows give 1, payment and refund give 5, returns give 6.
    // Rows without a number still resolve to their slip, for example row 20 to s1.
    for (const Case& c : {Case{0, s4, 1}, Case{3, s4, 1}, Case{5, s3, 1}, Case{12, s2, 5}, Case{15, s1, 6},
                          Case{18, s1, 1}, Case{20, s1, 5}}) {
        EXPECT_EQ(ledgerSlipOfRow(rows, c.row), c.denno) << c.row;
        EXPECT_EQ(ledgerScreenOfRow(rows[static_cast<size_t>(c.row)]), c.screen) << c.row;
    }
    // s2's payment row yields the slip's tracking number; s3 has none, so its row yields an empty
    // string.
    EXPECT_EQ(ledgerTrackingOfRow(rows, 12), "1234-5678-9012");
    EXPECT_EQ(ledgerTrackingOfRow(rows, 5), "");
    EXPECT_TRUE(ledgerTrackable(s2));
    EXPECT_FALSE(ledgerTrackable(s3));
}

TEST_F(LedgerTest, MaxlineStopsTheListing) {
    // The listing stops at exactly 6 rows and reports MaxLines. A cap equal to the full count of
    // 21 still reports Listed.
    const LedgerListing l = listLedger(code, today(), 6);
    EXPECT_EQ(l.status, LedgerStatus::MaxLines);
    EXPECT_EQ(l.rows.size(), 6u);
    EXPECT_EQ(listLedger(code, today(), 21).status, LedgerStatus::Listed);
}

TEST_F(LedgerTest, OldestFirstTurnsTheSlipsAroundAndKeepsEachSlipsRows) {
    // 99991231 lies past every slip, so all 21 rows are listed.
    const LedgerListing newest = listLedger(code, 99991231, 0);
    std::vector<LedgerRow> rows = newest.rows;
    // Only the order of the slips is turned around; each slip's block of rows keeps its inner
    // order.
    reverseSlipOrder(rows);
    ASSERT_EQ(rows.size(), newest.rows.size());
    // s1 (8 rows) now comes first, with its rows in their own order; s4 last.
    EXPECT_EQ(rows.front().cells[kLedDenno], std::to_string(s1));
    // s1's eight rows are the last eight of the newest-first listing.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(rows[i].cells, newest.rows[newest.rows.size() - 8 + i].cells) << i;
    EXPECT_EQ(rows[rows.size() - 4].cells[kLedDenno], std::to_string(s4));
    // The listing now ends with s4's total row.
    EXPECT_EQ(rows.back().cells[kLedGname], "　　　　　　合計");
}

TEST_F(LedgerTest, CustomerWithoutOrdersHasNothing) {
    // The code is padded with blanks, as stored codes are. A customer with no slips gets NoData
    // and an all-zero summary.
    exec("insert into member (code, name, inmoney) values ('         999', '新規　花子', 1)");
    EXPECT_EQ(listLedger("         999", today(), 0).status, LedgerStatus::NoData);
    const LedgerSummary s = summarizeLedger("         999");
    EXPECT_EQ(s.orders + s.orderTotal + s.returns + s.returnTotal + s.paid + s.balance, 0);
}

TEST_F(LedgerTest, ALongLedgerStaysNewestFirstWithEverySlipsRows) {
    // 900 one-line slips of another customer, written as order entry writes
    // them, a few days apart so that several slips share a day.
    const std::string many = orders::padCustomerCode("77");
    exec("insert into member (code, name, inmoney) values (?, '多数　注文', 1)", {Value(many)});
    // The recursive CTE yields i = 1..900. Slip 1000 + i gets total i and day 20200101 + i / 3, so
    // three consecutive numbers share each day value.
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 900) "
         "insert into jyuden (denno, jday, sday, mcode, omcode, total) "
         "select 1000 + i, 20200101 + i / 3, 20200101 + i / 3, ?, ?, i from n",
         {Value(many), Value(many)});
    // One line per slip, with its amount equal to the slip's total.
    exec("insert into jyumei (denno, line, gcode, suu, tanka, total) select denno, 1, 'G1', 1, total, total from jyuden "
         "where denno > 1000");
    // One kind-0 ledger entry per slip, dated on the slip's day; the listing finds slips through
    // these entries.
    exec("insert into cdai (mcode, day, kubun, denno, line) select mcode, jday, 0, denno, 1 from jyuden "
         "where denno > 1000");
    const LedgerListing l = listLedger(many, 99991231, 0);
    // Each one-line slip gives three rows (line, tax, total), so 2,700 rows in all.
    ASSERT_EQ(l.rows.size(), 900u * 3);
    for (size_t i = 0; i < 900; ++i) {
        // Newest day first, and within a day the higher number first.
        EXPECT_EQ(l.rows[i * 3].cells[kLedDenno], std::to_string(1900 - i));
        EXPECT_EQ(l.rows[i * 3].cells[kLedKingaku], std::to_string(900 - i));
        EXPECT_EQ(l.rows[i * 3 + 2].cells[kLedKingaku], std::to_string(900 - i));
    }
    // 1,500 rows is exactly 500 slips of three rows; the listing stops there with MaxLines.
    const LedgerListing cut = listLedger(many, 99991231, 1500);
    EXPECT_EQ(cut.status, LedgerStatus::MaxLines);
    EXPECT_EQ(cut.rows.size(), 1500u);
}

TEST_F(LedgerTest, CustomersAreReadByCodeAndStepped) {
    exec("insert into member (code, name, inmoney) values ('         999', '新規　花子', 0)");
    LedgerCustomer c;
    // A trimmed code, or "999" further down, still finds the blank-padded stored code.
    ASSERT_TRUE(readLedgerCustomer(trimBlanks(code), c));
    EXPECT_EQ(c.name, "山田　太郎");
    EXPECT_EQ(c.zip, "100-0005");
    EXPECT_FALSE(readLedgerCustomer("12345", c));
    ASSERT_TRUE(stepLedgerCustomer(code, true, c));
    EXPECT_NE(c.code, code);
    ASSERT_TRUE(stepLedgerCustomer("         999", false, c));
    // No customer follows 999, so stepping forward from it fails, while stepping back works.
    EXPECT_FALSE(stepLedgerCustomer("         999", true, c));
    LedgerSettings s = readLedgerSettings();
    EXPECT_EQ(s.inmoney, 1);
    LedgerCustomer managed, unmanaged;
    ASSERT_TRUE(readLedgerCustomer(code, managed));
    ASSERT_TRUE(readLedgerCustomer("999", unmanaged));
    // Payments are shown only when both the settings' inmoney and the customer's inmoney flag are
    // set. Customer 999 was inserted with 0, and clearing the settings' flag hides them for the
    // managed customer too.
    EXPECT_TRUE(ledgerShowsPayments(s, managed));
    EXPECT_FALSE(ledgerShowsPayments(s, unmanaged));
    s.inmoney = 0;
    EXPECT_FALSE(ledgerShowsPayments(s, managed));
}

}  // namespace
}  // namespace momiji::money::test
