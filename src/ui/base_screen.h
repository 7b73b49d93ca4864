#pragma once
// The base of every frm… screen: the function-key bar on top, the Esc
// helper, key routing as the screens expect it, the operation-log rows of
// loading and unloading, and closing the main database on unload.
#include <QWidget>
#include <string>

#include "ui/key_down.h"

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

    // fnSetFunctionKey on load; fnFunctionKeyEnabled when the mode changes.
    void setFunctionKeys(const std::string& mask);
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
    // Closes the main database unless the screen was opened from order entry.
    virtual void closeDatabases();
    // One row of the operation log with the window title as subject.
    virtual void writeOpLog(int kind, const std::string& detail);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void routeKey(int& key, Qt::KeyboardModifiers modifiers);

    QToolBar* bar_;
    QWidget* body_;
    clsKeyDown keyDown_;
    bool loaded_ = false;
    bool unloaded_ = false;
};

}  // namespace momiji::ui
