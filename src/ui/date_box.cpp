/*
 * Builds the three-field date entry with its calendar popup, and lets the string-based date
 * routines of common/dates read and write QLineEdit fields. fnGetYmd, fnCheckYmdBox and
 * fnSetYmdBox turn field text into std::string and back. DateBox makes its three fields with
 * dateField and sends ymd, setYmd, clear and checkBox through those routines. The popup is built
 * on the first openCalendar and reused after that. pick writes the chosen day back, hides the
 * popup, moves the focus to the day field and emits datePicked.
 */
#include "ui/date_box.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "ui/text_fields.h"

namespace momiji::ui {
namespace {

// A null field reads as empty text, so the date routines see that part as blank rather than
// getting a null pointer.
std::string textOf(const QLineEdit* f) { return f ? f->text().toStdString() : std::string(); }

// Paints the 16 by 16 calendar icon in code: a bordered page, a filled strip across its top, and a
// grid of 3 rows by 4 dots under it.
QIcon calendarPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(0xc8, 0x32, 0x2a));
    p.setPen(QColor(0x77, 0x77, 0x77));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.drawPoint(QPointF(3.5 + c * 3, 8 + r * 2.5));
    return QIcon(pm);
}

QLineEdit* dateField(QWidget* parent, const char* name, int bytes) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    fnSetInputKind(f, 6);
    fnSetMaxLenB(f, bytes);
    f->setAlignment(Qt::AlignRight);
    // The width allows two digits more than the byte limit, plus 8 pixels of frame. The year field
    // (4 bytes) is 6 zero-widths plus 8, so 50 pixels when a digit is 7 pixels wide.
    const int chars = bytes + 2;
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 8);
    return f;
}

}  // namespace

int fnGetYmd(const QLineEdit* year, const QLineEdit* month, const QLineEdit* day) {
    // The qualified name picks the string overload in momiji, not this QLineEdit overload in
    // momiji::ui.
    return momiji::fnGetYmd(textOf(year), textOf(month), textOf(day));
}

void fnCheckYmdBox(const QLineEdit* year, QLineEdit* month, QLineEdit* day) {
    // The year is only read, and only the parts the repair reports as changed are written back, so
    // a correct field is not reset.
    const YmdRepair r = fnCheckYmdParts(textOf(year), textOf(month), textOf(day));
    if (r.monthChanged && month) month->setText(QString::fromStdString(r.month));
    if (r.dayChanged && day) day->setText(QString::fromStdString(r.day));
}

void fnSetYmdBox(int ymd, QLineEdit* year, QLineEdit* month, QLineEdit* day) {
    // Null fields are skipped, so the routine also serves a date entry that lacks one of the
    // boxes.
    const YmdTexts t = fnSplitYmd(ymd);
    if (year) year->setText(QString::fromStdString(t.year));
    if (month) month->setText(QString::fromStdString(t.month));
    if (day) day->setText(QString::fromStdString(t.day));
}

// The layout reads year / month / day then the button, and the trailing stretch keeps them packed
// to the left.
DateBox::DateBox(QWidget* parent) : QWidget(parent) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    yy_ = dateField(this, "txtYy", 4);
    mm_ = dateField(this, "txtMm", 2);
    dd_ = dateField(this, "txtDd", 2);
    dtp_ = new QToolButton(this);
    dtp_->setObjectName(QStringLiteral("dtpDay"));
    dtp_->setIcon(calendarPicture());
    // The button never takes the focus, so clicking it leaves the field being edited focused.
    dtp_->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(yy_);
    lay->addWidget(new QLabel(QStringLiteral("/"), this));
    lay->addWidget(mm_);
    lay->addWidget(new QLabel(QStringLiteral("/"), this));
    lay->addWidget(dd_);
    lay->addWidget(dtp_);
    lay->addStretch(1);
    // Focusing the DateBox itself lands in the year field.
    setFocusProxy(yy_);
    connect(dtp_, &QToolButton::clicked, this, &DateBox::openCalendar);
}

int DateBox::ymd() const { return fnGetYmd(yy_, mm_, dd_); }

void DateBox::setYmd(int ymd) { fnSetYmdBox(ymd, yy_, mm_, dd_); }

// fnSetYmdBox empties all three fields when given 0.
void DateBox::clear() { fnSetYmdBox(0, yy_, mm_, dd_); }

void DateBox::checkBox() { fnCheckYmdBox(yy_, mm_, dd_); }

// Returns nullptr while the popup is hidden or not yet built, so callers can tell whether a
// calendar is open.
QCalendarWidget* DateBox::calendar() const { return popup_ && popup_->isVisible() ? cal_ : nullptr; }

void DateBox::openCalendar() {
    if (!popup_) {
        // A Qt::Popup window closes when the operator clicks outside it.
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("calendarPopup"));
        auto* lay = new QVBoxLayout(popup_);
        lay->setContentsMargins(1, 1, 1, 1);
        cal_ = new QCalendarWidget(popup_);
        cal_->setObjectName(QStringLiteral("calendar"));
        cal_->setGridVisible(true);
        cal_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        lay->addWidget(cal_);
        // Both a mouse click and activation (Enter or double-click) in the calendar pick the day.
        connect(cal_, &QCalendarWidget::clicked, this, &DateBox::pick);
        connect(cal_, &QCalendarWidget::activated, this, &DateBox::pick);
    }
    const int entered = ymd();
    // An incomplete or invalid entry gives 0 from ymd(), so the calendar opens on today instead.
    const int shown = entered ? entered : todayYmd();
    // Splits yyyymmdd: dividing by 10000 gives the year, dividing by 100 then taking % 100 gives
    // the month, and % 100 gives the day.
    cal_->setSelectedDate(QDate(shown / 10000, shown / 100 % 100, shown % 100));
    popup_->adjustSize();
    // The popup is a top-level window, so the button's bottom-left corner is mapped to screen
    // coordinates.
    popup_->move(dtp_->mapToGlobal(QPoint(0, dtp_->height())));
    popup_->show();
    cal_->setFocus();
}

void DateBox::pick(const QDate& d) {
    if (!d.isValid()) return;
    // Builds yyyymmdd, the reverse of the split in openCalendar.
    const int ymd = d.year() * 10000 + d.month() * 100 + d.day();
    setYmd(ymd);
    if (popup_) popup_->hide();
    // The focus returns to the day field, the last of the three.
    dd_->setFocus(Qt::OtherFocusReason);
    emit datePicked(ymd);
}

}  // namespace momiji::ui
