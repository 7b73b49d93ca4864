// The tracking-number screen (mode "9"): a label run typed into
// frmOkurijoNo2 with a wrong last number first, one slip's number through the
// context menu and frmOkurijoNo3, the CSV file, F6 and the empty list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

#include "app/startup.h"
#include "note_fixture.h"
#include "orders/frm_jyuden.h"
#include "print_ui_fixture.h"
#include "printing/frm_toiban.h"

namespace momiji::printing::test {
namespace {

// Drains posted events and deferred deletions six times over, since each pass can post more.
void settle() {
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Runs steps on the modal window once it is up.
void onModal(std::function<void(QWidget*)> steps) {
    // The click that opens a dialog blocks in its modal loop. This zero-delay timer fires inside
    // that loop, so the steps run on the dialog. The steps must close it, or the click never
    // returns. ASSERT_NE only leaves the lambda.
    QTimer::singleShot(0, [steps] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        steps(w);
    });
}

void type(QWidget* w, const char* box, const char* text) {
    auto* e = w->findChild<QLineEdit*>(QLatin1String(box));
    // Focus and select-all make the typed keys replace the box's text instead of adding to it.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
}

class ToibanScreen : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        log_->folder = home_.path();
        // Three slips, 61 to 63, use carrier 13 on 2024-03-05, with shop numbers R-61 to R-63.
        for (int64_t d : {61, 62, 63})
            exec("insert into jyuden (denno, denku, sday, mcode, omcode, hcode, otherkbn, otherno) values (?, 0, 20240305,"
                 " ?, ?, 13, 'raku', ?)",
                 {data::Value(d), data::Value(code12("1")), data::Value(code12("2")),
                  data::Value("R-" + std::to_string(d))});
    }
    void TearDown() override {
        if (screen_) delete screen_.data();
        settle();
        NoteData::TearDown();
    }
    void open() {
        screen_ = new frmToiban(std::make_unique<TestPrintUi>(log_));
        screen_->show();
        settle();
        for (const char* name : {"txtYy_0", "txtYy_1"}) screen_->findChild<QLineEdit*>(name)->setText("2024");
        // The month and day are typed space-padded (" 3", " 1"), giving the range 2024-03-01 to
        // 2024-03-31.
        for (const char* name : {"txtMm_0", "txtMm_1"}) screen_->findChild<QLineEdit*>(name)->setText(" 3");
        screen_->findChild<QLineEdit*>("txtDd_0")->setText(" 1");
        screen_->findChild<QLineEdit*>("txtDd_1")->setText("31");
        auto* carrier = screen_->findChild<QComboBox*>("cboHaisou");
        carrier->setCurrentIndex(carrier->findData(13));
    }
    void click(const char* name) {
        QTest::mouseClick(screen_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        settle();
    }
    QTreeWidget* listView() { return screen_->findChild<QTreeWidget*>("ListView"); }
    QString cell(int row, int column) { return listView()->topLevelItem(row)->text(column); }

    std::shared_ptr<PrintLog> log_ = std::make_shared<PrintLog>();
    QPointer<frmToiban> screen_;
};

TEST_F(ToibanScreen, AWrongLastNumberKeepsTheRunDialogOpen) {
    open();
    // Before a search, the input button only shows the hint to search first.
    click("cmdInput");
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{
                                     "印刷を開始するには、「検索」ボタンをクリックして、対象伝票を検索します"});
    prompts_->shown.clear();
    click("cmdFind");
    ASSERT_EQ(listView()->topLevelItemCount(), 3);
    EXPECT_EQ(cell(0, 6), "楽天");
    EXPECT_EQ(cell(0, 7), "R-61");

