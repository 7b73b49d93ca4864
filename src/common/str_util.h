/*
 * Trims only spaces and tabs, and folds case byte by byte with std::tolower.
 */
#pragma once
// Small ASCII string helpers used by the data layer and parsers.
#include <cctype>
#include <string>
#include <string_view>

namespace momiji {

inline std::string trimBlanks(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

inline std::string toLowerAscii(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

inline bool equalsNoCase(std::string_view a, std::string_view b) {
    // Different lengths can never match, so the loop only runs on equal sizes.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace momiji
