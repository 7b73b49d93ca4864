// The goods grid: filling lines from the goods master, prices by level, the
// tax of each line, the slip totals and the grid's messages.
#include <gtest/gtest.h>

#include "data/db.h"
#include "orders/order_lines_model.h"
#include "orders/popup_jtanka.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::orders {
namespace {

using data::Params;
using data::Value;
using test::PrompterScope;
using test::TempHome;

// Runs a statement on database 1 with bound parameters. It fails the test, showing the statement,
// when fnExecSql returns a non-empty error text.
void exec(const std::string& sql, const Params& p = {}) {
    data::Recordset rs;
    ASSERT_EQ(data::fnExecSql(rs, sql, 1, p), "") << sql;
}

// One goods master row. t1 to t3 fill tanka1 to tanka3 and n1 to n3 fill ntanka1 to ntanka3. In
// these tests tkubun 0, 1 and 2 show as 外, 内 and 非, and gkubun 1 and 3 show as 送 and 値. zkubun 0
// rows show stock, kakuho 1 marks the row and stop 1 brings up the discontinued-goods question.
struct Goods {
    const char* code;
    const char* name = "商品";
    int gkubun = 0;
    int tkubun = 0;
    int64_t t1 = 0, t2 = 0, t3 = 0, n1 = 0, n2 = 0, n3 = 0;
    double stanka = 0;
    int64_t weight = 0;
    int zkubun = 1;
    int kakuho = 0;
    int stop = 0;
};

// The unit is always '個'. The values are bound in the same order as the column list.
void addGoods(const Goods& g) {
    exec("insert into goods (code, name, unit, gkubun, tkubun, tanka1, tanka2, tanka3, ntanka1, ntanka2, "
         "ntanka3, stanka, weight, zkubun, kakuho, stop) values (?, ?, '個', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {Value(g.code), Value(g.name), Value(g.gkubun), Value(g.tkubun), Value(g.t1), Value(g.t2),
          Value(g.t3), Value(g.n1), Value(g.n2), Value(g.n3), Value(g.stanka), Value(g.weight),
          Value(g.zkubun), Value(g.kakuho), Value(g.stop)});
}

// The tax-rate table is replaced with three periods: 5 % from 19970401, 8 % from 20140401 and 10 %
// from 20191001.
class LinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        exec("delete * from taxrate");
        exec("insert into taxrate (date, rate) values (19970401, 5), (20140401, 8), (20191001, 10)");
    }
    void TearDown() override { data::fnCloseDB(1); }

    // A model on an order date of the 8 % period.
    OrderLinesModel model(int hasuu = 0, int calc = 0, int stankakbn = 0) {
        // hasuu is the rounding mode, calc chooses tax per slip (0) or per line (1), and stankakbn
        // 1 shows the cost column and takes the cost from the master.
        LineSettings s;
        s.hasuu = hasuu;
        s.calc = calc;
        s.stankakbn = stankakbn;
        OrderLinesModel m(s);
        // 20180601 falls in the 8 % period, which every figure below is based on.
        m.setOrderDate(20180601);
        return m;
    }

    TempHome home_;
    PrompterScope prompts_;
};

