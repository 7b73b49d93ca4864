/*
 * Collects the code for a new customer in a small modal popup and refuses any code that a stored
 * customer already holds. The constructor builds the field and the button, and it watches
 * application-wide focus changes. Leaving the field for another control of the same window runs
 * check(), which remembers the text it checked and whether it was refused. ok() reuses that result
 * while the text is unchanged, so a click on the button does not show the refusal twice. ask()
 * runs the dialog modally and returns Code(), which stays empty unless ok() accepted a code.
 */
#include "orders/frm_jyuden_mcode_input.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "common/messages.h"
#include "common/prompter.h"
#include "data/db.h"
#include "orders/customer.h"
#include "ui/text_fields.h"

namespace momiji::orders {

namespace {
// The key mask handed to setFunctionKeys when the form loads.
constexpr const char* kMask = "0000-0000-0001";
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

frmJyudenMcodeInput::frmJyudenMcodeInput(QWidget* parent)
    : lookups::PopupScreen(QStringLiteral("frmJyudenMcodeInput"), u("顧客コード入力"), parent) {
    auto* box = new QHBoxLayout(body());
    auto* label = new QLabel(u("顧客コード"), body());
    txtCode_ = new QLineEdit(body());
    txtCode_->setObjectName(QStringLiteral("txtCode"));
    label->setBuddy(txtCode_);
    ui::fnSetMaxLenB(txtCode_, kCustomerCodeWidth);
    cmdOk_ = new QPushButton(u("OK"), body());
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    box->addWidget(label);
    box->addWidget(txtCode_, 1);
    box->addWidget(cmdOk_);
    // The click moves the focus off txtCode_ first, and that runs check(); passing false lets ok()
    // reuse that result for unchanged text instead of checking and showing the message again.
    connect(cmdOk_, &QPushButton::clicked, this, [this] { ok(false); });
    // Leaving the field for another control of the dialog checks the code; a
    // message box or another window taking the focus is no leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        // Only a move from txtCode_ to a control inside this dialog counts; a null target or
        // another window leaves the code unchecked.
        if (from != txtCode_ || !to || to->window() != this) return;
        // Blank text is not checked here (ok() reports it), and an accepted code lets the focus go
        // on.
        if (txtCode_->text().trimmed().isEmpty() || check()) return;
        // Taking the focus back is deferred with a zero timer, so it happens after the current
        // focus change has finished rather than inside it.
        QTimer::singleShot(0, this, [this] {
            txtCode_->setFocus();
            txtCode_->selectAll();
        });
    });
    resize(360, 90);
}

void frmJyudenMcodeInput::formLoad() {
    setFunctionKeys(kMask);
    data::Recordset rs;
    data::fnOpenRs(rs, "select mno from sysfile where id = 1", false, 1);
    // Input kind 6 is used when row id 1 of sysfile has mno 1, and kind 4 otherwise, including
    // when that row is missing.
    ui::fnSetInputKind(txtCode_, !rs.eof() && rs.integer("mno") == 1 ? 6 : 4);
    txtCode_->setFocus();
}

bool frmJyudenMcodeInput::check() {
    // Recorded before the lookup so that ok() can later tell whether the text changed since this
    // check.
    checked_ = txtCode_->text();
    const McodeCheck c = checkNewCustomerCode(checked_.toStdString());
    refused_ = c.exists;
    if (c.exists)
        prompter().ask(mcodeExistsText(c.name), MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk, kAppTitle);
    return !c.exists;
}

void frmJyudenMcodeInput::ok(bool checkAgain) {
    if (txtCode_->text().trimmed().isEmpty()) {
        fnMsg("未記入");
        txtCode_->setFocus();
        return;
    }
    // Example: typing "123" and clicking cmdOk runs check() on leaving the field; if it was
    // refused, checked is true and refused_ true, so the focus returns without a second message.
    // Enter passes true and always checks anew.
    const bool checked = !checkAgain && txtCode_->text() == checked_;
    if (checked ? refused_ : !check()) {
        txtCode_->setFocus();
        txtCode_->selectAll();
        return;
    }
    // Only an accepted code reaches code_, and it is padded here.
    code_ = padCustomerCode(txtCode_->text().toStdString());
    close();
}

void frmJyudenMcodeInput::formKeyDown(int& key, Qt::KeyboardModifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && focusWidget() == txtCode_) {
        // The key is cleared through its reference before ok(true), so the Enter is not passed on
        // as a key value.
        key = 0;
        ok(true);
    }
}

void frmJyudenMcodeInput::functionKey(int key) {
    // Function key 12 closes without setting code_, so ask() returns an empty string.
    if (key == 12) close();
}

void frmJyudenMcodeInput::escapeKey() { close(); }

std::string frmJyudenMcodeInput::ask(QWidget* parent) {
    frmJyudenMcodeInput w(parent);
    w.exec();
    // Empty unless ok() accepted a code before the window closed.
    return w.Code();
}

// The application-wide focus signal must not reach a window that is
// half destroyed (its fields lose focus while they go).
frmJyudenMcodeInput::~frmJyudenMcodeInput() { disconnect(qApp, nullptr, this, nullptr); }

}  // namespace momiji::orders
