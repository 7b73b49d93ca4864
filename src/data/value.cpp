/*
 * Converts a variant-held Value to display text, an integer or a double by testing each
 * alternative in turn; null yields an empty string or zero.
 */
#include "data/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace momiji::data {

std::string Value::toText() const {
    if (isNull()) return {};
    if (isInt()) return std::to_string(std::get<int64_t>(v_));
    if (isReal()) {
        double d = std::get<double>(v_);
        // Whole finite doubles under 1e15 print as integers, so 3.0 gives "3"; others such as 2.5
        // go through %.15g.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<int64_t>(d));
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", d);
        return buf;
    }
    return std::get<std::string>(v_);
}

int64_t Value::toInt() const {
    if (isInt()) return std::get<int64_t>(v_);
    if (isReal()) return static_cast<int64_t>(std::llround(std::get<double>(v_)));
    if (isText()) {
        const std::string& s = std::get<std::string>(v_);
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // strtod reads the longest numeric prefix, so "12abc" gives 12 and "abc" gives 0.
        if (end == s.c_str()) return 0;
        return static_cast<int64_t>(std::llround(d));
    }
    return 0;
}

double Value::toDouble() const {
    if (isInt()) return static_cast<double>(std::get<int64_t>(v_));
    if (isReal()) return std::get<double>(v_);
    if (isText()) return std::strtod(std::get<std::string>(v_).c_str(), nullptr);
    return 0.0;
}

}  // namespace momiji::data
