// The label screen: carrier list and the controls a carrier enables, the
// search and its list, printing self-numbered sheets with the numbers put
// into the list, pre-numbered stock with the number dialog, the manual
// number, the list export, and the order screen's 送り状 button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "common/cp932.h"
#include "note_fixture.h"
#include "orders/jyuden_screen_fixture.h"
#include "print_ui_fixture.h"
#include "printing/frm_image.h"
#include "printing/frm_okurijo_no.h"
#include "printing/frm_print_okuri.h"

namespace momiji::printing::test {
namespace {

// Drains the event queue six times over, because handling one batch can post more events, such as
// a dialog that closes and then schedules its own deletion. Objects released with deleteLater are
// destroyed here only through the explicit DeferredDelete pass.
void settle() {
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Fixture for the label screen. SetUp seeds carriers, shop data, numbering, offsets and three
// slips. open() builds the screen around a TestPrintUi that records into log_. choose() and the
// list helpers drive it the way a user would.
class OkuriScreen : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        log_->folder = home_.path();
        // Carrier rows of kubun 3. Code 99 ("なし") is seeded so the first test can show it is left
        // out of the combo.
        exec("insert into bunrui (kubun, code, name, jun) values (3, 16, 'ゆうパックラベル（ユ00781）', 4),"
             " (3, 12, 'ヤマト代引', 5), (3, 99, 'なし', 9)");
        // The number range runs from 123456789000 to 123456789999, and lastno is empty. The
        // self-numbered tests expect the first label to get sokuno itself.
        exec("update sysfile set name='もみじ商店', zip='600-0001', adr1='京都府', adr2='京都市', tel='075-000-0000',"
             " sokuno='123456789000', eokuno='123456789999', lastno='' where id=1");
        // Zero offsets for the two carriers the tests print with, codes 11 and 16.
        exec("insert into offset (kubun, code, top, left, hight) values (0, 11, 0, 0, 0), (0, 16, 0, 0, 0)");
        // Slips 1 and 2 use carrier 16 on 2024-05-10, and slip 3 uses carrier 11 on 2024-05-11.
        // All three fall inside the May range that open() types.
        addSlip(1, "1", "2", 2, 20240510, 16);
        addSlip(2, "1", "3", 2, 20240510, 16);
        addSlip(3, "1", "2", 2, 20240511, 11);
        // Slip 2 gets the other-shop fields, which the list shows as 楽天 and R-77 and the CSV
        // export writes out.
        exec("update jyuden set otherkbn='raku', otherno='R-77' where denno=2");
    }
    void TearDown() override {
        // The QPointer is null if the screen is already gone, so a screen deleted elsewhere is not
        // deleted twice.
        if (screen_) delete screen_.data();
        // Flushes deferred deletions from the screen and its dialogs before the base fixture tears
        // down.
        settle();
        NoteData::TearDown();
    }
    frmPrintOkuri* open() {
        screen_ = new frmPrintOkuri(std::make_unique<TestPrintUi>(log_));
        screen_->load();
        screen_->show();
        settle();
        // The dates are typed after load() and show(), so they replace whatever load() put there.
        // The range is 2024-05-01 to 2024-05-31.
        screen_->findChild<QLineEdit*>("txtYy_0")->setText("2024");
        screen_->findChild<QLineEdit*>("txtMm_0")->setText("05");
        screen_->findChild<QLineEdit*>("txtDd_0")->setText("01");
        screen_->findChild<QLineEdit*>("txtYy_1")->setText("2024");
        screen_->findChild<QLineEdit*>("txtMm_1")->setText("05");
        screen_->findChild<QLineEdit*>("txtDd_1")->setText("31");
        return screen_;
    }
    void choose(int code) {
        auto* cbo = screen_->findChild<QComboBox*>("cboHaisou");
        // findData returns -1 for an unknown code, which leaves no current item.
        cbo->setCurrentIndex(cbo->findData(code));
        // The handler is called directly, so the enabled states and the image follow the carrier
        // without relying on a signal from setCurrentIndex.
        screen_->cboHaisouClick();
    }
    QTreeWidget* list() { return screen_->findChild<QTreeWidget*>("ListView"); }
    QString cell(int row, int col) { return list()->topLevelItem(row)->text(col); }

