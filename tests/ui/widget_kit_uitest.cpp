// The smaller parts of the widget kit with real widgets: grid editors, date
// boxes, focus rules, discarding type-ahead, pictures, the printer check and
// the Qt message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "common/messages.h"
#include "ui/date_box.h"
#include "ui/function_bar.h"
#include "ui/focus.h"
#include "ui/grid_edit.h"
#include "ui/pictures.h"
#include "ui/platform.h"
#include "ui/qstring_print.h"
#include "ui/qt_prompter.h"

namespace momiji::ui {
namespace {

// Turns a rectangle in w's own coordinates into screen coordinates, so rectangles of widgets under
// different parents (the grid's viewport, the text box on the form, the combo in the side frame)
// can be compared directly.
QRect globalRect(const QWidget* w, const QRect& r) {
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
}

// The two editors sit under different parents on purpose: the text box is a child of the form and
// the combo a child of a frame outside the grid. So placement is checked in global coordinates and
// must hold whatever the editor's parent is.
TEST(GridEdit, EditorLiesExactlyOverTheCurrentCell) {
    QWidget form;
    auto* lay = new QHBoxLayout(&form);
    auto* grid = new QTableWidget(30, 5, &form);
    auto* side = new QFrame(&form);  // a container that is no ancestor of the grid
    lay->addWidget(grid);
    lay->addWidget(side);
    auto* text = new QLineEdit(&form);
    auto* combo = new QComboBox(side);
    text->hide();
    combo->hide();
    form.resize(600, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // No current cell: nothing moves.
    grid->setCurrentCell(-1, -1);
    // With row and column -1 there is no current index, and the editor, hidden before, must stay
    // hidden.
    fnGridEditText(grid, text);
    EXPECT_FALSE(text->isVisible());

    struct Cell {
        int row, col;
    };
    for (const Cell c : {Cell{0, 0}, Cell{2, 3}, Cell{25, 1}}) {  // row 25 lies below the visible rows
        grid->setCurrentCell(c.row, c.col);
        fnGridEditText(grid, text);
        // The cell rectangle is read after the call. Row 25 starts below the visible rows, so the
        // intersects check on the next line confirms that placing the editor brought the cell into
        // the viewport.
        const QRect cell = globalRect(grid->viewport(), grid->visualRect(grid->currentIndex()));
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
        EXPECT_EQ(globalRect(text, text->rect()), cell) << c.row << "," << c.col;
        EXPECT_TRUE(text->isVisible());
        // The editor must also take focus, and the same checks then repeat for the combo on the
        // same cell.
        EXPECT_EQ(form.focusWidget(), text);

        fnGridEditCombo(grid, combo);
        EXPECT_EQ(globalRect(combo, combo->rect()), cell) << c.row << "," << c.col;
        EXPECT_TRUE(combo->isVisible());
        EXPECT_EQ(form.focusWidget(), combo);
    }
}

// The form has no layout, so the bar cannot be added to one. fnToolBarLayout must shift children
// down by the bar's height h and grow the form by h. For example, the field at top 10 moves to 10
// + h, and the 100-pixel form becomes 100 + h.
TEST(FunctionBar, FormWithoutLayoutMakesRoomForTheBar) {
    QWidget form;
    form.resize(120, 100);
    auto* field = new QLineEdit(&form);
    field->setGeometry(10, 10, 80, 20);
    QToolBar* bar = createFunctionBar(&form);
    fnSetFunctionKey(bar, "1111-1111-1111");
    // h is read before the layout call, from a bar whose mask enables all twelve keys.
    const int h = bar->sizeHint().height();
    fnToolBarLayout(&form, bar);
    EXPECT_EQ(field->geometry().top(), 10 + h);
    EXPECT_EQ(form.height(), 100 + h);
    EXPECT_EQ(bar->geometry().top(), 0);
    // The width checks wait until the window is exposed.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_GE(form.width(), bar->sizeHint().width());  // widened to the bar
    EXPECT_EQ(bar->width(), form.width());
    // Growing the form by 50 pixels checks that the bar keeps tracking later resizes, not just the
    // first layout.
    form.resize(form.width() + 50, form.height());
    EXPECT_EQ(bar->width(), form.width());  // and the bar follows the form
}

TEST(DateBox, FieldsCalendarAndDateRoutines) {
    QWidget form;
    auto* lay = new QHBoxLayout(&form);
    auto* box = new DateBox(&form);
    lay->addWidget(box);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    ASSERT_NE(box->findChild<QLineEdit*>("txtYy"), nullptr);
    ASSERT_NE(box->findChild<QLineEdit*>("txtMm"), nullptr);
    ASSERT_NE(box->findChild<QLineEdit*>("txtDd"), nullptr);
    ASSERT_NE(box->findChild<QToolButton*>("dtpDay"), nullptr);

    // 20240229 is a leap day, so all three boxes fill (month and day without a leading zero) and
    // ymd() gives the same number back.
    box->setYmd(20240229);
    EXPECT_EQ(box->txtYy()->text(), "2024");
    EXPECT_EQ(box->txtMm()->text(), "2");
    EXPECT_EQ(box->txtDd()->text(), "29");
    EXPECT_EQ(box->ymd(), 20240229);
    // Day 30 of February 2024 is no date, and an empty day is incomplete; ymd() reports both as 0.
    box->txtDd()->setText("30");
    EXPECT_EQ(box->ymd(), 0);
    box->txtDd()->clear();
    EXPECT_EQ(box->ymd(), 0);
    box->clear();
    EXPECT_EQ(box->txtYy()->text(), "");

    // Each case enters a date, calls checkBox and expects month m2 and day d2. Month 13 is clamped
    // to 12, and a day past the month's end drops to its last day: 31 April gives 30, 29 February
    // 2023 gives 28, and 30 February 2024 gives 29. Zero month and day empty both boxes.
    struct Repair {
        const char *y, *m, *d, *m2, *d2;
    };
    const Repair repairs[] = {
        {"2024", "13", "5", "12", "5"},
        {"2024", "4", "31", "4", "30"},
        {"2023", "2", "29", "2", "28"},
        {"2024", "2", "30", "2", "29"},
        {"2024", "0", "0", "", ""},
    };
    for (const auto& r : repairs) {
        box->txtYy()->setText(r.y);
        box->txtMm()->setText(r.m);
        box->txtDd()->setText(r.d);
        box->checkBox();
        EXPECT_EQ(box->txtMm()->text(), r.m2) << r.y << "/" << r.m << "/" << r.d;
        EXPECT_EQ(box->txtDd()->text(), r.d2) << r.y << "/" << r.m << "/" << r.d;
    }

    // The boxes take digits only, four and two of them.
    box->clear();
    // From "20a245" the letter is refused and only four digits stay, giving 2024. From "1-23" the
    // minus is refused and two digits stay, giving 12.
    QTest::keyClicks(box->txtYy(), "20a245");
    QTest::keyClicks(box->txtMm(), "1-23");
    EXPECT_EQ(box->txtYy()->text(), "2024");
    EXPECT_EQ(box->txtMm()->text(), "12");

    // The calendar opens on the entered date; a picked day fills the boxes.
    box->setYmd(20240115);
    // The spy records each datePicked emission with its argument, so the test can require exactly
    // one, carrying the date as a yyyymmdd number.
    QSignalSpy picked(box, &DateBox::datePicked);
    QTest::mouseClick(box->dtpDay(), Qt::LeftButton);
    QCalendarWidget* cal = box->calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 1, 15));
    cal->setSelectedDate(QDate(2025, 3, 9));
    auto* view = cal->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // Return in the calendar's inner table view accepts the day. Afterwards the boxes hold
    // 2025/3/9, datePicked carries 20250309, and calendar() returns null.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(box->txtYy()->text(), "2025");
    EXPECT_EQ(box->txtMm()->text(), "3");
    EXPECT_EQ(box->txtDd()->text(), "9");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 20250309);
    EXPECT_EQ(box->calendar(), nullptr);
}