// A tax-added line is priced from ntanka1 as the net price and a tax-included line from tanka1 as
// the gross price. Both break down to net 1000, tax 80 and gross 1080 per unit. Three units give
// 3240 gross, 3000 net and 240 tax, and the amount column shows 3000 or 3240 depending on the
// kind. A non-taxed line carries no tax, and a quantity of -2 makes every amount negative.
TEST_F(LinesTest, OneLinePerTaxKind) {
    addGoods({.code = "OUT", .tkubun = 0, .n1 = 1000});
    addGoods({.code = "IN", .tkubun = 1, .t1 = 1080});
    addGoods({.code = "NON", .tkubun = 2, .n1 = 500});
    struct Case {
        const char* code;
        int64_t q;
        // col 8, 10, 11, 12, 13, 14, 15
        int64_t amount, gross, net, unitTax, grossAmount, netAmount, tax;
        const char* mark;
    };
    const Case cases[] = {
        {"OUT", 3, 3000, 1080, 1000, 80, 3240, 3000, 240, "外"},
        {"IN", 3, 3240, 1080, 1000, 80, 3240, 3000, 240, "内"},
        {"NON", 3, 1500, 500, 500, 0, 1500, 1500, 0, "非"},
        {"OUT", -2, -2000, 1080, 1000, 80, -2160, -2000, -160, "外"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh model for each case, so no earlier row affects the totals.
        OrderLinesModel m = model();
        ASSERT_EQ(m.acceptGoodsCode(1, c.code), OrderLinesModel::CodeResult::Filled);
        m.setQuantity(1, c.q);
        const OrderLine& l = m.line(1);
        EXPECT_EQ(l.total, c.amount);
        EXPECT_EQ(l.touttanka, c.gross);
        EXPECT_EQ(l.tintanka, c.net);
        EXPECT_EQ(l.taxtanka, c.unitTax);
        EXPECT_EQ(l.toutmoney, c.grossAmount);
        EXPECT_EQ(l.tinmoney, c.netAmount);
        EXPECT_EQ(l.taxmoney, c.tax);
        EXPECT_EQ(m.cellText(1, kColTax), c.mark);
    }
    // The display text uses thousands separators, while the edit text of the same cell is the bare
    // number.
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "OUT");
    m.setQuantity(1, 1234);
    EXPECT_EQ(m.cellText(1, kColQty), "1,234");
    EXPECT_EQ(m.cellText(1, kColAmount), "1,234,000");
    EXPECT_EQ(m.editText(1, kColQty), "1234");
}

TEST_F(LinesTest, RoundingModeOfTheShop) {
    // 112 × 8 % = 8.96 and 1,080 × 8 / 108 = 80; 1,000 内 at 8 % = 74.07...
    addGoods({.code = "A", .tkubun = 0, .n1 = 112});
    addGoods({.code = "B", .tkubun = 1, .t1 = 1000});
    struct Case {
        int hasuu;
        int64_t outTax, inTax;
    };
    // Mode 0 drops the fraction, mode 1 rounds to the nearest and mode 2 raises to the next unit.
    // So 8.96 becomes 8, 9 and 9, and 74.07 becomes 74, 74 and 75. The net price of the 内 line is
    // always 1000 minus that tax.
    for (const Case& c : {Case{0, 8, 74}, Case{1, 9, 74}, Case{2, 9, 75}}) {
        OrderLinesModel m = model(c.hasuu);
        m.acceptGoodsCode(1, "A");
        m.acceptGoodsCode(2, "B");
        EXPECT_EQ(m.line(1).taxtanka, c.outTax) << c.hasuu;
        EXPECT_EQ(m.line(2).taxtanka, c.inTax) << c.hasuu;
        EXPECT_EQ(m.line(2).tintanka, 1000 - c.inTax) << c.hasuu;
    }
}

// Two tax-added lines of 112 make 224. Per slip the tax is 224 × 8 % = 17.92, which gives 17. Per
// line it is 8.96 + 8.96, which gives 8 + 8 = 16. totalText(5) is the tax cell.
TEST_F(LinesTest, TaxPerSlipAndPerLine) {
    addGoods({.code = "A", .tkubun = 0, .n1 = 112});
    for (auto [calc, stax] : {std::pair{0, 17}, std::pair{1, 16}}) {
        OrderLinesModel m = model(0, calc);
        m.acceptGoodsCode(1, "A");
        m.acceptGoodsCode(2, "A");
        const LineTotals& t = m.totals();
        EXPECT_EQ(t.ttotal, 224) << calc;
        EXPECT_EQ(t.stax, stax) << calc;
        EXPECT_EQ(t.total, 224 + stax) << calc;
        EXPECT_EQ(t.taxtotal, stax) << calc;
        EXPECT_EQ(m.totalText(5), std::to_string(stax));
        EXPECT_EQ(m.taxTipText(), "税金合計 " + std::to_string(stax));
    }
}

