/*
 * Checks business rules that are shared by several screens: which payment methods may go with
 * which shipping label kinds, weight classes, character classes and how a goods name is cut into
 * search words. PrompterScope records message boxes instead of showing them. Tests assert on its
 * shown list to prove that a rule check stays silent unless asked to speak.
 */
#include <gtest/gtest.h>

#include "common/domain.h"
#include "support/scripted_prompter.h"

namespace momiji {
namespace {

// Each row gives a payment code, a label kind, the third argument and whether the pair is
// accepted. Payment 2 accepts only labels 4 and 23 here. Payment 6 depends on the third argument:
// label 1 is refused with 3 but accepted with 1.
TEST(FnCheckPayHaisouCode, PairsPaymentWithLabelKind) {
    const struct {
        int pay, label, family;
        bool ok;
    } cases[] = {
        {1, 1, 0, true},    {1, 99, 0, true},   {12, 22, 0, true},  {1, 4, 0, false},
        {3, 5, 0, false},   {7, 23, 0, false},  {2, 4, 0, true},    {2, 23, 0, true},
        {2, 1, 0, false},   {2, 99, 0, false},  {2, 5, 0, false},   {6, 5, 3, true},
        {6, 1, 3, false},   {6, 99, 3, false},  {6, 5, 1, true},    {6, 1, 1, true},
        {6, 99, 0, true},   {6, 4, 1, false},   {6, 23, 1, false},
    };
    test::PrompterScope prompts;
    for (const auto& c : cases)
        EXPECT_EQ(fnCheckPayHaisouCode(c.pay, c.label, c.family, false), c.ok)
            << c.pay << "/" << c.label << "/" << c.family;
    // The last argument was false in every case, so even the refused pairs showed no box.
    EXPECT_TRUE(prompts->shown.empty());
    // Payment 5 (and codes outside 1..12) go with every label kind.
    for (int pay : {5, 0, 13, -1})
        for (int label = 0; label <= 99; ++label)
            EXPECT_TRUE(fnCheckPayHaisouCode(pay, label, 3, true)) << pay << "/" << label;
    EXPECT_TRUE(prompts->shown.empty());
}

// When asked, a refusal shows exactly one OK box with an exclamation icon, and an accepted pair
// adds none, so the count stays at 1.
TEST(FnCheckPayHaisouCode, ShowsTheConflictOnlyWhenAsked) {
    test::PrompterScope prompts;
    EXPECT_FALSE(fnCheckPayHaisouCode(2, 1, 0, true));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "入金方法と送り状種類の関係が矛盾しています");
    EXPECT_EQ(prompts->shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(fnCheckPayHaisouCode(2, 4, 0, true));
    EXPECT_EQ(prompts->shown.size(), 1u);
}

// Codes arrive as texts, such as the item data of a list. An empty text counts as code 0, which
// never conflicts, so only the "2" with "3" pair shows a box.
TEST(FnCheckPayHaisou, ReadsTheListItemData) {
    test::PrompterScope prompts;
    EXPECT_TRUE(fnCheckPayHaisou("2", "10", 0, true));
    EXPECT_FALSE(fnCheckPayHaisou("2", "3", 0, true));
    EXPECT_TRUE(fnCheckPayHaisou("", "3", 0, true));   // nothing selected: code 0
    EXPECT_EQ(prompts->shown.size(), 1u);
}

// The caption is returned and the class's upper limit in grams is written to the out-parameter.
// Limits are inclusive (2000 g is still 2kgまで, 2001 g is 4kgまで). Weights at or below zero take the
// first class, and weights past the last class take the last one.
TEST(FnWeightClass, FindsTheFirstClassTheWeightFits) {
    const struct {
        int grams;
        int limit;
        const char* caption;
    } cases[] = {
        {-5, 2000, "2kgまで"},     {0, 2000, "2kgまで"},       {2000, 2000, "2kgまで"},
        {2001, 4000, "4kgまで"},   {8001, 11000, "11kgまで"},  {11000, 11000, "11kgまで"},
        {11001, 12000, "12kgまで"}, {18001, 21000, "21kgまで"}, {25001, 30000, "30kgまで"},
        {30000, 30000, "30kgまで"}, {45000, 30000, "30kgまで"},
    };
    for (const auto& c : cases) {
        int limit = -1;
        EXPECT_EQ(fnWeightClass(c.grams, limit), c.caption) << c.grams;
        EXPECT_EQ(limit, c.limit) << c.grams;
    }
}

// Letters count in both widths. Hyphens and long-vowel marks are kana here, not marks, and
// brackets are neither, so these three tests leave brackets to the name splitter.
TEST(CharacterClasses, SortCharactersForGoodsWords) {
    for (const char* c : {"a", "Z", "ａ", "Ｚ"}) EXPECT_TRUE(fnIsAlpha(c)) << c;
    for (const char* c : {"1", "あ", "ア", "@", ""}) EXPECT_FALSE(fnIsAlpha(c)) << c;
    for (const char* c : {"ア", "ァ", "ヴ", "ヶ", "ン", "ｱ", "ｧ", "ﾝ", "ｰ", "ー", "－", "-", "ﾞ", "ﾟ"})
        EXPECT_TRUE(fnIsKana(c)) << c;
    for (const char* c : {"あ", "・", "漢", "a", "1", "｡"}) EXPECT_FALSE(fnIsKana(c)) << c;
    for (const char* c : {" ", "　", "！", "!", "/", "／", "♪", "・", "･", "、", "､"})
        EXPECT_TRUE(fnIsKigou(c)) << c;
    for (const char* c : {"-", "ー", "。", "a", "(", "【"}) EXPECT_FALSE(fnIsKigou(c)) << c;
}

// The splitter returns the word count, replaces the word list (the stale entry must vanish) and
// rewrites the name to the text outside brackets. Bracketed words come first. The rest is cut
// where the character class changes, as in "有機りんご" and "ジュース", and at marks. Repeated words are
// kept once.
TEST(FnSplitGoodsName, CutsIntoSearchWords) {
    const struct {
        const char* name;
        std::vector<std::string> words;
        const char* rest;
    } cases[] = {
        {"【送料無料】有機りんごジュース(1L)",
         {"送料無料", "1L", "有機りんご", "ジュース"}, "有機りんごジュース"},
        {"「限定」ABCセット", {"限定", "ABC", "セット"}, "ABCセット"},
        {"ｵｰｶﾞﾆｯｸ珈琲 ﾌﾞﾚﾝﾄﾞ", {"ｵｰｶﾞﾆｯｸ", "珈琲", "ﾌﾞﾚﾝﾄﾞ"}, "ｵｰｶﾞﾆｯｸ珈琲 ﾌﾞﾚﾝﾄﾞ"},
        {"ＤＸ・スーパー！ミックス♪", {"ＤＸ", "スーパー", "ミックス"}, "ＤＸ・スーパー！ミックス♪"},
        {"TシャツM", {"T", "シャツ", "M"}, "TシャツM"},
        {"ABC-123", {"ABC", "123"}, "ABC-123"},           // a lone mark is no word
        {"[A] [A] A", {"A"}, "A"},                         // each word once
        {"石鹸（詰替）（大）", {"詰替", "大", "石鹸"}, "石鹸"},
        {"手作り(未完", {"手作り", "未完"}, "手作り(未完"},  // a stray bracket separates
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        std::vector<std::string> words{"stale"};
        EXPECT_EQ(fnSplitGoodsName(name, words), static_cast<int>(c.words.size())) << c.name;
        EXPECT_EQ(words, c.words) << c.name;
        EXPECT_EQ(name, c.rest) << c.name;
    }
}

}  // namespace
}  // namespace momiji
