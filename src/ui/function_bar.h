#pragma once
// The function-key bar: a tool bar named tlbFunction on top of every screen
// with buttons F1..F12 in three groups of four.  A twelve-digit mask says
// which keys are available (common/function_keys.h).
#include <span>
#include <string>

class QAction;
class QString;
class QToolBar;
class QWidget;

namespace momiji::ui {

// One row of a screen's key table: the short caption shown under key Fn's
// cap, saying what the key does on that screen ("記録", "終了").
struct FunctionKeyCaption {
    int key;
    const char* caption;
};
using FunctionKeyTable = std::span<const FunctionKeyCaption>;

// A new bar with its twelve buttons (actions named "F1".."F12", data 1..12).
// Its buttons never take the focus away from the field being edited.
QToolBar* createFunctionBar(QWidget* parent);

// The button of key Fn (1..12), or nullptr.
QAction* functionKeyAction(const QToolBar* bar, int key);

// Set-up on screen load: a key whose digit is "1" gets its picture, tool tip
// and caption (the screen's key table, else the key's usual caption); any
// other key is disabled and keeps neither picture, tool tip nor caption, even
// when a later mask enables it.  A disabled key's caption is greyed with it.
void fnSetFunctionKey(QToolBar* bar, const std::string& mask, FunctionKeyTable captions = {});

// The caption shown under key Fn (1..12), "" when it shows none.
QString functionKeyCaption(const QToolBar* bar, int key);

// Enables each key Fi exactly when digit i of the mask is "1".
void fnFunctionKeyEnabled(QToolBar* bar, const std::string& mask);

// Puts the bar on top of the form: in a form with a layout the bar heads that
// layout; otherwise every control moves down by the bar's height and the
// form grows by as much.  A form narrower than the bar is widened to it.
void fnToolBarLayout(QWidget* form, QToolBar* bar);

}  // namespace momiji::ui