// Six lines, one per tax kind and class, added in a fixed order so that row 6 is the discount
// line.
TEST_F(LinesTest, TotalsByClassAndTaxKind) {
    addGoods({.code = "G-OUT", .tkubun = 0, .n1 = 1000});
    addGoods({.code = "G-IN", .tkubun = 1, .t1 = 1080});
    addGoods({.code = "G-NON", .tkubun = 2, .n1 = 500});
    addGoods({.code = "SHIP", .gkubun = 1, .tkubun = 1, .t1 = 756});
    addGoods({.code = "FEE", .gkubun = 2, .tkubun = 0, .n1 = 300});
    addGoods({.code = "DISC", .gkubun = 3, .tkubun = 1, .t1 = 540});
    struct Expect {
        int calc;
        int64_t gtotalzn, souryouzn, tesuuzn, nebikizn, stax, utax, taxtotal, total;
    };
    // Per slip: 外 base 1,300 → 104; 内 tax per class: 80, 56, -40.
    // Per line the same figures here: every line's tax is exact at 8 %.
    for (const Expect& e : {Expect{0, 2500, 700, 300, -500, 104, 96, 200, 3200},
                            Expect{1, 2500, 700, 300, -500, 104, 96, 200, 3200}}) {
        SCOPED_TRACE(e.calc);
        OrderLinesModel m = model(0, e.calc);
        int row = 1;
        for (const char* code : {"G-OUT", "G-IN", "G-NON", "SHIP", "FEE", "DISC"})
            ASSERT_EQ(m.acceptGoodsCode(row++, code), OrderLinesModel::CodeResult::Filled);
        // A discount line is preset to quantity -1, so its 540 enters the totals as -540.
        EXPECT_EQ(m.line(6).suu, -1);  // a discount line takes -1
        EXPECT_EQ(m.cellText(6, kColKind), "値");
        EXPECT_EQ(m.cellText(4, kColKind), "送");
        const LineTotals& t = m.totals();
        // The goods total is 1000 + 1080 + 500 = 2580. ttotal sums the 外 lines, 1000 + 300.
        // uttotal sums the 内 lines, and httotal the 非 line. The net figures take off each class's
        // 内 tax: 2580 − 80 = 2500, 756 − 56 = 700 and -540 + 40 = -500. The total 2500 + 700 + 300
        // − 500 + 200 is 3200, and totalText(11) shows uttotal.
        EXPECT_EQ(t.goods, 2580);
        EXPECT_EQ(t.shipping, 756);
        EXPECT_EQ(t.fee, 300);
        EXPECT_EQ(t.discount, -540);
        EXPECT_EQ(t.ttotal, 1300);
        EXPECT_EQ(t.uttotal, 1080 + 756 - 540);
        EXPECT_EQ(t.httotal, 500);
        EXPECT_EQ(t.gtotalzn, e.gtotalzn);
        EXPECT_EQ(t.souryouzn, e.souryouzn);
        EXPECT_EQ(t.tesuuzn, e.tesuuzn);
        EXPECT_EQ(t.nebikizn, e.nebikizn);
        EXPECT_EQ(t.stax, e.stax);
        EXPECT_EQ(t.utax, e.utax);
        EXPECT_EQ(t.taxtotal, e.taxtotal);
        EXPECT_EQ(t.total, e.total);
        EXPECT_EQ(m.totalText(6), "3,200");
        EXPECT_EQ(m.totalText(11), "1,296");
    }
}

TEST_F(LinesTest, PerSlipRoundsEachTaxIncludedClassOnce) {
    // Two 内 lines of 100 at 8 %: per line 7 + 7, per slip 200 × 8 / 108 = 14.81 → 14.
    addGoods({.code = "IN", .tkubun = 1, .t1 = 100});
    for (auto [calc, utax, net] : {std::tuple{0, 14, 186}, std::tuple{1, 14, 186}}) {
        OrderLinesModel m = model(0, calc);
        m.acceptGoodsCode(1, "IN");
        m.acceptGoodsCode(2, "IN");
        EXPECT_EQ(m.totals().utax, utax);
        EXPECT_EQ(m.totals().gtotalzn, net);
        EXPECT_EQ(m.totals().total, 200);  // tax included adds nothing
    }
    // Mode 1 splits them: per line 7 + 7 = 14 (7.4 → 7), per slip 15 (14.8 → 15).
    for (auto [calc, utax] : {std::pair{0, 15}, std::pair{1, 14}}) {
        // Under rounding to the nearest, per slip gives 15 and per line gives 14. The net always
        // comes to 200 minus the tax.
        OrderLinesModel m = model(1, calc);
        m.acceptGoodsCode(1, "IN");
        m.acceptGoodsCode(2, "IN");
        EXPECT_EQ(m.totals().utax, utax) << calc;
        EXPECT_EQ(m.totals().gtotalzn, 200 - utax) << calc;
    }
}

