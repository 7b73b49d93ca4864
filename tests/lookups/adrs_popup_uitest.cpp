// The address windows driven offscreen: browsing, keys, picking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "lookups/frm_pop_up_adrs.h"
#include "lookups/frm_pop_up_mati.h"
#include "lookups/zip_fixture.h"
#include "lookups/zipdb.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::lookups {
namespace {

using test::TempHome;

// Reads one column of each top-level row in order, so a whole list can be compared with a single
// QStringList. Children of expanded rows are not included.
QStringList column(const QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(col);
    return out;
}

// A double-click as the window system delivers it: press, release, double
// click, release, straight to the list's viewport.
void doubleClick(QTreeWidget* list, QTreeWidgetItem* item) {
    // The point is in viewport coordinates, because the events go to the viewport. The global
    // position is mapped from that same widget.
    const QPointF pos = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(pos);
    const QEvent::Type seq[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                QEvent::MouseButtonRelease};
    for (QEvent::Type t : seq) {
        // Press and double-click report the left button as held, and releases report no buttons,
        // matching the states a real click sequence carries.
        const bool down = t != QEvent::MouseButtonRelease;
        QMouseEvent e(t, pos, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers each event synchronously, so every slot the double click triggers has
        // run before this function returns.
        QApplication::sendEvent(list->viewport(), &e);
    }
}

// Linear search returning the first top-level row whose column matches exactly, or null when no
// row matches.
QTreeWidgetItem* rowWith(QTreeWidget* list, int col, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(col) == text) return list->topLevelItem(i);
    return nullptr;
}

// Each test gets a fresh temporary home with the dictionary fixture written and opened, so no test
// sees rows another test added.
class AdrsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        test::writeZipFixture(home_);
        ASSERT_TRUE(fnOpenZipdb());
        // The AdrsPick globals outlive each window and each test, so they are cleared here before
        // any assertions read them.
        clearAdrsPick();
    }
    // Closing here lets the next SetUp open the newly written dictionary file.
    void TearDown() override { fnCloseZipdb(); }

    TempHome home_;
    // Captures messages instead of showing them; the prefecture-limit test reads prompts_->shown.
    test::PrompterScope prompts_;
};

// Looks up the window's children by object name once. A missing name leaves the pointer null,
// which the first test asserts against.
struct AdrsControls {
    explicit AdrsControls(frmPopUpAdrs& f)
        : tree(f.findChild<QTreeWidget*>("trvAdrs")),
          list(f.findChild<QTreeWidget*>("lsvAdrs")),
          label(f.findChild<QLabel*>("lblAdrs")),
          ok(f.findChild<QPushButton*>("cmdOk")),
          cancel(f.findChild<QPushButton*>("cmdCancel")),
          byZip(f.findChild<QRadioButton*>("optKubun_0")),
          byKana(f.findChild<QRadioButton*>("optKubun_1")) {}
    QTreeWidget* tree;
    QTreeWidget* list;
    QLabel* label;
    QPushButton* ok;
    QPushButton* cancel;
    QRadioButton* byZip;
    QRadioButton* byKana;
};

TEST_F(AdrsWindowTest, OpensOnTheFirstPrefectureWithItsCities) {
    frmPopUpAdrs f;
    ASSERT_TRUE(f.loaded());
    AdrsControls c(f);
    ASSERT_TRUE(c.tree && c.list && c.label && c.ok && c.cancel && c.byZip && c.byKana);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("住所辞書"));
    // The fixture dictionary holds four prefectures.
    ASSERT_EQ(c.tree->topLevelItemCount(), 4);
    EXPECT_EQ(c.tree->topLevelItem(1)->text(0), QStringLiteral("東京都"));
    // Prefecture nodes carry a "K" key in Qt::UserRole, and city nodes carry "S" followed by the
    // five-digit code ("S13101" against AdrsPickJis "13101").
    EXPECT_EQ(c.tree->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("K1"));
    EXPECT_EQ(c.tree->currentItem(), c.tree->topLevelItem(0));
    EXPECT_EQ(column(c.list, 0), (QStringList{"札幌市中央区", "札幌市北区"}));
    EXPECT_EQ(column(c.list, 1), (QStringList{"01101", "01102"}));
    EXPECT_EQ(c.list->headerItem()->text(0), QStringLiteral("市区郡町村"));
    EXPECT_EQ(c.label->text(), QStringLiteral("北海道"));
    // While a city list is shown, OK and both sort options stay disabled.
    EXPECT_FALSE(c.ok->isEnabled());
    EXPECT_FALSE(c.byZip->isEnabled());
    EXPECT_FALSE(c.byKana->isEnabled());
}

