// The order screen's "納品書" button with the screens registered as the
// program registers them: the note screen opens for the slip, and a note
// printed for it is reported back.
#include "app/startup.h"
#include "common/app_path.h"
#include "orders/jyuden_screen_fixture.h"
#include "print_ui_fixture.h"
#include "printing/frm_print_nouhin.h"

namespace momiji::orders::test {
namespace {

using printing::frmPrintNouhin;

TEST_F(JyudenScreenTest, NoteButtonOpensTheNoteScreenForTheSlipAndHearsBack) {
    auto log = std::make_shared<printing::test::PrintLog>();
    log->folder = home_.path();
    printing::test::PrintUiScope scope(log);
    // Sets the Msg key of the PrintNouhin section in the ini file to 1 before the screens are
    // built; the print below is given a single Yes answer.
    data::fnPutIniString("PrintNouhin", "Msg", "1", fnIniFile());
    app::ScreenRegistry registry;
    app::registerScreens(registry);
    ASSERT_NE(registry.find("2"), nullptr);
    // sout = 1 with nflag = 0 makes slip 1 a note that has not been printed, so NouhinOk starts
    // false and turns true only after the print writes nflag = 1.
    exec("update jyuden set sout = 1, nflag = 0 where denno = 1");
    const int sday = static_cast<int>(scalar("select sday from jyuden where denno = 1"));
    ASSERT_NE(sday, 0);

    open(1);
    auto* button = child<QPushButton>("cmdNouhin");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    frmPrintNouhin* notes = nullptr;
    // Any visible note window among the top-level widgets is taken; if several are shown, the last
    // one found wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<frmPrintNouhin*>(w); n && n->isVisible()) notes = n;
    ASSERT_NE(notes, nullptr) << shownTexts();
    EXPECT_EQ(notes->Denno(), 1);
    EXPECT_EQ(notes->Sday(), sday);
    EXPECT_EQ(notes->findChild<QLineEdit*>("txtDenno_1")->text(), "1");
    EXPECT_FALSE(screen_->NouhinOk());

    prompts_->answers = {kAnsYes};
    notes->cmdPrintClick(0);
    settle();
    EXPECT_EQ(log->printedFiles.size(), 1u) << shownTexts();
    EXPECT_EQ(scalar("select nflag from jyuden where denno = 1"), 1);
    EXPECT_TRUE(screen_->NouhinOk());
    notes->close();
    settle();
    // The follow-up openers are set on the class rather than on the screen, so they are cleared
    // here to keep them from reaching later tests.
    frmJyuden::setFollowUpOpener(FollowUp::Nouhin, nullptr);
    frmJyuden::setFollowUpOpener(FollowUp::Yufuri, nullptr);
}

}  // namespace
}  // namespace momiji::orders::test
