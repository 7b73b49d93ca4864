// The slip search: each condition, the columns of a row with paid amount and
// balance, typed signs, the label-kind list in both orders, the row cap.
#include <gtest/gtest.h>

#include "lookups/lookup_fixture.h"
#include "lookups/popup_den.h"

namespace momiji::lookups {
namespace {

using Nos = std::vector<std::string>;

// Seeds three customers, the label kinds and eight slips, two of them with payments, and reads
// each search back as the slip numbers of its rows. Slips 7 and 8 differ only by "%" against "0"
// at the same place in their order numbers, so a literal sign can be told apart from a wildcard.
class PopupDenTest : public test::LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        addMember({.code = "1", .name = "山田 太郎"});
        addMember({.code = "2", .name = "佐藤 花子"});
        addMember({.code = "3", .name = "鈴木 一郎"});
        // Kind 3 rows are label kinds. Codes 11 and 99 lie outside the 1 to 10 range that the
        // label-kind list takes, and code 8 has jun 0, so it comes last in the plain order. The
        // kind 4 row belongs to another list.
        exec("insert into bunrui (kubun, code, name, jun) values (3, 1, 'ゆうパック', 2), (3, 2, '宅急便', 1),"
             " (3, 7, '佐川急便', 3), (3, 8, '西濃', 0), (3, 11, 'クール便', 4), (3, 99, 'なし', 5),"
             " (4, 1, '和菓子', 1)");
        // Slip 1 totals 5,000 with 2,000 paid, so its balance is 3,000. It is the only slip with a
        // delivery date, which fills column 4.
        addSlip({.denno = 1, .jday = 20240101, .sday = 20240105, .nday = 20240120, .mcode = "1", .hcode = 1,
                 .okurino = "123456789012", .total = 5000});
        addPayment(1, 20240115, 2000);
        // Slip 2 is the only slip with a separate delivery customer and an acceptance number. Its
        // raku order number contains its own order date.
        addSlip({.denno = 2, .jday = 20240201, .mcode = "1", .omcode = "2", .hcode = 2, .total = 3000,
                 .cuketuke = 5501, .otherkbn = "raku", .otherno = "shop-20240201-0001"});
        // Denku 2 marks a returned slip: paid 8,000 in full, it shows 返品 and a balance of -8,000.
        addSlip({.denno = 3, .denku = 2, .jday = 20240301, .sday = 20240305, .mcode = "2", .hcode = 7,
                 .okurino = "999912345678", .total = 8000});
        addPayment(3, 20240306, 8000);
        addSlip({.denno = 4, .jday = 20240401, .sday = 20240410, .mcode = "3", .hcode = 1,
                 .okurino = "123499990000", .total = 12000, .otherkbn = "yahoo", .otherno = "yahoo-100"});
        // Systems "user" and "wiz" both count as own shop, so the own-shop search with "A-10"
        // finds slips 5 and 6.
        addSlip({.denno = 5, .jday = 20240501, .mcode = "3", .total = 100, .otherkbn = "user", .otherno = "A-100"});
        addSlip({.denno = 6, .jday = 20240601, .mcode = "2", .total = 50000, .otherkbn = "wiz", .otherno = "A-101"});
        addSlip({.denno = 7, .jday = 20240701, .mcode = "1", .total = 1000, .otherkbn = "raku", .otherno = "50%off"});
        addSlip({.denno = 8, .jday = 20240701, .mcode = "1", .total = 1000, .otherkbn = "raku", .otherno = "500off"});
    }

    static Nos numbers(const LookupResult& r) {
        Nos out;
        for (const auto& row : r.rows) out.push_back(row.keys[0]);
        return out;
    }
    // A maxline of 0 puts no cap on the rows: the empty search returns all eight slips.
    Nos find(const DenSearch& s) { return numbers(searchDen(s, 0)); }
};

