// The order screen's follow-up buttons, report-back properties, next and
// previous keys, master programs and the address windows of the postal code.
#include <QTreeWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/dates.h"
#include "jyuden_screen_fixture.h"
#include "lookups/zip_fixture.h"

namespace momiji::orders::test {
namespace {

// Adds the external programs and the URL opener that the follow-up buttons, F9 and the tracking
// number start, plus a helper that builds an unrecorded slip, on top of the order-screen fixture.
class JyudenFollowTest : public JyudenScreenTest {
protected:
    // The base SetUp has to run first, because the scripts and the ini entry are written into its
    // home_ directory.
    void SetUp() override {
        JyudenScreenTest::SetUp();
        // Stand-ins for the suite's programs and the URL handler: each writes
        // its name and arguments to started.txt.
        const std::string script = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + home_.file("started.txt") + "\"\n";
        for (const char* name : {"kihonset.exe", "soushin.exe", "opener.sh"}) {
            home_.write(name, script);
            // Only the owner's rights are set; without the execute bit the screen could not start
            // these shell scripts.
            std::filesystem::permissions(home_.file(name), std::filesystem::perms::owner_all);
        }
        // Points the suite's URL opener at opener.sh, so opening a web page also just appends a
        // line to started.txt.
        data::fnPutIniString("Suite", "UrlOpener", home_.file("opener.sh"), home_.file("kanmido.ini"));
    }

