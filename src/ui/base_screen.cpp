#include "ui/base_screen.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "common/globals.h"
#include "common/oplog.h"
#include "data/db.h"
#include "ui/focus.h"
#include "ui/function_bar.h"
#include "ui/pictures.h"
#include "ui/platform.h"
#include "ui/text_fields.h"

namespace momiji::ui {
namespace {

bool isMultiLineEditor(const QWidget* w) {
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(w)) return !pe->isReadOnly();
    if (auto* te = qobject_cast<const QTextEdit*>(w)) return !te->isReadOnly();
    return false;
}

}  // namespace

BaseScreen::BaseScreen(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    installUiHooks();
    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("body"));
    lay->addWidget(body_, 1);

    bar_ = createFunctionBar(this);
    fnToolBarLayout(this, bar_);
    connect(bar_, &QToolBar::actionTriggered, this, [this](QAction* a) {
        const int key = a->data().toInt();
        if (key >= 1 && key <= 12) sendKey(Qt::Key_F1 + key - 1);
    });

    // The screen sees every key of its window before the control does.
    qApp->installEventFilter(this);
}

BaseScreen::~BaseScreen() { qApp->removeEventFilter(this); }

void BaseScreen::setFunctionKeys(const std::string& mask, FunctionKeyTable captions) {
    fnSetFunctionKey(bar_, mask, captions);
}

void BaseScreen::enableFunctionKeys(const std::string& mask) { fnFunctionKeyEnabled(bar_, mask); }

bool BaseScreen::isFunctionKeyEnabled(int key) const {
    const QAction* a = functionKeyAction(bar_, key);
    return a && a->isEnabled();
}

bool BaseScreen::load() {
    if (loaded_) return false;
    loaded_ = true;
    formLoad();
    fnInstallFieldGuards(this);
    writeOpLog(kOpLoad, "");
    return true;
}

bool BaseScreen::completeFieldEdit() {
    // Asked from inside a leave handling (a key it sends): that one finishes it.
    if (leaveDepth_ > 0) return true;
    bool ok = true;
    while (!leaving_.isEmpty()) {
        QPointer<QWidget> w = leaving_.takeFirst();
        if (w && !runLeave(w, false)) ok = false;
    }
    QPointer<QWidget> w = editing_;
    if (!ok || !w || w->window() != this) return ok;
    ok = runLeave(w, true);
    // Still in the field: from now on its edit starts from what it shows.
    if (ok && editing_ == w) fieldEntered(w);
    return ok;
}

void BaseScreen::connectCommand(QAbstractButton* button, std::function<void()> action, bool completesEdit) {
    // A field left when the button took the focus may refuse its value
    // between the press and the click: the click then does nothing.
    auto pressedAt = std::make_shared<int>(-1);
    connect(button, &QAbstractButton::pressed, this, [this, pressedAt] { *pressedAt = refusals_; });
    connect(button, &QAbstractButton::clicked, this, [this, pressedAt, action, completesEdit] {
        const int before = *pressedAt;
        *pressedAt = -1;
        if (completesEdit) {
            if (!completeFieldEdit()) return;
            if (before >= 0 && before != refusals_) return;
        }
        action();
    });
}

bool BaseScreen::runLeave(QWidget* w, bool completing) {
    ++leaveDepth_;
    const QPointer<QWidget> outer = leavingNow_;
    const bool outerCompleting = completing_;
    leavingNow_ = w;
    completing_ = completing;
    const bool ok = fieldLeft(w);
    leavingNow_ = outer;
    completing_ = outerCompleting;
    --leaveDepth_;
    if (!ok) ++refusals_;
    // Fields the handling passed through are handled now, in order.
    if (leaveDepth_ == 0 && !leaving_.isEmpty())
        QMetaObject::invokeMethod(this, [this] { runQueuedLeaves(); }, Qt::QueuedConnection);
    return ok;
}

void BaseScreen::runQueuedLeaves() {
    if (leaveDepth_ > 0) return;  // picked up when the running handling ends
    while (!leaving_.isEmpty()) {
        QPointer<QWidget> w = leaving_.takeFirst();
        if (w) runLeave(w, false);
    }
}

void BaseScreen::trackFocus(QWidget* w, QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box or a popup over the window does not leave the field.
    const bool windowOnly = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (event->type() == QEvent::FocusIn) {
        if (windowOnly && w == editing_) return;
        editing_ = w;
        fieldEntered(w);
        return;
    }
    if (windowOnly) return;
    if (editing_ == w) editing_ = nullptr;
    // Its own handling moved the focus away: it is being left already.
    if (w == leavingNow_) return;
    leaving_.append(w);
    // The handling runs once the focus has settled on the next field.
    QMetaObject::invokeMethod(this, [this] { runQueuedLeaves(); }, Qt::QueuedConnection);
}

bool BaseScreen::sendKey(int key, Qt::KeyboardModifiers modifiers) {
    routeKey(key, modifiers);
    return key == 0;
}

void BaseScreen::formKeyDown(int&, Qt::KeyboardModifiers) {}

void BaseScreen::functionKey(int) {}

void BaseScreen::closeDatabases() {
    if (gblnFromJyuden == kFalse) data::fnCloseDB(1);
}

void BaseScreen::writeOpLog(int kind, const std::string& detail) {
    fnOpLog(windowTitle().toStdString(), kind, detail);
}

void BaseScreen::routeKey(int& key, Qt::KeyboardModifiers modifiers) {
    keyDown_.fnKeyDown(this, key);
    if (key == 0) return;
    formKeyDown(key, modifiers);
    if (key == 0) return;

    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        const int n = key - Qt::Key_F1 + 1;
        key = 0;
        if (!isFunctionKeyEnabled(n)) return;
        // The field's leave handling may change what the key may do.
        if (keyCompletesEdit(n) && (!completeFieldEdit() || !isFunctionKeyEnabled(n))) return;
        functionKey(n);
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        escapeKey();
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down;
    if (!enter && !arrow) return;
    QWidget* active = focusWidget();
    if (isMultiLineEditor(active)) return;
    if (enter) {
        if (auto* button = qobject_cast<QPushButton*>(active)) {
            key = 0;
            button->click();
            return;
        }
    }
    fnNextFocus(this, key, arrowsMoveFocus());
}

bool BaseScreen::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w != this && w->window() == this) trackFocus(w, event);
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    // Once per key: at the control that has the focus (or the screen itself
    // when nothing has), not again while the key travels up to the parents.
    QWidget* target = focusWidget() ? focusWidget() : this;
    if (w != target) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    return sendKey(ke->key(), ke->modifiers());
}

void BaseScreen::setVisible(bool visible) {
    if (visible && !loaded_) load();
    QWidget::setVisible(visible);
}

void BaseScreen::showEvent(QShowEvent* event) {
    fnInstallFieldGuards(this);
    QWidget::showEvent(event);
}

void BaseScreen::closeEvent(QCloseEvent* event) {
    if (unloaded_ || !loaded_) {
        event->accept();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    unloaded_ = true;
    formUnload();
    writeOpLog(kOpUnload, "");
    closeDatabases();
    event->accept();
}

}  // namespace momiji::ui