TEST_F(AdrsWindowTest, APostalCodeOfTheDictionaryOpensAtItsTown) {
    struct Case {
        const char* zip;
        const char* node;   // current tree node ("" = the first prefecture)
        const char* label;
        const char* town;   // current list row's town ("" = a city list)
        const char* code;   // its postal code
    } cases[] = {
        {"100-0005", "千代田区", "東京都千代田区", "丸の内", "100-0005"},
        {"1000006", "千代田区", "東京都千代田区", "有楽町", "100-0006"},
        {"2310001", "横浜市中区", "神奈川県横浜市中区", "新港", "231-0001"},
        {"999-9999", "北海道", "北海道", "", ""},
        {"", "北海道", "北海道", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.zip);
        frmPopUpAdrs f;
        ASSERT_TRUE(f.loaded());
        AdrsControls c(f);
        // showZip is expected to return true exactly when the case names a town. For example,
        // "1000006" without a hyphen is found, opens the 千代田区 node and selects the 有楽町 row, whose
        // code is shown as "100-0006". An unknown or empty code leaves the first prefecture and
        // its cities.
        EXPECT_EQ(f.showZip(k.zip), *k.town != '\0');
        ASSERT_NE(c.tree->currentItem(), nullptr);
        EXPECT_EQ(c.tree->currentItem()->text(0), QString::fromUtf8(k.node));
        EXPECT_EQ(c.label->text(), QString::fromUtf8(k.label));
        if (*k.town == '\0') {
            EXPECT_EQ(f.listKind(), frmPopUpAdrs::ListKind::Cities);
            continue;
        }
        EXPECT_EQ(f.listKind(), frmPopUpAdrs::ListKind::Towns);
        EXPECT_TRUE(c.ok->isEnabled());
        ASSERT_NE(c.list->currentItem(), nullptr);
        EXPECT_EQ(c.list->currentItem()->text(1), QString::fromUtf8(k.town));
        EXPECT_EQ(c.list->currentItem()->text(2), QString::fromUtf8(k.code));
        // The list is not replaced by a late timer.
        QTest::qWait(300);
        EXPECT_EQ(c.list->currentItem()->text(1), QString::fromUtf8(k.town));
    }
}

// Cities are added only on the first expansion of a prefecture. Collapsing and expanding again
// must not append a second set.
TEST_F(AdrsWindowTest, CitiesAreAddedWhenAPrefectureIsFirstExpanded) {
    frmPopUpAdrs f;
    AdrsControls c(f);
    QTreeWidgetItem* tokyo = c.tree->topLevelItem(1);
    EXPECT_EQ(tokyo->childCount(), 0);
    tokyo->setExpanded(true);
    ASSERT_EQ(tokyo->childCount(), 3);
    EXPECT_EQ(tokyo->child(0)->text(0), QStringLiteral("千代田区"));
    EXPECT_EQ(tokyo->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("S13101"));
    EXPECT_EQ(tokyo->child(2)->text(0), QStringLiteral("立川市"));
    tokyo->setExpanded(false);
    tokyo->setExpanded(true);
    EXPECT_EQ(tokyo->childCount(), 3);  // not added twice
}

