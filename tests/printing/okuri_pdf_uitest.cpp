// One PDF per carrier family written through Qt and read back with
// poppler: the label's texts, its paper form, and the page count.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "okuri_fixture.h"
#include "printing/okuri_rows.h"
#include "printing/print_shared.h"
#include "printing/report/pdf_tools.h"
#include "printing/report/qt/report_output.h"
#include "printing/report/qt/report_render.h"
#include "printing/rpt_okuri.h"

namespace momiji::printing::test {
namespace {

struct FamilyCase {
    const char* family;
    int code;
    int pages;
    const char* pageSize;                 // pdfinfo's "Page size" starts with this
    std::vector<std::string> texts;       // found on page 1 (blanks ignored)
};

class OkuriPdf : public OkuriData {
protected:
    QTemporaryDir dir;

    // Renders slips 501 and 502 with the label of code into a PDF in the temporary directory, with
    // sender printing on. Record-set labels take one row per slip. Sheet labels place 501 at
    // position 1 and 502 at position 2, and draw numbers from a counter.
    std::string render(int code) {
        OkuriContext ctx;
        ctx.printSender = true;
        ctx.shop = fnLoadOkuriShop();
        const OkuriLabelSpec* spec = fnOkuriLabelSpec(code);
        const std::string file = dir.filePath(QString("label-%1.pdf").arg(code)).toStdString();
        std::string err;
        if (spec->family == OkuriFamily::RecordSet) {
            std::vector<OkuriRow> rows;
            for (int64_t d : {501, 502}) {
                OkuriSlip s;
                EXPECT_TRUE(fnLoadOkuriSlip(d, s));
                rows.push_back(fnOkuriRow(code, s, ctx));
            }
            auto rpt = rptOkuri::create(code, rows, PrintOffset{}, err);
            EXPECT_TRUE(rpt) << err;
            EXPECT_TRUE(report::qt::pdfReport(*rpt, QString::fromStdString(file)).done());
        } else {
            int n = 0;
            auto rpt = rptOkuriSheet::create(
                code, ctx, [&](int64_t) { return "40012345673" + std::to_string(6 + n++); }, PrintOffset{}, err);
            EXPECT_TRUE(rpt) << err;
            rpt->setDennoAt(1, 501);
            rpt->setDennoAt(2, 502);
            EXPECT_TRUE(report::qt::pdfReport(*rpt, QString::fromStdString(file)).done());
        }
        return file;
    }
};

TEST_F(OkuriPdf, OneLabelOfEachFamilyReadBack) {
    // The consignee's address (the name's two words may come apart in the
    // extracted text of the bold name field).
    const std::string consignee = "北海道札幌市中央区北一条西１－１";
    // Record-set families print one page per slip, hence two pages; the Japan Post sheet holds
    // both slips on one page, whose width of 595 points is that of A4.
    const FamilyCase cases[] = {
        {"Yamato", 12, 2, "576 x 324", {consignee, "北海道札幌市中央区", "もみじ商店", "ABC", "123"}},
        {"Sagawa", 14, 2, "540 x 288", {consignee, "配達希望日12/05午後", "075-123-4567"}},
        {"Kangaroo", 23, 2, "684 x 324", {consignee, "123-4567", "600-8001"}},
        {"Japan Post stock", 20, 2, "720 x 360", {consignee, "モミジショウテン", "摘要の一行目です。"}},
        {"Japan Post sheet", 16, 1, "595", {"4001-2345-6736", "4001-2345-6737", "佐藤一郎様", "TEL090-9999-0000",
                                            "株式会社もみじ商店", "80/6kg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        // Both tables are emptied so each carrier's case starts from only its own two slips, added
        // with that carrier's hcode.
        exec("delete from jyuden");
        exec("delete from jyumei");
        addLabelSlips(c.code);
        const std::string file = render(c.code);
        EXPECT_EQ(momiji::test::pdfInfo(file, "Pages"), std::to_string(c.pages));
        EXPECT_EQ(momiji::test::pdfInfo(file, "Page size").rfind(c.pageSize, 0), 0u)
            << momiji::test::pdfInfo(file, "Page size");
        const std::string text = momiji::test::pdfText(file, 1);
        for (const auto& t : c.texts)
            EXPECT_NE(text.find(momiji::test::normalizeJa(t)), std::string::npos) << t << "\n" << text;
    }
}

}  // namespace
}  // namespace momiji::printing::test
