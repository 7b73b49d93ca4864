#pragma once
// Focus movement between the fields of a form and discarding type-ahead.
class QWidget;

namespace momiji::ui {

// True when the widget takes the focus by Tab, is enabled and is not hidden
// (within its window).
bool fnCanFocus(const QWidget* w);

// Enter moves to the next field of the form's tab order; with arrows, Down
// moves forward and Up back.  The chain does not wrap: at the last field the
// focus stays.  For those keys key is set to 0; any other key is left alone.
// key is a Qt::Key value.
void fnNextFocus(QWidget* form, int& key, bool arrows);

// Discards keyboard, mouse-button and shortcut input waiting in the queue, so
// that keys typed during a long operation do not trigger actions afterwards.
void fnFlushInput();

}  // namespace momiji::ui
