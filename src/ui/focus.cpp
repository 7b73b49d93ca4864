/*
 * Moves the focus between a form's fields with Enter and the arrow keys, and throws away queued
 * input. tabOrder walks the window's focus chain from the form and keeps only the form's
 * descendants. fnNextFocus searches that list forward or backward from the focused widget for a
 * candidate. fnFlushInput installs InputSwallower on the whole application while pending events
 * are delivered, so input events are dropped instead of reaching widgets.
 */
#include "ui/focus.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QWidget>

namespace momiji::ui {
namespace {

// The form's widgets in tab order (the window's focus chain).
QList<QWidget*> tabOrder(QWidget* form) {
    QList<QWidget*> out;
    QWidget* w = form->nextInFocusChain();
    while (w && w != form) {
        if (form->isAncestorOf(w)) out.push_back(w);
        w = w->nextInFocusChain();
        if (out.size() > 10000) break;  // a broken chain must not hang the screen
    }
    return out;
}

// A widget with a focus proxy is skipped; its proxy, when it is in the chain, is reached as an
// entry of its own.
bool isCandidate(const QWidget* w) { return fnCanFocus(w) && !w->focusProxy(); }

class InputSwallower final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

bool fnCanFocus(const QWidget* w) {
    if (!w) return false;
    // Checks the Tab bit of the policy, so TabFocus and StrongFocus qualify but ClickFocus does
    // not. isVisibleTo also rejects a widget whose parent is hidden inside the window.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           w->isVisibleTo(w->window());
}

void fnNextFocus(QWidget* form, int& key, bool arrows) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool down = arrows && key == Qt::Key_Down;
    const bool up = arrows && key == Qt::Key_Up;
    if (!form || !(enter || down || up)) return;
    // The key is consumed even when no target is found, so Enter on the last field does nothing
    // further.
    key = 0;

    const QList<QWidget*> order = tabOrder(form);
    QWidget* active = form->focusWidget();
    const int at = static_cast<int>(order.indexOf(active));
    QWidget* target = nullptr;
    if (up) {
        // When the focus is outside the list (at is -1), Up starts from the last entry and Down
        // starts from index 0.
        for (int i = (at < 0 ? static_cast<int>(order.size()) : at) - 1; i >= 0 && !target; --i)
            if (order[i] != active && isCandidate(order[i])) target = order[i];
    } else {
        for (int i = at + 1; i < order.size() && !target; ++i)
            if (order[i] != active && isCandidate(order[i])) target = order[i];
    }
    if (target && target->isEnabled())
        target->setFocus(up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// The filter returns true for input events, which makes Qt drop them. Paint, timer and other
// events are still delivered while the queue is drained.
void fnFlushInput() {
    InputSwallower swallow;
    qApp->installEventFilter(&swallow);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&swallow);
}

}  // namespace momiji::ui
