// Reports rendered by Qt to real PDF files and read back with poppler: the
// filled Japanese text, the embedded IPAex font, page sizes of the paper
// forms, offsets moving printed text, pages of a long note, barcode bars on
// the rendered page, and the printer dialog's cancel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>
#include <regex>

#include "printing/report/barcode.h"
#include "printing/report/layout_file.h"
#include "printing/report/qt/paper_form_registry.h"
#include "printing/report/qt/report_output.h"
#include "printing/report/qt/report_render.h"
#include "support/temp_home.h"
#include "printing/report/pdf_tools.h"

using namespace momiji;
using namespace momiji::report;
using momiji::test::FilledReport;

namespace {

// Loads a layout by name; a load failure is flagged but the possibly empty layout is still
// returned, so later assertions show what went wrong.
ReportLayout layoutOf(const char* name) {
    ReportLayout l;
    std::string err;
    EXPECT_TRUE(loadLayout(name, l, err)) << err;
    return l;
}

// A fully filled record: the seven postal-code digits go one per control, and denno carries the
// slip number that comes back in RunResult::printed.
FilledReport::Record yamadaLabel() {
    return {{"denno", "101"},
            {"txtZip1", "1"}, {"txtZip2", "0"}, {"txtZip3", "0"}, {"txtZip4", "0"},
            {"txtZip5", "0"}, {"txtZip6", "0"}, {"txtZip7", "5"},
            {"txtAdr1", "東京都千代田区丸の内１－２－３"}, {"txtAdr2", "丸の内ビル　１０１号"},
            {"txtName", "山田　太郎"}, {"txtTel", "03-1234-5678"},
            {"lblName", "株式会社もみじ商店"}, {"lblAdr1", "京都府京都市左京区"},
            {"lblGname1", "緑茶ティーバッグ（５０袋入）"}, {"txtBikou", "割れ物注意・天地無用"},
            {"lblNen", "2024"}, {"lblTuki", "03"}, {"lblHi", "05"}, {"lblHktime3", "○"}};
}

// Sets only some fields, so its page shows which values carry over from the first record.
FilledReport::Record suzukiLabel() {
    return {{"denno", "102"}, {"txtAdr1", "大阪府大阪市北区梅田"}, {"txtName", "鈴木　花子"},
            {"txtTel", "090-1111-2222"}, {"lblGname1", "煎茶　深蒸し"}};
}

class ReportPdf : public ::testing::Test {
protected:
    test::TempHome home;
    QTemporaryDir dir;
    // Path of a file inside the per-test temporary directory, as a std::string for the poppler
    // helpers.
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(ReportPdf, LabelTextComesBackFromThePdfWithTheJapaneseFontEmbedded) {
    FilledReport rpt(layoutOf("rptOkuriYamato"), {yamadaLabel(), suzukiLabel()});
    const std::string file = path("yamato.pdf");
    RunResult r = qt::pdfReport(rpt, QString::fromStdString(file));
    ASSERT_TRUE(r.done()) << r.error;
    EXPECT_EQ(r.pages, 2);
    EXPECT_EQ(r.printed, (std::vector<int64_t>{101, 102}));

    EXPECT_EQ(test::pdfInfo(file, "Pages"), "2");
    // The Yamato form: 203.2 x 114.3 mm = 576 x 324 pt.
    EXPECT_EQ(test::pdfInfo(file, "Page size"), "576 x 324 pts");

    const std::string p1 = test::pdfText(file, 1);
    // Every filled value except denno must be found on page 1; both sides go through normalizeJa
    // so the texts are compared in the same form.
    for (const auto& [ctl, value] : yamadaLabel()) {
        if (ctl == "denno") continue;
        EXPECT_NE(p1.find(test::normalizeJa(value)), std::string::npos) << ctl << " " << value << "\n" << p1;
    }
    const std::string p2 = test::pdfText(file, 2);
    EXPECT_NE(p2.find(test::normalizeJa("鈴木　花子")), std::string::npos) << p2;
    EXPECT_NE(p2.find("090-1111-2222"), std::string::npos);
    // Unbound fields keep their values: the second label did not set the sender.
    EXPECT_NE(p2.find(test::normalizeJa("株式会社もみじ商店")), std::string::npos);
    // txtName was set again for the second record, so the first name must be gone from page 2.
    EXPECT_EQ(p2.find(test::normalizeJa("山田")), std::string::npos);

    const auto fonts = test::pdfFonts(file);
    ASSERT_FALSE(fonts.empty());
    bool ipa = false;
    // Every font must be embedded, and at least one of them must be the IPAexGothic face.
    for (const auto& f : fonts) {
        EXPECT_EQ(f.emb, "yes") << f.name;
        if (f.name.find("IPAexGothic") != std::string::npos) ipa = true;
    }
    EXPECT_TRUE(ipa);
}

// Where pdftotext -bbox puts the first word containing text (points).
bool wordBox(const std::string& file, const std::string& text, double& x, double& y) {
    // pdftotext -bbox writes HTML with one word element per word and its box in points from the
    // page's top left; the file path is shell-quoted first.
    const std::string html = test::runCommand("pdftotext -bbox -enc UTF-8 " + test::shellQuote(file) + " -");
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
        // The first word whose normalized text contains the normalized target wins and gives its
        // left and top edges; x and y are left untouched when nothing matches.
        if (test::normalizeJa((*it)[3].str()).find(test::normalizeJa(text)) != std::string::npos) {
            x = std::stod((*it)[1].str());
            y = std::stod((*it)[2].str());
            return true;
        }
    }
    return false;
}

class OffsetLabel : public FilledReport {
public:
    // Prints the single yamadaLabel record with its detail section shifted by top and left
    // millimetres.
    OffsetLabel(ReportLayout l, double top, double left) : FilledReport(std::move(l), {yamadaLabel()}), t_(top), l_(left) {}

protected:
    // Offsets go in at report start, before any detail is formatted, so the whole run is placed
    // with them.
    void onReportStart() override { applyOffsets(SectionKind::Detail, t_, l_); }

private:
    double t_, l_;
};

TEST_F(ReportPdf, OffsetsMoveThePrintedFields) {
    OffsetLabel plain(layoutOf("rptOkuriYamato"), 0, 0);
    OffsetLabel moved(layoutOf("rptOkuriYamato"), 10, -5);
    ASSERT_TRUE(qt::pdfReport(plain, QString::fromStdString(path("a.pdf"))).done());
    ASSERT_TRUE(qt::pdfReport(moved, QString::fromStdString(path("b.pdf"))).done());
    for (const char* text : {"03-1234-5678", "2024"}) {
        double x0, y0, x1, y1;
        ASSERT_TRUE(wordBox(path("a.pdf"), text, x0, y0)) << text;
        ASSERT_TRUE(wordBox(path("b.pdf"), text, x1, y1)) << text;
        // 1 mm = 72 / 25.4 pt
        EXPECT_NEAR(x1 - x0, -5 * 72 / 25.4, 0.3) << text;
        EXPECT_NEAR(y1 - y0, 10 * 72 / 25.4, 0.3) << text;
    }
}

// Delivery note made of a fixed number of generated lines with no record source; every page gets
// the same header and a footer with its page number.
class NoteLines : public Report {
public:
    NoteLines(ReportLayout l, int lines) : Report(std::move(l)), lines_(lines) {}

protected:
    // True exactly lines_ times: the guard stops once n_ reaches lines_, and ++n_ > 0 only
    // advances the counter, so the details see n_ from 1 to lines_.
    bool onFetchData() override { return n_ < lines_ && ++n_ > 0; }
    void onPageHeaderFormat() override {
        setText("lblTitle", "納　品　書");
        setText("txtJname", "山田　太郎　様");
        setText("txtOname", "ご注文者と同じ");
    }
    void onDetailFormat() override {
        setText("txtGcode", "G" + std::to_string(1000 + n_));
        setText("txtGname", "緑茶" + std::to_string(n_) + "番");
        setText("txtSuu", "1");
        setText("txtKingaku", "\\1,080");
    }
    // pageNumber() is read as each footer is formatted, giving 1 and 2 on the two pages.
    void onPageFooterFormat() override { setText("txtPage", std::to_string(pageNumber()) + "ページ"); }

private:
    int lines_;
    int n_ = 0;
};

TEST_F(ReportPdf, LongDeliveryNoteRunsOverToASecondA4Page) {
    NoteLines rpt(layoutOf("rptNouhinA4v2"), 30);
    const std::string file = path("note.pdf");
    RunResult r = qt::pdfReport(rpt, QString::fromStdString(file));
    ASSERT_TRUE(r.done()) << r.error;
    ASSERT_EQ(r.pages, 2);
    EXPECT_EQ(test::pdfInfo(file, "Pages"), "2");
    EXPECT_EQ(test::pdfInfo(file, "Page size"), "595 x 842 pts (A4)");
    const std::string p1 = test::pdfText(file, 1), p2 = test::pdfText(file, 2);
    EXPECT_NE(p1.find(test::normalizeJa("納　品　書")), std::string::npos) << p1;
    EXPECT_NE(p1.find(test::normalizeJa("緑茶1番")), std::string::npos);
    EXPECT_NE(p2.find(test::normalizeJa("緑茶30番")), std::string::npos) << p2;
    EXPECT_NE(p2.find(test::normalizeJa("山田太郎様")), std::string::npos);  // header on every page
    EXPECT_NE(p1.find(test::normalizeJa("1ページ")), std::string::npos);
    EXPECT_NE(p2.find(test::normalizeJa("2ページ")), std::string::npos);
    // The last line must not also appear on page 1.
    EXPECT_EQ(p1.find(test::normalizeJa("緑茶30番")), std::string::npos);
}

// Dark runs along one row of a rendered page between two x positions (mm).
int darkRuns(const QImage& img, double yMm, double x0Mm, double x1Mm, double dpi) {
    // Millimetres become pixels as mm / 25.4 × dpi; at 600 dpi, 79.25 mm gives row 1872 and 7 to
    // 79 mm gives columns 165 to 1866.
    const int y = static_cast<int>(yMm / 25.4 * dpi);
    const int a = static_cast<int>(x0Mm / 25.4 * dpi), b = static_cast<int>(x1Mm / 25.4 * dpi);
    int runs = 0;
    bool dark = false;
    // Stops at the image's right edge; a run is counted each time dark begins, at the first column
    // or after a light pixel, with gray below 128 taken as dark.
    for (int x = a; x <= b && x < img.width(); ++x) {
        const bool d = qGray(img.pixel(x, y)) < 128;
        if (d && !dark) ++runs;
        dark = d;
    }
    return runs;
}

TEST_F(ReportPdf, BarcodesAreDrawnOnThePage) {
    FilledReport rpt(layoutOf("rptYu00782"),
                     {{{"txtOkuriNo1", "1234-5678-9012"}, {"BarCode1", "123456789012"},
                       {"txtName1", "山田　太郎　様"}, {"CustomerBar1", "12345671-2-3"}}});
    const std::string file = path("yu.pdf");
    ASSERT_TRUE(qt::pdfReport(rpt, QString::fromStdString(file)).done());
    // pdftoppm's -singlefile writes this root with .png appended, which is the name read back
    // below.
    const std::string png = path("yu");
    int rc = -1;
    // The label's upper left 100 x 100 mm at 600 dpi.
    test::runCommand("pdftoppm -r 600 -gray -png -f 1 -l 1 -x 0 -y 0 -W 2362 -H 2362 -singlefile " +
                         test::shellQuote(file) + " " +
                         test::shellQuote(png),
                     &rc);
    // rc holds pdftoppm's exit status; the 2362-pixel crop is 100 / 25.4 × 600 ≈ 2362.2 rounded
    // down.
    ASSERT_EQ(rc, 0);
    QImage img(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(img.isNull());
    // Japan Post (top 77 mm, 4.5 mm high): the tracker band in the middle
    // crosses all 67 bars; its top band only the long bars and ascenders.
    EXPECT_EQ(darkRuns(img, 79.25, 7, 79, 600), 67);
    // japanPostPattern gives one character per bar; counting its F and A characters gives the
    // number of bars expected on the 77.4 mm row.
    const std::string pattern = japanPostPattern("12345671-2-3");
    int upper = 0;
    for (char c : pattern) upper += (c == 'F' || c == 'A');
    EXPECT_EQ(darkRuns(img, 77.4, 7, 79, 600), upper);
    // NW-7 (top 21 mm, 12 mm high): A + 12 digits + A = 14 characters of 4 bars.
    EXPECT_EQ(darkRuns(img, 27, 7, 79, 600), 56);
    // The slip number must also be found as text in the whole file.
    EXPECT_NE(test::pdfText(file).find("1234-5678-9012"), std::string::npos);
}

// Plays the printer dialog: it records the document name and page size the printer held when the
// dialog was asked, and on acceptance sends the output to pdfFile as PDF so the print can be read
// back.
class AnsweringPrinterDialog : public qt::PrinterDialogPort {
public:
    bool answer = true;
    std::string pdfFile;  // where the "printer" writes
    int asked = 0;
    QString docName;
    QPageSize pageSize;
    bool exec(QPrinter& printer) override {
        ++asked;
        docName = printer.docName();
        pageSize = printer.pageLayout().pageSize();
        if (answer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfFile));
        }
        return answer;
    }
};

