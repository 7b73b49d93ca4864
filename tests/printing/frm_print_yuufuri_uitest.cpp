// The transfer-slip screen: the offsets it needs, a batch printed on the
// form and read back from the printed PDF, the update question, preview and
// reprint leaving uflag alone, the direct-printed test pattern, and the
// order screen's button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/startup.h"
#include "note_fixture.h"
#include "orders/jyuden_screen_fixture.h"
#include "print_ui_fixture.h"
#include "printing/frm_print_yuufuri.h"
#include "printing/yuufuri.h"
#include "printing/report/pdf_tools.h"

namespace momiji::printing::test {
namespace {

using momiji::test::normalizeJa;
using momiji::test::pdfText;

// Runs posted events, deferred deletions and pending events six times, since each pass can post
// more.
void settle() {
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Fixture for the transfer-slip screen. SetUp seeds the account and approval fields and three
// slips. open() builds the screen on a recording TestPrintUi, and offsets() adds the margin row
// that printing needs.
class TransferScreen : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        log_->folder = home_.path();
        // The account number is split over three fields. Printed together they read 01234 + 5 +
        // 67890 = 01234567890.
        exec("update sysfile set acount1 = '01234', acount2 = '5', acount3 = '67890', kanyu = 'もみじ商店',"
             " shounin1 = '承認番号A', shounin2 = '承認番号B' where id = 1");
        // Slip 1 uses carrier 11 with amount 12345 on 2024-03-05. Slip 3 uses carrier 13 with
        // amount 500 on 2024-03-06.
        addSlip(1, "1", "3", 1, 20240305, 11, 12345);
        addSlip(2, "1", "3", 2, 20240305);  // cash on delivery
        addSlip(3, "2", "1", 1, 20240306, 13, 500);
    }
    void TearDown() override {
        if (screen_) delete screen_.data();
        settle();
        NoteData::TearDown();
    }
    void open() {
        screen_ = new frmPrintYuufuri(std::make_unique<TestPrintUi>(log_));
        screen_->load();
        screen_->show();
        settle();
        // Sets the start date to 2024-03-05 and the end day to 31, so slips 1 to 3 fall in range.
        screen_->setSday(20240305);
        auto* yy = screen_->findChild<QLineEdit*>("txtDd_1");
        yy->setText("31");
    }
    void offsets(double top, double left) {
        // The margin row is kubun 2, code 1. "insert or replace" lets a later call overwrite it.
        exec("insert or replace into offset (kubun, code, top, left, hight) values (2, 1, ?, ?, 0)",
             {data::Value(top), data::Value(left)});
    }
    void click(const char* name) {
        QTest::mouseClick(screen_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        settle();
    }
    int marked() { return static_cast<int>(scalar("select count(*) from jyuden where uflag = 1")); }

    std::shared_ptr<PrintLog> log_ = std::make_shared<PrintLog>();
    QPointer<frmPrintYuufuri> screen_;
};

TEST_F(TransferScreen, WithoutOffsetsNothingIsPrinted) {
    open();
    // With no margin row, both the batch print and the test print stop at the same message.
    click("cmdPrint");
    click("cmdTestPrint");
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{"余白設定が行われていません", "余白設定が行われていません"}));
    EXPECT_TRUE(log_->printedFiles.empty());
}

TEST_F(TransferScreen, PrintedFormsCarryAmountAndPayerAndAreMarkedWhenAsked) {
    offsets(0, 0);
    open();
    // Yes answers the count question, and No answers the update question.
    prompts_->answers = {kAnsYes, kAnsNo};
    click("cmdPrint");
    auto texts = prompts_->texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "該当件数は2件です。印刷しますか？");
    EXPECT_EQ(texts[1], "印刷した受注伝票を払込取扱票印刷済みに更新しますか？");
    EXPECT_EQ(marked(), 0);  // answered No
    ASSERT_EQ(log_->printedFiles.size(), 1u);
    const std::string file = log_->printedFiles[0];
    // Two pages, one for slip 1 (12345) and one for slip 3 (500). The cash-on-delivery slip 2 is
    // not printed.
    EXPECT_EQ(momiji::test::pdfInfo(file, "Pages"), "2");
    const std::string p1 = pdfText(file, 1);
    // 12,345 in the transfer part and again in the receipt part.
    EXPECT_NE(p1.find("1234512345"), std::string::npos) << p1;
    for (const char* t : {"鈴木花子様", "大阪府大阪市北区梅田2-2", "06-1111-2222", "承認番号A", "承認番号B"})
        EXPECT_NE(p1.find(normalizeJa(t)), std::string::npos) << t << "\n" << p1;
    // Account left to the pre-printed form; the drawn form is not printed.
    EXPECT_EQ(p1.find("01234"), std::string::npos);
    EXPECT_EQ(p1.find(normalizeJa("もみじ商店")), std::string::npos);
    EXPECT_EQ(p1.find(normalizeJa("口座記号番号")), std::string::npos);

    // Index 1 also prints the account number and the subscriber name from sysfile.
    screen_->findChild<QComboBox*>("cboKouza")->setCurrentIndex(1);
    prompts_->answers = {kAnsYes, kAnsYes};
    click("cmdPrint");
    // Both printed slips are now marked, since the update question was answered Yes.
    EXPECT_EQ(marked(), 2);
    const std::string p2 = pdfText(log_->printedFiles.back(), 2);
    EXPECT_NE(p2.find("01234567890"), std::string::npos) << p2;
    EXPECT_NE(p2.find(normalizeJa("もみじ商店")), std::string::npos);
    // 500 on both parts.
    size_t n = 0;
    // Counts non-overlapping hits of "500" on page 2.
    for (size_t at = p2.find("500"); at != std::string::npos; at = p2.find("500", at + 3)) ++n;
    EXPECT_EQ(n, 2u) << p2;
}

