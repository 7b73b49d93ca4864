/*
 * Decodes UTF-8 with ICU's `U8_NEXT` into per-character records of code point, byte offset and
 * byte length. Every other function here is built on `utf8Chars` or on `U8_APPEND` for the reverse
 * direction. An ill-formed sequence counts as one U+FFFD character with its real byte span, so
 * offsets stay contiguous and still index the original bytes.
 */
#include "common/utf8.h"

#include <unicode/utf8.h>

namespace momiji {

std::vector<Utf8Char> utf8Chars(std::string_view s) {
    std::vector<Utf8Char> out;
    // A text has at most one character per byte, so this reserve is enough.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const int32_t len = static_cast<int32_t>(s.size());
    int32_t i = 0;
    while (i < len) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(p, i, len, c);
        // `U8_NEXT` has already moved i past the bytes it consumed, so len below keeps the real
        // span even when the code point is replaced.
        if (c < 0) c = 0xFFFD;
        out.push_back({static_cast<char32_t>(c), static_cast<size_t>(start),
                       static_cast<size_t>(i - start)});
    }
    return out;
}

std::u32string toU32(std::string_view s) {
    std::u32string out;
    for (const auto& ch : utf8Chars(s)) out += ch.cp;
    return out;
}

std::string fromU32(char32_t cp) {
    char buf[4];
    int32_t i = 0;
    UBool err = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buf), i, 4, static_cast<UChar32>(cp), err);
    // `U8_APPEND` flags values it cannot encode, such as surrogates or values above 0x10FFFF.
    // Those become the three bytes of U+FFFD.
    if (err) return "\xEF\xBF\xBD";
    return std::string(buf, static_cast<size_t>(i));
}

std::string fromU32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += fromU32(c);
    return out;
}

// Malformed bytes count as characters here, one U+FFFD each.
size_t utf8Length(std::string_view s) { return utf8Chars(s).size(); }

}  // namespace momiji
