/*
 * Checks how numbers are read from typed fields, settings files and CSV files, and how they are
 * bounded and shown. Lenient readers drop or stop at what is not part of a number and give 0 when
 * nothing is left. Strict readers take the whole text or nothing. Doubles are clamped into fixed
 * ranges instead of wrapping, and amounts are shown with thousands separators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "common/numbers.h"

namespace momiji {
namespace {

// Only the first point is kept, and only when decimals are allowed. A minus is kept only at the
// start and only when allowed. A bare leading point becomes "0." unless a minus precedes it.
// Full-width digits are dropped.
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

// Commas and surrounding blanks are ignored, but everything else must form one number: "12a" and
// "1.2.3" give 0, while an exponent or a plus sign is accepted.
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

// Blanks inside the number are skipped ("12 3" reads as 123), and reading stops at the first other
// character, so "1e" with no exponent digits gives 1.
TEST(FnVal, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(fnVal(" 12 3abc"), 123);
    EXPECT_DOUBLE_EQ(fnVal("-4.5kg"), -4.5);
    EXPECT_DOUBLE_EQ(fnVal("abc"), 0);
    EXPECT_DOUBLE_EQ(fnVal("1e"), 1);
    EXPECT_DOUBLE_EQ(fnVal(""), 0);
}

// Values are clamped to eight digits either way, and halves round to the even neighbour: 2.5 gives
// 2 and 3.5 gives 4.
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

// Texts from settings files, CSV files and typed fields: out-of-range or
// broken numbers give nothing instead of an exception or a wrapped value.
TEST(ParseWhole, RangeIsCheckedBeforeConverting) {
    // Each row gives the text, the allowed range and the result. One past INT64_MAX and an
    // exponent form give nothing, unlike fnVal, which reads "3E10" as a number.
    const struct {
        const char* text;
        int64_t lo, hi;
        std::optional<int64_t> result;
    } cases[] = {
        {"42", INT64_MIN, INT64_MAX, 42},
        {" -7 ", INT64_MIN, INT64_MAX, -7},
        {"+8", INT64_MIN, INT64_MAX, 8},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MIN, INT64_MAX, std::nullopt},
        {"99999999999", 0, INT32_MAX, std::nullopt},
        {"2147483647", 0, INT32_MAX, INT32_MAX},
        {"-1", 0, INT32_MAX, std::nullopt},
        {"3E10", INT64_MIN, INT64_MAX, std::nullopt},
        {"12a", INT64_MIN, INT64_MAX, std::nullopt},
        {"", INT64_MIN, INT64_MAX, std::nullopt},
        {"-", INT64_MIN, INT64_MAX, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseWhole(c.text, c.lo, c.hi), c.result) << c.text;
}

// toWhole cuts toward zero (-2.9 gives -2) and turns NaN into 0. Without bounds it clamps to
// twelve nines either way; with bounds it clamps to them.
TEST(ToWhole, AnyDoubleLandsInTheRange) {
    EXPECT_EQ(toWhole(fnVal("3E10")), 30000000000LL);
    EXPECT_EQ(toWhole(fnVal("1E300")), 999999999999LL);
    EXPECT_EQ(toWhole(fnVal("-1E300")), -999999999999LL);
    EXPECT_EQ(toWhole(std::nan("")), 0);
    EXPECT_EQ(toWhole(-2.9), -2);
    EXPECT_EQ(toWhole(3e10, INT32_MIN, INT32_MAX), INT32_MAX);
}

}  // namespace
}  // namespace momiji