// A tax-added discount line of 200 lowers the base to 800. Tax at 8 % is then 64, so the total is
// 864. The discount line's weight of 999 is dropped, leaving only the 250 of the goods line, and
// totalText(3) is the discount cell.
TEST_F(LinesTest, DiscountLinesLowerEveryTotal) {
    addGoods({.code = "G", .tkubun = 0, .n1 = 1000, .weight = 250});
    addGoods({.code = "D", .gkubun = 3, .tkubun = 0, .n1 = 200, .weight = 999});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "G");
    const LineTotals before = m.totals();
    m.acceptGoodsCode(2, "D");
    const LineTotals& t = m.totals();
    EXPECT_EQ(m.line(2).suu, -1);
    EXPECT_EQ(m.line(2).total, -200);
    EXPECT_EQ(m.line(2).weight, 0);  // weight only on goods lines
    EXPECT_EQ(t.discount, -200);
    EXPECT_LT(t.ttotal, before.ttotal);
    EXPECT_LT(t.stax, before.stax);
    EXPECT_LT(t.total, before.total);
    EXPECT_LT(t.taxtotal, before.taxtotal);
    EXPECT_EQ(t.total, 800 + 64);
    EXPECT_EQ(t.weight, 250);
    EXPECT_EQ(m.totalText(3), "-200");
}

// 60,000,000 × 3 = 180,000,000 is held at 99,999,999. A second BIG line pushes the goods total
// past the limit, and that total is held too. The non-taxed discount line at quantity -5 would be
// -300,000,000 and stops at -99,999,999.
TEST_F(LinesTest, AmountsAndTotalsClampAt99999999) {
    addGoods({.code = "BIG", .tkubun = 0, .n1 = 60000000});
    addGoods({.code = "NEG", .gkubun = 3, .tkubun = 2, .n1 = 60000000});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "BIG");
    m.setQuantity(1, 3);
    EXPECT_EQ(m.line(1).total, 99999999);
    EXPECT_EQ(m.cellText(1, kColAmount), "99,999,999");
    EXPECT_EQ(m.line(1).toutmoney, 99999999);
    m.acceptGoodsCode(2, "BIG");
    const LineTotals& t = m.totals();
    EXPECT_EQ(t.goods, 99999999);
    EXPECT_EQ(t.ttotal, 99999999);
    EXPECT_EQ(t.total, 99999999);
    EXPECT_LE(t.stax, 99999999);
    EXPECT_LE(t.taxtotal, 99999999);
    // A negative product keeps its sign at the limit.
    m.acceptGoodsCode(3, "NEG");
    m.setQuantity(3, -5);
    EXPECT_EQ(m.line(3).total, -99999999);
    m.setQuantity(3, -20);
    EXPECT_EQ(m.totals().discount, -99999999);
}

// Goods rows written by another program can hold any figure: a line never
// shows a wrapped amount, whatever the price, weight or quantity.
TEST_F(LinesTest, FiguresFromTheMasterNeverWrap) {
    struct Case {
        const char* what;
        Goods goods;
        int64_t qty;
    };
    // The largest int64_t value, used as a price, a weight or a quantity.
    const int64_t big = 9223372036854775807LL;
    // These figures would wrap if they were multiplied or taxed unchecked: a price of 2^31, the
    // largest value as a tax-added or tax-included price, its negative, a weight of that size
    // times two, and a quantity of that size.
    const Case cases[] = {
        {"price just over 32 bits, tax added", {.code = "P31", .tkubun = 0, .n1 = 2147483648LL}, 1},
        {"largest 64-bit price, tax added", {.code = "P63", .tkubun = 0, .n1 = big}, 2},
        {"largest 64-bit price, tax included", {.code = "I63", .tkubun = 1, .t1 = big}, 3},
        {"negative price", {.code = "N63", .tkubun = 0, .n1 = -big}, 1},
        {"weight of 2^63 - 1 times two", {.code = "W63", .tkubun = 0, .n1 = 100, .weight = big}, 2},
        {"quantity beyond the range", {.code = "Q", .tkubun = 0, .n1 = 100, .weight = 1000}, big},
    };
    for (const auto& c : cases) {
        // Each case adds its own goods code, so the rows of earlier cases stay in the table
        // without getting in the way.
        addGoods(c.goods);
        OrderLinesModel m = model();
        ASSERT_EQ(m.acceptGoodsCode(1, c.goods.code), OrderLinesModel::CodeResult::Filled) << c.what;
        m.setQuantity(1, c.qty);
        const OrderLine& l = m.line(1);
        // Every price, amount, tax and weight of the line stays within ±99,999,999.
        for (int64_t v : {l.tanka, l.total, l.touttanka, l.tintanka, l.taxtanka, l.toutmoney, l.tinmoney,
                          l.taxmoney, l.weight}) {
            EXPECT_LE(v, 99999999) << c.what;
            EXPECT_GE(v, -99999999) << c.what;
        }
        // Prices of the same sign keep their sign: gross ≥ net for a positive price.
        if (c.goods.n1 > 0 || c.goods.t1 > 0) {
            EXPECT_GE(l.touttanka, l.tintanka) << c.what;
            EXPECT_GE(l.taxtanka, 0) << c.what;
            EXPECT_GT(l.toutmoney, 0) << c.what;
        }
        // The totals are held to the same range, and the total weight never goes negative.
        const LineTotals& t = m.totals();
        EXPECT_GE(t.weight, 0) << c.what;
        EXPECT_LE(t.weight, 99999999) << c.what;
        EXPECT_GE(t.total, -99999999) << c.what;
        EXPECT_LE(t.total, 99999999) << c.what;
    }
}

