// The delivery-note screen: a batch printed, previewed, test-printed and
// written to one PDF file read back with poppler; the printed flags; the
// first-use reminder and the settings dialog; the order screen's button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "common/app_path.h"
#include "data/db.h"
#include "note_fixture.h"
#include "print_ui_fixture.h"
#include "printing/frm_nouhin_set3.h"
#include "printing/frm_print_nouhin.h"
#include "printing/report/pdf_tools.h"

namespace momiji::printing::test {
namespace {

// A single pass can post more events, such as a deleteLater from a handler, so posted events,
// deferred deletes and pending events are all flushed six times over.
void settle() {
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Acts on the next modal dialog as soon as it shows (gives up after 2 s).
void whenModal(std::function<void(QWidget*)> act) {
    // The timer lives on the heap because a modal dialog's exec blocks the caller; it fires inside
    // that dialog's own event loop. It must therefore be armed before the call that opens the
    // dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The count is shared so the copied lambda keeps one tally: 200 tries at 10 ms is the 2 s
    // limit, after which the timer stops and deletes itself without acting.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        QWidget* m = QApplication::activeModalWidget();
        if (++*tries > 200 || (m && m->isVisible())) {
            timer->stop();
            timer->deleteLater();
            if (m && m->isVisible()) act(m);
        }
    });
    timer->start();
}

// Three slips are added, numbers 1 and 2 dated 20240305 and number 3 dated 20240306. Two nouhin2
// rows of kind 0 are also added, for codes 1 and 2.
class NoteScreen : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        log_->folder = home_.path();
        // Msg set to 1 keeps the first-use reminder away; the reminder test clears it.
        data::fnPutIniString("PrintNouhin", "Msg", "1", fnIniFile());
        addSlip(1, "1", "3", 1, 20240305);
        addSlip(2, "2", "2", 2, 20240305);
        addSlip(3, "3", "1", 9, 20240306);
        exec("insert into nouhin2 (code, kubun, title, header1) values (1, 0, '納品書兼請求書', 'もみじ商店広島本店'),"
             "(2, 0, '代引納品書', 'もみじ商店　代引係')");
    }
    void TearDown() override {
        // screen_ is a QPointer, so it is already null when Qt deleted the screen itself, for
        // example after it closed. settle then runs the deferred deletes before NoteData tears the
        // data down.
        if (screen_) delete screen_.data();
        settle();
        NoteData::TearDown();
    }
    frmPrintNouhin* open() {
        // The print UI shares log_, so tests read the previews, printed files, dialog titles and
        // printer answers through it.
        screen_ = new frmPrintNouhin(std::make_unique<TestPrintUi>(log_));
        screen_->load();
        screen_->show();
        settle();
        return screen_;
    }
    template <class T>
    T* child(const char* name) {
        T* w = screen_ ? screen_->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A yyyymmdd value is split by division: 20240331 gives 2024, 331 % 100 = 3 and 31.
    void setRange(int d1, int d2) {
        child<QLineEdit>("txtYy_0")->setText(QString::number(d1 / 10000));
        child<QLineEdit>("txtMm_0")->setText(QString::number(d1 / 100 % 100));
        child<QLineEdit>("txtDd_0")->setText(QString::number(d1 % 100));
        child<QLineEdit>("txtYy_1")->setText(QString::number(d2 / 10000));
        child<QLineEdit>("txtMm_1")->setText(QString::number(d2 / 100 % 100));
        child<QLineEdit>("txtDd_1")->setText(QString::number(d2 % 100));
    }
    // Counts the slips whose given flag column is 1.
    int marked(const char* flag) { return static_cast<int>(scalar(std::string("select count(*) from jyuden where ") + flag + " = 1")); }

    std::shared_ptr<PrintLog> log_ = std::make_shared<PrintLog>();
    QPointer<frmPrintNouhin> screen_;
};