TEST_F(AdrsWindowTest, SelectingANodeFillsTheListAfterAPause) {
    frmPopUpAdrs f;
    AdrsControls c(f);
    // The two quick selection changes stand in for arrow travel. Only the last node's content must
    // appear, and QTRY polls for up to 5000 ms.
    c.tree->setCurrentItem(c.tree->topLevelItem(2));
    c.tree->setCurrentItem(c.tree->topLevelItem(1));
    // Not at once: arrow travel through the tree reads nothing on the way.
    EXPECT_EQ(column(c.list, 0), (QStringList{"札幌市中央区", "札幌市北区"}));
    QTRY_COMPARE_WITH_TIMEOUT(column(c.list, 0), (QStringList{"千代田区", "港区", "立川市"}), 5000);
    EXPECT_EQ(c.label->text(), QStringLiteral("東京都"));

    // A city node lists its towns and enables OK and the sort options.
    c.tree->topLevelItem(1)->setExpanded(true);
    // child(1) is 港区. Its single town row holds the town in column 1 and the code in column 2, and
    // the label joins the prefecture and city names.
    c.tree->setCurrentItem(c.tree->topLevelItem(1)->child(1));
    QTRY_COMPARE_WITH_TIMEOUT(column(c.list, 1), (QStringList{"六本木"}), 5000);
    EXPECT_EQ(column(c.list, 2), (QStringList{"106-0032"}));
    EXPECT_EQ(c.label->text(), QStringLiteral("東京都港区"));
    EXPECT_TRUE(c.ok->isEnabled());
    EXPECT_TRUE(c.byKana->isEnabled());
}

TEST_F(AdrsWindowTest, EnterOnACityThenPickingATownSetsTheFiveValues) {
    frmPopUpAdrs f;
    AdrsControls c(f);
    c.tree->setCurrentItem(c.tree->topLevelItem(1));
    QTRY_COMPARE_WITH_TIMEOUT(c.list->topLevelItemCount(), 3, 5000);
    c.list->setCurrentItem(rowWith(c.list, 0, "千代田区"));
    // Return on a city row refills the list synchronously, unlike a tree selection, which waits.
    QTest::keyClick(c.list, Qt::Key_Return);
    // The city's node is selected and expanded, and its towns are shown at once.
    ASSERT_TRUE(c.tree->currentItem());
    EXPECT_EQ(c.tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("S13101"));
    EXPECT_TRUE(c.tree->topLevelItem(1)->isExpanded());
    EXPECT_EQ(c.list->headerItem()->text(1), QStringLiteral("町・大字"));
    // The seven rows are in code order; 100-0006 appears three times, once for each town that
    // shares it.
    EXPECT_EQ(column(c.list, 2), (QStringList{"100-0000", "100-0001", "100-0005", "100-0006", "100-0006",
                                              "100-0006", "100-0011"}));
    EXPECT_EQ(c.list->currentItem(), c.list->topLevelItem(0));
    EXPECT_TRUE(c.ok->isEnabled());

    // Kana order reorders the list at once.
    c.byKana->click();
    // In the town list, column 0 holds the kana reading, and the kana option reorders the rows by
    // it, keeping the two ﾏﾙﾉｳﾁ rows together.
    EXPECT_EQ(column(c.list, 0), (QStringList{"ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ", "ｳﾁｻｲﾜｲﾁｮｳ", "ﾁﾖﾀﾞ", "ﾋﾋﾞﾔ", "ﾏﾙﾉｳﾁ", "ﾏﾙﾉｳﾁ",
                                              "ﾕｳﾗｸﾁｮｳ"}));

    QSignalSpy accepted(&f, &QDialog::accepted);
    c.list->setCurrentItem(rowWith(c.list, 0, "ﾋﾋﾞﾔ"));
    // Return on a town row accepts the dialog; the spy must see exactly one accepted signal.
    QTest::keyClick(c.list, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(AdrsPickZip, "100-0006");
    EXPECT_EQ(AdrsPickJis, "13101");
    EXPECT_EQ(AdrsPickKen, "東京都");
    EXPECT_EQ(AdrsPickCity, "千代田区");
    // The stored town is cut to 16 characters; the full name, seen in the Mati test, is longer.
    EXPECT_EQ(AdrsPickTown, "日比谷公園のとなりのとても長い名");  // 16 characters
}

TEST_F(AdrsWindowTest, GeneralCodeGivesNoTown) {
    frmPopUpAdrs f;
    AdrsControls c(f);
    c.tree->topLevelItem(0)->setExpanded(true);
    c.tree->setCurrentItem(c.tree->topLevelItem(0)->child(0));
    QTRY_COMPARE_WITH_TIMEOUT(column(c.list, 2), (QStringList{"060-0000", "060-0042"}), 5000);
    // Set beforehand so the test proves that a row without a town empties AdrsPickTown.
    AdrsPickTown = "前の町";
    // The window must be shown and exposed so the list has a layout and the item rectangles used
    // for the click are real.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    doubleClick(c.list, c.list->topLevelItem(0));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(AdrsPickZip, "060-0000");
    EXPECT_EQ(AdrsPickTown, "");
    EXPECT_EQ(AdrsPickKen, "北海道");
    EXPECT_EQ(AdrsPickCity, "札幌市中央区");
    EXPECT_EQ(AdrsPickJis, "01101");
}

TEST_F(AdrsWindowTest, EscapeGoesBackFromTownsToCitiesThenToTheTree) {
    frmPopUpAdrs f;
    f.show();
    // An active window is needed for the focus checks below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    AdrsControls c(f);
    c.tree->setCurrentItem(c.tree->topLevelItem(1));
    QTRY_COMPARE_WITH_TIMEOUT(c.list->topLevelItemCount(), 3, 5000);
    c.list->setCurrentItem(rowWith(c.list, 0, "立川市"));
    QTest::keyClick(c.list, Qt::Key_Return);
    ASSERT_EQ(f.listKind(), frmPopUpAdrs::ListKind::Towns);

    // First Escape: from the town list back to the prefecture's city list. OK becomes disabled and
    // the dialog stays open.
    QTest::keyClick(c.list, Qt::Key_Escape);
    EXPECT_EQ(f.listKind(), frmPopUpAdrs::ListKind::Cities);
    EXPECT_EQ(c.tree->currentItem(), c.tree->topLevelItem(1));
    EXPECT_EQ(column(c.list, 0), (QStringList{"千代田区", "港区", "立川市"}));
    EXPECT_FALSE(c.ok->isEnabled());
    EXPECT_TRUE(f.isVisible());  // Escape in the list does not close the window

    // Focus is set and checked first, so the later check that focus moved to the tree begins from
    // the list.
    c.list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.list);
    // Second Escape: the prefecture node collapses and focus passes to the tree.
    QTest::keyClick(c.list, Qt::Key_Escape);
    EXPECT_FALSE(c.tree->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), c.tree);
}

