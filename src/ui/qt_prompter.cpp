/*
 * Shows the core's prompts as a modal QMessageBox and turns the pressed button back into the
 * core's answer code. ask maps the icon and button set onto Qt's, relabels the standard buttons
 * with the operators' captions, picks the default answer through toQt and reads the result through
 * fromQt.
 */
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

#include <utility>

namespace momiji::ui {
namespace {

// An answer code with no Qt button gives NoButton, which ask reads as "set no default".
QMessageBox::StandardButton toQt(int answer) {
    switch (answer) {
    case kAnsOk: return QMessageBox::Ok;
    case kAnsCancel: return QMessageBox::Cancel;
    case kAnsYes: return QMessageBox::Yes;
    case kAnsNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Any other result of exec maps to Cancel.
int fromQt(int button) {
    switch (button) {
    case QMessageBox::Ok: return kAnsOk;
    case QMessageBox::Cancel: return kAnsCancel;
    case QMessageBox::Yes: return kAnsYes;
    case QMessageBox::No: return kAnsNo;
    default: return kAnsCancel;
    }
}

}  // namespace

int QtPrompter::ask(const std::string& text, MsgButtons buttons, MsgIcon icon, int defaultAnswer,
                    const std::string& title) {
    // Parented to the active window so the box sits over it; with no active window the parent is
    // null and the box is top-level.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Captions as the operators know them (some messages name the buttons).
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Yes, "はい(&Y)"},
        {QMessageBox::No, "いいえ(&N)"},
        {QMessageBox::Cancel, "キャンセル"},
        {QMessageBox::Ok, "OK"},
    };
    // box.button returns null for a button outside the chosen set, so only the shown buttons are
    // relabelled.
    for (const auto& [which, caption] : captions)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(caption));
    // With no matching Qt button, Qt's own default choice stands.
    if (auto b = toQt(defaultAnswer); b != QMessageBox::NoButton) box.setDefaultButton(b);
    // exec blocks until the box closes and returns the pressed standard button.
    return fromQt(box.exec());
}

}  // namespace momiji::ui
