/*
 * Checks payment codes against label codes with fixed tables, picks a parcel weight class, and
 * cuts goods names into search words. Name splitting first takes bracketed parts out as words. It
 * then walks the rest code point by code point, grouping runs by classOf, which applies the
 * fnIsKigou, fnIsAlpha and fnIsKana tests in that order. addWord trims, filters and deduplicates
 * every candidate word.
 */
#include "common/domain.h"

#include <algorithm>
#include <array>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/text.h"
#include "common/utf8.h"

namespace momiji {
namespace {

template <size_t N>
bool among(int v, const std::array<int, N>& set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

char32_t firstChar(const std::string& ch) {
    const auto cs = utf8Chars(ch);
    // An empty text gives 0, which none of the character tests accept.
    return cs.empty() ? 0 : cs.front().cp;
}

// Long-vowel signs, hyphens and voiced marks. fnIsKana counts them as kana, so they join a
// katakana run.
bool isMark(char32_t c) {
    return c == U'ー' || c == U'－' || c == U'ｰ' || c == U'-' || c == U'ﾞ' || c == U'ﾟ';
}

enum class CharClass { Separator, Alpha, Kana, Other };

CharClass classOf(char32_t c) {
    if (fnIsKigou(c)) return CharClass::Separator;
    if (fnIsAlpha(c)) return CharClass::Alpha;
    if (fnIsKana(c)) return CharClass::Kana;
    return CharClass::Other;
}

struct Bracket {
    char32_t open;
    char32_t close;
};
constexpr Bracket kBrackets[] = {
    {U'【', U'】'}, {U'[', U']'}, {U'「', U'」'}, {U'（', U'）'}, {U'(', U')'},
};

bool isBracket(char32_t c) {
    for (const auto& b : kBrackets)
        if (c == b.open || c == b.close) return true;
    return false;
}

void addWord(std::vector<std::string>& words, const std::u32string& w) {
    const std::string t = trimBlanksWide(fromU32(w));
    if (t.empty()) return;
    // This is checked on the untrimmed word. Blanks count as separators, so a word made of marks
    // and blanks is dropped too.
    if (std::all_of(w.begin(), w.end(), [](char32_t c) { return isMark(c) || fnIsKigou(c); }))
        return;
    // Duplicates are compared after trimming, and the first occurrence keeps its place.
    if (std::find(words.begin(), words.end(), t) == words.end()) words.push_back(t);
}

}  // namespace

bool fnCheckPayHaisouCode(int payCode, int labelCode, int carrierFamily, bool showMessage) {
    static constexpr std::array<int, 9> kPayGeneral = {1, 3, 4, 7, 8, 9, 10, 11, 12};
    static constexpr std::array<int, 12> kLabelsGeneral = {1, 2, 3, 7, 9, 11, 13, 15, 16, 17, 22, 99};
    static constexpr std::array<int, 10> kLabelsCod = {4, 6, 8, 10, 12, 14, 18, 20, 21, 23};
    static constexpr std::array<int, 13> kLabelsPay6 = {1, 2, 3, 5, 7, 9, 11, 13, 15, 16, 17, 22, 99};

    bool ok = true;
    if (among(payCode, kPayGeneral)) {
        ok = among(labelCode, kLabelsGeneral);
    } else if (payCode == 2) {
        ok = among(labelCode, kLabelsCod);
    } else if (payCode == 6) {
        // Pay codes outside the three groups pass unchecked. Pay code 6 with carrier family 3
        // accepts only label 5. Example: pay 2 with label 1 fails.
        ok = carrierFamily == 3 ? labelCode == 5 : among(labelCode, kLabelsPay6);
    }
    if (!ok && showMessage) fnMsg("入金予定方法配送方法");
    return ok;
}

bool fnCheckPayHaisou(const std::string& payItemData, const std::string& labelItemData,
                      int carrierFamily, bool showMessage) {
    const int pay = fnLimitLong(fnNumOnly(payItemData, false, false));
    const int label = fnLimitLong(fnNumOnly(labelItemData, false, false));
    return fnCheckPayHaisouCode(pay, label, carrierFamily, showMessage);
}

std::string fnWeightClass(int grams, int& upperLimit) {
    static constexpr int kLimits[] = {2000,  4000,  6000,  8000,  11000, 12000,
                                      14000, 16000, 18000, 21000, 25000, 30000};
    static constexpr size_t kCount = std::size(kLimits);
    size_t i = 0;
    while (i + 1 < kCount && grams > kLimits[i]) ++i;
    upperLimit = kLimits[i];
    return std::to_string(kLimits[i] / 1000) + "kgまで";
}

bool fnIsKigou(char32_t c) {
    switch (c) {
    case U' ': case U'　': case U'！': case U'!': case U'/': case U'／':
    case U'♪': case U'・': case U'･': case U'、': case U'､':
        return true;
    default:
        return false;
    }
}

bool fnIsAlpha(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'ａ' && c <= U'ｚ') ||
           (c >= U'Ａ' && c <= U'Ｚ');
}

bool fnIsKana(char32_t c) {
    // ァ..ヺ holds the small kana, ヴ, ヵ and ヶ; ｦ..ﾝ holds the half-width
    // small kana and ｰ.
    return (c >= U'ァ' && c <= U'ヺ') || (c >= U'ｦ' && c <= U'ﾝ') || isMark(c);
}

bool fnIsKigou(const std::string& ch) { return fnIsKigou(firstChar(ch)); }
bool fnIsAlpha(const std::string& ch) { return fnIsAlpha(firstChar(ch)); }
bool fnIsKana(const std::string& ch) { return fnIsKana(firstChar(ch)); }

int fnSplitGoodsName(std::string& name, std::vector<std::string>& words) {
    words.clear();
    std::u32string rest = toU32(name);

    // Bracketed parts first: each becomes a word and leaves a blank behind.
    for (size_t i = 0; i < rest.size(); ++i) {
        for (const auto& b : kBrackets) {
            if (rest[i] != b.open) continue;
            const size_t close = rest.find(b.close, i + 1);
            if (close == std::u32string::npos) break;
            addWord(words, rest.substr(i + 1, close - i - 1));
            // The blank keeps the text on both sides from merging. The scan continues after it, so
            // several bracketed parts are taken in one pass. An opener without its closer is left
            // for the second pass, where brackets act as separators.
            rest = rest.substr(0, i) + U" " + rest.substr(close + 1);
            break;
        }
    }

    // The rest by runs of one character class; stray brackets separate.
    std::u32string word;
    CharClass cls = CharClass::Separator;
    for (char32_t c : rest) {
        const CharClass k = isBracket(c) ? CharClass::Separator : classOf(c);
        // A separator always ends the current word and is never kept. Example: "りんご【青森産】5kg" gives
        // the words 青森産, りんご, 5 and kg, because hiragana and digits are Other while letters are
        // Alpha.
        if (k != cls || k == CharClass::Separator) {
            addWord(words, word);
            word.clear();
        }
        if (k != CharClass::Separator) word += c;
        cls = k;
    }
    addWord(words, word);

    // name keeps the text without its bracketed parts, e.g. "りんご 5kg".
    name = trimBlanksWide(fromU32(rest));
    return static_cast<int>(words.size());
}

}  // namespace momiji