TEST_F(AdrsWindowTest, CancelLeavesThePickAsItWas) {
    AdrsPickZip = "999-9999";
    AdrsPickKen = "前の県";
    AdrsPickCity = "前の市";
    AdrsPickJis = "99999";
    AdrsPickTown = "前の町";
    frmPopUpAdrs f;
    AdrsControls c(f);
    c.tree->topLevelItem(1)->setExpanded(true);
    c.tree->setCurrentItem(c.tree->topLevelItem(1)->child(0));
    // Waiting until OK is enabled means the town list for 千代田区 has loaded, so Cancel is tested
    // from a state where accepting was possible.
    QTRY_VERIFY_WITH_TIMEOUT(c.ok->isEnabled(), 5000);
    c.cancel->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(AdrsPickZip, "999-9999");
    EXPECT_EQ(AdrsPickKen, "前の県");
    EXPECT_EQ(AdrsPickCity, "前の市");
    EXPECT_EQ(AdrsPickJis, "99999");
    EXPECT_EQ(AdrsPickTown, "前の町");
}

TEST_F(AdrsWindowTest, MoreThan47PrefecturesIsReportedAndTheWindowDoesNotOpen) {
    // Adds 44 prefectures with distinct names. For p = 1: zip "8810001", jis 1201, prefecture
    // "県1".
    for (int p = 1; p <= 44; ++p)
        test::execIn(home_.file("zipdb.dat"),
                     "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values (?,1,?,?,'市','町','ﾏﾁ')",
                     {data::Value("88" + std::to_string(10000 + p)), data::Value(p * 1000 + 201),
                      data::Value("県" + std::to_string(p))});
    frmPopUpAdrs f;  // 4 + 44 = 48
    EXPECT_FALSE(f.loaded());
    // Exactly one message is shown, and its text mentions the limit of 47.
    ASSERT_EQ(prompts_->shown.size(), 1u);
    EXPECT_NE(prompts_->shown[0].text.find("47"), std::string::npos);
    // The static pick with a null parent returns false when the window cannot load.
    EXPECT_FALSE(frmPopUpAdrs::pick(nullptr));
}

