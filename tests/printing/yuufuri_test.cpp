// Postal transfer slips: amount and account boxes dealt from the right, the
// receipt part mirroring the transfer part, margins from the offsets, the
// slips a run takes and the direct-printed pattern.
#include <gtest/gtest.h>

#include "note_fixture.h"
#include "printing/yuufuri.h"

namespace momiji::printing::test {
namespace {

// Collects the values of fields prefix+first through prefix+last in order. at() throws when a box
// is absent, which fails the test.
std::vector<std::string> boxes(const std::map<std::string, std::string>& f, const std::string& prefix, int first,
                               int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(f.at(prefix + std::to_string(i)));
    return v;
}

TEST(TransferFields, AmountDealtFromTheRightAndMirroredIntoTheReceipt) {
    using V = std::vector<std::string>;
    struct Case {
        int64_t total;
        V boxes;
    };
    // Boxes 1 to 8 hold the amount right-aligned with blanks on the left: 12345 fills boxes 4 to
    // 8, 123456789 keeps only its last eight digits, and 0 still puts a single 0 in box 8.
    const Case cases[] = {
        {12345, {"", "", "", "1", "2", "3", "4", "5"}},
        {99999999, {"9", "9", "9", "9", "9", "9", "9", "9"}},
        {123456789, {"2", "3", "4", "5", "6", "7", "8", "9"}},  // more than eight digits: leading ones lost
        {0, {"", "", "", "", "", "", "", "0"}},
    };
    for (const Case& c : cases) {
        TransferSlip s;
        s.total = c.total;
        const auto f = fnTransferFields(s);
        EXPECT_EQ(boxes(f, "yuuhuri", 1, 8), c.boxes) << c.total;
        // Boxes 9 to 16 repeat boxes 1 to 8 for the receipt part.
        EXPECT_EQ(boxes(f, "yuuhuri", 9, 16), c.boxes) << c.total;
    }
}

TEST(TransferFields, PayerOnBothParts) {
    TransferSlip s;
    s.zip = "100-0005";
    s.adr1 = "東京都";
    s.adr2 = "千代田区丸の内";
    s.adr3 = "１－２－３";
    s.adr4 = "丸の内ビル";
    s.name = "山田　太郎";
    s.keitai = "090-1111-2222";
    // adr1 joins the first two address lines and adr2 the last two, while adr3 to adr6 keep each
    // line apart. Both name fields get 様 after a full-width space.
    auto f = fnTransferFields(s);
    EXPECT_EQ(f.at("zip"), "100-0005");
    EXPECT_EQ(f.at("adr1"), "東京都千代田区丸の内");
    EXPECT_EQ(f.at("adr2"), "１－２－３丸の内ビル");
    EXPECT_EQ(boxes(f, "adr", 3, 6), (std::vector<std::string>{"東京都", "千代田区丸の内", "１－２－３", "丸の内ビル"}));
    EXPECT_EQ(f.at("name"), "山田　太郎　様");
    EXPECT_EQ(f.at("name2"), "山田　太郎　様");
    EXPECT_EQ(f.at("tel"), "090-1111-2222");  // no phone: the mobile one
    // Once a landline is given, it takes precedence over the mobile.
    s.tel = "03-1234-5678";
    EXPECT_EQ(fnTransferFields(s).at("tel"), "03-1234-5678");
}

TEST(TransferFields, AccountBoxesOnlyWhenAskedApprovalNumbersAlways) {
    TransferAccount a{"01234", "5", "12345", "もみじ商店", "承認A-1", "承認B-2"};
    // With the boxes off, all 26 account boxes and both subscriber names are empty, but the two
    // approval numbers are still filled.
    const auto off = fnTransferAccountFields(a, false);
    for (int i = 1; i <= 26; ++i) EXPECT_EQ(off.at("txtKouza" + std::to_string(i)), "") << i;
    EXPECT_EQ(off.at("txtKanyuu1"), "");
    EXPECT_EQ(off.at("txtKanyuu2"), "");
    EXPECT_EQ(off.at("txtShounin1"), "承認A-1");
    EXPECT_EQ(off.at("txtShounin2"), "承認B-2");

    const auto on = fnTransferAccountFields(a, true);
    using V = std::vector<std::string>;
    // The two parts use boxes 1 to 13 and 14 to 26: five boxes for the first code, one for the
    // second value, and seven for the account number right-aligned, so 12345 leaves two blanks.
    for (int part : {0, 13}) {
        EXPECT_EQ(boxes(on, "txtKouza", 1 + part, 5 + part), (V{"0", "1", "2", "3", "4"}));
        EXPECT_EQ(on.at("txtKouza" + std::to_string(6 + part)), "5");
        EXPECT_EQ(boxes(on, "txtKouza", 7 + part, 13 + part), (V{"", "", "1", "2", "3", "4", "5"}));
    }
    EXPECT_EQ(on.at("txtKanyuu1"), "もみじ商店");
    EXPECT_EQ(on.at("txtKanyuu2"), "もみじ商店");
}

TEST(TransferPage, MarginsFollowTheOffsetsDownToMinusFiveMillimetres) {
    struct Case {
        double top, left, marginTop, marginLeft;
    };
    // A margin is 300 plus offset × 56.7, so -5 gives 16.5, 2.5 gives 441.75 and 10 gives 867. An
    // offset below -5, such as -5.1 or -6, leaves the margin at 300.
    const Case cases[] = {
        {-6, -6, 300, 300},        // beyond -5 mm: ignored
        {-5, -5, 16.5, 16.5},      // 300 - 283.5
        {0, 2.5, 300, 441.75},
        {10, -5.1, 867, 300},
    };
    for (const Case& c : cases) {
        const auto p = fnTransferPage({c.top, c.left, 0});
        EXPECT_NEAR(p.marginTop, c.marginTop, 1e-9) << c.top;
        EXPECT_NEAR(p.marginLeft, c.marginLeft, 1e-9) << c.left;
        EXPECT_EQ(p.marginRight, 100);
        EXPECT_EQ(p.marginBottom, 100);
        EXPECT_EQ(p.paperWidth, 12960);
        EXPECT_EQ(p.paperHeight, 6480);
        // The printable width follows the left margin, e.g. 12960 - 441.75 - 100 for the third
        // case.
        EXPECT_NEAR(p.effectivePrintWidth(), 12960 - c.marginLeft - 100, 1e-9);
    }
}

TEST(TransferDirect, OcrFontFoundByName) {
    // Returns the first family in the list that the matcher accepts; these cases show spaces, a
    // hyphen, an underscore and lower case all accepted. A list with none gives an empty name.
    EXPECT_EQ(fnFindOcrFont({"IPAexGothic", "OCR B", "OCRB10"}), "OCR B");
    EXPECT_EQ(fnFindOcrFont({"DejaVu Sans", "OCR-B 10 BT"}), "OCR-B 10 BT");
    EXPECT_EQ(fnFindOcrFont({"ocr_b"}), "ocr_b");
    EXPECT_EQ(fnFindOcrFont({"IPAexGothic", "DejaVu Sans"}), "");
}

TEST(TransferDirect, TestPatternAndSlipContentsMovedByTheOffsets) {
    // With no slip the page is a test pattern, each field filled with asterisks of its width,
    // full-width ones in text fields. Offsets {2, -1, 0} move every control 2 mm down and 1 mm
    // left.
    const auto doc = fnTransferDirectPrint(nullptr, {2, -1, 0}, "OCR B");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& page = doc.pages[0];
    auto text = [&](const char* n) { return page.find(n) ? page.find(n)->text : std::string("(none)"); };
    EXPECT_EQ(text("txtKouza1"), "*****");
    EXPECT_EQ(text("txtKouza6"), "*");
    EXPECT_EQ(text("txtKouza7"), "*******");
    EXPECT_EQ(text("txtKanyuu1"), "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊");
    EXPECT_EQ(text("yuuhuri"), "********");
    EXPECT_EQ(text("lblNday"), "お支払期日");
    EXPECT_EQ(text("txtNday"), "****/**/**");
    EXPECT_EQ(text("txtDenno"), "************");
    EXPECT_EQ(text("zip"), "***-****");
    EXPECT_EQ(text("adr4"), "＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊＊");
    EXPECT_EQ(text("tel"), "***-***-****");
    // The amount uses the OCR font passed in, while labels keep the Japanese font; an empty font
    // name puts the amount in that font too.
    EXPECT_EQ(page.find("yuuhuri")->font.family, "OCR B");
    EXPECT_EQ(page.find("lblNday")->font.family, "ＭＳ ゴシック");
    // Before the offsets, the control sits 10 mm from the left and 12 mm from the top, at 56.7
    // units per millimetre.
    EXPECT_NEAR(page.find("txtKouza1")->left, (10 - 1) * 56.7, 1e-6);
    EXPECT_NEAR(page.find("txtKouza1")->top, (12 + 2) * 56.7, 1e-6);
    EXPECT_EQ(fnTransferDirectPrint(nullptr, {}, "").pages[0].find("yuuhuri")->font.family, "ＭＳ ゴシック");

    TransferSlip s;
    s.denno = 42;
    s.total = 4180;
    s.nday = 20240320;
    s.mcode = "          12";
    s.zip = "600-8001";
    s.adr1 = "京都府";
    s.name = "株式会社もみじ商店";
    s.sex = 3;
    s.tel = "075-000-0000";
    // A real slip fills the amount, the due date as yyyy/mm/dd, the slip number, and mcode without
    // its leading blanks. With sex 3 the name ends in 御中 instead of 様, and no account box is
    // placed on the page.
    const auto one = fnTransferDirectPrint(&s, {}, "");
    const auto& p = one.pages[0];
    EXPECT_EQ(p.find("yuuhuri")->text, "4180");
    EXPECT_EQ(p.find("txtNday")->text, "2024/03/20");
    EXPECT_EQ(p.find("txtDenno")->text, "42");
    EXPECT_EQ(p.find("txtMcode")->text, "12");
    EXPECT_EQ(p.find("name")->text, "株式会社もみじ商店 御中");
    EXPECT_EQ(p.find("txtKouza1"), nullptr);
}

// Transfer tests that need the NoteData database, its members and addSlip.
class TransferData : public NoteData {};

TEST_F(TransferData, OnlyPostalTransferSlipsAreTakenAndReprintTakesTheMarkedOnes) {
    addSlip(1, "1", "3", 1, 20240305, 11, 12345);
    addSlip(2, "1", "2", 2, 20240305);  // cash on delivery: never
    addSlip(3, "2", "1", 1, 20240304, 13, 500);
    addSlip(4, "1", "3", 1, 20240305, 11, 800);
    exec("update jyuden set uflag = 1 where denno = 4");
    // Both ranges are given high to low; the SQL below shows them put back in ascending order.
    TransferSelection s;
    s.day1 = 20240331;
    s.day2 = 20240301;
    s.denno1 = 99999999;
    s.denno2 = 1;
    auto dennos = [&] {
        std::vector<int64_t> d;
        for (const auto& t : fnTransferSlips(s)) d.push_back(t.denno);
        return d;
    };
    // Slip 4 is marked by uflag, so a normal run skips it, and 3 comes before 1 by sday.
    EXPECT_EQ(dennos(), (std::vector<int64_t>{3, 1}));
    // The consignee is joined through omcode, and only sales (denku 0), unmarked slips (uflag 0)
    // and pcode 1 are taken. Without hcode no carrier condition is added.
    EXPECT_EQ(fnTransferSelectSql(s),
              "select *  from jyuden d,member m where d.omcode=m.code   and d.denno between 1 and 99999999"
              "   and d.denku=0   and d.uflag=0   and d.sday between 20240301 and 20240331   and d.pcode=1"
              " order by d.sday,d.Denno");
    s.hcode = 11;
    EXPECT_EQ(dennos(), (std::vector<int64_t>{1}));
    // Reprint keeps the carrier filter but takes marked slips instead, so only slip 4.
    s.reprint = true;
    EXPECT_EQ(dennos(), (std::vector<int64_t>{4}));
    s.hcode.reset();
    s.reprint = false;
    const auto slips = fnTransferSlips(s);
    EXPECT_EQ(slips[0].name, "山田　太郎");  // the payer is the consignee (omcode)
    EXPECT_EQ(slips[1].name, "鈴木　花子");
    EXPECT_EQ(slips[1].total, 12345);
}

TEST_F(TransferData, ReportPrintsOneFormPerSlipWithTheFormDrawnOnlyInThePreview) {
    addSlip(1, "1", "3", 1, 20240305, 11, 12345);
    addSlip(3, "2", "1", 1, 20240304, 13, 500);
    TransferSelection s;
    s.day1 = 20240301;
    s.day2 = 20240331;
    TransferAccount a{"01234", "5", "12345", "もみじ商店", "", ""};
    // Preview first, then print. Both must fill the same fields; only whether the form is drawn
    // differs.
    for (bool printing : {false, true}) {
        std::string err;
        // Offsets {-5, 0, 0} give the 16.5 top margin and the default 300 left margin, as in the
        // margin test.
        auto rpt = rptYuufuri::create(printing, fnTransferSlips(s), a, {-5, 0, 0}, true, err);
        ASSERT_TRUE(rpt) << err;
        rpt->start();
        const auto doc = rpt->generate();
        rpt->end();
        // The streamed front() is evaluated only when the expectation fails, so it never runs on
        // an empty list.
        EXPECT_TRUE(rpt->missingControls().empty()) << rpt->missingControls().front();
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_NEAR(doc.page.marginTop, 16.5, 1e-9);
        EXPECT_EQ(doc.page.marginLeft, 300);
        // Pages follow the selection order 3 then 1. Page 1 is slip 1 (12345), so box 8 shows 5
        // and receipt box 12 its leading 1; page 0 is slip 3 (500), ending in 0 at box 16.
        EXPECT_EQ(doc.pages[1].find("yuuhuri8")->text, "5");
        EXPECT_EQ(doc.pages[0].find("yuuhuri16")->text, "0");
        EXPECT_EQ(doc.pages[1].find("yuuhuri12")->text, "1");
        // Account boxes are filled here, and box 13 is the last digit of account number 12345.
        EXPECT_EQ(doc.pages[0].find("txtKouza13")->text, "5");
        EXPECT_EQ(doc.pages[0].find("frmTransfer") != nullptr, !printing);
        EXPECT_EQ(rpt->printed(), (std::vector<int64_t>{3, 1}));
        // The controls sit on the paper at the margins.
        EXPECT_NEAR(doc.pages[0].find("txtKouza1")->left, 300 + 4 * 56.7, 1e-6);
        EXPECT_NEAR(doc.pages[0].find("txtKouza1")->top, 16.5 + 10 * 56.7, 1e-6);
    }
}

}  // namespace
}  // namespace momiji::printing::test