// Levels 1 to 3 take tanka1 to tanka3 for tax-included goods and ntanka1 to ntanka3 for tax-added
// goods. Level 0 or 4 falls back to tanka1 for both kinds, so OUT then gives 2200 rather than 21.
TEST_F(LinesTest, PriceByLevelWithFallback) {
    addGoods({.code = "IN", .tkubun = 1, .t1 = 1100, .t2 = 1000, .t3 = 900, .n1 = 11, .n2 = 12, .n3 = 13});
    addGoods({.code = "OUT", .tkubun = 0, .t1 = 2200, .t2 = 2100, .t3 = 2000, .n1 = 21, .n2 = 22, .n3 = 23});
    struct Case {
        const char* code;
        int level;
        int64_t price;
    };
    const Case cases[] = {
        {"IN", 1, 1100}, {"IN", 2, 1000}, {"IN", 3, 900},  {"IN", 0, 1100},  {"IN", 4, 1100},
        {"OUT", 1, 21},  {"OUT", 2, 22},  {"OUT", 3, 23},  {"OUT", 0, 2200}, {"OUT", 4, 2200},
    };
    for (const Case& c : cases) {
        OrderLinesModel m = model();
        m.setPriceLevel(c.level);
        m.acceptGoodsCode(1, c.code);
        EXPECT_EQ(m.line(1).tanka, c.price) << c.code << " level " << c.level;
    }
}

// The code " G1 " is trimmed before lookup. The cost shows two decimals, so 123.456 becomes
// "123.46". Stock 47 is 40 + 10 − 3, the only signed sum of G1's three gdai quantities that gives
// it. kakuho 1 marks the row.
TEST_F(LinesTest, FillLineColumns) {
    addGoods({.code = "G1", .name = "緑茶", .tkubun = 0, .n1 = 500, .stanka = 123.456, .weight = 300,
              .zkubun = 0, .kakuho = 1});
    addGoods({.code = "S1", .name = "送料", .gkubun = 1, .tkubun = 0, .n1 = 700, .stanka = 50, .weight = 10});
    exec("insert into gdai (gcode, day, denno, line, kubun, suu) values "
         "('G1', 20240101, 0, 0, 9, 40), ('G1', 20240102, 1, 1, 1, 3), ('G1', 20240103, 2, 1, 0, 10)");
    // stankakbn 1 shows the cost column, so the cost is taken from the master.
    OrderLinesModel shown = model(0, 0, 1);
    ASSERT_EQ(shown.acceptGoodsCode(1, " G1 "), OrderLinesModel::CodeResult::Filled);
    EXPECT_EQ(shown.cellText(1, kColCodeMemory), "G1");
    EXPECT_EQ(shown.cellText(1, kColName), "緑茶");
    EXPECT_EQ(shown.cellText(1, kColUnit), "個");
    EXPECT_EQ(shown.cellText(1, kColKind), "");
    EXPECT_EQ(shown.cellText(1, kColQty), "1");
    EXPECT_EQ(shown.cellText(1, kColCost), "123.46");
    EXPECT_EQ(shown.cellText(1, kColWeight), "300");
    EXPECT_EQ(shown.cellText(1, kColStock), "47");
    EXPECT_TRUE(shown.rowMarked(1));
    // S1 is a shipping line and not stock-managed, so its cost, weight and stock cells stay empty.
    shown.acceptGoodsCode(2, "S1");
    EXPECT_EQ(shown.cellText(2, kColCost), "");  // cost and weight only for goods lines
    EXPECT_EQ(shown.cellText(2, kColWeight), "");
    EXPECT_EQ(shown.cellText(2, kColStock), "");  // not stock-managed
    // Without the cost column no cost is taken.
    OrderLinesModel hidden = model(0, 0, 0);
    hidden.acceptGoodsCode(1, "G1");
    EXPECT_EQ(hidden.line(1).stanka, 0);
    EXPECT_FALSE(hidden.isColumnVisible(kColCost));
    // A typed quantity survives a new code on the row.
    shown.setQuantity(1, 5);
    shown.acceptGoodsCode(1, "S1");
    EXPECT_EQ(shown.line(1).suu, 5);
    EXPECT_EQ(shown.line(1).gname, "送料");
    EXPECT_EQ(shown.line(1).total, 3500);
}

