// frmJyuRead: the first-activation message with the settings dialog,
// record files dropped and registered with F5, the duplicate dialog's
// answers, registering refused while rows have faults, closing with rows
// not registered, the unattended TPRODOWN run, the balance warning and the
// order screen taking over a row to correct it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "common/app_path.h"
#include "common/globals.h"
#include "import/frm_jyu_read.h"
#include "import/frm_jyu_read2.h"
#include "import/frm_popup_jyu_read.h"
#include "import/import_fixture.h"
#include "orders/frm_jyuden.h"

namespace momiji::importer::test {
namespace {

namespace fs = std::filesystem;

// Six rounds of posted events, deferred deletes and event processing. This lets deleteLater and
// queued slots that post further events finish before a test checks the result.
void settle() {
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Acts on the next window of type T as soon as it is shown (two seconds at most).
template <class T>
void whenShown(std::function<void(T*)> act) {
    // Polls every 10 ms, up to 200 tries (about two seconds), and keeps the last visible top-level
    // widget of type T. The poll must be queued before the call that opens a modal window, because
    // that call does not return until the window closes. If nothing is found, act never runs and
    // the test's own checks fail.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The try count is shared through a pointer because the lambda holds its captures by value.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        T* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found = t;
        if (!found && ++*tries <= 200) return;
        timer->stop();
        timer->deleteLater();
        if (found) act(found);
    });
    timer->start();
}

void click(QWidget* parent, const char* name) {
    auto* b = parent->findChild<QPushButton*>(name);
    // A failed ASSERT here returns from this helper only, not from the calling test.
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

class ImportScreenTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        ASSERT_TRUE(settings_.save());  // JyuReadOk = 1
        // Marks screens as opened from the import screen. gstrCmd is cleared so a screen never
        // starts an unattended run.
        gblnFromJyuRead = kTrue;
        gstrCmd.clear();
    }
    void TearDown() override {
        // screen_ is a QPointer, so it is already null if the screen deleted itself on closing.
        // Deleting only when it is still set avoids a double delete. Settling then finishes
        // deferred deletes before the base fixture tears down.
        if (screen_) delete screen_.data();
        settle();
        gblnFromJyuRead = kFalse;
        gstrCmd.clear();
        ImportTest::TearDown();
    }
    frmJyuRead* open() {
        screen_ = new frmJyuRead;
        screen_->load();
        screen_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen_));
        settle();
        return screen_;
    }
    // Lines are written with CRLF in binary mode, and missing folders are created, so a name such
    // as "TPRODOWN/day1.csv" works.
    std::string file(const std::string& name, const std::vector<std::string>& lines) {
        const std::string path = home_.file(name);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
        return path;
    }
    static RecordBuilder order(int n) {
        RecordBuilder b = validRecord();
        b.set(2, "order-" + std::to_string(n)).set(16, "c" + std::to_string(n) + "@example.jp");
        return b;
    }
    QString cell(int row, int col) const {
        return screen_->listView()->model()->index(row, col).data().toString();
    }

    QPointer<frmJyuRead> screen_;
};

TEST_F(ImportScreenTest, FirstActivationAsksForTheSettingsUntilTheyAreConfirmed) {
    // Resetting the flag brings back the first-activation message and the settings dialog.
    data::fnPutIniString("JyuRead", "JyuReadOk", "0", fnIniFile());
    whenShown<frmJyuRead2>([](frmJyuRead2* dlg) {
        dlg->findChild<QLineEdit*>("txtGcode_0")->clear();
        // An empty shipping code is refused; a good one is stored.
        QTimer::singleShot(0, [dlg] {
            dlg->findChild<QLineEdit*>("txtGcode_0")->setText("S99999999999");
            auto* moku = dlg->findChild<QComboBox*>("cboMoku");
            moku->setCurrentIndex(moku->findData(1));
            auto* doku = dlg->findChild<QComboBox*>("cboDoku");
            doku->setCurrentIndex(doku->findData(4));
            click(dlg, "cmdOk");
        });
        click(dlg, "cmdOk");
    });
    open();
    // Waits up to 50 × 20 ms for both messages: the activation notice and the refusal of the empty
    // code.
    for (int i = 0; i < 50 && prompts_->shown.size() < 2; ++i) QTest::qWait(20);
    const std::vector<std::string> expected = {
        "受注読込を行なう前に、送り状の種類などの設定を行ないます\r\nこの設定は「受注読込設定」から行ないます",
        "送料の商品コードを指定してください"};
    EXPECT_EQ(prompts_->texts(), expected);
    const JyuReadSettings s = JyuReadSettings::load();
    EXPECT_EQ(s.jyuReadOk, 1);
    EXPECT_EQ(s.moku, 1);
    EXPECT_EQ(s.doku, 4);
    // The open screen's list picked up the new doku value without being reopened.
    EXPECT_EQ(screen_->list().settings().doku, 4);

    // Confirmed once, the next screen opens without asking.
    delete screen_.data();
    settle();
    prompts_->shown.clear();
    open();
    settle();
    EXPECT_TRUE(prompts_->shown.empty());
}

