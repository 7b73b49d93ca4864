#pragma once
// The function-key bar: a tool bar named tlbFunction on top of every screen
// with buttons F1..F12 in three groups of four.  A twelve-digit mask says
// which keys are available (common/function_keys.h).
#include <string>

class QAction;
class QToolBar;
class QWidget;

namespace momiji::ui {

// A new bar with its twelve buttons (actions named "F1".."F12", data 1..12).
// Its buttons never take the focus away from the field being edited.
QToolBar* createFunctionBar(QWidget* parent);

// The button of key Fn (1..12), or nullptr.
QAction* functionKeyAction(const QToolBar* bar, int key);

// Set-up on screen load: a key whose digit is "1" gets its picture and tool
// tip; any other key is disabled and keeps neither picture nor tool tip, even
// when a later mask enables it.
void fnSetFunctionKey(QToolBar* bar, const std::string& mask);

// Enables each key Fi exactly when digit i of the mask is "1".
void fnFunctionKeyEnabled(QToolBar* bar, const std::string& mask);

// Puts the bar on top of the form: in a form with a layout the bar heads that
// layout; otherwise every control moves down by the bar's height and the
// form grows by as much.  A form narrower than the bar is widened to it.
void fnToolBarLayout(QWidget* form, QToolBar* bar);

}  // namespace momiji::ui