// An unknown code shows a single message. Afterwards rowHoldsData is false, even though a memo was
// set on the row before.
TEST_F(LinesTest, UnknownAndDiscontinuedGoods) {
    addGoods({.code = "OLD", .tkubun = 0, .n1 = 100, .stop = 1});
    OrderLinesModel m = model();
    m.setMemo(1, "メモ");
    EXPECT_EQ(m.acceptGoodsCode(1, "NONE"), OrderLinesModel::CodeResult::Unknown);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"未登録です"});
    EXPECT_FALSE(m.rowHoldsData(1));
    // Codes are bound, never pasted into the statement.
    EXPECT_EQ(m.acceptGoodsCode(1, "x' or '1'='1"), OrderLinesModel::CodeResult::Unknown);

    prompts_->shown.clear();
    // The discontinued question defaults to No. Answering No gives GoBack; answering Yes on row 2
    // fills the line at its price of 100.
    prompts_->answers = {kAnsNo};
    EXPECT_EQ(m.acceptGoodsCode(1, "OLD"), OrderLinesModel::CodeResult::GoBack);
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "この商品は中止商品です。入力を行いますか？");
    EXPECT_EQ(prompts_->shown[0].defaultAnswer, kAnsNo);
    prompts_->answers = {kAnsYes};
    EXPECT_EQ(m.acceptGoodsCode(2, "OLD"), OrderLinesModel::CodeResult::Filled);
    EXPECT_EQ(m.line(2).tanka, 100);
    // Leaving the cell with the same code does not fill again.
    prompts_->shown.clear();
    // The same code again changes nothing and asks nothing. An empty code gives Cleared.
    EXPECT_EQ(m.acceptGoodsCode(2, "OLD"), OrderLinesModel::CodeResult::Unchanged);
    EXPECT_TRUE(prompts_->shown.empty());
    EXPECT_EQ(m.acceptGoodsCode(2, ""), OrderLinesModel::CodeResult::Cleared);
    EXPECT_EQ(m.totals().total, 108);  // row 1 is still there
}

// insertRow(1) pushes A and B down one row and leaves row 1 empty, and the totals stay at 300.
TEST_F(LinesTest, InsertAndDeleteRows) {
    addGoods({.code = "A", .tkubun = 0, .n1 = 100});
    addGoods({.code = "B", .tkubun = 0, .n1 = 200});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "A");
    m.acceptGoodsCode(2, "B");
    ASSERT_TRUE(m.insertRow(1));
    EXPECT_EQ(m.line(1).gcode, "");
    EXPECT_EQ(m.line(2).gcode, "A");
    EXPECT_EQ(m.line(3).gcode, "B");
    EXPECT_EQ(m.totals().ttotal, 300);

    // Deleting asks first with No as the default. No keeps every row; Yes moves the rows below up
    // and leaves the vacated row empty.
    prompts_->answers = {kAnsNo};
    EXPECT_FALSE(m.deleteRow(2));
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "この行を削除します");
    EXPECT_EQ(prompts_->shown[0].defaultAnswer, kAnsNo);
    EXPECT_EQ(m.line(2).gcode, "A");
    prompts_->answers = {kAnsYes};
    EXPECT_TRUE(m.deleteRow(2));
    EXPECT_EQ(m.line(2).gcode, "B");
    EXPECT_EQ(m.line(3).gcode, "");
    EXPECT_EQ(m.totals().ttotal, 200);

    // Row 20 taken: nothing more can be inserted.
    prompts_->shown.clear();
    // With the last row, kLineRows, filled, inserting would push a line off the grid. So it is
    // refused with a message and nothing moves.
    m.acceptGoodsCode(kLineRows, "A");
    EXPECT_FALSE(m.insertRow(1));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"これ以上挿入出来ません"});
    EXPECT_EQ(m.line(2).gcode, "B");
    EXPECT_EQ(m.line(kLineRows).gcode, "A");
}

