#include "common/input_kinds.h"

#include <vector>

#include "common/cp932.h"

namespace momiji {
namespace {

std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(len);
    }
    return out;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Each set begins with the blank.  Kinds 4 and 5 hold the double quote twice.
const char* const kSets[10] = {
    " 1234567890,",
    " 1234567890-",
    " 1234567890.",
    " 1234567890-.",
    R"( 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!""#$%&()=~|-^\`{@[+*};:]<>?_,./)",
    R"( 1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!""#$%&'()=~|-^\`{@[+*};:]<>?_,./)"
    "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ｡ﾞﾟｧｨｩｪｫｬｭｮｯｰ",
    " 1234567890",
    " 1234567890,-",
    " 123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    " 1234567890,.",
};

const std::vector<std::u32string>& decodedSets() {
    static const std::vector<std::u32string> sets = [] {
        std::vector<std::u32string> v;
        for (const char* s : kSets) v.push_back(decode(s));
        return v;
    }();
    return sets;
}

}  // namespace

const char* fnKindCharacters(int tag) { return tag >= 0 && tag <= 9 ? kSets[tag] : nullptr; }

bool fnKindAllows(int tag, char32_t ch) {
    if (tag < 0 || tag > 9) return true;
    const std::u32string& set = decodedSets()[static_cast<size_t>(tag)];
    if (set.find(ch) != std::u32string::npos) return true;
    if (ch >= U'a' && ch <= U'z') return set.find(ch - 32) != std::u32string::npos;
    if (ch >= U'A' && ch <= U'Z') return set.find(ch + 32) != std::u32string::npos;
    return false;
}

std::string fnKindFilter(int tag, const std::string& utf8) {
    if (tag < 0 || tag > 9) return utf8;
    const std::string source = tag == 5 ? fnNarrow(fnKatakana(utf8)) : utf8;
    std::string out;
    for (char32_t cp : decode(source))
        if (fnKindAllows(tag, cp)) encode(cp, out);
    return out;
}

}  // namespace momiji
