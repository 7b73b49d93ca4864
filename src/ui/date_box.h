#pragma once
// Date entry in three boxes (year, month, day) with a calendar button.
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace momiji::ui {

// The routines on the three fields of a date entry.
// yyyymmdd of the three fields, 0 when one is empty or they form no date.
int fnGetYmd(const QLineEdit* year, const QLineEdit* month, const QLineEdit* day);
// Repairs month and day in place (month 13 → 12, April 31 → 30, 0 → empty).
void fnCheckYmdBox(const QLineEdit* year, QLineEdit* month, QLineEdit* day);
// Writes a date into the fields: four year digits, month and day without
// leading zero; 0 empties them.
void fnSetYmdBox(int ymd, QLineEdit* year, QLineEdit* month, QLineEdit* day);

// The three fields txtYy, txtMm, txtDd (digits only; 4, 2 and 2 bytes) and
// the calendar button dtpDay.  Picking a day in the calendar fills the fields.
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    QLineEdit* txtYy() const { return yy_; }
    QLineEdit* txtMm() const { return mm_; }
    QLineEdit* txtDd() const { return dd_; }
    QToolButton* dtpDay() const { return dtp_; }

    int ymd() const;
    void setYmd(int ymd);
    void clear();
    // Repairs month and day (fnCheckYmdBox).
    void checkBox();

    // Opens the calendar under the button, on the entered date or today.
    void openCalendar();
    // The open calendar, or nullptr.
    QCalendarWidget* calendar() const;

signals:
    // The operator picked a day in the calendar.
    void datePicked(int ymd);

private:
    void pick(const QDate& d);

    QLineEdit* yy_;
    QLineEdit* mm_;
    QLineEdit* dd_;
    QToolButton* dtp_;
    QWidget* popup_ = nullptr;
    QCalendarWidget* cal_ = nullptr;
};

}  // namespace momiji::ui
