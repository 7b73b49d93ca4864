#pragma once
// The base of every frm… screen: the function-key bar on top, the Esc
// helper, key routing as the screens expect it, the operation-log rows of
// loading and unloading, and closing the main database on unload.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/function_bar.h"
#include "ui/key_down.h"

class QAbstractButton;
class QToolBar;

namespace momiji::ui {

class BaseScreen : public QWidget {
    Q_OBJECT
public:
    // name: the screen's established name (frmHenden); caption: its window
    // title, which is also the subject of its operation-log rows.
    BaseScreen(const QString& name, const QString& caption, QWidget* parent = nullptr);
    ~BaseScreen() override;

    QToolBar* tlbFunction() const { return bar_; }
    // The area under the bar that holds the screen's controls.
    QWidget* body() const { return body_; }
    clsKeyDown& keyDownHelper() { return keyDown_; }

    // fnSetFunctionKey on load (with the screen's key table: the caption of
    // each key); fnFunctionKeyEnabled when the mode changes.
    void setFunctionKeys(const std::string& mask, FunctionKeyTable captions = {});
    void enableFunctionKeys(const std::string& mask);
    bool isFunctionKeyEnabled(int key) const;

    // Loads the screen once: formLoad, the field guards, the log row of kind
    // 0.  Showing a screen that was not loaded loads it.  False when the
    // screen was already loaded.
    bool load();
    bool isLoaded() const { return loaded_; }

    // A key going down on the screen, routed as a real key is: the Esc helper
    // first, then the screen's own handling, then F1..F12, Esc and Enter.
    // The bar's buttons come here as their keys.  Returns true when the key
    // was used up.
    bool sendKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // A screen is loaded before it is first shown.
    void setVisible(bool visible) override;

    // A key acts on what the screen shows: before an F-key, a bar button or a
    // command button acts, the field being edited is finished as if the
    // operator had left it.  Leave handling still queued for fields already
    // left runs first, then that of the field that has the focus (its
    // questions included).  False when a field refused its value: the key or
    // button that asked does nothing.
    bool completeFieldEdit();

    // A command button (記録, キャンセル, follow-up buttons): its action runs
    // after completeFieldEdit() let it.  A button that throws the screen's
    // work away (cancel, close) passes completesEdit false and acts at once.
    void connectCommand(QAbstractButton* button, std::function<void()> action, bool completesEdit = true);

protected:
    // The screen's set-up (controls are created in the constructor).
    virtual void formLoad() {}
    // The screen's own look at a key before the default handling; set key to
    // 0 when it was used.
    virtual void formKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    // F1..F12 (key 1..12); only available keys come here.
    virtual void functionKey(int key);
    // Esc that the Esc helper left for the screen.
    virtual void escapeKey() {}
    // True when Up and Down move between fields like Enter.
    virtual bool arrowsMoveFocus() const { return false; }
    // Asked before the screen closes; false keeps it open.
    virtual bool queryUnload() { return true; }
    // The screen's own tidying on unload.
    virtual void formUnload() {}
    // A field of the screen got the focus (not when only its window became
    // active again: the edit in it goes on).
    virtual void fieldEntered(QWidget* /*field*/) {}
    // The field's leave handling.  Runs once the focus has settled on the next
    // field, or at once from completeFieldEdit() while the focus is still in
    // it (isCompletingEdit() is then true).  Returns false when the field
    // refused its value and took the focus back.
    virtual bool fieldLeft(QWidget* /*field*/) { return true; }
    bool isCompletingEdit() const { return completing_; }
    // Whether F-key n (1..12) acts on the screen's contents, so that the edit
    // is completed first.  Keys that work on the focused field's own text
    // (next/previous, lookups) or throw the work away return false.
    virtual bool keyCompletesEdit(int /*key*/) const { return true; }
    // Closes the main database unless the screen was opened from order entry.
    virtual void closeDatabases();
    // One row of the operation log with the window title as subject.
    virtual void writeOpLog(int kind, const std::string& detail);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void routeKey(int& key, Qt::KeyboardModifiers modifiers);
    void trackFocus(QWidget* w, QEvent* event);
    void runQueuedLeaves();
    bool runLeave(QWidget* w, bool completing);

    QToolBar* bar_;
    QWidget* body_;
    clsKeyDown keyDown_;
    bool loaded_ = false;
    bool unloaded_ = false;

    QPointer<QWidget> editing_;         // the field that has the focus
    QList<QPointer<QWidget>> leaving_;  // fields left whose handling is queued
    QPointer<QWidget> leavingNow_;      // the field whose handling runs
    int leaveDepth_ = 0;
    bool completing_ = false;
    int refusals_ = 0;                  // leave handlings that refused a value
};

}  // namespace momiji::ui