TEST_F(ImportScreenTest, DroppedRecordFileIsListedAndRegisteredWithF5) {
    frmJyuRead* s = open();
    s->addFiles({QString::fromStdString(file("orders.csv", {order(1).line(), order(2).line()}))});
    ASSERT_EQ(s->listView()->model()->rowCount(), 2);
    // Column 1 is the status (○ means ready), column 2 the mall and column 3 the order number.
    EXPECT_EQ(cell(0, 1), "○");
    EXPECT_EQ(cell(0, 2), "楽天");
    EXPECT_EQ(cell(1, 3), "order-2");
    EXPECT_TRUE(prompts_->shown.empty());
    s->sendKey(Qt::Key_F5);
    settle();
    EXPECT_EQ(cell(0, 1), "済");
    EXPECT_EQ(cell(1, 1), "済");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 2);
    const QString results = s->findChild<QPlainTextEdit*>("txtResult")->toPlainText();
    // Each registered slip number is reported, separated by a line of 50 dashes.
    EXPECT_TRUE(results.startsWith("記録された伝票番号は、1 です\n" + QString(50, '-') + "\n記録された伝票番号は、2 です"))
        << results.toStdString();
    // Everything registered: closing asks nothing.
    s->close();
    settle();
    EXPECT_TRUE(prompts_->shown.empty());
    // The null pointer shows that closing deleted the screen.
    EXPECT_TRUE(screen_.isNull());
}

TEST_F(ImportScreenTest, FaultsAreAnnouncedRegisteringIsRefusedAndClosingAsks) {
    frmJyuRead* s = open();
    RecordBuilder bad = order(2);
    // An invalid payment code in field 58 marks row 1 with ×. Column 228 holds the fault prefixed
    // with the field number.
    bad.set(58, "99");
    s->addFiles({QString::fromStdString(file("orders.txt", {order(1).line(), bad.line()}))});
    EXPECT_EQ(cell(1, 1), "×");
    EXPECT_EQ(cell(1, 228), "058:入金方法予定が不正です");
    s->sendKey(Qt::Key_F5);
    settle();
    EXPECT_EQ(scalar("select count(*) from jyuden"), 0);
    prompts_->answers = {kAnsNo};
    s->close();
    settle();
    const std::vector<std::string> expected = {
        "入力データにエラーがあります　該当行で右クリックすると、受注伝票上でエラー内容を修正できます",
        "記録できません　入力データを修正してください", "保存されていないものが存在します。\r\n受注読込を終了しますか？"};
    EXPECT_EQ(prompts_->texts(), expected);
    // Answering No to the close question keeps the screen open.
    EXPECT_FALSE(screen_.isNull());
    // The faulty row removed, the rest is registered.
    s->listView()->selectRow(1);
    prompts_->answers = {kAnsYes};
    // F8 deletes the selected faulty row after the Yes answer, so F5 can then register the one
    // good order.
    s->sendKey(Qt::Key_F8);
    s->sendKey(Qt::Key_F5);
    settle();
    EXPECT_EQ(scalar("select count(*) from jyuden"), 1);
}

TEST_F(ImportScreenTest, DuplicateDialogShowsTheCandidatesAndItsAnswerDecides) {
    for (const char* code : {"7", "8"})
        exec("insert into member (code, name, sname, mail, zip, adr1, tel) values (?, '山田 太郎', '山田太郎', "
             "'c1@example.jp', '150-0001', '東京都', '03-0000-0000')",
             {data::Value(orders::padCustomerCode(code))});
    frmJyuRead* s = open();
    s->addFiles({QString::fromStdString(file("orders.csv", {order(1).line(), order(2).line()}))});
    QStringList candidates;
    QString selected;
    whenShown<frmPopupJyuRead>([&](frmPopupJyuRead* dlg) {
        auto* l = dlg->findChild<QTreeWidget*>("lvwMember");
        for (int i = 0; i < l->topLevelItemCount(); ++i) candidates << l->topLevelItem(i)->text(0);
        // Picks the second candidate, code 8. The selection label shows its details before
        // cmdSelect confirms.
        l->setCurrentItem(l->topLevelItem(1));
        selected = dlg->findChild<QLabel*>("lblSelect")->text();
        click(dlg, "cmdSelect");
    });
    s->sendKey(Qt::Key_F5);
    settle();
    EXPECT_EQ(candidates, (QStringList{"7", "8"}));
    EXPECT_TRUE(selected.startsWith("顧客ｺｰﾄﾞ：8\n氏名　　：山田 太郎\n〒　　　：150-0001\n住所１　：東京都"))
        << selected.toStdString();
    EXPECT_EQ(text("select mcode from jyuden where otherno = 'order-1'"), orders::padCustomerCode("8"));
    // The second order's mail matches nobody: a new customer.
    EXPECT_EQ(text("select mcode from jyuden where otherno = 'order-2'"), orders::padCustomerCode("9"));
}

