#pragma once
// Walking UTF-8 text by characters (code points).
#include <string>
#include <string_view>
#include <vector>

namespace momiji {

// One character of a text: its code point and where its bytes lie.
struct Utf8Char {
    char32_t cp;
    size_t pos;
    size_t len;
};

// The characters of a text; a malformed byte is one character U+FFFD.
std::vector<Utf8Char> utf8Chars(std::string_view s);

// The code points of a text.
std::u32string toU32(std::string_view s);

// UTF-8 of one code point and of a sequence of them.
std::string fromU32(char32_t cp);
std::string fromU32(std::u32string_view s);

// Number of characters.
size_t utf8Length(std::string_view s);

}  // namespace momiji
