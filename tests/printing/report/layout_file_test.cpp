// Layout files: the shipped layouts load, lengths in millimetres become
// twips, mistakes are reported with their line, and a layout in the program
// folder wins over the one of the source tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "printing/report/layout_file.h"
#include "support/temp_home.h"

using namespace momiji::report;

namespace {

// One shipped layout to check: its report name, the caption it must carry, and four control names
// that must all be found in it.
struct Shipped {
    const char* name;
    const char* caption;
    const char* someControls[4];
};

// Each case must load, keep its own name and caption, and contain every listed control; a layout
// that loads but lacks a control fails only that control's check.
TEST(LayoutFile, ShippedLayoutsLoadWithTheirControls) {
    momiji::test::TempHome home;  // empty program folder: the source tree is the fallback
    const Shipped cases[] = {
        {"rptOkuriYamato", "ヤマト送り状", {"txtZip7", "lblNzip1", "lblHktime6", "txtBikou"}},
        {"rptNouhinA4v2", "納品書", {"lblTitle", "txtNaire12", "txtKingaku", "txtFooter5"}},
        {"rptYu00782", "ゆうパックラベル（ユ00782）", {"txtOkuriNo1", "BarCode1", "CustomerBar1", "txtMname1"}},
        {"rptYu00781", "ゆうパックラベル（ユ00781）", {"txtOkuriNo4", "BarCode4", "txtAdr4_4", "txtSize4"}},
        {"rptYu00422", "ゆうパック代金引換ラベル（ユ00422）", {"txtOkuriNo1", "txtKind1", "txtKouza1_1", "txtTotal1"}},
        {"rptOkuriSagawaDaibiki", "佐川送り状（代引）", {"txtAdr4", "lblTel", "txtMoney7", "txtBikou"}},
        {"rptYu00769", "ゆうパック代金引換（ユ00769 電信払込）", {"txtUKouza14", "lblNzip", "lblKakitome", "lblTekiyo2"}},
    };
    // SCOPED_TRACE tags every failure with the layout name, so one bad file does not hide which of
    // the seven it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportLayout l;
        std::string err;
        ASSERT_TRUE(loadLayout(c.name, l, err)) << err;
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.caption, c.caption);
        // find returns nullptr for a name the layout does not have.
        for (const char* ctl : c.someControls) EXPECT_NE(l.find(ctl), nullptr) << ctl;
    }
}

TEST(LayoutFile, YamatoLabelIsOneLabelPerPageOnItsForm) {
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(loadLayout("rptOkuriYamato", l, err)) << err;
    EXPECT_EQ(l.page.formName, "*ヤマト送り状");
    // Paper lengths are in twips at 56.7 per millimetre, so 203.2 mm becomes 11521.44; the 1e-6
    // tolerance absorbs floating-point rounding of that product.
    EXPECT_NEAR(l.page.paperWidth, 203.2 * 56.7, 1e-6);
    EXPECT_NEAR(l.page.paperHeight, 114.3 * 56.7, 1e-6);
    // newPageAfter on the detail section is what makes each record a page of its own.
    EXPECT_TRUE(l.section(SectionKind::Detail).newPageAfter);
    const ReportControl* zip1 = l.find("txtZip1");
    ASSERT_NE(zip1, nullptr);
    EXPECT_NEAR(zip1->left, 22 * 56.7, 1e-6);
    EXPECT_EQ(zip1->align, Align::Center);
    // find is dereferenced without a null check here, so a missing control crashes the test
    // instead of failing it.
    EXPECT_TRUE(l.find("txtName")->font.bold);
    EXPECT_EQ(l.find("lblSama")->kind, ControlKind::Label);
    EXPECT_EQ(l.find("lblSama")->text, "様");
}