TEST_F(ImportScreenTest, StopInTheDuplicateDialogEndsTheRunWithNothingOfTheRowWritten) {
    for (const char* code : {"7", "8"})
        exec("insert into member (code, name, sname, mail) values (?, '山田 太郎', '山田太郎', 'c2@example.jp')",
             {data::Value(orders::padCustomerCode(code))});
    frmJyuRead* s = open();
    s->addFiles({QString::fromStdString(file("orders.csv", {order(1).line(), order(2).line(), order(3).line()}))});
    // F12 stops the run at order 2, whose mail matches members 7 and 8. Only order 1 stays
    // registered. The member count is 3: the two inserted plus the new customer made for order 1.
    whenShown<frmPopupJyuRead>([](frmPopupJyuRead* dlg) { QTest::keyClick(dlg, Qt::Key_F12); });
    s->sendKey(Qt::Key_F5);
    settle();
    EXPECT_EQ(cell(0, 1), "済");
    EXPECT_EQ(cell(1, 1), "○");
    EXPECT_EQ(cell(2, 1), "○");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 1);
    EXPECT_EQ(scalar("select count(*) from member"), 3);
}

TEST_F(ImportScreenTest, UnattendedRunReadsTheFolderRegistersAndReports) {
    file("TPRODOWN/day1.csv", {order(1).line(), order(2).line()});
    // A command of "8" with a folder makes fromCommandLine build the screen in folder mode.
    // Showing it starts the run with no keys pressed.
    gstrCmd = {"8", "\\TPRODOWN"};
    screen_ = static_cast<frmJyuRead*>(frmJyuRead::fromCommandLine());
    EXPECT_EQ(screen_->ReadMode(), kReadFolder);
    screen_->show();
    // Waits up to 100 × 20 ms for the completion message. The folder's file is removed once it has
    // been read.
    for (int i = 0; i < 100 && prompts_->shown.empty(); ++i) QTest::qWait(20);
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"読み込み完了しました。"});
    EXPECT_EQ(scalar("select count(*) from jyuden"), 2);
    EXPECT_FALSE(fs::exists(home_.file("TPRODOWN/day1.csv")));
}

TEST_F(ImportScreenTest, SlipViewWarnsOfABalanceAndTheOrderScreenCorrectsTheRow) {
    // inmoney = 1 turns on the balance check used by warnBalance.
    exec("update sysfile set inmoney = 1 where id = 1");
    frmJyuRead* s = open();
    s->addFiles({QString::fromStdString(file("first.csv", {order(1).line()}))});
    s->sendKey(Qt::Key_F5);
    RecordBuilder noLabel = order(1);  // the same customer orders again
    // The reused orderer mail makes this the same customer as the first slip. Label kind 77 makes
    // the row faulty.
    noLabel.set(2, "order-2").set(60, "77");  // no such label kind
    s->addFiles({QString::fromStdString(file("second.csv", {noLabel.line()}))});
    settle();
    ASSERT_EQ(cell(0, 1), "済");
    ASSERT_EQ(cell(1, 1), "×");
    prompts_->shown.clear();

    // The first slip is not paid yet.
    EXPECT_TRUE(s->warnBalance(1));
    EXPECT_EQ(prompts_->texts(), std::vector<std::string>{"支払い残高が有ります（顧客コード：1)"});

    QPointer<orders::frmJyuden> order;
    // showSlip reports the order screen it opens through slipScreenOpened. Row 1 (the faulty
    // second order) reaches it as a slip not yet stored.
    QObject::connect(s, &frmJyuRead::slipScreenOpened, [&](QWidget* w) { order = qobject_cast<orders::frmJyuden*>(w); });
    s->showSlip(1);
    settle();
    ASSERT_FALSE(order.isNull());
    EXPECT_FALSE(order->slip().model.stored);
    EXPECT_EQ(order->slip().model.header.otherno, "order-2");
    EXPECT_EQ(order->findChild<QLineEdit*>("txtName_0")->text(), "山田 太郎");
    // Corrected and recorded there, the row counts as registered.
    order->slip().model.header.hcode = 4;
    order->slip().settings.mno = 1;
    ASSERT_TRUE(order->slip().save());
    // Deleting the order screen after its save is what lets the row turn to 済.
    delete order.data();
    settle();
    EXPECT_EQ(cell(1, 1), "済");
    EXPECT_EQ(scalar("select count(*) from jyuden where otherno = 'order-2'"), 1);
}

}  // namespace
}  // namespace momiji::importer::test