TEST(Focus, CanFocusNeedsTabStopEnabledAndVisible) {
    QWidget form;
    auto* lay = new QHBoxLayout(&form);
    auto* plain = new QLineEdit(&form);
    auto* disabled = new QLineEdit(&form);
    auto* hidden = new QLineEdit(&form);
    auto* clickOnly = new QLineEdit(&form);
    auto* label = new QLabel("x", &form);
    // This edit is never hidden itself, only its frame is, so fnCanFocus must refuse a widget that
    // is not visible through its ancestors.
    auto* inHiddenFrame = new QLineEdit(new QFrame(&form));
    for (QWidget* w : {static_cast<QWidget*>(plain), static_cast<QWidget*>(disabled),
                       static_cast<QWidget*>(hidden), static_cast<QWidget*>(clickOnly),
                       static_cast<QWidget*>(label)})
        lay->addWidget(w);
    disabled->setEnabled(false);
    hidden->hide();
    // ClickFocus lacks the tab part of the focus policy, so a widget reached only by clicking does
    // not count.
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    inHiddenFrame->parentWidget()->hide();
    form.show();

    EXPECT_TRUE(fnCanFocus(plain));
    EXPECT_FALSE(fnCanFocus(disabled));
    EXPECT_FALSE(fnCanFocus(hidden));
    EXPECT_FALSE(fnCanFocus(clickOnly));
    EXPECT_FALSE(fnCanFocus(label));
    EXPECT_FALSE(fnCanFocus(inHiddenFrame));
    EXPECT_FALSE(fnCanFocus(nullptr));

    // Other keys are left alone by fnNextFocus.
    plain->setFocus();
    // fnNextFocus takes the key by reference. Other keys pass through unchanged whatever the flag,
    // while Return is consumed and set to 0.
    int key = Qt::Key_A;
    fnNextFocus(&form, key, true);
    EXPECT_EQ(key, Qt::Key_A);
    key = Qt::Key_Down;
    fnNextFocus(&form, key, false);
    EXPECT_EQ(key, Qt::Key_Down);
    key = Qt::Key_Return;
    fnNextFocus(&form, key, false);
    EXPECT_EQ(key, 0);
}