TEST_F(NoteScreen, ABatchOfThreeSlipsBecomesOnePdfFileAndIsMarked) {
    open();
    EXPECT_EQ(child<QComboBox>("cboKubun")->count(), 3);
    EXPECT_EQ(child<QComboBox>("cboHaisou")->itemText(0).toStdString(), "指定しない");
    // The first slip number is shown right-aligned in a field eight characters wide.
    EXPECT_EQ(child<QLineEdit>("txtDenno_0")->text().toStdString(), "       1");
    setRange(20240301, 20240331);
    const std::string pdf = home_.file("notes.pdf");
    // saveAnswers gives the file chosen in the save dialog. The two Yes answers go to the count
    // question and the PDF confirmation; the third message is a notice.
    log_->saveAnswers = {pdf};
    prompts_->answers = {kAnsYes, kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_1"), Qt::LeftButton);
    settle();
    const auto texts = prompts_->texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "該当件数は3件です。印刷しますか？");
    EXPECT_EQ(prompts_->shown[0].title, "確認");
    EXPECT_EQ(texts[1], "納品書をPDFファイルに出力します。よろしいですか？");
    EXPECT_EQ(texts[2], "出力しました");
    EXPECT_EQ(log_->dialogTitles, std::vector<std::string>{"納品書をPDF形式に出力するファイルを選択して下さい"});

    // One page per slip. Each page carries its own kind's title and its customer names, and page 2
    // takes the cash-on-delivery texts.
    EXPECT_EQ(momiji::test::pdfInfo(pdf, "Pages"), "3");
    const std::string p1 = momiji::test::pdfText(pdf, 1), p2 = momiji::test::pdfText(pdf, 2),
                      p3 = momiji::test::pdfText(pdf, 3);
    using momiji::test::normalizeJa;
    for (const char* t : {"納品書兼請求書", "山田太郎様", "鈴木花子様", "もみじ商店広島本店", "郵便振替", "りんご", "¥4,180"})
        EXPECT_NE(p1.find(normalizeJa(t)), std::string::npos) << t << "\n" << p1;
    for (const char* t : {"代引納品書", "株式会社もみじ商店御中", "ご注文者と同じ", "代金引換"})
        EXPECT_NE(p2.find(normalizeJa(t)), std::string::npos) << t << "\n" << p2;
    for (const char* t : {"納品書", "NP後払い", "鈴木花子様", "山田太郎様"})
        EXPECT_NE(p3.find(normalizeJa(t)), std::string::npos) << t << "\n" << p3;
    // Writing the PDF sets nflag on all three slips. n2flag stays at 0, and the run leaves one
    // operatlog row of kubun 4.
    EXPECT_EQ(marked("nflag"), 3);
    EXPECT_EQ(marked("n2flag"), 0);
    EXPECT_EQ(scalar("select count(*) from operatlog where kubun = 4"), 1);
}

TEST_F(NoteScreen, PreviewAndTestPrintNeverMarkButPrintingDoes) {
    // The testprn row names slip 2, so the test print finds one slip.
    exec("insert into testprn (prno, denno, mcode, omcode, pcode) values (1, 2, '', '', 2)");
    open();
    setRange(20240301, 20240331);

    child<QCheckBox>("chkPreview")->setChecked(true);
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    // A preview shows the whole batch in one window with three pages, opens no printer dialog and
    // sets no flag.
    ASSERT_EQ(log_->previews.size(), 1u);  // one window for the batch
    EXPECT_EQ(log_->previews[0].pages.size(), 3u);
    EXPECT_EQ(log_->printerDialogs, 0);
    EXPECT_EQ(marked("nflag") + marked("n2flag"), 0);

    child<QCheckBox>("chkPreview")->setChecked(false);
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdTestPrint"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts_->texts().back(), "該当件数は1件です。印刷しますか？");
    ASSERT_EQ(log_->printedFiles.size(), 1u);
    EXPECT_NE(momiji::test::pdfText(log_->printedFiles[0]).find(momiji::test::normalizeJa("代引納品書")),
              std::string::npos);
    EXPECT_EQ(marked("nflag") + marked("n2flag"), 0);

    // The printer dialog cancelled: nothing printed or marked.
    log_->printerAnswer = false;
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(log_->printedFiles.size(), 1u);
    EXPECT_EQ(marked("nflag"), 0);

    // Printed: one job per note, each marked with the flag of its kind.
    log_->printerAnswer = true;
    // Kind index 1 marks n2flag instead of nflag: three more jobs take the file count from 1 to 4.
    child<QComboBox>("cboKubun")->setCurrentIndex(1);
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(log_->printedFiles.size(), 4u);
    EXPECT_EQ(marked("n2flag"), 3);
    EXPECT_EQ(marked("nflag"), 0);
    // Printed again: nothing left without the reprint box.
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts_->texts().back(), "該当件数は0件です。印刷しますか？");
    // Every slip now has n2flag, so only the reprint box lets them through again; three more jobs
    // make 7, and the last carries the reprint mark.
    child<QCheckBox>("chkSaiPrint")->setChecked(true);
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(log_->printedFiles.size(), 7u);
    EXPECT_NE(momiji::test::pdfText(log_->printedFiles.back()).find(momiji::test::normalizeJa("（再発行）")),
              std::string::npos);
}

