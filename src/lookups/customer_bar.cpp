#include "lookups/customer_bar.h"

#include "common/cp932.h"
#include "common/utf8.h"

namespace momiji::lookups {

namespace {

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isLetter(char32_t c) { return c >= U'A' && c <= U'Z'; }

void replaceFirst(std::u32string& s, const std::u32string& what, const std::u32string& with) {
    const size_t p = s.find(what);
    if (p != std::u32string::npos) s.replace(p, what.size(), with);
}

// The narrow form.  "−" (U+2212) is the same code-page-932 character as
// "－": converters that follow the JIS mapping write it for the dash of text
// pasted from web pages and mails, so it narrows to "-" too.
std::u32string narrowed(const std::u32string& text) {
    std::u32string s = text;
    for (auto& c : s)
        if (c == U'\u2212') c = U'\uFF0D';
    return toU32(fnNarrow(fromU32(s)));
}

std::u32string postalPart(const std::string& zip) {
    std::u32string z = toU32(zip);
    const size_t p = z.find(U'-');
    if (p != std::u32string::npos) z.erase(p, 1);  // the first one only
    return (z + U"0000000").substr(0, 7);
}

std::u32string addressNumber(const std::string& address1) {
    std::u32string s = toU32(address1);
    replaceFirst(s, U"丁目", U"-");
    replaceFirst(s, U"番地", U"-");
    if (!s.empty() && s.back() == U'号') s.pop_back();
    s = narrowed(s);
    size_t start = s.size();
    while (start > 0 && (isDigit(s[start - 1]) || s[start - 1] == U'-')) --start;
    std::u32string run = s.substr(start);
    if (!run.empty() && run.back() == U'-') run.pop_back();
    return run;
}

std::u32string buildingPart(const std::string& address2) {
    std::u32string s = narrowed(toU32(address2));
    for (auto& c : s)
        if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';

    std::u32string out;
    bool separator = true;
    for (size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (isDigit(c)) {
            if (separator) out += U'-';
            out += c;
            separator = false;
        } else if (isLetter(c)) {
            size_t end = i;
            while (end < s.size() && isLetter(s[end])) ++end;
            if (end - i == 1) {
                out += c;
            } else {
                // A run of two or more letters is dropped, and the character
                // right after it is passed over unexamined.  The cbar values
                // already stored were made this way, so it stays.
                i = end;
            }
            separator = false;
        } else {
            separator = true;
        }
    }

    // A letter at the start keeps no "-" before the number that follows it.
    for (size_t i = 0; i < out.size() && isLetter(out[i]); ++i)
        if (i + 1 < out.size() && out[i + 1] == U'-') out.erase(i + 1, 1);

    // Floors: "3F" at the end loses the "F"; "F" before a number becomes "-".
    const size_t f = out.rfind(U'F');
    if (f != std::u32string::npos) {
        if (f + 1 == out.size()) out.erase(f, 1);
        else if (isDigit(out[f + 1])) out[f] = U'-';
    }
    return out;
}

}  // namespace

std::string fnCustomerBarData(const std::string& zip, const std::string& address1,
                              const std::string& address2) {
    const std::u32string joined = postalPart(zip) + addressNumber(address1) + buildingPart(address2);
    if (joined == U"0000000") return {};
    // The symbol holds 20 units; a letter takes two.  A letter taken at 19
    // is kept and makes 21.
    std::u32string out;
    int units = 0;
    for (char32_t c : joined) {
        out += c;
        units += isLetter(c) ? 2 : 1;
        if (units >= 20) break;
    }
    return fromU32(out);
}

}  // namespace momiji::lookups
