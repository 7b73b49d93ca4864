#include <gtest/gtest.h>

#include "common/numbers.h"

namespace momiji {
namespace {

TEST(FnNumOnly, KeepsDigitsPointAndLeadingMinusAsAllowed) {
    const struct {
        const char* text;
        bool dec;
        bool minus;
        const char* kept;
        double value;
    } cases[] = {
        {"-1,234.5", true, true, "-1234.5", -1234.5},
        {"-1,234.5", true, false, "1234.5", 1234.5},
        {"-1,234.5", false, true, "-12345", -12345},
        {"1.2.3", true, false, "1.23", 1.23},
        {".5", true, false, "0.5", 0.5},
        {"-.5", true, true, "-.5", -0.5},
        {"1-2", false, true, "12", 12},
        {"-", true, true, "", 0},
        {"", true, true, "", 0},
        {"abc", true, true, "", 0},
        {"TEL 03-1234", false, false, "031234", 31234},
        {"１２３", false, false, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numOnlyText(c.text, c.dec, c.minus), c.kept) << c.text;
        EXPECT_DOUBLE_EQ(fnNumOnly(c.text, c.dec, c.minus), c.value) << c.text;
    }
}

TEST(FnValComma, ReadsAmountsWithSeparators) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,234,567", 1234567}, {" -1,000 ", -1000}, {"12.5", 12.5}, {"", 0},
        {"abc", 0},             {"12a", 0},          {"1e3", 1000},  {"-", 0},
        {"+5", 5},              {"1.2.3", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(fnValComma(c.text), c.value) << c.text;
}

TEST(FnVal, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(fnVal(" 12 3abc"), 123);
    EXPECT_DOUBLE_EQ(fnVal("-4.5kg"), -4.5);
    EXPECT_DOUBLE_EQ(fnVal("abc"), 0);
    EXPECT_DOUBLE_EQ(fnVal("1e"), 1);
    EXPECT_DOUBLE_EQ(fnVal(""), 0);
}

TEST(FnLimitLong, ClampsToEightDigits) {
    EXPECT_EQ(fnLimitLong(123456789), 99999999);
    EXPECT_EQ(fnLimitLong(-1e12), -99999999);
    EXPECT_EQ(fnLimitLong(99999999), 99999999);
    EXPECT_EQ(fnLimitLong(-5), -5);
    EXPECT_EQ(fnLimitLong(2.5), 2);
    EXPECT_EQ(fnLimitLong(3.5), 4);
    EXPECT_EQ(fnLimitLong(-2.7), -3);
}

TEST(FormatComma, GroupsThousands) {
    EXPECT_EQ(formatComma(0), "0");
    EXPECT_EQ(formatComma(999), "999");
    EXPECT_EQ(formatComma(1000), "1,000");
    EXPECT_EQ(formatComma(-99999999), "-99,999,999");
}

}  // namespace
}  // namespace momiji