TEST_F(NoteScreen, StopEndsTheRunAndKeepsWhatWasPrinted) {
    open();
    setRange(20240301, 20240331);
    // The log stops the run after two jobs. Only slips 1 and 2 carry nflag, so each flag is set as
    // its note prints, not once at the end of the run.
    log_->stopAfter = 2;
    prompts_->answers = {kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(log_->printedFiles.size(), 2u);
    EXPECT_EQ(scalar("select count(*) from jyuden where nflag = 1 and denno in (1, 2)"), 2);
    EXPECT_EQ(marked("nflag"), 2);
}

TEST_F(NoteScreen, KindsSwitchTheButtonsAndAnEmptyFieldIsRefused) {
    open();
    child<QCheckBox>("chkPreview")->setChecked(true);
    // Kind index 2 turns the run into CSV output: the settings button, the preview box and the PDF
    // button are disabled, and the preview box is unchecked. Index 0 brings printing back.
    child<QComboBox>("cboKubun")->setCurrentIndex(2);
    EXPECT_FALSE(child<QPushButton>("cmdPrintset")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkPreview")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkPreview")->isChecked());
    EXPECT_FALSE(child<QPushButton>("cmdPrint_1")->isEnabled());
    EXPECT_EQ(child<QPushButton>("cmdPrint_0")->text().toStdString(), "CSV出力");
    child<QComboBox>("cboKubun")->setCurrentIndex(0);
    EXPECT_TRUE(child<QPushButton>("cmdPrintset")->isEnabled());
    EXPECT_EQ(child<QPushButton>("cmdPrint_0")->text().toStdString(), "印刷");

    // An emptied month box refuses the run with one message and puts focus back on that box.
    child<QLineEdit>("txtMm_1")->clear();
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"未記入項目があります"});
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("txtMm_1"));
}

TEST_F(NoteScreen, AClosedDatabaseIsReported) {
    open();
    // The screen opened fine, so the closed connection only shows up when printing starts.
    data::fnCloseDB(1);
    QTest::mouseClick(child<QPushButton>("cmdPrint_0"), Qt::LeftButton);
    settle();
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"OpenDbError!"});
}

TEST_F(NoteScreen, WithoutAPrinterTheScreenSaysSoAndCloses) {
    log_->printer = false;
    open();
    settle();
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"プリンターが取得出来ません。"});
    // Either outcome is accepted: the QPointer is null if the screen was deleted, or the screen is
    // hidden.
    EXPECT_TRUE(screen_.isNull() || !screen_->isVisible());
}

TEST_F(NoteScreen, FirstUseRemindsOfTheShopDataAndOpensTheSettings) {
    // An empty Msg means first use. The modal watcher is armed before open, since the settings
    // dialog opens from there.
    data::fnPutIniString("PrintNouhin", "Msg", "", fnIniFile());
    bool settingsShown = false;
    whenModal([&](QWidget* m) {
        settingsShown = m->objectName() == "frmNouhinSet3";
        static_cast<QDialog*>(m)->reject();
    });
    open();
    settle();
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"納品書に印刷する自社の情報を登録してください"});
    // Waits up to 1 s, 50 tries of 20 ms, for the watcher to see the settings dialog and reject
    // it.
    for (int i = 0; i < 50 && !settingsShown; ++i) QTest::qWait(20);
    EXPECT_TRUE(settingsShown);
    // Msg is written back as 1, so the second open below shows no message.
    EXPECT_EQ(data::fnGetIniString("PrintNouhin", "Msg", "", fnIniFile()), "1");
    delete screen_.data();
    settle();
    prompts_->shown.clear();
    open();
    settle();
    EXPECT_TRUE(prompts_->texts().empty());
}