// Posts rather than sends, so the press waits in the queue as type-ahead until events are
// processed. Qt::Key_A + (c - 'a') maps a lowercase letter to its key code, e.g. 'y' gives Key_A +
// 24, which is Key_Y.
void postKey(QWidget* w, char c) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'),
                                                 Qt::NoModifier, QString(QChar(c))));
}

TEST(Focus, FlushInputDiscardsTypeAhead) {
    QLineEdit field;
    field.show();
    postKey(&field, 'x');
    // The flush runs between posting and processing, so the queued 'x' must be discarded and the
    // field stay empty.
    fnFlushInput();
    QCoreApplication::processEvents();
    EXPECT_EQ(field.text(), "");

    // Input waiting without a flush arrives, here through the core's yield.
    installUiHooks();
    postKey(&field, 'y');
    fnDoEvents();
    EXPECT_EQ(field.text(), "y");
}

// Returns true at the first pixel with non-zero alpha, so a picture left fully transparent fails.
bool hasInk(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) return true;
    return false;
}

TEST(Pictures, KeyCapsAndProgramIconAreDrawn) {
    QImage f1 = functionKeyPicture(1).pixmap(QSize(32, 24)).toImage();
    QImage f12 = functionKeyPicture(12).pixmap(QSize(32, 24)).toImage();
    ASSERT_FALSE(f1.isNull());
    EXPECT_TRUE(hasInk(f1));
    EXPECT_NE(f1, f12);  // each key shows its own legend
    // Numbers outside 1 to 12 have no key cap and yield a null icon.
    EXPECT_TRUE(functionKeyPicture(0).isNull());
    EXPECT_TRUE(functionKeyPicture(13).isNull());

    QImage icon = programIcon().pixmap(QSize(64, 64)).toImage();
    ASSERT_FALSE(icon.isNull());
    int red = 0;  // a red leaf over a good part of the icon
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            // A pixel counts as red when nearly opaque, with red above 150, green below 110 and
            // blue below 90. The check below needs more than a sixteenth of the 64 by 64 icon,
            // which is over 256 pixels.
            if (c.alpha() > 200 && c.red() > 150 && c.green() < 110 && c.blue() < 90) ++red;
        }
    EXPECT_GT(red, 64 * 64 / 16);

    QLabel link("http://");
    link.setCursor(fnCursorToPicture());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(Printer, NoDefaultPrinterWithoutAPrintServer) {
    // A print server that is not there: no printer, and no hang or crash.
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    EXPECT_FALSE(fnPrinterExists());
    // Unsetting the variable keeps later tests in the same process from seeing this server.
    qunsetenv("CUPS_SERVER");
}