// Bare numbers are twips, "mm" multiplies by 56.7 and "tw" is twips again: left=1440 stays 1440,
// top=1mm becomes 56.7, width=2mm becomes 113.4, height=3tw stays 3.
TEST(LayoutFile, ControlsTakeTheDefaultFontAndTheirOwnAttributes) {
    const std::string text =
        "report rptT\n"
        "font family=IPAexMincho size=11\n"
        "section Detail height=10mm\n"
        "  label  lblA left=1440 top=1mm width=2mm height=3tw text=\"a \\\"b\\\"\\nc\" # comment\n"
        "  field  txtB left=0 top=0 width=0 height=0 size=20 bold=yes visible=no wrap=yes align=right valign=bottom\n"
        "  barcode BarCode1 left=0 top=0 width=0 height=0 type=japanpost hrt=yes\n"
        "  line   linA left=0 top=0 width=100 height=0 weight=30\n"
        "  box    shpA left=0 top=0 width=100 height=100\n"
        "  picture Image1 left=0 top=0 width=100 height=100 file=\"logo file.png\"\n";
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(parseLayout(text, l, err)) << err;
    EXPECT_EQ(l.caption, "rptT");  // no caption: the name
    const auto* a = l.find("lbla");  // names compare without case
    ASSERT_NE(a, nullptr);
    // Inside a quoted value \" gives a quote and \n a line break, and the '#' after the closing
    // quote starts a comment instead of joining the text.
    EXPECT_EQ(a->text, "a \"b\"\nc");
    EXPECT_DOUBLE_EQ(a->left, 1440);
    EXPECT_DOUBLE_EQ(a->top, 56.7);
    EXPECT_DOUBLE_EQ(a->width, 113.4);
    EXPECT_DOUBLE_EQ(a->height, 3);
    // lblA sets no font of its own, so it takes the family and size from the report's font
    // statement.
    EXPECT_EQ(a->font.family, "IPAexMincho");
    EXPECT_DOUBLE_EQ(a->font.size, 11);
    const auto* b = l.find("txtB");
    EXPECT_EQ(b->kind, ControlKind::TextField);
    EXPECT_DOUBLE_EQ(b->font.size, 20);
    EXPECT_TRUE(b->font.bold);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(b->wordWrap);
    EXPECT_EQ(b->align, Align::Right);
    EXPECT_EQ(b->valign, VAlign::Bottom);
    EXPECT_EQ(l.find("BarCode1")->barcode, BarcodeKind::JapanPost);
    EXPECT_TRUE(l.find("BarCode1")->barcodeText);
    EXPECT_DOUBLE_EQ(l.find("linA")->lineWidth, 30);
    EXPECT_EQ(l.find("shpA")->kind, ControlKind::Box);
    EXPECT_EQ(l.find("Image1")->picture, "logo file.png");
}

// A name ending in '#' is repeated once per slot of the section, the '#' replaced by the slot
// number and the slot's left/top added to the control's position.
TEST(LayoutFile, SlotsRepeatTheControlsOfOneLabel) {
    const std::string text =
        "report rptSheet\n"
        "section PageHeader height=297mm\n"
        "  slot 1 left=0 top=0\n"
        "  slot 2 left=105mm top=0\n"
        "  slot 3 left=0 top=148.5mm\n"
        "  label lblSheet left=1mm top=1mm width=10mm height=5mm text=\"once\"\n"
        "  field txtName# left=8mm top=68mm width=90mm height=7mm size=14\n"
        "  field txtAdr1_# left=8mm top=47mm width=90mm height=5mm\n"
        "section Detail height=0\n";
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(parseLayout(text, l, err)) << err;
    const auto& controls = l.section(SectionKind::PageHeader).controls;
    // 1 + 2 × 3 = 7: lblSheet has no '#', so it is kept once.
    EXPECT_EQ(controls.size(), 7u);  // one plain label, two controls in three slots
    const auto* n1 = l.find("txtName1");
    const auto* n2 = l.find("txtName2");
    const auto* n3 = l.find("txtName3");
    ASSERT_TRUE(n1 && n2 && n3);
    // Slot 2 is 105 mm right of slot 1, so the copies differ by 105 × 56.7 = 5953.5 twips in left
    // and not at all in top.
    EXPECT_NEAR(n2->left - n1->left, 105 * 56.7, 1e-6);
    EXPECT_NEAR(n2->top, n1->top, 1e-6);
    EXPECT_NEAR(n3->top - n1->top, 148.5 * 56.7, 1e-6);
    EXPECT_DOUBLE_EQ(n3->font.size, 14);
    EXPECT_NE(l.find("txtAdr1_3"), nullptr);
    // Only slots 1 to 3 exist, so no fourth copy is made.
    EXPECT_EQ(l.find("txtName4"), nullptr);
    // A section of its own starts without slots.
    EXPECT_FALSE(parseLayout(text + "  field txtX# left=0\n", l, err));
}

TEST(LayoutFile, MistakesAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"report r\nsection Detail\n field a left=1 colour=red\n", "line 3: unknown attribute 'colour'"},
        {"report r\nsection Detail\n field a left=1\n label A top=2\n", "line 4: control 'A' defined twice"},
        {"report r\nsection Detail\n field a left=12xy\n", "line 3: bad length '12xy' for left"},
        {"report r\nsection Detail\n label a text=\"open\n", "line 3: unterminated quote"},
        {"report r\n field a left=1\n", "line 2: control outside a section"},
        {"report r\nsection Middle\n", "line 2: section needs PageHeader, Detail or PageFooter"},
        {"report r\nsection Detail\n gauge g\n", "line 3: unknown statement 'gauge'"},
        {"section Detail\n", "line 0: no report statement"},
        {"report r\nsection Detail\n barcode b type=qr\n", "line 3: bad barcode type 'qr'"},
        {"report r\nsection PageHeader\n field txtA# left=1\n", "line 3: control 'txtA#' needs a slot statement before it"},
        {"report r\nslot 1\n", "line 2: slot outside a section"},
        {"report r\nsection PageHeader\n slot x\n", "line 3: slot needs a number"},
        {"report r\nsection PageHeader\n slot 1\n slot 1 top=2mm\n", "line 4: slot 1 defined twice"},
        {"report r\nsection PageHeader\n slot 1 width=2mm\n", "line 3: unknown slot attribute 'width2mm'"},
        {"report r\nsection PageHeader\n slot 1\n slot 2\n field txtA2 left=0\n field txtA# left=0\n",
         "line 6: control 'txtA2' defined twice"},
        {"report r\nsection PageHeader\n slot 1\n field txt## left=0\n", "line 4: control 'txt##' has more than one '#'"},
    };
    // A fresh layout and error string per case keep one case's output from leaking into the next.
    for (const auto& c : cases) {
        ReportLayout l;
        std::string err;
        EXPECT_FALSE(parseLayout(c.text, l, err)) << c.text;
        EXPECT_EQ(err, c.expect) << c.text;
    }
}