// ---- settings dialog ----------------------------------------------------------

TEST_F(NoteScreen, SettingsDialogStoresTheTextsOfAMethodAndKindAndTheLogo) {
    // The dialog starts on the row for code 1, kind 0, whose title was added in SetUp; cboPcode
    // lists four payment methods.
    frmNouhinSet3 dlg(nullptr, nullptr);
    auto* pcode = dlg.findChild<QComboBox*>("cboPcode");
    auto* money = dlg.findChild<QComboBox*>("cboMoney");
    auto* title = dlg.findChild<QLineEdit*>("txtTitle");
    ASSERT_TRUE(pcode && money && title);
    EXPECT_EQ(pcode->count(), 4);
    EXPECT_EQ(title->text().toStdString(), "納品書兼請求書");  // 郵便振替, with amounts
    EXPECT_EQ(dlg.findChild<QLineEdit*>("txtNaire_0")->text().toStdString(), "もみじ商店広島本店");
    // cboMoney index 1 switches to the kind 1 row, which has no texts yet.
    money->setCurrentIndex(1);
    EXPECT_EQ(title->text().toStdString(), "");
    title->setText("  納品書（控）  ");
    // Boxes count from zero and columns from one: txtNaire_11 is stored as header12 and
    // txtFooter_4 as footer5. Texts are stored trimmed.
    dlg.findChild<QLineEdit*>("txtNaire_11")->setText("12行目");
    dlg.findChild<QLineEdit*>("txtFooter_4")->setText(" またのご利用を ");
    dlg.findChild<QCheckBox*>("chkMail")->setChecked(true);
    home_.write("logo.png", "x");
    // setLogo only takes an existing file; a missing one is refused with a message.
    EXPECT_TRUE(dlg.setLogo(home_.file("logo.png")));
    EXPECT_FALSE(dlg.setLogo(home_.file("none.png")));
    EXPECT_EQ(prompts_->texts().back(), "指定された画像ファイルが見つかりませんでした");
    dlg.cmdOkClick();
    EXPECT_EQ(prompts_->texts().back(), "記録しました");
    EXPECT_EQ(momiji::test::sqlText("select title from nouhin2 where code = 1 and kubun = 1"), "納品書（控）");
    EXPECT_EQ(momiji::test::sqlText("select header12 from nouhin2 where code = 1 and kubun = 1"), "12行目");
    EXPECT_EQ(momiji::test::sqlText("select footer5 from nouhin2 where code = 1 and kubun = 1"), "またのご利用を");
    EXPECT_EQ(momiji::test::sqlText("select img_path from nouhin where id = 1"), home_.file("logo.png"));
    EXPECT_EQ(data::fnGetIniString("PrintNouhin", "Mail", "", fnIniFile()), "1");
    // Storing kind 1 leaves the kind 0 row as it was.
    EXPECT_EQ(momiji::test::sqlText("select title from nouhin2 where code = 1 and kubun = 0"), "納品書兼請求書");

    // Clearing the logo asks first.
    prompts_->answers = {kAnsNo};
    dlg.cmdPicNoneClick();
    EXPECT_EQ(prompts_->texts().back(), "設定されているロゴの画像をクリアしますか？");
    EXPECT_EQ(dlg.findChild<QLineEdit*>("txtGpath")->text().toStdString(), home_.file("logo.png"));
    prompts_->answers = {kAnsYes};
    dlg.cmdPicNoneClick();
    dlg.cmdOkClick();
    EXPECT_EQ(momiji::test::sqlText("select img_path from nouhin where id = 1"), "");
}

TEST_F(NoteScreen, SettingsDialogWithoutPaymentMethodsSaysSo) {
    // Deleting every bunrui row of kubun 1 leaves no payment methods, so the dialog reports itself
    // unusable and says why.
    exec("delete from bunrui where kubun = 1");
    frmNouhinSet3 dlg(nullptr, nullptr);
    EXPECT_FALSE(dlg.usable());
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"入金予定方法の設定がありません"});
}

}  // namespace
}  // namespace momiji::printing::test