TEST_F(TransferScreen, PreviewReprintAndTestPrintNeverChangeUflag) {
    // Negative offsets. The preview page margins are expected to come out as 16.5 top and 300
    // left.
    offsets(-5, -6);
    open();
    // In preview no PDF is written and the update question is never asked.
    screen_->setPreview(true);
    prompts_->answers = {kAnsYes};
    click("cmdPrint");
    ASSERT_EQ(log_->previews.size(), 1u);
    EXPECT_EQ(log_->previews[0].pages.size(), 2u);
    EXPECT_NEAR(log_->previews[0].page.marginTop, 16.5, 1e-9);
    EXPECT_EQ(log_->previews[0].page.marginLeft, 300);
    EXPECT_NE(log_->previews[0].pages[0].find("frmTransfer"), nullptr);  // the form is drawn in the preview
    EXPECT_EQ(prompts_->texts().size(), 1u);  // no update question
    EXPECT_EQ(marked(), 0);

    // Only slip 3 is marked, so the reprint search finds just that slip.
    exec("update jyuden set uflag = 1 where denno = 3");
    screen_->setPreview(false);
    screen_->setSaiPrint(true);
    prompts_->answers = {kAnsYes};
    click("cmdPrint");
    EXPECT_EQ(prompts_->texts().back(), "該当件数は1件です。印刷しますか？");
    // Still one printed file, since the preview wrote none. The reprint leaves the marked count at
    // 1.
    EXPECT_EQ(log_->printedFiles.size(), 1u);
    EXPECT_EQ(marked(), 1);

    // All marks are cleared, so the test print can be shown to set none.
    exec("update jyuden set uflag = 0");
    prompts_->answers = {kAnsYes};
    click("cmdTestPrint");
    EXPECT_EQ(prompts_->texts().back(), "テスト印刷しますか？");
    EXPECT_EQ(prompts_->shown.back().title, "確認");
    ASSERT_EQ(log_->printedFiles.size(), 2u);
    const std::string file = log_->printedFiles.back();
    const std::string text = pdfText(file);
    // The test pattern prints placeholders and field captions instead of slip data.
    for (const char* t : {"*****", "********", "お支払期日", "****/**/**", "伝票番号", "顧客コード", "〒", "***-***-****"})
        EXPECT_NE(text.find(normalizeJa(t)), std::string::npos) << t << "\n" << text;
    bool ocr = false;
    // The PDF embeds an OCR font exactly when fnFindOcrFont finds one among the installed
    // families. This keeps the test valid on machines with or without it.
    for (const auto& f : momiji::test::pdfFonts(file)) ocr = ocr || f.name.find("OCR") != std::string::npos;
    EXPECT_EQ(ocr, !fnFindOcrFont(qt::PrintUi().fontFamilies()).empty());
    EXPECT_EQ(marked(), 0);
}

}  // namespace
}  // namespace momiji::printing::test

namespace momiji::orders::test {
namespace {

TEST_F(JyudenScreenTest, TransferButtonOpensTheTransferScreenForTheSlipAndHearsBack) {
    auto log = std::make_shared<printing::test::PrintLog>();
    log->folder = home_.path();
    printing::test::PrintUiScope scope(log);
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    ASSERT_NE(registry.find("4"), nullptr);
    // Adds a margin row and gives slip 1 payment code 1 with uflag 0, so the form screen can print
    // it.
    exec("insert or replace into offset (kubun, code, top, left, hight) values (2, 1, 0, 0, 0)");
    exec("update jyuden set pcode = 1, uflag = 0 where denno = 1");
    const int sday = static_cast<int>(scalar("select sday from jyuden where denno = 1"));
    const int hcode = static_cast<int>(scalar("select hcode from jyuden where denno = 1"));
    open(1);
    auto* button = child<QPushButton>("cmdYufuri");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    printing::frmPrintYuufuri* forms = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<printing::frmPrintYuufuri*>(w); f && f->isVisible()) forms = f;
    ASSERT_NE(forms, nullptr) << shownTexts();
    EXPECT_EQ(forms->Denno(), 1);
    EXPECT_EQ(forms->Sday(), sday);
    EXPECT_EQ(forms->Hcode(), hcode);
    // The form screen opens on the slip's date and carrier, not in reprint mode.
    EXPECT_FALSE(forms->SaiPrint());
    EXPECT_EQ(forms->findChild<QComboBox*>("cboHaisou")->currentData().toInt(), hcode);
    // Yes to printing and Yes to the update, so slip 1 is marked and the order screen is told.
    prompts_->answers = {kAnsYes, kAnsYes};
    forms->cmdPrintClick();
    settle();
    EXPECT_EQ(log->printedFiles.size(), 1u) << shownTexts();
    EXPECT_EQ(scalar("select uflag from jyuden where denno = 1"), 1);
    EXPECT_TRUE(screen_->YufuriOk());
    forms->close();
    settle();
    // The static follow-up openers are cleared so they do not reach later tests.
    frmJyuden::setFollowUpOpener(FollowUp::Yufuri, nullptr);
    frmJyuden::setFollowUpOpener(FollowUp::Nouhin, nullptr);
}

}  // namespace
}  // namespace momiji::orders::test