// A shipped layout written out by formatLayout and parsed again must match the original section by
// section and control by control, so formatLayout must keep section and control order.
TEST(LayoutFile, FormattedLayoutReadsBackTheSame) {
    ReportLayout a;
    std::string err;
    ASSERT_TRUE(loadLayout("rptNouhinA4v2", a, err)) << err;
    ReportLayout b;
    ASSERT_TRUE(parseLayout(formatLayout(a), b, err)) << err;
    EXPECT_EQ(b.caption, a.caption);
    EXPECT_DOUBLE_EQ(b.page.marginLeft, a.page.marginLeft);
    for (size_t s = 0; s < a.sections.size(); ++s) {
        ASSERT_EQ(b.sections[s].controls.size(), a.sections[s].controls.size());
        EXPECT_DOUBLE_EQ(b.sections[s].height, a.sections[s].height);
        for (size_t i = 0; i < a.sections[s].controls.size(); ++i) {
            const auto& x = a.sections[s].controls[i];
            const auto& y = b.sections[s].controls[i];
            EXPECT_EQ(y.name, x.name);
            EXPECT_EQ(y.kind, x.kind);
            // Positions pass through formatted text, so they are compared with a tolerance instead
            // of exactly.
            EXPECT_NEAR(y.left, x.left, 1e-6);
            EXPECT_NEAR(y.top, x.top, 1e-6);
            EXPECT_EQ(y.text, x.text);
            EXPECT_EQ(y.font.bold, x.font.bold);
            EXPECT_EQ(y.align, x.align);
        }
    }
}

// A report name starting with '#', and control names with a blank, '=' or a quote, must be written
// quoted and escaped, or parsing them back would split, end or comment them out.
TEST(LayoutFile, NamesWithBlanksOrSignsAreWrittenSoThatTheyReadBack) {
    const std::string text =
        "report \"#rpt 1\"\n"
        "section Detail\n"
        "  label \"lbl a=b\" text=x\n"
        "  field \"txt\\\"q\" left=0\n"
        "  field plain left=0\n";
    ReportLayout a, b;
    std::string err;
    ASSERT_TRUE(parseLayout(text, a, err)) << err;
    const std::string written = formatLayout(a);
    ASSERT_TRUE(parseLayout(written, b, err)) << err << "\n" << written;
    EXPECT_EQ(b.name, "#rpt 1");
    const auto& controls = b.section(SectionKind::Detail).controls;
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].name, "lbl a=b");
    EXPECT_EQ(controls[1].name, "txt\"q");
    EXPECT_EQ(controls[2].name, "plain");
    // Formatting the re-read layout gives the same text again, so a second write round-trip
    // changes nothing.
    EXPECT_EQ(formatLayout(b), written);
}

// The program folder's copy is chosen even though the source tree has a layout of the same name.
TEST(LayoutFile, LayoutInTheProgramFolderWinsOverTheSourceTree) {
    momiji::test::TempHome home;
    std::filesystem::create_directories(home.file("layouts"));
    home.write("layouts/rptOkuriYamato.rpt",
               "report rptOkuriYamato\nsection Detail height=100\n field txtName left=5mm top=0 width=1 height=1\n");
    EXPECT_EQ(fnLayoutPath("rptOkuriYamato"), home.file("layouts/rptOkuriYamato.rpt"));
    ReportLayout l;
    std::string err;
    ASSERT_TRUE(loadLayout("rptOkuriYamato", l, err)) << err;
    // 5 mm is 283.5 twips; the program-folder file defines only txtName, so txtZip1, present in
    // the shipped layout, is absent.
    EXPECT_DOUBLE_EQ(l.find("txtName")->left, 5 * 56.7);
    EXPECT_EQ(l.find("txtZip1"), nullptr);

    // An unknown name gives an empty path, and loadLayout fails with an error that names the file
    // it looked for.
    EXPECT_EQ(fnLayoutPath("rptNoSuchLayout"), "");
    EXPECT_FALSE(loadLayout("rptNoSuchLayout", l, err));
    EXPECT_NE(err.find("rptNoSuchLayout.rpt"), std::string::npos);
}

}  // namespace
