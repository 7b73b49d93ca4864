/*
 * Checks the date helpers that move dates between three typed texts (year, month, day) and a
 * yyyymmdd integer. In that integer, 0 stands for no date or an invalid one. Typed parts are
 * either accepted only when they form a real date or repaired month by month and day by day.
 * Calendar arithmetic and ages work on the integers and stay within the years 1900 to 9999.
 */
#include <gtest/gtest.h>

#include "common/dates.h"

namespace momiji {
namespace {

// Blanks around a part are trimmed, but a full-width space, letters or a fraction make the whole
// date 0. The leap rule is the Gregorian one: 2000 is a leap year and 1900 is not.
TEST(FnGetYmd, FormsOnlyRealDates) {
    const struct {
        const char* y;
        const char* m;
        const char* d;
        int ymd;
    } cases[] = {
        {"2024", "2", "29", 20240229},
        {"2024", "2", "30", 0},
        {"2023", "2", "29", 0},
        {"2000", "2", "29", 20000229},
        {"1900", "2", "29", 0},
        {" 2024 ", " 12", "31 ", 20241231},
        {"2024", "04", "31", 0},
        {"2024", "13", "1", 0},
        {"2024", "", "1", 0},
        {"", "1", "1", 0},
        {"2024", "1", "　", 0},
        {"2024", "1", "x", 0},
        {"2024", "1.5", "1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnGetYmd(c.y, c.m, c.d), c.ymd) << c.y << "/" << c.m << "/" << c.d;
}

// A month above 12 becomes 12, a day past the month's end becomes its last day, zero becomes an
// empty text and a negative number becomes 1. For example, 2023/2/30 gives day "28" and 20230228.
// Without a month, a day is capped at 31 and the integer stays 0.
TEST(FnCheckYmdParts, RepairsMonthAndDay) {
    const struct {
        const char* y;
        const char* m;
        const char* d;
        const char* month;
        const char* day;
        int ymd;
    } cases[] = {
        {"2024", "13", "5", "12", "5", 20241205},
        {"2024", "4", "31", "4", "30", 20240430},
        {"2024", "2", "31", "2", "29", 20240229},
        {"2023", "2", "30", "2", "28", 20230228},
        {"2100", "2", "29", "2", "28", 21000228},   // not a leap year
        {"2000", "2", "30", "2", "29", 20000229},
        {"2024", "0", "0", "", "", 0},
        {"2024", "-3", "-2", "1", "1", 20240101},
        {"2024", "", "40", "", "31", 0},            // no month yet: at most 31
        {"2024", "", "", "", "", 0},
        {"2024", "6", "15", "6", "15", 20240615},
        {"2024", "06", "05", "06", "05", 20240605}, // texts that need no repair stay
    };
    for (const auto& c : cases) {
        const YmdRepair r = fnCheckYmdParts(c.y, c.m, c.d);
        EXPECT_EQ(r.month, c.month) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(r.day, c.day) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(r.ymd, c.ymd) << c.y << "/" << c.m << "/" << c.d;
        // Each changed flag is true exactly when the repaired text differs from the input, so "06"
        // left as "06" counts as unchanged.
        EXPECT_EQ(r.monthChanged, std::string(c.m) != c.month);
        EXPECT_EQ(r.dayChanged, std::string(c.d) != c.day);
    }
}

// fnCheckYmdText writes the repaired texts back into m and d. A one-digit result is padded with a
// leading blank ("2" becomes " 2", "-1" becomes " 1"), while a zero month is left empty.
TEST(FnCheckYmdText, PadsMonthAndDayToTwoCharacters) {
    std::string m = "13", d = "31";
    fnCheckYmdText("2023", m, d);
    EXPECT_EQ(m, "12");
    EXPECT_EQ(d, "31");
    m = "2";
    d = "30";
    fnCheckYmdText("2023", m, d);
    EXPECT_EQ(m, " 2");
    EXPECT_EQ(d, "28");
    m = "0";
    d = "-1";
    fnCheckYmdText("2023", m, d);
    EXPECT_EQ(m, "");
    EXPECT_EQ(d, " 1");
}

// The texts carry no leading zeros ("3", not "03"), and 0 gives three empty texts.
TEST(FnSplitYmd, GivesTheBoxTexts) {
    const YmdTexts t = fnSplitYmd(20240305);
    EXPECT_EQ(t.year, "2024");
    EXPECT_EQ(t.month, "3");
    EXPECT_EQ(t.day, "5");
    const YmdTexts none = fnSplitYmd(0);
    EXPECT_EQ(none.year + none.month + none.day, "");
}

// near chooses the century pivot. With near, 0 to 10 become 20xx and 11 to 99 become 19xx. Without
// it, up to 50 become 20xx and 51 or more become 19xx. An empty year gives "2000" only with near.
TEST(FnYear4, ExpandsShortYears) {
    const struct {
        const char* year;
        bool near;
        const char* result;
    } cases[] = {
        {"5", true, "2005"},   {"10", true, "2010"},  {"11", true, "1911"},
        {"99", true, "1999"},  {"", true, "2000"},    {"0", true, "2000"},
        {"5", false, "2005"},  {"50", false, "2050"}, {"51", false, "1951"},
        {"99", false, "1999"}, {"2024", true, "2024"}, {"2024", false, "2024"},
        {"", false, ""},
        // Numbers no int holds are kept as typed (found by fuzzing: 3E10 was cast).
        {"3E10", true, "3E10"}, {"-3E10", false, "-3E10"}, {"1E300", false, "1E300"},
        {"99999999999", true, "99999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(fnYear4(c.year, c.near), c.result) << c.year << c.near;
}

// A month outside 1..12 has no last day and gives 0.
TEST(FnLastDay, KnowsMonthLengthsAndLeapYears) {
    const struct {
        int y, m, last;
    } cases[] = {
        {2024, 1, 31}, {2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {1900, 2, 28},
        {2024, 4, 30}, {2024, 6, 30}, {2024, 9, 30}, {2024, 11, 30}, {2024, 12, 31},
        {2024, 7, 31}, {2024, 8, 31}, {2024, 0, 0},  {2024, 13, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fnLastDay(c.y, c.m), c.last) << c.y << "/" << c.m;
}

// Months are added first and the day is cut to the target month's last day; keepEnd moves a start
// on a month's last day to the target month's last day. For example, 20240131 plus one month and
// one day goes to 20240229 and then to 20240301. Zero or invalid starts give 0.
TEST(FnAddMonthDay, AddsByTheCalendar) {
    const struct {
        int ymd, months, days;
        bool keepEnd;
        int result;
    } cases[] = {
        {20240131, 1, 0, false, 20240229},   // day the month lacks: its last day
        {20230131, 1, 0, false, 20230228},
        {20240229, 12, 0, false, 20250228},
        {20240430, 1, 0, false, 20240530},
        {20240430, 1, 0, true, 20240531},    // month end stays month end
        {20240229, 1, 0, true, 20240331},
        {20240228, 1, 0, true, 20240328},    // not the month end in a leap year
        {20231231, 0, 1, false, 20240101},
        {20240301, 0, -1, false, 20240229},
        {20240115, -1, 0, false, 20231215},
        {20240131, 1, 1, false, 20240301},   // months first, then days
        {20241130, 0, 45, false, 20250114},
        {980101, 0, 1, false, 19980102},     // short results get 19000000 added
        {0, 1, 1, false, 0},
        {20240230, 0, 1, false, 0},
        // Far sites stay within the years 1900..9999 instead of wrapping.
        {20240101, 0, 2000000000, false, 99991231},
        {20240101, 0, -2000000000, false, 19000101},
        {20240101, 2000000000, 0, false, 99991231},
        {20240101, -2000000000, 0, false, 19000101},
        {99991231, 0, 1, false, 99991231},
        {15000101, 0, 1, false, 19000101},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fnAddMonthDay(c.ymd, c.months, c.days, c.keepEnd), c.result)
            << c.ymd << " " << c.months << "m " << c.days << "d";
}

// An age rises on the birthday itself. A 29 February birthday in a common year rises on 1 March,
// not on 28 February. A birth date of zero or below gives 0, and the one-argument form measures to
// today.
TEST(FnAge, CountsFullYears) {
    EXPECT_EQ(fnAge(19800615, 20240614), 43);
    EXPECT_EQ(fnAge(19800615, 20240615), 44);
    EXPECT_EQ(fnAge(20000229, 20230228), 22);
    EXPECT_EQ(fnAge(20000229, 20230301), 23);
    EXPECT_EQ(fnAge(0, 20240101), 0);
    EXPECT_EQ(fnAge(-1, 20240101), 0);
    EXPECT_GE(fnAge(19700101), 54);
}

// formatYmd pads month and day with zeros and gives an empty text for 0, and today's date always
// passes isValidYmd.
TEST(Ymd, FormatsAndValidates) {
    EXPECT_EQ(formatYmd(20240305), "2024/03/05");
    EXPECT_EQ(formatYmd(0), "");
    EXPECT_TRUE(isValidYmd(20240229));
    EXPECT_FALSE(isValidYmd(20230229));
    EXPECT_FALSE(isValidYmd(0));
    EXPECT_TRUE(isValidYmd(todayYmd()));
}

}  // namespace
}  // namespace momiji