    std::shared_ptr<PrintLog> log_ = std::make_shared<PrintLog>();
    QPointer<frmPrintOkuri> screen_;
};

TEST_F(OkuriScreen, CarrierListAndControlsFollowTheCarrier) {
    open();
    auto* cbo = screen_->findChild<QComboBox*>("cboHaisou");
    // rnou 0: codes above 6 first, then the others; "なし" never.
    QStringList names;
    for (int i = 0; i < cbo->count(); ++i) names << cbo->itemText(i);
    EXPECT_EQ(names, (QStringList{"ヤマト", "佐川", "ゆうパックラベル（ユ00781）", "ヤマト代引", "ゆうパック"}));
    choose(16);
    EXPECT_FALSE(screen_->findChild<QPushButton*>("cmdOffset")->isEnabled());
    EXPECT_FALSE(screen_->findChild<QPushButton*>("cmdTestPrint")->isEnabled());
    EXPECT_FALSE(screen_->findChild<QComboBox*>("cboNinusi")->isEnabled());
    // For carrier 16 the shipper combo is forced to index 1 and locked.
    EXPECT_EQ(screen_->findChild<QComboBox*>("cboNinusi")->currentIndex(), 1);
    EXPECT_TRUE(screen_->findChild<QLineEdit*>("txtStart")->isEnabled());
    // The image window follows the chosen carrier code and has a picture loaded.
    EXPECT_EQ(screen_->imageWindow()->PrnType(), 16);
    EXPECT_FALSE(screen_->imageWindow()->picture().isNull());
    choose(11);
    EXPECT_TRUE(screen_->findChild<QPushButton*>("cmdOffset")->isEnabled());
    EXPECT_TRUE(screen_->findChild<QComboBox*>("cboNinusi")->isEnabled());
    EXPECT_FALSE(screen_->findChild<QLineEdit*>("txtStart")->isEnabled());
    EXPECT_EQ(screen_->imageWindow()->PrnType(), 11);
}

TEST_F(OkuriScreen, SearchFillsTheListOrSaysThereIsNothing) {
    open();
    choose(16);
    // Carrier 16 and the May range match slips 1 and 2, listed in slip-number order.
    screen_->cmdFindClick();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(cell(0, 0), "1");
    EXPECT_EQ(cell(1, 3), "530-0001");
    EXPECT_EQ(cell(1, 4), "大阪府大阪市北区梅田２－２");
    EXPECT_EQ(cell(1, 5), "鈴木　花子");
    EXPECT_EQ(cell(0, 6), "090-2222-3333");  // no phone: the mobile
    EXPECT_EQ(cell(1, 8), "楽天");
    EXPECT_EQ(cell(1, 9), "R-77");
    EXPECT_EQ(cell(0, 8), "");
    EXPECT_TRUE(prompts_->shown.empty());

    // No slip has been printed yet, so a reprint search finds nothing and shows the hint about the
    // 再印刷 box.
    screen_->findChild<QCheckBox*>("chkSaiPrint")->setChecked(true);
    screen_->cmdFindClick();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{
                                     "該当データがありません\n\n再度印刷する場合は、「再印刷」にチェックを付けて検索してください"}));
    prompts_->shown.clear();
    // Printing with an empty list only shows the empty-list message.
    screen_->cmdPrintClick();
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{kOkuriEmptyList}));
}

