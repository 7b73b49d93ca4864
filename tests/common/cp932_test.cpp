#include <gtest/gtest.h>

#include "common/cp932.h"

namespace momiji {
namespace {

TEST(FnLenB, CountsCodePage932Bytes) {
    const struct {
        const char* text;
        int bytes;
    } cases[] = {
        {"", 0},
        {"abc 123", 7},
        {"ｱｲｳﾞｰ｡", 6},          // half-width katakana and signs are one byte
        {"あいう", 6},
        {"ガ", 2},
        {"Ａ１　", 6},           // full-width letters, digits, ideographic space
        {"①㈱髙", 6},            // Windows extensions and IBM kanji
        {"−〜—‖¢¬¥", 14},        // mapped to their Windows forms, two bytes each
        {"－～―∥￠￢￥", 14},
        {"😀", 2},               // no code page 932 form: counted as its substitute
        {"é", 2},
        {"a\tb\r\n", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(fnLenB(c.text), c.bytes) << c.text;
}

TEST(Cp932, WritesWindowsFormsAndSubstitutesUnmappable) {
    EXPECT_EQ(toCp932("Aあｱ"), "A\x82\xA0\xB1");
    EXPECT_EQ(toCp932("〜"), "\x81\x60");    // FULLWIDTH TILDE as Windows writes it
    EXPECT_EQ(toCp932("−"), "\x81\x7C");
    EXPECT_EQ(toCp932("①"), "\x87\x40");
    EXPECT_EQ(toCp932("x😀y"), "x\x81\x48y");  // ？ keeps the width fnLenB counted
    for (const char* s : {"", "ＴＮもみじまる", "ｶﾞｷﾞ 123", "①㈱～－", "髙﨑"}) {
        EXPECT_EQ(fromCp932(toCp932(s)), s) << s;
        EXPECT_EQ(static_cast<int>(toCp932(s).size()), fnLenB(s)) << s;
    }
}

TEST(Cp932, DetectsUtf8AgainstShiftJis) {
    EXPECT_TRUE(looksLikeUtf8(""));
    EXPECT_TRUE(looksLikeUtf8("plain,ascii\r\n"));
    EXPECT_TRUE(looksLikeUtf8("受注,ｶﾅ"));
    EXPECT_FALSE(looksLikeUtf8(toCp932("受注,ｶﾅ")));
    EXPECT_FALSE(looksLikeUtf8(toCp932("ｱ")));
    EXPECT_FALSE(looksLikeUtf8("\xC0\xAF"));  // overlong form
    EXPECT_EQ(fromCp932OrUtf8(toCp932("山田,ﾔﾏﾀﾞ")), "山田,ﾔﾏﾀﾞ");
    EXPECT_EQ(fromCp932OrUtf8("\xEF\xBB\xBF山田"), "山田");
    EXPECT_EQ(fromCp932OrUtf8("山田"), "山田");
    // A mark over bytes that are no UTF-8 still gives UTF-8.
    EXPECT_EQ(fromCp932OrUtf8("\xEF\xBB\xBF\xD7山\xF0\x89"), "\xEF\xBF\xBD山\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Cp932, WidthAndKanaConversions) {
    const struct {
        const char* wide;
        const char* narrow;
    } pairs[] = {
        {"ガギグ", "ｶﾞｷﾞｸﾞ"},
        {"パピプ", "ﾊﾟﾋﾟﾌﾟ"},
        {"ＡＢＣ１２３", "ABC123"},
        {"ヤマダ　タロウ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {"ー「」、。・", "ｰ｢｣､｡･"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(fnNarrow(p.wide), p.narrow) << p.wide;
        EXPECT_EQ(fnWide(p.narrow), p.wide) << p.narrow;
    }
    EXPECT_EQ(fnNarrow("漢字ｶﾅ"), "漢字ｶﾅ");
    EXPECT_EQ(fnNarrow("￥100"), "￥100");  // no half-width yen in code page 932
    EXPECT_EQ(fnKatakana("やまだ たろう"), "ヤマダ タロウ");
    EXPECT_EQ(fnHiragana("ヤマダ"), "やまだ");
    EXPECT_EQ(fnNarrow(fnKatakana("がっこう")), "ｶﾞｯｺｳ");
}

}  // namespace
}  // namespace momiji