// Answers the next message box with Enter and notes what it showed.
struct BoxSeen {
    // buttons holds how many buttons the box had; defaultButton holds the default button's caption
    // and stays empty when the box has none.
    QString title, text, defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// The box blocks in its own modal loop, so the answer must come from a timer armed beforehand.
// Every 10 ms it looks for an active modal QMessageBox. Once one appears, it stops, schedules its
// own deletion, copies what the box shows into seen and presses Return. seen must outlive the box.
void pressEnterOnNextBox(BoxSeen& seen) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the box opens find no modal widget and wait for the next tick.
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = static_cast<int>(box->buttons().size());
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
        // Return triggers the default button, so the value ask returns shows which button was
        // preselected.
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer->start();
}

// Each case passes a default answer and expects ask to return it after Enter, with that many
// buttons and that caption on the preselected one.
TEST(QtPrompterBox, EnterTakesThePreselectedButton) {
    struct Case {
        MsgButtons buttons;
        int defaultAnswer;
        int expected;
        int count;
        const char* defaultCaption;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, kAnsNo, kAnsNo, 2, "いいえ(&N)"},
        {MsgButtons::YesNo, kAnsYes, kAnsYes, 2, "はい(&Y)"},
        {MsgButtons::YesNoCancel, kAnsCancel, kAnsCancel, 3, "キャンセル"},
        {MsgButtons::Ok, kAnsOk, kAnsOk, 1, "OK"},
    };
    QtPrompter prompter;
    for (const auto& c : cases) {
        BoxSeen seen;
        pressEnterOnNextBox(seen);
        EXPECT_EQ(prompter.ask("削除します", c.buttons, MsgIcon::Information, c.defaultAnswer,
                               kAppTitle),
                  c.expected);
        EXPECT_EQ(seen.title, QString::fromUtf8("ＴＮもみじまる"));
        EXPECT_EQ(seen.text, QString::fromUtf8("削除します"));
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        EXPECT_EQ(seen.buttons, c.count);
        EXPECT_EQ(seen.defaultButton, QString::fromUtf8(c.defaultCaption));
    }

    // fnMsg through the Qt box: "削除" preselects No.
    setPrompter(std::make_shared<QtPrompter>());
    BoxSeen seen;
    pressEnterOnNextBox(seen);
    // fnMsg is given the key "削除" and the box shows "削除します", so the key is expanded into the full
    // text before the box opens.
    EXPECT_EQ(fnMsg("削除", "", true), kAnsNo);
    EXPECT_EQ(seen.text, QString::fromUtf8("削除します"));
    setPrompter(nullptr);
}

}  // namespace
}  // namespace momiji::ui