TEST_F(OkuriScreen, SelfNumberedSheetPutsEachNumberIntoTheList) {
    open();
    choose(16);
    auto* start = screen_->findChild<QLineEdit*>("txtStart");
    // txtStart is only enabled for the self-numbered carrier, as the first test checks.
    start->setText("3");
    screen_->cmdFindClick();
    // A single Yes is queued for the one question this print run asks.
    prompts_->answers = {kAnsYes};
    screen_->cmdPrintClick();
    settle();
    EXPECT_EQ(log_->printedFiles.size(), 1u) << ::testing::PrintToString(prompts_->texts());
    // Row 0 gets the first number of the range, and row 1 gets the number the screen computes
    // after it.
    EXPECT_EQ(cell(0, kOkuriNoColumn), "123456789000");
    EXPECT_EQ(cell(1, kOkuriNoColumn), "123456789011");
    // Both printed slips are flagged with oflag = 1.
    EXPECT_EQ(scalar("select count(*) from jyuden where oflag=1"), 2);
    // After printing, the form body and the start box are enabled again.
    EXPECT_TRUE(screen_->body()->isEnabled());
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(OkuriScreen, PrenumberedStockNumbersTypedInTheDialog) {
    open();
    // Carrier 11 matches only slip 3.
    choose(11);
    screen_->cmdFindClick();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    bool asked = false;
    // Replaces the number-dialog hook with a frmOkurijoNo driven in place. The lambda returns true
    // only if the dialog ends Accepted.
    screen_->setNumberDialog([&](frmPrintOkuri& s, const std::string& sql, int hcode) {
        asked = true;
        frmOkurijoNo dlg(&s);
        dlg.setSql(QString::fromStdString(sql));
        dlg.setHcode(hcode);
        // Numbers accepted by the dialog are written into the screen's list through
        // fnSetListOkurino.
        dlg.setListSetter([&s](int64_t d, const std::string& n) { s.fnSetListOkurino(d, QString::fromStdString(n)); });
        // Typed the wrong way round and not fitting: told, nothing stored.
        dlg.findChild<QLineEdit*>("txtNo_0")->setText("4001-2345-6740");
        dlg.findChild<QLineEdit*>("txtNo_1")->setText("4001-2345-6736");
        dlg.cmdOkClick();
        // After the first OK, box 0 holds the smaller number. The dialog reorders the pair but
        // still rejects it, because two numbers do not fit a single slip.
        EXPECT_EQ(dlg.findChild<QLineEdit*>("txtNo_0")->text(), "4001-2345-6736");
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        // Both boxes now hold the same number, one number for the one slip, so OK accepts.
        dlg.findChild<QLineEdit*>("txtNo_1")->setText("4001-2345-6736");
        dlg.cmdOkClick();
        return dlg.result() == QDialog::Accepted;
    });
    prompts_->answers = {kAnsYes, kAnsOk, kAnsYes};  // count, mismatch, update
    screen_->cmdPrintClick();
    settle();
    EXPECT_TRUE(asked);
    EXPECT_EQ(prompts_->texts(),
              (std::vector<std::string>{"該当件数は1件です。印刷しますか？", "お問い合わせ番号が一致しません",
                                        kOkuriUpdateQuestion}));
    // Hyphens are dropped, so 4001-2345-6736 is stored as 400123456736 in both the list and
    // jyuden.
    EXPECT_EQ(cell(0, kOkuriNoColumn), "400123456736");
    EXPECT_EQ(momiji::test::sqlText("select okurino from jyuden where denno=3"), "400123456736");
    EXPECT_EQ(scalar("select oflag from jyuden where denno=3"), 1);
}

TEST_F(OkuriScreen, ManualNumberAndListExport) {
    open();
    choose(16);
    screen_->cmdFindClick();
    list()->setCurrentItem(list()->topLevelItem(1));
    // Answers are used in order. The test expects mnuOkurinoClick to ask again after the
    // non-numeric "12-3x".
    std::vector<std::string> answers{"12-3x", "4001-2345-6736"};
    screen_->setInputBox([&](const std::string& title, const std::string&, const std::string&) {
        EXPECT_EQ(title, "お問合わせ番号入力");
        std::optional<std::string> a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    screen_->mnuOkurinoClick();
    // Only the numeric-format message is shown. The valid second answer needs no prompt.
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{"お問合わせ番号は数値で入力してください"}));
    // Row 1 is slip 2, the item made current above.
    EXPECT_EQ(cell(1, kOkuriNoColumn), "400123456736");
    EXPECT_EQ(scalar("select oflag from jyuden where denno=2"), 1);

    prompts_->shown.clear();
    const std::string path = home_.file("okuri.csv");
    // The save dialog of the test print UI returns this path.
    log_->saveAnswers = {path};
    screen_->lblUrlClick();
    EXPECT_EQ(log_->dialogTitles.back(), "送り状印刷CSVデータを出力するファイルを選択して下さい");
    EXPECT_EQ(prompts_->texts(), (std::vector<std::string>{"送り状印刷CSVデータを[" + path + "]に出力しました"}));
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The expected bytes are CP932 with CRLF line ends and ten fields per row. Slip 2's row
    // carries the manual number and the 楽天 / R-77 shop fields, and slip 1's row leaves those
    // fields empty.
    EXPECT_EQ(ss.str(), toCp932("1,,R-0001,600-8001,京都府京都市下京区四条通１番地,株式会社もみじ商店,090-2222-3333,,,\r\n"
                                "2,raku,R-77,530-0001,大阪府大阪市北区梅田２－２,鈴木　花子,06-1111-2222,"
                                "400123456736,楽天,R-77\r\n"));
}

}  // namespace
}  // namespace momiji::printing::test

