/*
 * Tests the tax helpers. fnGetTaxRate looks up the rate in force on a date, both with and without
 * a caller-supplied Recordset. fnRound, roundYen and fnFix round or truncate amounts. Only the
 * rate test needs the database open; the others check plain functions over tables of cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/tax.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

TEST(FnGetTaxRate, TakesTheRateInForceOnTheDate) {
    test::TempHome home;
    home.initData();
    ASSERT_TRUE(data::fnOpenDB(1));
    test::PrompterScope prompts;
    EXPECT_EQ(fnGetTaxRate(20240101), 0);  // no rows at all
    // Each row gives the start date of a rate, and a date takes the rate of the latest row on or
    // before it.
    for (auto [date, rate] : {std::pair{19890401, 3}, {19970401, 5}, {20140401, 8}, {20191001, 10}})
        ASSERT_TRUE(data::execSimple(*data::gcnData, "insert into taxrate (date, rate) values (?, ?)",
                                     {date, rate}));
    const struct {
        int date;
        double rate;
    } cases[] = {
        {19890331, 0}, {19890401, 3},  {19970331, 3},  {19970401, 5}, {20140331, 5},
        {20140401, 8}, {20190930, 8},  {20191001, 10}, {20991231, 10}, {0, 0},
    };
    // One Recordset is reused across calls to show that the overload taking it agrees with the one
    // without it. Dates before the first row, including 0, give 0.
    data::Recordset rs;
    for (const auto& c : cases) {
        EXPECT_EQ(fnGetTaxRate(rs, c.date), c.rate) << c.date;
        EXPECT_EQ(fnGetTaxRate(c.date), c.rate) << c.date;
    }
    EXPECT_TRUE(prompts->shown.empty());
}

TEST(FnRound, RoundsByModeAndUnit) {
    const struct {
        double value;
        int mode, unit;
        double result;
    } cases[] = {
        {10.5, 0, 1, 10},        {10.5, 1, 1, 11},       {10.5, 2, 1, 11},
        {10.4999, 1, 1, 10},     {10.0000001, 2, 1, 10}, {10.1, 2, 1, 11},
        {10, 2, 1, 10},          {-10.5, 0, 1, -10},     {-10.5, 1, 1, -11},
        {-10.4, 1, 1, -10},      {-10.1, 2, 1, -11},     {-10.0000001, 2, 1, -10},
        {1234, 0, 10, 1230},     {1235, 1, 10, 1240},    {1234.9, 1, 10, 1230},
        {1231, 2, 10, 1240},     {1230, 2, 10, 1230},    {-1235, 1, 10, -1240},
        {-1231, 0, 10, -1230},   {12345, 0, 100, 12300}, {12350, 1, 100, 12400},
        {12301, 2, 100, 12400},  {-12350, 1, 100, -12400}, {-12301, 2, 100, -12400},
        {0, 1, 1, 0},            {0, 2, 10, 0},          {10.5, 7, 1, 10},
        {1.15 * 100, 0, 1, 115},  // 114.99999999999999 reads as 115
        {98.72, 1, 1, 99},       {98.72, 0, 1, 98},      {1000 * 0.08, 2, 1, 80},
        {10.5, 1, 0, 11},        // no unit: whole yen
    };
    // Mode 0 cuts toward zero, 1 rounds half away from zero, and 2 rounds up away from zero.
    // Unknown modes such as 7 cut like 0. Unit 10 or 100 rounds at that place, and unit 0 acts as
    // 1. Values a hair off a whole number, like 10.0000001, are treated as whole first.
    for (const auto& c : cases) {
        EXPECT_EQ(fnRound(c.value, c.mode, c.unit), c.result)
            << c.value << " mode " << c.mode << " unit " << c.unit;
        // roundYen must give the same result as an integer.
        EXPECT_EQ(roundYen(c.value, c.mode, c.unit), static_cast<int64_t>(c.result));
    }
}

TEST(FnFix, CutsAtTheDecimalPoint) {
    const struct {
        double value, result;
    } cases[] = {
        {10.9, 10},  {-10.9, -10}, {0.5, 0},   {-0.5, 0},       {1e-7, 0},
        {99999999.99, 99999999},   {1e20, 1e20}, {0.7 * 10 * 10, 70},
    };
    for (const auto& c : cases) EXPECT_EQ(fnFix(c.value), c.result) << c.value;
    // Truncating -0.5 must give +0, not -0. EXPECT_EQ alone cannot catch this, because -0 compares
    // equal to 0.
    EXPECT_FALSE(std::signbit(fnFix(-0.5)));
}

}  // namespace
}  // namespace momiji
