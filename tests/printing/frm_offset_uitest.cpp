// frmOffset: the boxes' rules on leaving, storing a document's offsets,
// showing stored ones, and the record error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/db.h"
#include "printing/frm_offset.h"
#include "printing/offset.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::printing;

namespace {

// Each test gets a temporary home with its data initialized and connection 1 open, plus a prompter
// scope whose shown list collects every message the dialog raises, so tests can check them without
// anyone answering.
class OffsetDialog : public ::testing::Test {
protected:
    void SetUp() override {
        home.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
    }
    test::TempHome home;
    test::PrompterScope prompts;
};

// findChild finds the box by its object name and gives nullptr when no QLineEdit has that name.
QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }

// Types into a box and leaves it with Tab, as the operator does.
void typeAndLeave(QWidget& dlg, QLineEdit* e, const char* text) {
    // Focus and select all first, so typed text replaces what the box held.
    e->setFocus();
    e->selectAll();
    if (*text) QTest::keyClicks(e, QString::fromUtf8(text));
    else QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(&dlg, Qt::Key_Tab);
}

TEST_F(OffsetDialog, BoxesAreHeldAndFormattedAndOkStoresThem) {
    frmOffset dlg(kOffsetLabel, 11, "ヤマト運輸");
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.findChild<QLabel*>("lblName")->text(), "ヤマト運輸");
    // No row yet: the boxes are empty.
    EXPECT_EQ(box(dlg, "txtTop")->text(), "");
    EXPECT_EQ(box(dlg, "txtLeft")->text(), "");

    // The leave rules these steps expect: 35 is held to 30.0 and -31 to -30.0, 1.25 is rounded to
    // one decimal as 1.3, and an emptied box shows 0.
    typeAndLeave(dlg, box(dlg, "txtTop"), "35");
    EXPECT_EQ(box(dlg, "txtTop")->text(), "30.0");
    typeAndLeave(dlg, box(dlg, "txtLeft"), "-31");
    EXPECT_EQ(box(dlg, "txtLeft")->text(), "-30.0");
    typeAndLeave(dlg, box(dlg, "txtLeft"), "1.25");
    EXPECT_EQ(box(dlg, "txtLeft")->text(), "1.3");
    typeAndLeave(dlg, box(dlg, "txtHight"), "");
    EXPECT_EQ(box(dlg, "txtHight")->text(), "0");

    QTest::mouseClick(dlg.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts->shown.empty());
    PrintOffset o;
    ASSERT_TRUE(fnLoadOffset(kOffsetLabel, 11, o));
    EXPECT_DOUBLE_EQ(o.top, 30.0);
    EXPECT_DOUBLE_EQ(o.left, 1.3);
    EXPECT_DOUBLE_EQ(o.hight, 0.0);

    // Opened again, the stored values show as "##0.0".
    frmOffset again(kOffsetLabel, 11, "ヤマト運輸");
    EXPECT_EQ(box(again, "txtTop")->text(), "30.0");
    EXPECT_EQ(box(again, "txtLeft")->text(), "1.3");
    EXPECT_EQ(box(again, "txtHight")->text(), "0.0");
}

TEST_F(OffsetDialog, ValueConfirmedWithoutLeavingTheBoxIsStillHeld) {
    frmOffset dlg(kOffsetTransfer, 1, "払込取扱票");
    // setText never leaves a box, so accept itself has to apply the same rules: -31 is stored as
    // -30.0 and the empty box as 0.0.
    box(dlg, "txtTop")->setText("-31");
    box(dlg, "txtLeft")->setText("");
    box(dlg, "txtHight")->setText("2.5");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    PrintOffset o;
    ASSERT_TRUE(fnLoadOffset(kOffsetTransfer, 1, o));
    EXPECT_DOUBLE_EQ(o.top, -30.0);
    EXPECT_DOUBLE_EQ(o.left, 0.0);
    EXPECT_DOUBLE_EQ(o.hight, 2.5);
    // Rows are keyed by document kind and number, so the label kind with number 1 has no row.
    EXPECT_FALSE(fnLoadOffset(kOffsetLabel, 1, o));
}

TEST_F(OffsetDialog, FailedStoreShowsTheRecordErrorAndStaysOpen) {
    frmOffset dlg(kOffsetLabel, 13, "佐川急便");
    dlg.show();
    box(dlg, "txtTop")->setText("1.0");
    // With connection 1 closed the store fails; the dialog must stay shown, stay unaccepted and
    // raise exactly one exclamation message.
    data::fnCloseDB(1);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text.rfind("記録に失敗しました！", 0), 0u) << prompts->shown[0].text;
    EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Exclamation);
}

}  // namespace