namespace momiji::orders::test {
namespace {

TEST_F(JyudenScreenTest, LabelButtonOpensTheLabelScreenForTheSlipAndHearsBack) {
    auto log = std::make_shared<printing::test::PrintLog>();
    log->folder = home_.path();
    printing::test::PrintUiScope scope(log);
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    // Mode "3" must be registered for the order screen's label button to open anything.
    ASSERT_NE(registry.find("3"), nullptr);
    // Slip 1 is reset to an unprinted, unnumbered carrier-16 slip so the label screen can find it.
    exec("update jyuden set hcode = 16, oflag = 0, okurino = '' where denno = 1");
    // The same numbering, offset and carrier rows as the label fixture, so the first number is
    // again 123456789000.
    exec("update sysfile set sokuno='123456789000', eokuno='123456789999', lastno='' where id=1");
    exec("insert or replace into offset (kubun, code, top, left, hight) values (0, 16, 0, 0, 0)");
    exec("insert or replace into bunrui (kubun, code, name, jun) values (3, 16, 'ゆうパックラベル（ユ00781）', 1)");
    const int sday = static_cast<int>(momiji::test::sqlInt("select sday from jyuden where denno = 1"));
    open(1);
    auto* button = child<QPushButton>("cmdOkuri");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    printing::frmPrintOkuri* labels = nullptr;
    // The label screen opens as its own top-level window. The last visible one is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<printing::frmPrintOkuri*>(w); f && f->isVisible()) labels = f;
    ASSERT_NE(labels, nullptr) << shownTexts();
    // Opened from the order screen, the label screen works on that one slip and its date, with the
    // slip's carrier preselected.
    EXPECT_TRUE(labels->singleSlip());
    EXPECT_EQ(labels->Denno(), 1);
    EXPECT_EQ(labels->Sday(), sday);
    EXPECT_EQ(labels->findChild<QComboBox*>("cboHaisou")->currentData().toInt(), 16);
    labels->cmdFindClick();
    prompts_->answers = {kAnsYes};
    labels->cmdPrintClick();
    settle();
    EXPECT_EQ(log->printedFiles.size(), 1u) << shownTexts();
    // The order screen hears back that the label printed, along with the number used.
    EXPECT_TRUE(screen_->OkuriOk());
    EXPECT_EQ(screen_->OkuriNo(), "123456789000");
    labels->close();
    settle();
    // The follow-up openers are static, so they are cleared to keep them from reaching later
    // tests.
    frmJyuden::setFollowUpOpener(FollowUp::Okuri, nullptr);
    frmJyuden::setFollowUpOpener(FollowUp::Nouhin, nullptr);
    frmJyuden::setFollowUpOpener(FollowUp::Yufuri, nullptr);
}

}  // namespace
}  // namespace momiji::orders::test
