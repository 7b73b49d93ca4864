#pragma once
// Number parsing and limits shared by every screen.
#include <cstdint>
#include <optional>
#include <string>

namespace momiji {

// The whole text as a number (blanks around it allowed, optional sign,
// decimals, exponent); nothing when it is not one.
std::optional<double> parseNumber(const std::string& text);

// The leading number of a text, as the classic Val reads it: blanks and
// tabs anywhere are skipped, reading stops at the first character that cannot
// continue a number; 0 when there is none.
double fnVal(const std::string& text);

// Removes "," and returns the number, or 0 when the rest is no number.
double fnValComma(const std::string& value);

// Keeps only the digits, one "." when allowDecimal (a "0" is put in front
// when it would come first) and a leading "-" when allowMinus; a lone "-" is
// empty; returns the number or 0 for an empty result.
double fnNumOnly(const std::string& text, bool allowDecimal, bool allowMinus);
// The kept characters themselves.
std::string numOnlyText(const std::string& text, bool allowDecimal, bool allowMinus);

// A whole number written in digits (blanks around it and a sign allowed);
// nothing when the text is no such number or lies outside lo..hi.  Never
// throws, whatever the text (a settings file, a CSV file, a typed field).
std::optional<int64_t> parseWhole(const std::string& text, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX);

// A double cut to lo..hi and truncated towards zero; NaN gives 0.  For
// fnVal results, which may be any size ("1E300").
int64_t toWhole(double value, int64_t lo = -999999999999LL, int64_t hi = 999999999999LL);

// Clamps to -99999999..99999999 and converts (halves to the even number).
int32_t fnLimitLong(double number);

// Formats a whole number with thousands separators ("1,234,567").
std::string formatComma(int64_t value);

}  // namespace momiji
