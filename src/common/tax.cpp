/*
 * Looks up the consumption-tax rate by date and rounds money: fnRound shifts the value by half or
 * almost a whole unit away from zero and then cuts it with fnFix, whose truncation of the 15-digit
 * decimal text absorbs binary representation error.
 */
#include "common/tax.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/db.h"

namespace momiji {

double fnGetTaxRate(data::Recordset& rs, int date) {
    data::fnOpenRs(rs, "select rate from taxrate where date <= " + std::to_string(date) +
                           " order by date desc",
                   false, 1);
    if (!rs.isOpen() || rs.eof()) return 0;
    return rs.value("rate").toDouble();
}

double fnGetTaxRate(int date) {
    data::Recordset rs;
    return fnGetTaxRate(rs, date);
}

double fnFix(double value) {
    if (!std::isfinite(value)) return 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    double r = 0;
    // %.15g switches to exponent form at 1e15 and above or below 1e-4 in magnitude; those values
    // are cut with trunc, and anything below 1 becomes 0.
    if (std::strpbrk(buf, "eE")) {
        r = std::fabs(value) < 1 ? 0 : std::trunc(value);
    } else {
        const char* end = std::strchr(buf, '.');
        if (!end) end = buf + std::strlen(buf);
        const char* begin = buf;
        bool neg = false;
        if (*begin == '-') {
            neg = true;
            ++begin;
        }
        long long whole = 0;
        std::from_chars(begin, end, whole);
        r = static_cast<double>(neg ? -whole : whole);
    }
    return r == 0 ? 0.0 : r;  // no negative zero
}

double fnRound(double value, int mode, int unit) {
    if (unit < 1) unit = 1;
    const double half = unit * 0.5;
    const double almost = unit * 0.999999;
    // Example: fnRound(1234, 1, 10) adds 5 to get 1239, divides to 123.9, cuts to 123 and returns
    // 1230; 1235 gives 1240.
    if (mode == kRoundHalfUp) value += value > 0 ? half : -half;
    else if (mode == kRoundUp) value += value > 0 ? almost : -almost;
    return fnFix(value / unit) * unit;
}

int64_t roundYen(double value, int mode, int unit) {
    return static_cast<int64_t>(std::llround(fnRound(value, mode, unit)));
}

}  // namespace momiji
