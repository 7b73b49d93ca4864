// The preview window: tool bar captions, the page box's tip, the keys F2,
// F3, F9, Shift+F9 and F12, and the PDF export with its dialog and messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <regex>

#include "printing/report/layout_file.h"
#include "printing/report/pdf_tools.h"
#include "printing/report/qt/report_output.h"
#include "printing/report/rpt_view_preview.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::report;

namespace {

// Stands in for the file-save dialog: it hands back whatever answer holds and keeps the caption
// and filter the preview passed, so both can be checked without a real dialog.
class ScriptedSaveDialog : public qt::SaveFileDialogPort {
public:
    // An empty answer makes the preview treat the dialog as cancelled, which the cancel test below
    // relies on.
    QString answer;
    QString title, filter;
    int asked = 0;
    QString getSaveFileName(QWidget*, const QString& t, const QString& f) override {
        ++asked;
        title = t;
        filter = f;
        return answer;
    }
};

// Builds a finished three-page document from the rptOkuriYamato layout, one record per page with
// only txtName set, by running start, generate and end on the filled report; a failed layout load
// is flagged but does not stop the test.
ReportDocument threeLabels() {
    ReportLayout l;
    std::string err;
    EXPECT_TRUE(loadLayout("rptOkuriYamato", l, err)) << err;
    test::FilledReport rpt(std::move(l), {{{"txtName", "山田　太郎"}}, {{"txtName", "鈴木　花子"}}, {{"txtName", "佐藤　一郎"}}});
    rpt.start();
    ReportDocument doc = rpt.generate();
    rpt.end();
    return doc;
}

class Preview : public ::testing::Test {
protected:
    test::TempHome home;
    // Captures the message boxes the preview raises, so prompts->shown lists each one with its
    // text, title and icon.
    test::PrompterScope prompts;
    QTemporaryDir dir;
    ScriptedSaveDialog save;
};

TEST_F(Preview, ToolBarHasTheCaptionsAndThePageBoxItsTip) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    QStringList captions;
    // Separators and actions without text are skipped, so only the captioned buttons are compared,
    // in tool-bar order.
    for (QAction* a : w.toolBar()->actions())
        if (!a->isSeparator() && !a->text().isEmpty()) captions << a->text();
    const QStringList expect = {"(F2)次のﾍﾟｰｼﾞ", "(F3)前のﾍﾟｰｼﾞ", "(F9) 縮小", "(Shift&F9) 拡大", "(F12)ﾌﾟﾚﾋﾞｭｰを閉じる", "PDF出力"};
    EXPECT_EQ(captions, expect);
    auto* box = w.findChild<QLineEdit*>("txtPage");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toolTip(), "ﾍﾟｰｼﾞ数を入力し[Enter]ｷｰを押すとジャンプします。");
    EXPECT_EQ(w.windowTitle(), "ヤマト送り状");
    EXPECT_EQ(w.pageCount(), 3);
    EXPECT_EQ(box->text(), "1");
}

TEST_F(Preview, KeysTurnPagesZoomAndClose) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    w.show();
    ASSERT_EQ(w.currentPage(), 1);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(w.currentPage(), 2);
    QTest::keyClick(&w, Qt::Key_F2);
    QTest::keyClick(&w, Qt::Key_F2);  // stays on the last page
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(w.pageBox()->text(), "3");
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(w.currentPage(), 2);

    const double z0 = w.zoomFactor();
    QTest::keyClick(&w, Qt::Key_F9);
    const double z1 = w.zoomFactor();
    EXPECT_LT(z1, z0);
    QTest::keyClick(&w, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_GT(w.zoomFactor(), z1);

    // A page number typed into the box and Enter jumps there.
    w.pageBox()->setText("1");
    // Return goes to the page box itself rather than to the window.
    QTest::keyClick(w.pageBox(), Qt::Key_Return);
    EXPECT_EQ(w.currentPage(), 1);

    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_FALSE(w.isVisible());
    // F12 closes the preview as a rejected dialog, not an accepted one.
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(Preview, ToolBarButtonsActLikeTheKeys) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    w.findChild<QAction*>("cmdNext")->trigger();
    EXPECT_EQ(w.currentPage(), 2);
    w.findChild<QAction*>("cmdPrev")->trigger();
    EXPECT_EQ(w.currentPage(), 1);
}

TEST_F(Preview, PdfExportWritesTheChosenFileAndSaysSo) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    // An upper-case .PDF name: the existence check below passes only if the file is written under
    // exactly the chosen name.
    save.answer = dir.filePath("出力.PDF");
    w.findChild<QAction*>("cmdPdf")->trigger();
    ASSERT_EQ(save.asked, 1);
    EXPECT_TRUE(save.title.endsWith("PDF出力ﾌｧｲﾙ")) << save.title.toStdString();
    EXPECT_EQ(save.filter, "PDFﾌｧｲﾙ(*.PDF)");
    ASSERT_TRUE(QFile::exists(save.answer));
    const std::string file = save.answer.toStdString();
    EXPECT_EQ(test::pdfInfo(file, "Pages"), "3");
    EXPECT_NE(test::pdfText(file, 3).find(test::normalizeJa("佐藤一郎")), std::string::npos);
    // Success is reported with exactly one message naming the full path.
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "PDFファイルを[" + file + "]に出力しました。");
    EXPECT_EQ(prompts->shown[0].title, "ＴＮもみじまる");
}

TEST_F(Preview, CancelledSaveDialogWritesNothing) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    save.answer.clear();
    // Calls the export directly rather than through the cmdPdf action; the dialog is still asked
    // once and nothing is shown afterwards.
    w.exportPdf();
    EXPECT_EQ(save.asked, 1);
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(Preview, FailedExportShowsTheErrorNumberAndText) {
    qt::ReportPreview w(threeLabels(), nullptr, &save);
    // A folder that does not exist under the temporary directory makes the write fail.
    save.answer = dir.filePath("no-such-folder/a.pdf");
    w.exportPdf();
    ASSERT_EQ(prompts->shown.size(), 1u);
    const auto& m = prompts->shown[0];
    EXPECT_EQ(m.title, "エラー");
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    // The text must read as an error number, a colon and a space, then a non-empty message.
    EXPECT_TRUE(std::regex_match(m.text, std::regex(R"(\d+: .+)"))) << m.text;
    EXPECT_FALSE(QFile::exists(save.answer));
}

// Old-style filters are description|pattern pairs; each pair becomes one Qt filter and pairs are
// joined by ;;. A description that already shows its pattern is kept as it stands, while the bare
// CSV gets its pattern list appended in parentheses with the semicolons turned into spaces.
TEST(FileFilter, ClassicFiltersBecomeQtFilters) {
    EXPECT_EQ(qt::fileFilterToQt("PDFﾌｧｲﾙ(*.PDF)|*.PDF"), "PDFﾌｧｲﾙ(*.PDF)");
    EXPECT_EQ(qt::fileFilterToQt("pdfﾌｧｲﾙ(*.pdf)|*.pdf|すべてのﾌｧｲﾙ(*.*)|*.*"), "pdfﾌｧｲﾙ(*.pdf);;すべてのﾌｧｲﾙ(*.*)");
    EXPECT_EQ(qt::fileFilterToQt("CSV|*.csv;*.txt"), "CSV (*.csv *.txt)");
}

}  // namespace
