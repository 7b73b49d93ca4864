/*
 * Filters field input by kind. Each kind is a fixed UTF-8 set, decoded once into code points for
 * lookup by fnKindAllows, and fnKindFilter applies that test to every character.
 */
#include "common/input_kinds.h"

#include <vector>

#include "common/cp932.h"
#include "common/utf8.h"

namespace momiji {
namespace {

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
    // The sets are decoded on first use inside a function-local static, so initialisation runs
    // once and later calls share the vectors.
    static const std::vector<std::u32string> sets = [] {
        std::vector<std::u32string> v;
        for (const char* s : kSets) v.push_back(toU32(s));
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
    // ASCII letters also match their other case, using the fixed distance of 32 between the two
    // cases.
    if (ch >= U'a' && ch <= U'z') return set.find(ch - 32) != std::u32string::npos;
    if (ch >= U'A' && ch <= U'Z') return set.find(ch + 32) != std::u32string::npos;
    return false;
}

std::string fnKindFilter(int tag, const std::string& utf8) {
    if (tag < 0 || tag > 9) return utf8;
    // Only kind 5 is converted first; the other kinds simply drop what they refuse.
    const std::string source = tag == 5 ? fnNarrow(fnKatakana(utf8)) : utf8;
    std::u32string out;
    for (char32_t cp : toU32(source))
        if (fnKindAllows(tag, cp)) out += cp;
    return fromU32(out);
}

}  // namespace momiji
