// The barcode element: bars from zint compared with the zint command's own
// dump of the same data, our Japan Post encoder against zint, and the symbol
// zint refuses (a letter cut by the end of the data, error 477).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "printing/report/barcode.h"

using namespace momiji::report;

namespace {

struct Dump {
    int rc = -1;
    std::vector<std::string> rows;  // '1' = dark module
};

// Runs `zint -b <symbology> -d <data> --dump` and turns the hex rows into bits.
Dump zintDump(int symbology, const std::string& data) {
    Dump d;
    const std::string cmd = "zint -b " + std::to_string(symbology) + " -d '" + data + "' --dump 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return d;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), p)) {
        std::string bits;
        // Each hex digit is four modules; a row may end in a single digit.
        for (char* s = buf.data(); *s; ++s) {
            if (!std::isxdigit(static_cast<unsigned char>(*s))) continue;
            const unsigned v = static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(*s))
                                                         ? *s - '0'
                                                         : std::toupper(static_cast<unsigned char>(*s)) - 'A' + 10);
            for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
        }
        if (!bits.empty()) d.rows.push_back(bits);
    }
    d.rc = pclose(p);
    return d;
}

// Japan Post from a dump: three rows (upper part, tracker, lower part); a
// bar every second module.
std::string japanPostFromDump(const Dump& d) {
    std::string k;
    if (d.rows.size() != 3) return k;
    for (size_t c = 0; c < d.rows[0].size(); c += 2) {
        if (d.rows[1][c] != '1') break;
        const bool up = d.rows[0][c] == '1', down = d.rows[2][c] == '1';
        k += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
    }
    return k;
}

// Japan Post from our symbol's rectangles, by where each bar starts and ends.
std::string japanPostFromSymbol(const BarcodeSymbol& s) {
    std::string k;
    for (const auto& b : s.bars) {
        const bool top = b.y <= 1e-6, bottom = b.y + b.height >= s.height - 1e-6;
        k += top && bottom ? 'F' : top ? 'A' : bottom ? 'D' : 'T';
    }
    return k;
}

// Codabar from our rectangles: module width is the narrowest bar.
std::string codabarBits(const BarcodeSymbol& s) {
    double module = 1e9;
    for (const auto& b : s.bars) module = std::min(module, b.width);
    std::string bits;
    for (const auto& b : s.bars) {
        const size_t start = static_cast<size_t>(b.x / module + 0.5);
        const size_t len = static_cast<size_t>(b.width / module + 0.5);
        if (bits.size() < start + len) bits.resize(start + len, '0');
        for (size_t i = 0; i < len; ++i) bits[start + i] = '1';
    }
    return bits;
}

TEST(Barcode, JapanPostBarsMatchTheZintCommand) {
    const char* inputs[] = {"12345671-2-3", "1234567", "8901234-5", "1234567A101", "5300001-3-12-3F", "0600042K2-14",
                            "1000004U-1"};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        const BarcodeSymbol s = encodeBarcode(BarcodeKind::JapanPost, in);
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.bars.size(), 67u);
        const Dump d = zintDump(76, in);
        ASSERT_EQ(d.rc, 0);
        const std::string expect = japanPostFromDump(d);
        ASSERT_EQ(expect.size(), 67u);
        EXPECT_EQ(japanPostFromSymbol(s), expect);
        // Our own encoder, used where zint refuses, agrees with zint bar for bar.
        EXPECT_EQ(japanPostPattern(in), expect);
        EXPECT_EQ(japanPostSymbol(expect).bars, s.bars);
    }
}

TEST(Barcode, JapanPostKnownPattern) {
    // 12345671-2-3: start FD, the characters 1 2 3 4 5 6 7 1 - 2 - 3 (hyphen
    // = 10), eight fillers CC4 (14, TDA); sum 54 + 112 = 166, 166 mod 19 = 14,
    // check 19 - 14 = 5 (FTF); stop DF.
    const std::string expect =
        "FD" "FFT" "FDA" "DFA" "FAD" "FTF" "DAF" "AFD" "FFT" "TFT" "FDA" "TFT" "DFA"
        "TDATDATDATDATDATDATDATDA" "FTF" "DF";
    EXPECT_EQ(japanPostPattern("12345671-2-3"), expect);
    EXPECT_EQ(japanPostFromSymbol(encodeBarcode(BarcodeKind::JapanPost, "12345671-2-3")), expect);
}

TEST(Barcode, LetterCutByTheEndKeepsItsControlCode) {
    // 19 digits and a letter: zint refuses (error 477).  The letter's control
    // code CC1 (DAT) takes position 20 and its digit is dropped; the check
    // character covers what is printed: 45 + 45 + 11 = 101, 101 mod 19 = 6,
    // 19 - 6 = 13 = CC3 (ADT).
    const std::string data = "1234567890123456789A";
    EXPECT_NE(zintDump(76, data).rc, 0);
    const BarcodeSymbol s = encodeBarcode(BarcodeKind::JapanPost, data);
    ASSERT_TRUE(s.ok) << s.error;
    const std::string expect =
        "FD" "FFT" "FDA" "DFA" "FAD" "FTF" "DAF" "AFD" "ADF" "TFF" "FTT"
        "FFT" "FDA" "DFA" "FAD" "FTF" "DAF" "AFD" "ADF" "TFF" "DAT" "ADT" "DF";
    EXPECT_EQ(japanPostFromSymbol(s), expect);
    EXPECT_EQ(s.text, data);
}

TEST(Barcode, JapanPostRefusesWhatCannotBeEncoded) {
    std::string err;
    EXPECT_EQ(japanPostPattern("12345678901234567890A", &err), "");  // 22 units
    EXPECT_EQ(err, "data longer than 20 characters");
    EXPECT_EQ(japanPostPattern("1234567#", &err), "");
    EXPECT_FALSE(encodeBarcode(BarcodeKind::JapanPost, "123456789012345678901").ok);
    EXPECT_FALSE(encodeBarcode(BarcodeKind::JapanPost, "").ok);
}

TEST(Barcode, CodabarTrackingNumberMatchesTheZintCommand) {
    struct Case {
        const char* data;
        const char* framed;  // what the zint command is given
        const char* text;
    };
    const Case cases[] = {
        {"400123456736", "A400123456736A", "400123456736"},
        {"4001-2345-6736", "A400123456736A", "400123456736"},  // display hyphens dropped
        {"B1000000005D", "B1000000005D", "1000000005"},         // own start/stop kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const BarcodeSymbol s = encodeBarcode(BarcodeKind::Codabar, c.data);
        ASSERT_TRUE(s.ok) << s.error;
        EXPECT_EQ(s.text, c.text);
        const Dump d = zintDump(18, c.framed);
        ASSERT_EQ(d.rc, 0);
        ASSERT_EQ(d.rows.size(), 1u);
        std::string expect = d.rows[0];
        while (!expect.empty() && expect.back() == '0') expect.pop_back();  // byte padding
        EXPECT_EQ(codabarBits(s), expect);
    }
    // Every Codabar character is 4 bars: start + 12 digits + stop = 56 bars,
    // drawn as separate rectangles.
    EXPECT_EQ(encodeBarcode(BarcodeKind::Codabar, "400123456736").bars.size(), 56u);
    EXPECT_FALSE(encodeBarcode(BarcodeKind::Codabar, "").ok);
    EXPECT_FALSE(encodeBarcode(BarcodeKind::Codabar, "12X4").ok);
}

}  // namespace
