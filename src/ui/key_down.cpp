/*
 * Implements the Esc helper. fnKeyDown records a text field's text the first time it sees a key
 * there. On Esc it puts that text back if the text has changed since.
 */
#include "ui/key_down.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace momiji::ui {
namespace {

// Widgets that are not text fields yield an empty string.
QString fieldText(QWidget* w) {
    if (auto* le = qobject_cast<QLineEdit*>(w)) return le->text();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) return pe->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(w)) return te->toPlainText();
    return {};
}

void restore(QWidget* w, const QString& text) {
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setText(text);
        // Selecting the restored text means the next keystroke replaces it.
        le->selectAll();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        pe->setPlainText(text);
        pe->selectAll();
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->setPlainText(text);
        te->selectAll();
    }
}

}  // namespace

bool isTextField(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w)) {
        const QWidget* p = w->parentWidget();
        // A line edit that belongs to a combo box or spin box is the inner editor of that control,
        // not a field of its own.
        return !(qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p));
    }
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

void clsKeyDown::fnKeyDown(QWidget* form, int& key) {
    if (!form) return;
    QWidget* active = form->focusWidget();
    if (!active) return;
    // When the focus is on something else, the field is forgotten, so returning to it takes a
    // fresh record of its text.
    if (!isTextField(active)) {
        watched_.clear();
        return;
    }
    // The record is taken at the first key seen in a newly focused field, not when the field gains
    // the focus.
    if (active != watched_) {
        watched_ = active;
        text_ = fieldText(active);
    }
    if (key != Qt::Key_Escape) return;
    // On a change, Esc is consumed and the field is forgotten. The next key records the restored
    // text, so a second Esc finds no change and passes on to the screen.
    if (fieldText(active) != text_) {
        const QString entry = text_;
        watched_.clear();
        key = 0;
        restore(active, entry);
    }
}

void clsKeyDown::fnKeyClear() {
    watched_.clear();
    text_.clear();
}

}  // namespace momiji::ui
