// Customer-barcode data from a postal code and an address.
#include <gtest/gtest.h>

#include "lookups/customer_bar.h"

namespace momiji::lookups {
namespace {

struct BarCase {
    const char* zip;
    const char* address1;
    const char* address2;
    const char* want;
};

class CustomerBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(CustomerBarTest, Data) {
    const BarCase& c = GetParam();
    EXPECT_EQ(fnCustomerBarData(c.zip, c.address1, c.address2), c.want)
        << c.zip << " / " << c.address1 << " / " << c.address2;
}

constexpr const char* kMarunouchi = "東京都千代田区丸の内１丁目２番地３号";

INSTANTIATE_TEST_SUITE_P(
    FnCustomerBarData, CustomerBarTest,
    ::testing::Values(
        BarCase{"123-4567", kMarunouchi, "", "12345671-2-3"},
        // floor at the end loses its "F"
        BarCase{"123-4567", kMarunouchi, "３Ｆ", "12345671-2-3-3"},
        // a building part that starts with a number starts with "-"
        BarCase{"123-4567", kMarunouchi, "１０１号室", "12345671-2-3-101"},
        // a single letter takes the number that follows without "-"
        BarCase{"123-4567", kMarunouchi, "Ａ棟１０１", "12345671-2-3A101"},
        BarCase{"1000005", "東京都千代田区丸の内", "ビル１０１", "1000005-101"},
        // nothing but the zeros of an empty postal code
        BarCase{"", "東京都千代田区", "", ""},
        BarCase{"", "東京都千代田区", "ビル", ""},
        // "番" alone ends the trailing run; "号" goes
        BarCase{"1000005", "東京都千代田区丸の内１丁目２番３号", "", "10000053"},
        // full-width hyphens become "-"; the long-vowel mark is no hyphen
        BarCase{"1000005", "丸の内１－２－３", "", "10000051-2-3"},
        BarCase{"1000005", "丸の内１ー２", "", "10000052"},
        // "−" (U+2212) is the same code-page-932 dash as "－" (pasted text)
        BarCase{"123-4567", "丸の内1−2−3", "", "12345671-2-3"},
        BarCase{"123-4567", kMarunouchi, "４５６−７", "12345671-2-3-456-7"},
        // other dashes stay no hyphen
        BarCase{"123-4567", "丸の内1‐2―3", "", "12345673"},
        // a trailing "-" left by 番地 is dropped
        BarCase{"1000005", "丸の内２番地", "", "10000052"},
        // postal code: the first "-" only, padded or cut to 7
        BarCase{"123-45-67", "", "", "12345-6"}, BarCase{"123", "", "", "1230000"},
        BarCase{"12345678", "", "", "1234567"},
        // floors: "F" before a number becomes "-", otherwise it stays
        BarCase{"1000005", "", "５Ｆ１０", "1000005-5-10"},
        BarCase{"1000005", "", "Ｆ－Ａ", "1000005FA"},
        // letters are upper-cased; letters at the start lose the "-" after them
        BarCase{"1000005", "", "ｂ－２", "1000005B2"},
        BarCase{"1000005", "", "Ａ Ｂ ３", "1000005AB3"},
        // a run of two or more letters is dropped and the character right
        // after it is passed over: a digit there is lost, a separator there
        // does not set the separator flag
        BarCase{"1000005", "", "ＡＢ１２", "10000052"},
        BarCase{"1000005", "", "ＡＢ－１２", "100000512"},
        BarCase{"1000005", "", "ビルＡＢ", "1000005"},
        // 20 units: digits and "-" count 1, letters 2
        BarCase{"123-4567", kMarunouchi, "４５６７－８９０１", "12345671-2-3-4567-89"},
        // a letter taken at 19 units is kept and makes 21
        BarCase{"123-4567", kMarunouchi, "４５６－７８Ａ９", "12345671-2-3-456-78A"},
        // a letter taken at 18 units makes 20: the walk stops after it
        BarCase{"123-4567", kMarunouchi, "４５６－７Ａ８９", "12345671-2-3-456-7A"}));

}  // namespace
}  // namespace momiji::lookups
