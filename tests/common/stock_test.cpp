/*
 * Tests the stock lookups against freshly initialised data files. fnGetZaiko must sum the movement
 * rows in gdai up to a date, starting again from the latest stocktaking row. fnTanaExists must
 * find a stocktaking slip for a goods code on a day. The fixture opens the database in SetUp, and
 * each test writes rows directly with bound parameters before checking the results. The prompter
 * scope records any message box, so a test can assert that none was shown.
 */
#include <gtest/gtest.h>

#include "common/stock.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

class StockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data files must exist in the temporary home before fnOpenDB(1) runs, because opening
        // never creates a missing file.
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
    }
    // Inserts one movement row with line fixed at 1. As the cases below show, kubun 0 adds, 1
    // subtracts, 2 adds back and 9 sets the count, while other kinds such as 5 leave stock
    // unchanged.
    void move(const std::string& gcode, int day, int denno, int kubun, int suu) {
        ASSERT_TRUE(data::execSimple(*data::gcnData,
                                     "insert into gdai (gcode, day, denno, line, kubun, suu) "
                                     "values (?, ?, ?, 1, ?, ?)",
                                     {gcode, day, denno, kubun, suu}));
    }
    test::TempHome home_;
    test::PrompterScope prompts_;
};

TEST_F(StockTest, SumsMovementsWithoutStocktaking) {
    move("G1", 20240101, 1, 0, 100);  // receipt
    move("G1", 20240105, 2, 1, 30);   // shipment
    move("G1", 20240110, 3, 2, 5);    // return
    move("G1", 20240110, 4, 5, 999);  // kinds that do not move stock
    move("G1", 20240120, 5, 1, 10);
    move("G2", 20240105, 6, 0, 7);    // another item
    const struct {
        int date, qty;
    } cases[] = {{20231231, 0}, {20240101, 100}, {20240105, 70}, {20240110, 75}, {20240131, 65}};
    // Traced: 100 come in on the 1st and 30 go out on the 5th, giving 70. The return of 5 on the
    // 10th gives 75, and 10 out on the 20th leaves 65 by the 31st. Before the first row the stock
    // is 0.
    for (const auto& c : cases) EXPECT_EQ(fnGetZaiko("G1", c.date), c.qty) << c.date;
    EXPECT_EQ(fnGetZaiko("G2", 20240131), 7);
    // A code with no rows gives 0 and shows no message.
    EXPECT_EQ(fnGetZaiko("G3", 20240131), 0);
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(StockTest, StartsFromTheLatestStocktaking) {
    move("G1", 20240101, 1, 0, 100);
    // Movements on the count's own day are taken as already included, so the 20 shipped on the
    // 31st does not reduce the 50 counted that day.
    move("G1", 20240131, 2, 1, 20);   // same day as the count: already in it
    move("G1", 20240131, 3, 9, 50);   // stocktaking
    move("G1", 20240201, 4, 1, 5);
    move("G1", 20240215, 5, 9, 40);
    move("G1", 20240215, 7, 9, 42);   // two counts on one day: the higher slip wins
    move("G1", 20240229, 6, 0, 3);
    const struct {
        int date, qty;
    } cases[] = {
        {20240130, 100}, {20240131, 50}, {20240201, 45}, {20240214, 45},
        {20240215, 42},  {20240228, 42}, {20240301, 45},
    };
    // Traced: the stock is 100 before the first count and 50 from the 31st. It is 45 after 5 go
    // out on the 1st. On the 15th, slip 7 (42) beats slip 5 (40), and 3 coming in on the 29th make
    // 45.
    for (const auto& c : cases) EXPECT_EQ(fnGetZaiko("G1", c.date), c.qty) << c.date;
}

TEST_F(StockTest, GoodsCodesAreBoundAsValues) {
    move("A'1", 20240101, 1, 0, 12);
    move("A", 20240101, 2, 0, 99);
    EXPECT_EQ(fnGetZaiko("A'1", 20240101), 12);
    // The quote-laden code matches no row, so it returns 0 rather than summing every row.
    EXPECT_EQ(fnGetZaiko("A' or '1'='1", 20240101), 0);
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(StockTest, FindsAStocktakingSlipOfTheDay) {
    ASSERT_TRUE(data::execSimple(*data::gcnData,
                                 "insert into tanaden (denno, day) values (10, 20240131), (11, 20240131)"));
    ASSERT_TRUE(data::execSimple(*data::gcnData,
                                 "insert into tanamei (denno, gcode, suu) values "
                                 "(10, 'G1', 5), (11, 'G2', 1), (11, 'G1', 2)"));
    // As the cases show, a true flag ignores the slip number, while a false flag leaves out only
    // the named slip.
    EXPECT_TRUE(fnTanaExists(20240131, "G1", true, 0));
    EXPECT_TRUE(fnTanaExists(20240131, "G1", false, 10));   // slip 11 still counts
    EXPECT_TRUE(fnTanaExists(20240131, "G2", true, 11));
    EXPECT_FALSE(fnTanaExists(20240131, "G2", false, 11));  // only the slip being edited
    EXPECT_FALSE(fnTanaExists(20240201, "G1", true, 0));
    EXPECT_FALSE(fnTanaExists(20240131, "G9", true, 0));
    EXPECT_FALSE(fnTanaExists(20240131, "G1' or '1'='1", true, 0));
}

}  // namespace
}  // namespace momiji
