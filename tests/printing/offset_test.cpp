// Print offsets: the box rules of the offsets dialog, storing and reading a
// document's row, the transfer-form margin, and the named paper forms.
#include <gtest/gtest.h>

#include "data/db.h"
#include "printing/offset.h"
#include "printing/paper_forms.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::printing;

namespace {

// fnOffsetBoxText clamps to −30..30 and rounds to one decimal, halves away from zero: 1.25 gives
// 1.3 and −1.25 gives −1.3. Blank or non-numeric text gives 0.0, −0.04 rounds to 0.0 without a
// sign, and 29.96 rounds up to 30.0.
TEST(Offset, TopAndLeftBoxesAreHeldWithin30AndShownWithOneDecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"35", "30.0"},  {"-31", "-30.0"}, {"", "0.0"},     {"  ", "0.0"},   {"30", "30.0"},
        {"-30", "-30.0"}, {"1.25", "1.3"}, {"-1.25", "-1.3"}, {"12.34", "12.3"}, {"0.04", "0.0"},
        {"-0.04", "0.0"}, {"5", "5.0"},     {"abc", "0.0"},   {"30.04", "30.0"}, {"29.96", "30.0"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(fnOffsetBoxText(in), out) << "'" << in << "'";
}

// Blank height text becomes 0; any other text is kept as typed.
TEST(Offset, EmptyHeightBoxBecomesZero) {
    EXPECT_EQ(fnHightBoxText(""), "0");
    EXPECT_EQ(fnHightBoxText("   "), "0");
    EXPECT_EQ(fnHightBoxText("2.5"), "2.5");
}

// The cases fit 300 + 56.7 × offset for offsets from −5 upward: −5 gives 300 − 283.5 = 16.5 and 2
// gives 300 + 113.4 = 413.4. −6 falls below the limit and gives the plain 300.
TEST(Offset, TransferFormMarginIgnoresOffsetsBelowMinus5) {
    EXPECT_DOUBLE_EQ(fnTransferMargin(-6), 300);
    EXPECT_NEAR(fnTransferMargin(-5), 16.5, 1e-9);
    EXPECT_DOUBLE_EQ(fnTransferMargin(0), 300);
    EXPECT_NEAR(fnTransferMargin(2), 413.4, 1e-9);
}

TEST(Offset, DocumentWithoutRowHasNoOffsetsUntilSaved) {
    test::TempHome home;
    home.initData();
    ASSERT_TRUE(data::fnOpenDB(1));
    PrintOffset o;
    // Without a stored row for this document, fnLoadOffset returns false.
    EXPECT_FALSE(fnLoadOffset(kOffsetLabel, 11, o));

    std::string err;
    ASSERT_TRUE(fnSaveOffset(kOffsetLabel, 11, {30.0, -2.5, 1.0}, err)) << err;
    ASSERT_TRUE(fnLoadOffset(kOffsetLabel, 11, o));
    EXPECT_DOUBLE_EQ(o.top, 30.0);
    EXPECT_DOUBLE_EQ(o.left, -2.5);
    EXPECT_DOUBLE_EQ(o.hight, 1.0);
    // Other documents keep their own rows.
    EXPECT_FALSE(fnLoadOffset(kOffsetLabel, 12, o));
    EXPECT_FALSE(fnLoadOffset(kOffsetTransfer, 11, o));

    // Saving again changes the row instead of adding one.
    ASSERT_TRUE(fnSaveOffset(kOffsetLabel, 11, {0.5, 0, 0}, err)) << err;
    ASSERT_TRUE(fnSaveOffset(kOffsetTransfer, 1, {-6, 4, 0}, err)) << err;
    data::Recordset rs;
    // After two saves for label 11 only one label row exists, and the transfer row is stored apart
    // from kubun 0.
    data::fnOpenRs(rs, "select count(*) as n from offset where kubun = 0", false, 1);
    EXPECT_EQ(rs.integer("n"), 1);
    ASSERT_TRUE(fnLoadOffset(kOffsetLabel, 11, o));
    EXPECT_DOUBLE_EQ(o.top, 0.5);
    ASSERT_TRUE(fnLoadOffset(kOffsetTransfer, 1, o));
    EXPECT_DOUBLE_EQ(o.top, -6);
    EXPECT_DOUBLE_EQ(o.left, 4);
}

TEST(Offset, SaveWithoutDatabaseFails) {
    test::TempHome home;
    // The home gets no initData and database 1 is closed, so the save fails and fills err.
    data::fnCloseDB(1);
    std::string err;
    EXPECT_FALSE(fnSaveOffset(kOffsetLabel, 11, {}, err));
    EXPECT_FALSE(err.empty());
}

TEST(PaperForms, EachLabelCarrierHasItsForm) {
    const std::pair<int, const char*> cases[] = {
        {7, "*ゆうパック(C)"},     {1, "*ゆうパック(B-2)"},     {11, "*ヤマト送り状"},
        {12, "*ヤマト送り状"},     {13, "*佐川送り状"},         {14, "*佐川送り状"},
        {22, "*カンガルー便元払"}, {23, "*カンガルー便代引"}, {20, "*ユ00768(通常払込)"},
        {21, "*ユ00769(電信払込)"},
    };
    for (const auto& [code, name] : cases) {
        const PaperForm* f = paperFormForCarrier(code);
        ASSERT_NE(f, nullptr) << code;
        EXPECT_EQ(f->name, name);
    }
    // Codes without a form give nullptr, and the eight forms listed are all that the table holds.
    for (int code : {6, 9, 10, 15, 16, 17, 18, 99}) EXPECT_EQ(paperFormForCarrier(code), nullptr) << code;
    ASSERT_NE(findPaperForm("*カンガルー便代引"), nullptr);
    EXPECT_EQ(findPaperForm("*カンガルー便代引")->widthUm, 241300);
    EXPECT_EQ(findPaperForm("*カンガルー便代引")->heightUm, 114300);
    EXPECT_EQ(findPaperForm("A4"), nullptr);
    EXPECT_EQ(paperForms().size(), 8u);
}

}  // namespace