// A typed cost equal to the master's 45.5 shows nothing. A different cost shows one information
// notice. The typed value is kept, shown with two decimals, and the amount of 100 does not change.
TEST_F(LinesTest, CostDifferenceNotice) {
    addGoods({.code = "G", .tkubun = 0, .n1 = 100, .stanka = 45.5});
    OrderLinesModel m = model(0, 0, 1);
    m.acceptGoodsCode(1, "G");
    m.commitCell(1, kColCost, "45.50");
    EXPECT_TRUE(prompts_->shown.empty());
    m.commitCell(1, kColCost, "1,050.5");
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_EQ(prompts_->shown[0].text, "商品マスターの原価と違いがあります。\n\n原価は商品１個の金額です。");
    EXPECT_EQ(prompts_->shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(m.cellText(1, kColCost), "1,050.50");  // the typed value stays
    EXPECT_EQ(m.line(1).total, 100);
}

// Row 1 weighs 250 × 4 = 1000. Row 2's typed weight "1,500" is read with its separator, making
// 2500 in all. A typed price of "1,200" × 4 makes 4800.
TEST_F(LinesTest, WeightTotalAndEditing) {
    addGoods({.code = "G", .tkubun = 0, .n1 = 100, .weight = 250});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "G");
    m.commitCell(1, kColQty, "4");
    m.acceptGoodsCode(2, "G");
    m.commitCell(2, kColWeight, "1,500");
    EXPECT_EQ(m.totals().weight, 1000 + 1500);
    EXPECT_EQ(m.weightText(), "2,500");
    m.commitCell(1, kColPrice, "1,200");
    EXPECT_EQ(m.line(1).total, 4800);
    m.commitCell(1, kColMemo, "のし付き");
    EXPECT_EQ(m.cellText(1, kColMemo), "のし付き");
}

// Changing the order date re-rates lines already entered: 8 % gives 80, 10 % from 20191001 gives
// 100, and a date before the first rate gives 0.
TEST_F(LinesTest, RateFollowsTheOrderDate) {
    addGoods({.code = "G", .tkubun = 0, .n1 = 1000});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "G");
    for (auto [date, tax] : {std::pair{20190930, 80}, std::pair{20191001, 100}, std::pair{19900101, 0}}) {
        m.setOrderDate(date);
        EXPECT_EQ(m.line(1).taxmoney, tax) << date;
        EXPECT_EQ(m.totals().stax, tax) << date;
    }
}

// kLineEditMask starts with a '0' for column 0, then holds one flag per column from 1 to
// kLineCols. The free-text code makes the name cell editable. From the code cell the cursor moves
// to the quantity, or to the name on a free-text line. After the memo there is no column left,
// which gives 0.
TEST_F(LinesTest, EditableCellsAndStatusTexts) {
    addGoods({.code = "G", .tkubun = 0, .n1 = 1000});
    OrderLinesModel m = model(0, 0, 1);
    m.acceptGoodsCode(1, "G");
    m.acceptGoodsCode(2, kFreeTextGoodsCode);
    std::string editable;
    for (int c = 1; c <= kLineCols; ++c) editable += m.isEditable(1, c) ? '1' : '0';
    EXPECT_EQ("0" + editable, kLineEditMask);
    EXPECT_TRUE(m.isEditable(2, kColName));  // the free-text line's name
    EXPECT_FALSE(model(0, 0, 0).isEditable(1, kColCost));
    EXPECT_EQ(m.nextEditableColumn(1, kColCode, true), kColQty);
    EXPECT_EQ(m.nextEditableColumn(2, kColCode, true), kColName);
    EXPECT_EQ(m.nextEditableColumn(1, kColMemo, true), 0);
    EXPECT_STREQ(lineStatusText(kColCode), "商品コードを入力します");
    EXPECT_STREQ(lineStatusText(kColWeight), "重量を入力します");
    EXPECT_STREQ(lineCaption(kColPrice), "単　価");
    EXPECT_STREQ(lineCaption(kColWeight), "重量(g)");
    EXPECT_STREQ(lineFunctionKeyMask(kColCode), "1111-0000-1001");
    EXPECT_EQ(m.cellInputKind(kColCode), 4);
    LineSettings digits;
    digits.gno = 1;
    EXPECT_EQ(OrderLinesModel(digits).cellInputKind(kColCode), 6);
}

