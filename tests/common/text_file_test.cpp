// Files from shops and other programs: which encoding they are read as, and
// where a byte that is no character sits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "import/import_record.h"
#include "import/mail_layer.h"

namespace momiji {
namespace {

// Builds UTF-16LE bytes with the FF FE mark, low byte first. Each char16_t is written as one unit,
// so only characters of the basic plane fit.
std::string utf16le(const std::u16string& s) {
    std::string out = "\xFF\xFE";
    for (char16_t c : s) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// Builds UTF-16BE bytes the same way, with the FE FF mark and the high byte first.
std::string utf16be(const std::u16string& s) {
    std::string out = "\xFE\xFF";
    for (char16_t c : s) {
        out += static_cast<char>(c >> 8);
        out += static_cast<char>(c & 0xFF);
    }
    return out;
}

// Each case gives the raw bytes and an encoding named by the operator, where empty means detect.
// It also gives the encoding name that should be reported and the text expected once line ends
// become LF.
TEST(DecodeTextFile, ReadsEachFileAsWhatItIs) {
    const std::string longUtf8 = "code,name\n1,山田　太郎\n2,鈴木　花子\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* forced;
        const char* encoding;
        std::string text;
    } cases[] = {
        // Half-width kana in Shift_JIS that are well-formed UTF-8 as well (ý ĳ, ж).
        {"half-width kana only", "1,\xC3\xBD \xC4\xB3\n", "", "Shift_JIS", "1,ﾃｽ ﾄｳ\n"},
        {"two half-width kana", "code,name\n2,\xD0\xB6\n", "", "Shift_JIS", "code,name\n2,ﾐｶ\n"},
        {"short UTF-8 Japanese", "1,山田\n", "", "UTF-8", "1,山田\n"},
        {"UTF-8 Japanese", longUtf8, "", "UTF-8", longUtf8},
        {"Shift_JIS with kanji", toCp932(longUtf8), "", "Shift_JIS", longUtf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "1,ﾃｽﾄ\n", "", "UTF-8", "1,ﾃｽﾄ\n"},
        {"UTF-16 little-endian", utf16le(u"1,ﾃｽﾄ\r\n2,山田\r\n"), "", "UTF-16LE", "1,ﾃｽﾄ\n2,山田\n"},
        {"UTF-16 big-endian", utf16be(u"1,ﾐｶﾝ\n"), "", "UTF-16BE", "1,ﾐｶﾝ\n"},
        {"plain ASCII", "a,b\r\n1,2\r\n", "", "UTF-8", "a,b\n1,2\n"},
        {"line ends of CR alone", "a,b\r1,2\r3,4", "", "UTF-8", "a,b\n1,2\n3,4"},
        {"named by the operator", "1,\xC3\xBD\n", "utf-8", "UTF-8", "1,ý\n"},
        {"named sjis", "1,\x82\xA0\n", "SJIS", "Shift_JIS", "1,あ\n"},
        {"utf-16 named, big-endian mark", utf16be(u"x"), "utf-16", "UTF-16BE", "x"},
    };
    // Detection must read the first two cases as Shift_JIS even though their bytes also form valid
    // UTF-8, while a forced name reads such bytes as UTF-8. A byte-order mark decides the encoding
    // before any guessing and is not kept in the text.
    for (const auto& c : cases) {
        // A fresh TextFile for each case keeps fields from an earlier decode out of the next one.
        TextFile f;
        ASSERT_TRUE(decodeTextFile(c.bytes, c.forced, f)) << c.what << ": " << f.problem;
        EXPECT_EQ(f.encoding, c.encoding) << c.what;
        EXPECT_EQ(f.text, c.text) << c.what;
    }
}

TEST(DecodeTextFile, NamesTheLineOfABadByte) {
    // Seven good lines with kanji, then a byte pair no encoding reads.
    std::string sjis;
    for (int i = 1; i <= 7; ++i) sjis += toCp932(std::to_string(i) + ",商品" + std::to_string(i) + "\r\n");
    const struct {
        const char* what;
        std::string bytes;
        const char* forced;
        int line;
        const char* says;
    } cases[] = {
        {"Shift_JIS, CR LF", sjis + "8,\x81\x20x\r\n9,ok\r\n", "", 8, "0x81"},
        {"CR alone", "a\rb\rc\r\xFF\xFF\r", "", 4, "0xFF"},
        {"UTF-8 named, Shift_JIS bytes", "a\n" + toCp932("商品\n"), "utf-8", 2, "UTF-8"},
    };
    for (const auto& c : cases) {
        TextFile f;
        EXPECT_FALSE(decodeTextFile(c.bytes, c.forced, f)) << c.what;
        EXPECT_EQ(f.badLine, c.line) << c.what << ": " << f.problem;
        EXPECT_NE(f.problem.find(c.says), std::string::npos) << c.what << ": " << f.problem;
    }
    TextFile f;
    // An encoding name the decoder does not know fails, and the message repeats that name.
    EXPECT_FALSE(decodeTextFile("a", "ebcdic", f));
    EXPECT_NE(f.problem.find("ebcdic"), std::string::npos) << f.problem;
}

// Decomposed kana (か + U+3099) become "か？" in a Shift_JIS export and count
// four bytes: text is composed wherever it enters from outside.
TEST(TextEntersComposed, FilesMailsAndImportRecords) {
    const std::string decomposed = "\xE3\x81\x8B\xE3\x82\x99\xE3\x83\x8F\xE3\x82\x9A";  // か゛ハ゜
    const std::string composed = "がパ";
    // Confirms that the two forms really differ in bytes, so the later equalities prove that
    // composition took place.
    ASSERT_NE(decomposed, composed);
    EXPECT_EQ(fnNfc(decomposed), composed);
    EXPECT_EQ(fnNfc("ﾃｽﾄ　ＡＢＣ①"), "ﾃｽﾄ　ＡＢＣ①");  // NFC keeps widths and circled digits
    TextFile f;
    // Decoding composes the text, so it converts to the same Shift_JIS bytes as the composed
    // literal.
    ASSERT_TRUE(decodeTextFile("1," + decomposed + "\n", "", f)) << f.problem;
    EXPECT_EQ(f.text, "1," + composed + "\n");
    EXPECT_EQ(toCp932(f.text), toCp932("1,がパ\n"));
    // Mail bodies and import record lines are composed too, and recordFileLines also drops the CR
    // LF.
    EXPECT_EQ(importer::fnMailCharsetToUtf8(decomposed, "utf-8"), composed);
    EXPECT_EQ(importer::recordFileLines("a," + decomposed + "\r\n"), std::vector<std::string>{"a," + composed});
}

}  // namespace
}  // namespace momiji
