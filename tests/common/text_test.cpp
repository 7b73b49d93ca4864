/*
 * Tests the byte- and character-based string helpers. fnLeftB and fnRightB cut text to a byte
 * length as fnLenB counts it, never splitting a character, and they leave the remainder in their
 * argument. fnDelCrLf, fnDelStr, fnDelSpace and trimBlanksWide remove characters, fnRSet
 * right-aligns by characters, and fnSplitCsv splits quoted fields. fnIsMobileMail matches
 * addresses against a fixed domain list.
 */
#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/text.h"

namespace momiji {
namespace {

TEST(FnLeftB, CutsByBytesWithoutSplittingACharacter) {
    const struct {
        const char* text;
        int max;
        const char* head;
        const char* rest;
    } cases[] = {
        {"あいう", 5, "あい", "う"},
        {"あいう", 6, "あいう", ""},        // everything fits: the rest is empty
        {"あいう", 100, "あいう", ""},
        {"aあb", 2, "a", "あb"},            // あ would straddle the limit
        {"ｱｲｳｴｵ", 3, "ｱｲｳ", "ｴｵ"},          // half-width kana are one byte each
        {"ｶﾞあ", 3, "ｶﾞ", "あ"},
        {"ｶﾞあ", 4, "ｶﾞあ", ""},
        {"漢字", 1, "", "漢字"},
        {"abc", 0, "", "abc"},
        {"", 5, "", ""},
        {"①〜x", 4, "①〜", "x"},           // 〜 counts two bytes like its Windows form
    };
    // Traced: for あいう with a limit of 5, あ and い take 4 bytes and う would need 6. The head is
    // therefore あい, and t keeps う.
    for (const auto& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(fnLeftB(t, c.max), c.head) << c.text << " / " << c.max;
        EXPECT_EQ(t, c.rest) << c.text << " / " << c.max;
        // Whatever the limit, the head never exceeds it, and the bound is clamped at zero.
        EXPECT_LE(fnLenB(c.head), std::max(c.max, 0));
    }
}

TEST(FnRightB, TakesTheTrailingPartAndLeavesTheLeadingRest) {
    const struct {
        const char* text;
        int max;
        const char* tail;
        const char* rest;
    } cases[] = {
        {"あいう", 5, "いう", "あ"},
        {"あいう", 6, "あいう", ""},
        {"abあ", 3, "bあ", "a"},
        {"aあb", 2, "b", "aあ"},
        {"ｱｲｳｴｵ", 2, "ｴｵ", "ｱｲｳ"},
        {"abc", 0, "", "abc"},
    };
    // Mirrors fnLeftB from the end. For aあb with a limit of 2, only b is taken, because adding あ
    // would make 3 bytes.
    for (const auto& c : cases) {
        std::string t = c.text;
        EXPECT_EQ(fnRightB(t, c.max), c.tail) << c.text << " / " << c.max;
        EXPECT_EQ(t, c.rest) << c.text << " / " << c.max;
    }
}

TEST(FnDelCrLf, RemovesLineBreaksAndTabsThenCutsByBytes) {
    EXPECT_EQ(fnDelCrLf("a\r\nb\rc\nd\te"), "abcde");
    EXPECT_EQ(fnDelCrLf("東京都\r\n港区", 0), "東京都港区");
    // The second argument is a byte limit applied after removal, where 0 means no cut. 東京都 is 6
    // bytes and 港 would make 8, so a limit of 7 stops at 東京都.
    EXPECT_EQ(fnDelCrLf("東京都\r\n港区", 7), "東京都");
    EXPECT_EQ(fnDelCrLf("東京都\r\n港区", 8), "東京都港");
}

TEST(TextRoutines, DeletesPartsAndBlanks) {
    EXPECT_EQ(fnDelStr("03-1234-5678", "-"), "0312345678");
    EXPECT_EQ(fnDelStr("abcabc", "bc"), "aa");
    EXPECT_EQ(fnDelStr("", "-"), "");
    EXPECT_EQ(fnDelStr("a-b", ""), "a-b");
    // fnDelSpace removes half- and full-width spaces anywhere in the text, while trimBlanksWide
    // trims them only at the ends.
    EXPECT_EQ(fnDelSpace(" 山田　太郎 "), "山田太郎");
    EXPECT_EQ(fnDelSpace("ﾔﾏﾀﾞ ﾀﾛｳ"), "ﾔﾏﾀﾞﾀﾛｳ");
    EXPECT_EQ(trimBlanksWide("　 山田 太郎　"), "山田 太郎");
}

TEST(FnRSet, RightAlignsInCharacters) {
    const struct {
        const char* value;
        int width;
        const char* fill;
        const char* result;
    } cases[] = {
        {"123", 12, " ", "         123"},
        {" 123 ", 6, "0", "000123"},
        {"", 3, "0", "00 "},            // an empty value is a blank
        {"あい", 4, "*", "**あい"},       // width counts characters, not bytes
        {"12345", 3, " ", "123"},
        {"1", 3, "　", "　　1"},
    };
    // The value is trimmed first, and an empty value counts as one blank. Text longer than the
    // width keeps its leading characters, and the fill may be full-width.
    for (const auto& c : cases) EXPECT_EQ(fnRSet(c.value, c.width, c.fill), c.result) << c.value;
}

TEST(FnSplitCsv, SplitsFieldsHonouringQuotes) {
    const struct {
        const char* line;
        const char* sep;
        int count;
        std::vector<std::string> fields;
    } cases[] = {
        {"", ",", -1, {""}},
        {"a", ",", 1, {"a"}},
        {"a,b,c", ",", 3, {"a", "b", "c"}},
        {"a,,", ",", 3, {"a", "", ""}},
        {",", ",", 2, {"", ""}},
        {"\"a,b\",c", ",", 2, {"a,b", "c"}},
        {"\"1,234\",\"東京都,港区\"", ",", 2, {"1,234", "東京都,港区"}},
        {"\"say \"\"hi\"\"\",x", ",", 2, {"say hi", "x"}},   // doubled quotes give no quote
        {"ab\"c\"d,e", ",", 2, {"abcd", "e"}},
        {"a\tb,c\td", "\t", 3, {"a", "b,c", "d"}},
        {"\"open,field", ",", 1, {"open,field"}},          // unclosed quote runs to the end
    };
    // The vector starts with stale fields, so each case also proves that fields are replaced
    // rather than appended. The result is the field count, except that an empty line returns -1
    // while still giving one empty field.
    for (const auto& c : cases) {
        std::vector<std::string> f{"stale", "fields"};
        EXPECT_EQ(fnSplitCsv(c.line, f, c.sep), c.count) << c.line;
        EXPECT_EQ(f, c.fields) << c.line;
    }
}

TEST(FnIsMobileMail, KnowsTheCarrierDomains) {
    // The list holds exactly 23 entries, each beginning with @, so a bare domain such as
    // docomo.ne.jp is not matched.
    EXPECT_EQ(mobileMailDomains().size(), 23u);
    for (const auto& d : mobileMailDomains()) {
        EXPECT_EQ(d.front(), '@') << d;
        EXPECT_TRUE(fnIsMobileMail("user" + d)) << d;
    }
    for (const char* a : {"taro@docomo.ne.jp", "x.y@ezweb.ne.jp", "a@biz.ezweb.ne.jp",
                          "b@i.softbank.jp", "c@softbank.ne.jp", "d@t.vodafone.ne.jp",
                          "e@disney.ne.jp", "f@pdx.ne.jp", "g@emnet.ne.jp", "h@ido.ne.jp"})
        EXPECT_TRUE(fnIsMobileMail(a)) << a;
    // Matching is case-sensitive, so an upper-case domain is not recognised, and an empty address
    // is not a mobile one.
    for (const char* a : {"", "taro@example.co.jp", "docomo.ne.jp", "taro@gmail.com",
                          "taro@DOCOMO.NE.JP"})
        EXPECT_FALSE(fnIsMobileMail(a)) << a;
}

}  // namespace
}  // namespace momiji