TEST_F(LinesTest, FreeTextLinesAndStoredLines) {
    addGoods({.code = "G", .name = "緑茶", .tkubun = 0, .n1 = 1000, .zkubun = 0});
    OrderLinesModel m = model();
    // A free-text line fills without any prompt. Its name and price are then set by hand.
    ASSERT_EQ(m.acceptGoodsCode(1, kFreeTextGoodsCode), OrderLinesModel::CodeResult::Filled);
    EXPECT_TRUE(prompts_->shown.empty());
    m.setFreeName(1, "商品合計");
    m.setPrice(1, 5000);
    m.acceptGoodsCode(3, "G");
    m.acceptGoodsCode(5, "G");
    // Empty rows are skipped, so rows 1, 3 and 5 give three saved lines. Only the free-text line
    // carries zgname.
    const auto saved = m.linesForSave();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].zgname, "商品合計");
    EXPECT_EQ(saved[0].total, 5000);
    EXPECT_EQ(saved[1].zgname, "");
    EXPECT_EQ(saved[2].gcode, "G");

    // A stored slip keeps its stored money; names and stock come from the master.
    std::vector<OrderLine> stored = saved;
    stored[1].tanka = 900;
    stored[1].total = 900;
    stored[1].taxmoney = 72;
    stored[1].tinmoney = 900;
    stored[1].gname.clear();
    OrderLinesModel shown = model();
    shown.setStoredLines(stored);
    EXPECT_EQ(shown.cellText(1, kColName), "商品合計");
    EXPECT_EQ(shown.cellText(2, kColName), "緑茶");
    EXPECT_EQ(shown.cellText(2, kColPrice), "900");
    EXPECT_EQ(shown.cellText(2, kColStock), "0");
    EXPECT_EQ(shown.totals().ttotal, 5000 + 900 + 1000);
    // Accepting the stored code again gives Unchanged, so the stored price of 900 is not replaced
    // by the master price.
    EXPECT_EQ(shown.acceptGoodsCode(2, "G"), OrderLinesModel::CodeResult::Unchanged);
}

// Only row 1, which holds tax-included goods with level prices, offers the window. The window
// preselects the level whose price matches: 1100 gives index 0 and 900 gives index 2. An unmatched
// price gives index 0.
TEST_F(LinesTest, PriceLevelWindow) {
    addGoods({.code = "G", .tkubun = 1, .t1 = 1100, .t2 = 1000, .t3 = 900});
    OrderLinesModel m = model();
    m.acceptGoodsCode(1, "G");
    EXPECT_TRUE(m.offersPriceLevels(1));
    EXPECT_FALSE(m.offersPriceLevels(2));
    PopupJtanka w;
    ASSERT_TRUE(w.load("G", m.line(1).tanka));
    EXPECT_EQ(w.selected(), 0);
    EXPECT_EQ(w.priceText(0), "1,100");
    ASSERT_TRUE(w.load("G", 900));
    EXPECT_EQ(w.selected(), 2);
    ASSERT_TRUE(w.load("G", 1234));  // no level has it: level 1
    EXPECT_EQ(w.selected(), 0);
    // Choosing index 1 and applying it re-prices the line at 1000, whose included tax 74.07 is cut
    // to 74. Once a price is applied, the row no longer offers the levels.
    w.select(1);
    m.priceLevelsOffered();
    m.applyChosenPrice(1, w.chosenPrice());
    EXPECT_EQ(m.line(1).tanka, 1000);
    EXPECT_EQ(m.line(1).taxmoney, 74);
    EXPECT_FALSE(m.offersPriceLevels(1));
    // load fails for a code that is not in the goods master.
    EXPECT_FALSE(w.load("NONE", 0));
}

}  // namespace
}  // namespace momiji::orders