// Tracing three cases. Either-date from 20240302 keeps slip 3 for its shipping date 20240305,
// although its order date is 20240301. Delivery customer "2" also finds slips 3 and 6, which name
// no delivery customer and so count their ordering customer. "1234-5678" loses its hyphen and
// matches slips 1 and 3 but not 123499990000.
TEST_F(PopupDenTest, EachConditionNarrowsTheSlips) {
    const struct {
        const char* what;
        DenSearch search;
        Nos expected;
    } cases[] = {
        {"nothing: every slip", {}, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"from a slip number", {.denno = "6"}, {"6", "7", "8"}},
        {"order date from", {.jdayFrom = 20240601}, {"6", "7", "8"}},
        {"shipping date from", {.sdayFrom = 20240301}, {"3", "4"}},
        {"order or shipping date from", {.eitherFrom = 20240302}, {"3", "4", "5", "6", "7", "8"}},
        {"ordering customer typed short", {.mcode = "2"}, {"3", "6"}},
        {"delivery customer", {.omcode = "2"}, {"2", "3", "6"}},
        {"label kind", {.hcode = 1}, {"1", "4"}},
        {"tracking-number fragment", {.okurino = "1234"}, {"1", "3", "4"}},
        {"tracking number typed with hyphens", {.okurino = "1234-5678"}, {"1", "3"}},
        {"card acceptance number", {.uketuke = "550"}, {"2"}},
        {"amount range", {.moneyFrom = "3000", .moneyTo = "8,000"}, {"1", "2", "3"}},
        {"amount from only", {.moneyFrom = "10,000"}, {"4", "6"}},
        {"amount up to only", {.moneyTo = "100"}, {"5"}},
        {"Rakuten order number", {.osys = OsysKey::Rakuten, .osysMemo = "20240201"}, {"2"}},
        {"Yahoo order number", {.osys = OsysKey::Yahoo, .osysMemo = "100"}, {"4"}},
        {"own shop systems", {.osys = OsysKey::OwnShop, .osysMemo = "A-10"}, {"5", "6"}},
        {"Rakuten numbers are not Yahoo ones", {.osys = OsysKey::Yahoo, .osysMemo = "shop"}, {}},
        {"no system: the number is no condition", {.osys = OsysKey::None, .osysMemo = "zzz"},
         {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"conditions combine", {.jdayFrom = 20240201, .mcode = "1", .moneyTo = "2000"}, {"7", "8"}},
    };
    // The case text goes with each failure, so a broken case can be told apart from the others.
    for (const auto& c : cases) EXPECT_EQ(find(c.search), c.expected) << c.what;
}

// "50%" finds slip 7 but not 500off, and "50_" finds neither slip. Quotes in a condition only
// narrow the search to nothing, and no message is shown.
TEST_F(PopupDenTest, TypedSignsMatchThemselves) {
    EXPECT_EQ(find({.osys = OsysKey::Rakuten, .osysMemo = "50%"}), Nos({"7"}));
    EXPECT_EQ(find({.osys = OsysKey::Rakuten, .osysMemo = "50_"}), Nos());
    EXPECT_EQ(find({.osys = OsysKey::Rakuten, .osysMemo = "x' or '1'='1"}), Nos());
    EXPECT_EQ(find({.mcode = "1' or ''='"}), Nos());
    EXPECT_EQ(find({.okurino = "%"}), Nos());
    EXPECT_TRUE(prompts_->shown.empty());
}

// Starting from slip 2 with a cap of 2 gives slips 2 and 3. The cells run: number, kind, the three
// dates, customer code and name, label kind, tracking number, total, paid, balance, delivery
// customer code and name, and acceptance number.
TEST_F(PopupDenTest, RowsShowKindDatesNamesPaidAndBalance) {
    const LookupResult r = searchDen({.denno = "2"}, 2);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].cells, (std::vector<std::string>{"2", "", "2024/02/01", "", "", "1", "山田 太郎", "宅急便", "",
                                                         "3,000", "0", "3,000", "2", "佐藤 花子", "5501"}));
    // A returned slip paid in full: the money goes back.
    EXPECT_EQ(r.rows[1].cells, (std::vector<std::string>{"3", "返品", "2024/03/01", "2024/03/05", "", "2",
                                                         "佐藤 花子", "佐川急便", "999912345678", "8,000", "8,000",
                                                         "-8,000", "2", "本人", ""}));
    EXPECT_EQ(denColumns().size(), r.rows[0].cells.size());
    const auto first = searchDen({}, 1).rows.at(0).cells;
    EXPECT_EQ(first[4], "2024/01/20");
    EXPECT_EQ(first[10], "2,000");
    EXPECT_EQ(first[11], "3,000");
}

// With a cap of 3 the first three slips come back, the overflow flag is set and the message shows
// once. An empty result shows no message.
TEST_F(PopupDenTest, MaxlineAndNoData) {
    LookupResult r = searchDen({}, 3);
    EXPECT_EQ(numbers(r), Nos({"1", "2", "3"}));
    EXPECT_TRUE(r.overflow);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"最大表示行数を超えました"});
    prompts_->shown.clear();
    r = searchDen({.denno = "99"}, 3);
    EXPECT_TRUE(r.noData());
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(PopupDenTest, LabelKindListInBothOrders) {
    auto codes = [](const std::vector<LabelKind>& kinds) {
        std::vector<int> out;
        for (const auto& k : kinds) out.push_back(k.code);
        return out;
    };
    // Plain order: shown kinds by jun, then the hidden ones; only codes 1 to 10.
    EXPECT_EQ(codes(denLabelKinds(1)), (std::vector<int>{2, 1, 7, 8}));
    // Otherwise codes above 6 first.
    EXPECT_EQ(codes(denLabelKinds(0)), (std::vector<int>{7, 8, 2, 1}));
    EXPECT_EQ(denLabelKinds(1)[0].name, "宅急便");
    // Setting mno to 1 turns the code input kind to 6, and rnou and maxline are read back as
    // stored.
    exec("update sysfile set rnou = 1, mno = 1, maxline = 40 where id = 1");
    const DenSettings s = readDenSettings();
    EXPECT_EQ(s.rnou, 1);
    EXPECT_EQ(s.maxline, 40);
    EXPECT_EQ(s.codeInputKind(), 6);
}

// Customer codes are trimmed and padded on the left with spaces, an empty code stays empty, and an
// unknown code has an empty name. A balance is total less paid, 5,000 - 2,000 = 3,000, but a
// returned slip (denku 2) gives back what was paid, so its balance is -2,000.
TEST_F(PopupDenTest, CustomerCodesAndBalances) {
    EXPECT_EQ(denCustomerCode(" 3 "), "           3");
    EXPECT_EQ(denCustomerCode(""), "");
    EXPECT_EQ(denCustomerName(denCustomerCode("3")), "鈴木 一郎");
    EXPECT_EQ(denCustomerName(denCustomerCode("9")), "");
    EXPECT_EQ(slipBalance(5000, 0, 2000), 3000);
    EXPECT_EQ(slipBalance(5000, 2, 2000), -2000);
    EXPECT_EQ(slipBalance(5000, 0, 0), 5000);
}

}  // namespace
}  // namespace momiji::lookups
