/*
 * Converts between eight-digit yyyymmdd integers and the year, month and day of std::chrono, and
 * builds the checks, formatting and arithmetic of the date boxes on that. Entry texts go through
 * trimBlanksWide and parseNumber in fnGetYmd, which accepts only whole numbers that form a real
 * date. fnCheckYmdParts clamps month and day first and then asks fnGetYmd for the date.
 * fnAddMonthDay works on chrono day counts in 64 bits and clamps its result to
 * 1900/01/01..9999/12/31. Today's date and the record stamp come from the local clock.
 */
#include "common/dates.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "common/numbers.h"
#include "common/text.h"

namespace momiji {
namespace {

using namespace std::chrono;

// Splits by decimal position without any check: 20240305 → year 2024, month 3, day 5. Callers test
// ok() when the parts may be out of range.
year_month_day toYmd(int ymd) {
    return year_month_day{year{ymd / 10000}, month{static_cast<unsigned>((ymd / 100) % 100)},
                          day{static_cast<unsigned>(ymd % 100)}};
}

int fromYmd(const year_month_day& d) {
    return static_cast<int>(d.year()) * 10000 + static_cast<int>(static_cast<unsigned>(d.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(d.day()));
}

// A whole number typed into a box, read as Val reads it.
long numberOf(const std::string& text) {
    const double v = fnVal(text);
    // The clamp to ±1e9 keeps the cast to long, and the later cast to int in fnCheckYmdParts, from
    // overflowing. trunc drops any fraction toward zero, so 2.7 → 2 and −0.5 → 0.
    if (v > 1e9 || v < -1e9) return v > 0 ? 1000000000L : -1000000000L;
    return static_cast<long>(std::trunc(v));
}

}  // namespace

bool isValidYmd(int ymd) {
    if (ymd <= 0) return false;
    const int y = ymd / 10000;
    // The year is tested here because chrono's ok() also accepts years outside 1..9999.
    if (y < 1 || y > 9999) return false;
    return toYmd(ymd).ok();
}

bool isStorableYmd(int ymd) { return ymd >= 19000101 && isValidYmd(ymd); }

std::string formatYmd(int ymd) {
    if (ymd == 0) return {};
    char buf[16];
    // There is no validity check: any nonzero value is printed by its digit groups, so 20241399
    // gives "2024/13/99".
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", ymd / 10000, (ymd / 100) % 100, ymd % 100);
    return buf;
}

int todayYmd() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's tm rather than a shared buffer.
    localtime_r(&t, &tm);
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::string nowStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

int fnGetYmd(const std::string& year, const std::string& month, const std::string& day) {
    const std::string y = trimBlanksWide(year), m = trimBlanksWide(month), d = trimBlanksWide(day);
    if (y.empty() || m.empty() || d.empty()) return 0;
    const auto yv = parseNumber(y), mv = parseNumber(m), dv = parseNumber(d);
    if (!yv || !mv || !dv) return 0;
    // Fractional entries such as "3.5" give 0 rather than being truncated.
    if (*yv != std::trunc(*yv) || *mv != std::trunc(*mv) || *dv != std::trunc(*dv)) return 0;
    if (*yv < 1 || *yv > 9999 || *mv < 1 || *mv > 12 || *dv < 1 || *dv > 31) return 0;
    const int ymd = static_cast<int>(*yv) * 10000 + static_cast<int>(*mv) * 100 + static_cast<int>(*dv);
    return isValidYmd(ymd) ? ymd : 0;
}

YmdRepair fnCheckYmdParts(const std::string& year, const std::string& month,
                          const std::string& day) {
    YmdRepair r{month, day};
    long m = 0;
    if (!trimBlanksWide(month).empty()) {
        m = numberOf(month);
        // A month that reads as 0 is cleared and m stays 0, so the day below is checked against
        // 31.
        if (m == 0) {
            r.month.clear();
            r.monthChanged = true;
        } else if (m < 1) {
            m = 1;
            r.month = "1";
            r.monthChanged = true;
        } else if (m > 12) {
            m = 12;
            r.month = "12";
            r.monthChanged = true;
        }
    }
    if (!trimBlanksWide(day).empty()) {
        const long d = numberOf(day);
        // Without a month every day up to 31 may still be right.
        const int last = (m >= 1 && m <= 12)
                             ? fnLastDay(static_cast<int>(numberOf(year)), static_cast<int>(m))
                             : 31;
        if (d == 0) {
            r.day.clear();
            r.dayChanged = true;
        } else if (d < 0) {
            r.day = "1";
            r.dayChanged = true;
        } else if (d > last) {
            r.day = std::to_string(last);
            r.dayChanged = true;
        }
    }
    // The date is built from the repaired texts, so a cleared month or day gives ymd 0.
    r.ymd = fnGetYmd(year, r.month, r.day);
    return r;
}

void fnCheckYmdText(const std::string& year, std::string& month, std::string& day) {
    // Only month and day are rewritten; year is read but never changed.
    const YmdRepair r = fnCheckYmdParts(year, month, day);
    auto two = [](const std::string& s) {
        const std::string t = trimBlanksWide(s);
        return t.empty() ? t : fnRSet(t, 2, " ");
    };
    month = two(r.month);
    day = two(r.day);
}

YmdTexts fnSplitYmd(int ymd) {
    if (ymd == 0) return {};
    char y[16];
    std::snprintf(y, sizeof y, "%04d", ymd / 10000);
    // Only the year is zero-padded: 20240305 → "2024", "3", "5".
    return {y, std::to_string((ymd / 100) % 100), std::to_string(ymd % 100)};
}

std::string fnYear4(const std::string& year, bool nearPresent) {
    const std::string t = trimBlanksWide(year);
    const auto v = parseNumber(t);
    // The nearPresent default is tested before the short-year rule, so an empty box becomes "2000"
    // instead of staying empty.
    if (nearPresent && (t.empty() || (v && *v == 0))) return "2000";
    // Only 1..99 are short years; anything else (even 3E10) stays as typed.
    if (!v || *v != std::trunc(*v) || *v < 1 || *v > 99) return year;
    const int y = static_cast<int>(*v);
    const int pivot = nearPresent ? 10 : 50;
    // Examples: with nearPresent, "10" → "2010" and "11" → "1911"; without it, "50" → "2050" and
    // "51" → "1951".
    if (y >= 1 && y <= pivot) return std::to_string(2000 + y);
    if (y > pivot && y <= 99) return std::to_string(1900 + y);
    return year;
}

int fnLastDay(int year, int month) {
    if (month < 1 || month > 12) return 0;
    // A year no calendar holds: February as in a leap year, so no day is cut.
    if (year < 1 || year > 9999) year = 2000;
    const year_month_day_last l{std::chrono::year{year},
                                month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    // year_month_day_last gives the month's last day directly: fnLastDay(2024, 2) = 29,
    // fnLastDay(2023, 2) = 28, fnLastDay(0, 2) = 29.
    return static_cast<int>(static_cast<unsigned>(l.day()));
}

int fnAddMonthDay(int ymd, int months, int days, bool keepMonthEnd) {
    if (!isValidYmd(ymd)) return 0;
    const year_month_day start = toYmd(ymd);
    // Worked in 64 bits and kept within 1900..9999: a payment site of two
    // billion days is the last day of year 9999, never a wrapped date.
    constexpr int kFirst = 19000101, kLast = 99991231;
    const int64_t monthIndex = static_cast<int64_t>(static_cast<int>(start.year())) * 12 +
                               (static_cast<unsigned>(start.month()) - 1) + months;
    // A month index below 12 lies before year 1, so the earliest stored date is returned.
    if (monthIndex < 12) return kFirst;
    if (monthIndex > 9999LL * 12 + 11) return kLast;
    const year_month target{year{static_cast<int>(monthIndex / 12)}, month{static_cast<unsigned>(monthIndex % 12) + 1}};
    const unsigned lastOfTarget = static_cast<unsigned>(
        year_month_day_last{target.year(), month_day_last{target.month()}}.day());
    const unsigned lastOfStart = static_cast<unsigned>(
        year_month_day_last{start.year(), month_day_last{start.month()}}.day());
    unsigned d = static_cast<unsigned>(start.day());
    // Example: 20240131 plus one month targets February 2024, whose last day is 29, giving
    // 20240229. With keepMonthEnd, 20240229 plus one month lands on 20240331.
    if ((keepMonthEnd && d == lastOfStart) || d > lastOfTarget) d = lastOfTarget;
    const int64_t base = sys_days{target.year() / target.month() / std::chrono::day{d}}.time_since_epoch().count();
    const int64_t first = sys_days{year{1} / January / 1}.time_since_epoch().count();
    const int64_t last = sys_days{year{9999} / December / 31}.time_since_epoch().count();
    // Days are added to the day count of the month-adjusted date, so the month step always comes
    // first.
    const int64_t moved = base + days;
    if (moved < first) return kFirst;
    if (moved > last) return kLast;
    int result = fromYmd(year_month_day{sys_days{std::chrono::days{moved}}});
    // A result in years 1..99 is moved forward by 1900 years, e.g. 500303 → 19500303. Anything
    // still before 1900 is raised to 19000101.
    if (result < 999999) result += 19000000;
    return result < kFirst ? kFirst : result;
}

int fnAge(int birthYmd) { return fnAge(birthYmd, todayYmd()); }

int fnAge(int birthYmd, int onYmd) {
    if (birthYmd <= 0) return 0;
    int age = onYmd / 10000 - birthYmd / 10000;
    // Only mmdd is compared. Born 20000315, on 20240314 → 24 − 1 = 23. Born 20000229, on 20230228
    // → 22.
    if (onYmd % 10000 < birthYmd % 10000) --age;
    return age;
}

}  // namespace momiji
