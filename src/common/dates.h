#pragma once
// Eight-digit dates (yyyymmdd, 0 = none) and the three-box date entry.
#include <string>

namespace momiji {

// True when yyyymmdd is a real calendar date (year 1..9999).
bool isValidYmd(int ymd);
// A date the program stores: a real day of the years 1900..9999.
bool isStorableYmd(int ymd);

// "yyyy/mm/dd" of a date; "" for 0.
std::string formatYmd(int ymd);

// Today's date (local time) as yyyymmdd.
int todayYmd();

// The current local time as a record stamp "yyyy/mm/dd hh:nn:ss".
std::string nowStamp();

// year × 10000 + month × 100 + day when all three texts are non-empty after
// trimming and form a real date; else 0.
int fnGetYmd(const std::string& year, const std::string& month, const std::string& day);

// Repairs of the month and day texts of a date entry: month 0 → empty, below
// 1 → 1, above 12 → 12; day 0 → empty, negative → 1, above the month's last
// day → the last day.  Texts that need no repair are returned as they are.
struct YmdRepair {
    std::string month;
    std::string day;
    bool monthChanged = false;
    bool dayChanged = false;
    int ymd = 0;  // the date the repaired texts form; 0 when none
};
YmdRepair fnCheckYmdParts(const std::string& year, const std::string& month,
                          const std::string& day);

// The same repairs on texts; month and day come back right-aligned in two
// characters padded with a blank (" 1").
void fnCheckYmdText(const std::string& year, std::string& month, std::string& day);

// The texts the three boxes show for a date: four year digits, month and day
// without leading zero; all empty for 0.
struct YmdTexts {
    std::string year;
    std::string month;
    std::string day;
};
YmdTexts fnSplitYmd(int ymd);

// Expands a short year.  nearPresent: 1–10 → 20xx, 11–99 → 19xx, empty or 0
// → "2000"; otherwise 1–50 → 20xx, 51–99 → 19xx.  Other texts are kept.
std::string fnYear4(const std::string& year, bool nearPresent);

// Last day of the month (Gregorian leap years); 0 for a month outside 1..12.
int fnLastDay(int year, int month);

// Adds months, then days.  A day that the target month lacks becomes its last
// day; with keepMonthEnd a start on the last day of its month lands on the
// last day of the target month.  Results below 999999 get 19000000 added.
// 0 when ymd is no date.
int fnAddMonthDay(int ymd, int months, int days, bool keepMonthEnd);

// Full years of age on today's date (or on the given date); 0 for a birth
// date of 0 or less.
int fnAge(int birthYmd);
int fnAge(int birthYmd, int onYmd);

}  // namespace momiji