// ---- frmPopUpMati -------------------------------------------------------

TEST_F(AdrsWindowTest, MatiOffersTheTownsOfAPostalCodeAndPicksTheChosenRow) {
    // Preset so the test can show the constructor empties AdrsPickZip before reading the
    // dictionary.
    AdrsPickZip = "999-9999";
    frmPopUpMati f("100-0006");
    EXPECT_TRUE(AdrsPickZip.empty());  // emptied before anything is read
    ASSERT_TRUE(f.needsChoice());
    // "100-0006" has three towns, so the window asks for a choice, with the first row current.
    EXPECT_EQ(f.Count(), 3);
    auto* list = f.findChild<QTreeWidget*>("lsvMati");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("町名"));
    EXPECT_EQ(column(list, 0), (QStringList{"有楽町", "日比谷公園のとなりのとても長い名前の町域", "丸の内"}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    list->setCurrentItem(list->topLevelItem(1));
    f.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(AdrsPickZip, "100-0006");
    EXPECT_EQ(AdrsPickJis, "13101");
    EXPECT_EQ(AdrsPickKen, "東京都");
    EXPECT_EQ(AdrsPickCity, "千代田区");
    EXPECT_EQ(AdrsPickTown, "日比谷公園のとなりのとても長い名前の町域");  // not cut here
}

TEST_F(AdrsWindowTest, MatiDoubleClickPicks) {
    // The hyphen-less form of the code is accepted here too.
    frmPopUpMati f("1000006");
    auto* list = f.findChild<QTreeWidget*>("lsvMati");
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    doubleClick(list, list->topLevelItem(2));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(AdrsPickTown, "丸の内");
}

// The code passed to pick, the number of towns pick is expected to return, and the expected
// AdrsPickZip and AdrsPickTown afterwards.
struct MatiCase {
    const char* zip;
    int count;
    const char* pickZip;
    const char* town;
};

// Parameterised over MatiCase but keeps the dictionary set-up of AdrsWindowTest.
class MatiSingleTest : public AdrsWindowTest, public ::testing::WithParamInterface<MatiCase> {};

TEST_P(MatiSingleTest, ResolvesWithoutShowing) {
    const MatiCase& m = GetParam();
    AdrsPickZip = "999-9999";
    AdrsPickTown = "前の町";
    // Should the window wrongly wait for a choice, this closes it and the
    // test fails on the flag below instead of hanging.
    bool hadToClose = false;
    // Fires after 2000 ms, while pick would still be blocked in a modal loop.
    QTimer::singleShot(2000, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            hadToClose = true;
            w->close();
        }
    });
    // The presets above must be overwritten even when no town is found: count 0 leaves both picks
    // empty.
    EXPECT_EQ(frmPopUpMati::pick(nullptr, m.zip), m.count);
    EXPECT_FALSE(hadToClose);
    EXPECT_EQ(AdrsPickZip, m.pickZip);
    EXPECT_EQ(AdrsPickTown, m.town);
}

// Cases: a code with one town, a code whose single row has an empty town (the picked zip gains its
// hyphen), and an unknown code.
INSTANTIATE_TEST_SUITE_P(FrmPopUpMati, MatiSingleTest,
                         ::testing::Values(MatiCase{"060-0042", 1, "060-0042", "大通西"},
                                           MatiCase{"1000000", 1, "100-0000", ""},
                                           MatiCase{"999-9999", 0, "", ""}));

}  // namespace
}  // namespace momiji::lookups
