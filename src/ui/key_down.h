#pragma once
// clsKeyDown: Esc in a text field that was changed puts back the text the
// field had when the operator started typing in it.  A second Esc (or Esc in
// an unchanged field) is left for the screen.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace momiji::ui {

class clsKeyDown {
public:
    // Called with every key-down of the form before the form's own handling.
    // key is a Qt::Key value; it is set to 0 when the key was used up here.
    void fnKeyDown(QWidget* form, int& key);

    // Forgets the watched field (after the screen changed a field's text itself).
    void fnKeyClear();

    QWidget* watchedField() const { return watched_; }
    const QString& entryText() const { return text_; }

private:
    QPointer<QWidget> watched_;
    QString text_;
};

// True for the widgets the Esc helper treats as text fields: line edits (not
// the editor inside a drop-down or spin box) and plain multi-line fields.
bool isTextField(const QWidget* w);

}  // namespace momiji::ui