TEST_F(ReportPdf, CancelledPrinterDialogIsReportedAndEndsNothing) {
    FilledReport rpt(layoutOf("rptOkuriYamato"), {yamadaLabel()});
    AnsweringPrinterDialog dlg;
    dlg.answer = false;
    RunResult r = qt::printReport(rpt, dlg);
    EXPECT_TRUE(r.cancelled());
    EXPECT_EQ(dlg.asked, 1);
    // The dialog comes before any record is fetched or the end handler runs, so a cancel leaves
    // both flags unset.
    EXPECT_FALSE(rpt.endRan);
    EXPECT_FALSE(rpt.anyFetched);
    EXPECT_TRUE(r.printed.empty());
}

TEST_F(ReportPdf, PrinterGetsTheFormAndPrintsAfterTheDialog) {
    FilledReport rpt(layoutOf("rptOkuriYamato"), {yamadaLabel(), suzukiLabel()});
    AnsweringPrinterDialog dlg;
    dlg.pdfFile = path("printed.pdf");
    RunResult r = qt::printReport(rpt, dlg);
    ASSERT_TRUE(r.done()) << r.error;
    EXPECT_TRUE(rpt.endRan);
    EXPECT_EQ(r.printed, (std::vector<int64_t>{101, 102}));
    EXPECT_EQ(dlg.docName.toStdString(), "ヤマト送り状");
    // The printer gets a custom page named after the form, 203.2 × 114.3 mm, before the dialog
    // opens.
    EXPECT_EQ(dlg.pageSize.name().toStdString(), "*ヤマト送り状");
    EXPECT_NEAR(dlg.pageSize.size(QPageSize::Millimeter).width(), 203.2, 0.01);
    EXPECT_NEAR(dlg.pageSize.size(QPageSize::Millimeter).height(), 114.3, 0.01);
    EXPECT_EQ(test::pdfInfo(dlg.pdfFile, "Pages"), "2");
    EXPECT_NE(test::pdfText(dlg.pdfFile, 2).find(test::normalizeJa("鈴木花子")), std::string::npos);
}