    // The lines of started.txt once n of them are there (or after 5 s).
    std::vector<std::string> started(size_t n) {
        // The programs start asynchronously, so the file is read again on each try: at most 100
        // tries of 50 ms. On timeout the shorter list is returned, and the caller's size check
        // then fails.
        std::vector<std::string> lines;
        for (int i = 0; i < 100; ++i) {
            lines.clear();
            std::ifstream in(home_.file("started.txt"));
            for (std::string l; std::getline(in, l);) lines.push_back(l);
            // The check is n or more, so with two launches expected, a call to started(1) also
            // returns at once.
            if (lines.size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return lines;
    }

    // A new slip for customer 1 with one goods line, not yet recorded.
    void newSlipForCustomer(const QString& search) {
        open();
        focusOn(edit("txtSearch"));
        // Answers the customer confirmation that the search shows.
        prompts_->answers = {kAnsYes};
        type(search);
        press(Qt::Key_Return);
        ASSERT_FALSE(text("txtName_0").isEmpty()) << shownTexts();
        focusOn(child<QTableWidget>("fgdMei"));
        typeLine("G0001", "1");
        focusOn(edit("txtDbikou_0"));
        // The setup's own prompts are dropped, so each test sees only the prompts its action
        // brings up.
        prompts_->shown.clear();
    }
};

// ---- follow-up buttons ------------------------------------------------------------

TEST_F(JyudenFollowTest, MailOnANewSlipAnnouncesTheRecordingFirst) {
    newSlipForCustomer("090-1234-5678");
    // The first answer acknowledges the notice that a new slip must be recorded first. The second
    // declines the recording, so no mail program should start.
    prompts_->answers = {kAnsOk, kAnsNo /* 記録します */};
    QTest::mouseClick(child<QPushButton>("cmdMail"), Qt::LeftButton);
    settle();
    ASSERT_GE(prompts_->shown.size(), 2u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "新規の場合は、記録してからメール送信をします。\n\n記録処理を実行します。");
    EXPECT_EQ(prompts_->shown[1].text, "記録します");
    // The database starts with three slips, and that count is unchanged after the refusal.
    EXPECT_EQ(scalar("select count(*) from jyuden"), 3);  // declined: nothing recorded
    EXPECT_EQ(text("lblDen"), "新規");

    prompts_->shown.clear();
    prompts_->answers = {kAnsOk, kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdMail"), Qt::LeftButton);
    settle();
    // Accepting the recording gives the slip the next number, 4, and the screen switches to
    // editing it.
    EXPECT_EQ(scalar("select count(*) from jyuden where denno = 4"), 1) << shownTexts();
    EXPECT_EQ(text("lblDen"), "修正");
    const auto lines = started(1);
    ASSERT_EQ(lines.size(), 1u);
    // started.txt holds the program name and the arguments the screen passed to it.
    EXPECT_EQ(lines[0], "soushin.exe 3 4 1");

    // Recorded and unchanged: the mail program starts at once.
    prompts_->shown.clear();
    QTest::mouseClick(child<QPushButton>("cmdMail"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(prompts_->shown.empty()) << shownTexts();
    // Waiting for a second line shows that this click started the program again with no prompt.
    EXPECT_EQ(started(2).size(), 2u);
}

TEST_F(JyudenFollowTest, MailIsRefusedWithoutAnAddress) {
    newSlipForCustomer("082-221-0003");  // 高橋: no mail address
    QTest::mouseClick(child<QPushButton>("cmdMail"), Qt::LeftButton);
    settle();
    // Exactly one prompt: the screen stops before it would offer to record the slip.
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "メールアドレスが未記入の為、メール送信は出来ません");
    EXPECT_EQ(scalar("select count(*) from jyuden"), 3);
}

TEST_F(JyudenFollowTest, ButtonsOfScreensNotThereStayDisabledAndTheirPropertiesExist) {
    // Opens stored slip 1, so the buttons are checked in their state for a recorded slip.
    open(1);
    for (const char* name : {"cmdNouhin", "cmdOkuri", "cmdYufuri", "cmdInmoney", "cmdHenden"})
        EXPECT_FALSE(child<QPushButton>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>("cmdMail")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdRireki")->isEnabled());
    // The report-back properties have to exist even with the buttons disabled, because other
    // screens set them by name.
    for (const char* prop : {"NouhinOk", "OkuriOk", "OkuriNo", "YufuriOk", "InmoneyOk", "HendenOk"})
        EXPECT_TRUE(screen_->property(prop).isValid()) << prop;
}

TEST_F(JyudenFollowTest, AnOpenedScreenGetsTheRecordedSlipAndItsReportShowsItAgain) {
    std::vector<frmJyuden::FollowUpRequest> requests;
    // This lambda stands for the label screen. It keeps the request it was handed, writes the
    // printed flag and the tracking number the way that screen would, and then reports back
    // through the property.
    frmJyuden::setFollowUpOpener(FollowUp::Okuri, [&](frmJyuden& s, const frmJyuden::FollowUpRequest& r) {
        requests.push_back(r);
        // The label screen prints and reports back.
        exec("update jyuden set oflag = 1, okurino = '123456789012' where denno = ?", {data::Value(r.denno)});
        s.setProperty("OkuriOk", true);
    });
    newSlipForCustomer("090-1234-5678");
    ASSERT_TRUE(child<QPushButton>("cmdOkuri")->isEnabled());
    prompts_->answers = {kAnsOk, kAnsYes};
    QTest::mouseClick(child<QPushButton>("cmdOkuri"), Qt::LeftButton);
    settle();
    // The opener is static, so it is reset to keep it from leaking into later tests.
    frmJyuden::setFollowUpOpener(FollowUp::Okuri, nullptr);

    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown[0].text, "新規の場合は、記録してから送り状を印刷をします。\n\n記録処理を実行します。");
    ASSERT_EQ(requests.size(), 1u) << shownTexts();
    // The request carries the number of the newly recorded slip, its label kind code and today's
    // date as the ship date.
    EXPECT_EQ(requests[0].denno, 4);
    EXPECT_EQ(requests[0].hcode, 11);
    EXPECT_EQ(requests[0].sday, todayYmd());
    EXPECT_TRUE(screen_->OkuriOk());
    EXPECT_TRUE(child<QLabel>("lblOkuri")->isVisible());
    // The stored number 123456789012 is shown in groups of four: 1234-5678-9012.
    EXPECT_EQ(text("txtOkuri"), "1234-5678-9012");
}

TEST_F(JyudenFollowTest, FollowUpChecksStopBeforeAnythingIsRecorded) {
    newSlipForCustomer("090-1234-5678");
    auto* haisou = child<QComboBox>("cboHaisou");
    focusOn(haisou);
    haisou->setCurrentIndex(haisou->findText("なし"));
    // setCurrentIndex does not emit activated, since Qt emits that signal only for user choices.
    // It is emitted here so the screen reacts as if the operator had picked the kind.
    emit haisou->activated(haisou->currentIndex());
    // The click slots are called directly. Each check must refuse with a single message before any
    // prompt to record the slip.
    screen_->cmdOkuriClick();
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "送り状種類が「なし」になっているので、送り状を印刷出来ません");

    prompts_->shown.clear();
    auto* pcode = child<QComboBox>("cboPcode");
    pcode->setCurrentIndex(pcode->findText("代金引換"));
    screen_->cmdYufuriClick();
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "入金方法が郵便振替になっていないので、払込取扱票を印刷出来ません");

    prompts_->shown.clear();
    // Emptying the year, month and day parts of the ship date makes the delivery note's check
    // fail.
    for (const char* part : {"txtYy_1", "txtMm_1", "txtDd_1"}) edit(QLatin1String(part))->clear();
    screen_->cmdNouhinClick();
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "出荷日が無いので、納品書の印刷が出来ません。");
    // None of the three refusals recorded the slip.
    EXPECT_EQ(scalar("select count(*) from jyuden"), 3);
}

TEST_F(JyudenFollowTest, HistoryListsTheCustomersSlips) {
    newSlipForCustomer("082-221-0003");  // 高橋: no slips yet
    QTest::mouseClick(child<QPushButton>("cmdRireki"), Qt::LeftButton);
    settle();
    ASSERT_EQ(prompts_->shown.size(), 1u) << shownTexts();
    EXPECT_EQ(prompts_->shown[0].text, "受注履歴がありません");

    // A fresh screen, so the second history lookup is not mixed up with the first customer.
    open();
    focusOn(edit("txtSearch"));
    prompts_->answers = {kAnsYes};
    type("06-6345-0002");  // 佐藤: slip 2
    press(Qt::Key_Return);
    int rows = -1;
    // whenModal is set up before the click, because the history window runs modally. rows stays at
    // -1 if no window opens and becomes -2 if it has no list.
    whenModal([&rows](QWidget* m) {
        auto* list = m->findChild<QTreeWidget*>("lsvRireki");
        rows = list ? list->topLevelItemCount() : -2;
        QTest::keyClick(m, Qt::Key_Return);  // shows the slip chosen
    });
    QTest::mouseClick(child<QPushButton>("cmdRireki"), Qt::LeftButton);
    settle();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(text("txtDenno"), "2");
    EXPECT_EQ(text("lblDen"), "修正");
}

TEST_F(JyudenFollowTest, ReportedPrintsShowTheirMarks) {
    open(2);
    EXPECT_FALSE(child<QLabel>("lblNouhin")->isVisible());
    // The flags are written first. Setting the property then makes the screen read them again and
    // show the mark.
    exec("update jyuden set nflag = 1, n2flag = 1, uflag = 1 where denno = 2");
    screen_->setProperty("NouhinOk", true);
    EXPECT_EQ(text("lblNouhin"), "請/納印");
    EXPECT_TRUE(child<QLabel>("lblNouhin")->isVisible());
    screen_->setYufuriOk(true);
    EXPECT_TRUE(child<QLabel>("lblYufuri")->isVisible());
}

// ---- next / previous, master programs ---------------------------------------------

TEST_F(JyudenFollowTest, F2AndF3StepThroughTheFieldsList) {
    // F2 in an empty slip number loads the first slip.
    open();
    focusOn(edit("txtDenno"));
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtDenno"), "1");
    EXPECT_EQ(text("txtName_0"), "山田 太郎");

    open();
    focusOn(edit("txtSearch"));
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtCode_0"), "1");
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtCode_0"), "2");
    EXPECT_EQ(text("txtName_0"), "佐藤 花子");
    press(Qt::Key_F3);
    EXPECT_EQ(text("txtCode_0"), "1");

    // Cleared so that F2 starts at the first medium, not at the one after the customer's.
    focusOn(edit("txtBaitai"));
    edit("txtBaitai")->clear();
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtBaitai"), "1");
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtBaitai"), "2");
    EXPECT_EQ(text("lblBaiName"), "雑誌");
    press(Qt::Key_F3);
    EXPECT_EQ(text("lblBaiName"), "新聞広告");

    screen_->fnSelMove2(2, kColCode);
    settle();
    press(Qt::Key_F2);
    EXPECT_EQ(cell(2, kColCode), "G0001");
    press(Qt::Key_F2);
    EXPECT_EQ(cell(2, kColCode), "G0002");
    EXPECT_EQ(cell(2, kColName), "もみじ饅頭 つぶあん 10個入");
    press(Qt::Key_F3);
    EXPECT_EQ(cell(2, kColCode), "G0001");

    focusOn(edit("txtHktime"));  // Yamato (time table 2), the customer's last kind
    press(Qt::Key_F2);
    EXPECT_EQ(text("txtHktime"), "1");
    press(Qt::Key_F2);
    EXPECT_EQ(text("lblTime"), "12時～14時");
    press(Qt::Key_F3);
    EXPECT_EQ(text("lblTime"), "午前中");
}

TEST_F(JyudenFollowTest, F9OpensTheMasterScreenOfTheField) {
    open();
    const std::pair<const char*, const char*> fields[] = {
        {"txtSearch", "kihonset.exe 1"},   {"txtBaitai", "kihonset.exe 3"},   {"txtDbikou_0", "kihonset.exe 7"},
        {"txtObikou_1", "kihonset.exe 7 1"}, {"txtNbikou_0", "kihonset.exe 7 2"},
    };
    // n is the number of program launches so far. started(++n) waits for each new line before the
    // next F9.
    size_t n = 0;
    for (const auto& [field, expected] : fields) {
        focusOn(edit(QLatin1String(field)));
        press(Qt::Key_F9);
        const auto lines = started(++n);
        ASSERT_EQ(lines.size(), n) << field;
        EXPECT_EQ(lines.back(), expected);
    }
    // The goods code cell opens the master program with a different argument from the text fields.
    screen_->fnSelMove2(1, kColCode);
    settle();
    press(Qt::Key_F9);
    EXPECT_EQ(started(++n).back(), "kihonset.exe 2");

    // A stored parcel-post slip with a tracking number: the tracking page.
    exec("update jyuden set okurino = '123456789012' where denno = 3");
    open(3);
    focusOn(edit("txtOkuri"));
    press(Qt::Key_F9);
    const auto lines = started(++n);
    ASSERT_EQ(lines.size(), n);
    EXPECT_NE(lines.back().find("opener.sh "), std::string::npos);
    EXPECT_NE(lines.back().find("reqCodeNo1=123456789012"), std::string::npos) << lines.back();
    // Opening the tracking page also writes one row of kubun 5 to operatlog.
    EXPECT_EQ(scalar("select count(*) from operatlog where kubun = 5"), 1);
}

// ---- address windows ----------------------------------------------------------------

TEST_F(JyudenFollowTest, APostalCodeFillsTheAddress) {
    momiji::test::writeZipFixture(home_);
    open();
    focusOn(edit("txtZip_0"));
    // Seven digits with no hyphen are accepted and shown again as 100-0005.
    type("1000005");
    press(Qt::Key_Return);
    EXPECT_EQ(text("txtZip_0"), "100-0005");
    EXPECT_EQ(text("txtAdr1_0"), "東京都千代田区");
    EXPECT_EQ(text("txtAdr2_0"), "丸の内");
    EXPECT_EQ(text("lblArea_0"), "東京都千代田区");
    // After the lookup, the cursor goes to the second address line for the rest of the address.
    EXPECT_EQ(focused(), edit("txtAdr2_0"));

    // Several towns: the operator picks one.
    focusOn(edit("txtZip_1"));
    type("100-0006");
    // Set up before Return, because the town chooser opens modally. The second entry is picked.
    whenModal([](QWidget* m) {
        auto* list = m->findChild<QTreeWidget*>("lsvMati");
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(m, Qt::Key_Return);
    });
    press(Qt::Key_Return);
    EXPECT_EQ(text("txtAdr2_1"), "日比谷公園のとなりのとても長い名前の町域");
    EXPECT_EQ(text("txtAdr1_1"), "東京都千代田区");

    // The recorded customer carries the municipality code.
    EXPECT_TRUE(prompts_->texts().empty()) << shownTexts();
}

TEST_F(JyudenFollowTest, TheZoneFollowsTheReceivingPostalCode) {
    momiji::test::writeZipFixture(home_);
    // Sets the shop's own postal code and zone scheme, which the zone is worked out from.
    momiji::test::setShop(home_, "100-0001", 1);  // Tokyo, size-based zones
    open();
    auto* haisou = child<QComboBox>("cboHaisou");
    focusOn(haisou);
    haisou->setCurrentIndex(haisou->findText("ゆうパック(B-2)"));
    // Emitted by hand, for the same reason as with the label kind above.
    emit haisou->activated(haisou->currentIndex());
    EXPECT_EQ(text("lblRcode"), "料金別納");
    EXPECT_EQ(child<QComboBox>("cboArea_0")->currentText(), "なし");

    focusOn(edit("txtZip_0"));  // no receiving customer: the goods go to the orderer
    type("231-0001");
    press(Qt::Key_Return);
    EXPECT_EQ(text("txtAdr1_0"), "神奈川県横浜市中区");
    EXPECT_EQ(child<QComboBox>("cboArea_0")->currentText(), "第２地帯");

    focusOn(edit("txtZip_1"));  // a receiving customer in Tokyo
    type("1060032");
    press(Qt::Key_Return);
    // A receiving customer's postal code decides the zone instead of the orderer's: Tokyo gives
    // zone 1.
    EXPECT_EQ(child<QComboBox>("cboArea_0")->currentText(), "第１地帯");
}

TEST_F(JyudenFollowTest, F4InThePostalCodeOpensTheAddressDictionary) {
    momiji::test::writeZipFixture(home_);
    open();
    focusOn(edit("txtZip_0"));
    EXPECT_EQ(barMask(), "1001-1100-0001");
    QString title;
    whenModal([&title](QWidget* m) {
        // The title and object name identify which dialog F4 opened.
        title = m->windowTitle() + "/" + m->objectName();
        // Escape closes the dictionary with no choice, so the address fields must stay empty.
        QTest::keyClick(m, Qt::Key_Escape);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(title, "住所辞書/frmPopUpAdrs");
    EXPECT_EQ(text("txtZip_0"), "");
    EXPECT_EQ(text("txtAdr1_0"), "");
}

}  // namespace
}  // namespace momiji::orders::test
