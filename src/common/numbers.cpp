#include "common/numbers.h"

#include <charconv>
#include <cmath>

#include "common/text.h"

namespace momiji {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s that is a number: [+-]digits[.digits][e[+-]digits],
// with at least one digit in the mantissa.  0 when there is none.
size_t numberPrefix(std::string_view s) {
    // Example: "12.5e3x" gives 6; "1e" gives 1, because an exponent marker without digits stays
    // outside the number; "-." gives 0.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t ed = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++ed;
        if (ed > 0) end = j;
    }
    return end;
}

double toDouble(std::string_view s) {
    std::string t(s);
    // std::from_chars rejects a leading '+' and reads only 'e' as an exponent marker, so the text
    // is reshaped first: "+1.5D3" reads as 1500.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    for (auto& c : t)
        if (c == 'd' || c == 'D') c = 'e';
    // from_chars wants a digit before the point.
    if (!t.empty() && t[0] == '.') t.insert(0, "0");
    if (t.size() > 1 && t[0] == '-' && t[1] == '.') t.insert(1, "0");
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // An out-of-range text such as "1e999" fails here and gives 0.
    if (r.ec != std::errc()) return 0;
    return v;
}

}  // namespace

std::optional<double> parseNumber(const std::string& text) {
    std::string t = trimBlanksWide(text);
    while (!t.empty() && (t.back() == '\t' || t.back() == '\r' || t.back() == '\n')) t.pop_back();
    while (!t.empty() && (t.front() == '\t')) t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    if (numberPrefix(t) != t.size()) return std::nullopt;
    return toDouble(t);
}

double fnVal(const std::string& text) {
    std::string t;
    t.reserve(text.size());
    // Blanks anywhere are removed first, so "1 234abc" reads as 1234.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    const size_t n = numberPrefix(t);
    if (n == 0) return 0;
    return toDouble(std::string_view(t).substr(0, n));
}

double fnValComma(const std::string& value) {
    std::string t = value;
    std::erase(t, ',');
    return parseNumber(t).value_or(0.0);
}

std::string numOnlyText(const std::string& text, bool allowDecimal, bool allowMinus) {
    std::string out;
    bool point = false;
    for (char c : text) {
        if (isDigit(c)) {
            out += c;
        } else if (c == '.' && allowDecimal && !point) {
            point = true;
            if (out.empty()) out += '0';
            out += c;
        } else if (c == '-' && allowMinus && out.empty()) {
            out += c;
        }
    }
    if (out == "-") out.clear();
    return out;
}

double fnNumOnly(const std::string& text, bool allowDecimal, bool allowMinus) {
    const std::string t = numOnlyText(text, allowDecimal, allowMinus);
    if (t.empty()) return 0;
    return fnVal(t);
}

std::optional<int64_t> parseWhole(const std::string& text, int64_t lo, int64_t hi) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    const size_t e = text.find_last_not_of(" \t") + 1;
    if (text[b] == '+') ++b;
    int64_t v = 0;
    const auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // from_chars must consume the whole trimmed span, so "12 3" or "1.5" is rejected.
    if (ec != std::errc() || p != text.data() + e || v < lo || v > hi) return std::nullopt;
    return v;
}

int64_t toWhole(double value, int64_t lo, int64_t hi) {
    if (std::isnan(value)) return 0;
    // Comparing in double before any cast keeps 1E300 from an overflowing conversion; it gives hi.
    if (value <= static_cast<double>(lo)) return lo;
    if (value >= static_cast<double>(hi)) return hi;
    return static_cast<int64_t>(std::trunc(value));
}

int32_t fnLimitLong(double number) {
    if (std::isnan(number)) return 0;
    if (number > 99999999.0) number = 99999999.0;
    if (number < -99999999.0) number = -99999999.0;
    // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(number));
}

std::string formatComma(int64_t value) {
    const bool neg = value < 0;
    std::string digits = std::to_string(value);
    if (neg) digits.erase(0, 1);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        const size_t left = n - 1 - i;
        // left counts the digits still to come: for 1234567 commas follow "1" and "1234".
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return neg ? "-" + out : out;
}

}  // namespace momiji