    bool stayedOpen = false;
    prompts_->answers = {kAnsOk, kAnsNo};  // the mismatch, then "store?" answered No
    onModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmOkurijoNo2");
        type(w, "txtNo_0", "4001-2345-6736");
        // For three slips, 6736 to 6750 does not match. OK shows the mismatch and leaves the
        // dialog open.
        type(w, "txtNo_1", "4001-2345-6750");
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        stayedOpen = w->isVisible();
        // With the last number corrected, Return accepts the run.
        type(w, "txtNo_1", "4001-2345-6751");
        QTest::keyClick(w->findChild<QLineEdit*>("txtNo_1"), Qt::Key_Return);
    });
    click("cmdInput");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{kToibanMismatch, kToibanStoreQuestion}));
    // The run fills the list from 400123456736 in row 0 to 400123456751 in row 2. Because "store?"
    // was answered No, jyuden keeps no number.
    EXPECT_EQ(cell(0, kToibanNumberColumn), "400123456736");
    EXPECT_EQ(cell(2, kToibanNumberColumn), "400123456751");
    EXPECT_EQ(scalar("select count(*) from jyuden where okurino<>''"), 0);

    // The filled numbers go to the shops' file.
    const std::string path = home_.path() + "/numbers.csv";
    log_->saveAnswers = {path};
    screen_->lblUrlClick();
    EXPECT_EQ(log_->dialogTitles, std::vector<std::string>{kToibanCsvTitle});
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(prompts_->texts().back(), "お問合わせCSVデータを[" + path + "]に出力しました");

    // F6 empties the list after the question and goes back to the carrier.
    prompts_->answers = {kAnsYes};
    // After a Yes, F6 clears both the tree and the screen's own list.
    screen_->sendKey(Qt::Key_F6);
    settle();
    EXPECT_EQ(listView()->topLevelItemCount(), 0);
    EXPECT_TRUE(screen_->list().empty());
}

TEST_F(ToibanScreen, ContextMenuSetsAndClearsOneSlip) {
    open();
    click("cmdFind");
    ASSERT_EQ(listView()->topLevelItemCount(), 3);
    listView()->setCurrentItem(listView()->topLevelItem(1));
    ASSERT_NE(screen_->mnuPopUp()->findChild<QAction*>("mnuPopUpSub_0"), nullptr);

    onModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), "frmOkurijoNo3");
        type(w, "txtNo", "4001-2345-6740");
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    // Item 0 opens frmOkurijoNo3 for the current slip, 62. The number is stored without hyphens
    // and the slip is flagged.
    screen_->mnuPopUpSubClick(0);
    settle();
    EXPECT_EQ(cell(1, kToibanNumberColumn), "400123456740");
    EXPECT_EQ(scalar("select oflag from jyuden where denno=62"), 1);
    EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=62"), "400123456740");

    // F12 closes the dialog without a number, so the stored number is kept.
    onModal([](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>("txtNo"), Qt::Key_F12); });
    screen_->mnuPopUpSubClick(0);  // closed without a number: nothing changes
    settle();
    EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=62"), "400123456740");

    prompts_->answers = {kAnsYes};
    // Item 1 clears the number after a Yes and writes an operatlog entry of kubun 2 naming the
    // slip.
    screen_->mnuPopUpSubClick(1);
    settle();
    EXPECT_EQ(cell(1, kToibanNumberColumn), "");
    EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=62"), "");
    EXPECT_EQ(momiji::test::sqlText("select memo from operatlog where kubun=2 order by rowid desc limit 1"),
              "伝票番号:62　　送り状番号クリア");
}

TEST_F(ToibanScreen, ModeNineOpensTheScreen) {
    PrintUiScope scope(log_);
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    // Mode "9" builds the tracking-number screen through the registry.
    const app::ScreenFactory* factory = registry.find("9");
    ASSERT_NE(factory, nullptr);
    QWidget* w = (*factory)();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "frmToiban");
    auto* carriers = w->findChild<QComboBox*>("cboHaisou");
    EXPECT_EQ(carriers->count(), 3);  // no hidden carrier
    delete w;
    // The static follow-up openers are cleared so they do not reach later tests.
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Nouhin, nullptr);
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Yufuri, nullptr);
}

}  // namespace
}  // namespace momiji::printing::test