// Only names the registry's table knows are added; A4 is answered Unknown and not stored. A second
// add returns Exists and keeps the first page size, whose 254.0 × 152.4 mm is 10 × 6 inches. A
// fresh registry has no page size for a form never added to it.
TEST(PaperFormRegistry, OnlyTableFormsAreAddedAndAnExistingOneIsLeftAlone) {
    qt::PaperFormRegistry reg;
    EXPECT_EQ(reg.addForm("A4"), qt::FormAdd::Unknown);
    EXPECT_EQ(reg.size(), 0u);
    EXPECT_EQ(reg.addForm("*ユ00769(電信払込)"), qt::FormAdd::Added);
    const QPageSize first = *reg.pageSize("*ユ00769(電信払込)");
    EXPECT_EQ(reg.addForm("*ユ00769(電信払込)"), qt::FormAdd::Exists);
    EXPECT_EQ(reg.size(), 1u);
    const QPageSize again = *reg.pageSize("*ユ00769(電信払込)");
    EXPECT_TRUE(again.isEquivalentTo(first));
    EXPECT_EQ(again.name(), first.name());
    EXPECT_NEAR(again.size(QPageSize::Millimeter).width(), 254.0, 0.01);
    EXPECT_NEAR(again.size(QPageSize::Millimeter).height(), 152.4, 0.01);
    EXPECT_FALSE(reg.pageSize("*ヤマト送り状").has_value());
}

TEST(ReportFonts, WindowsFacesAreTakenByTheIpaexFonts) {
    // Windows face names map to the matching IPAex family, an IPAex name maps to itself, and an
    // empty name falls back to IPAexGothic.
    EXPECT_EQ(qt::fontFamilyFor("ＭＳ ゴシック"), "IPAexGothic");
    EXPECT_EQ(qt::fontFamilyFor("ＭＳ 明朝"), "IPAexMincho");
    EXPECT_EQ(qt::fontFamilyFor("IPAexMincho"), "IPAexMincho");
    EXPECT_EQ(qt::fontFamilyFor(""), "IPAexGothic");
}

}  // namespace
