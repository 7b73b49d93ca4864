/*
 * Implements the two number dialogs of the tracking-number screen. Both build their boxes with
 * `numberBox` and their buttons with `buttonRow`. Their answers are trimmed with `trimBlanks`,
 * stored in members before `close()`, and read by the caller after `exec()` returns.
 * `frmOkurijoNo2` also asks the caller's `Check` before it accepts a pair.
 */
#include "printing/frm_toiban_input.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/str_util.h"
#include "ui/text_fields.h"

namespace momiji::printing {

namespace {
// Passed to `setFunctionKeys` by both dialogs' `formLoad`.
constexpr const char* kKeys = "0000-0000-0001";
constexpr int kDigitsAndHyphens = 1;

QLineEdit* numberBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Both dialogs' boxes get the same input kind and a limit of 20 through `fnSetMaxLenB`.
    ui::fnSetInputKind(e, kDigitsAndHyphens);
    ui::fnSetMaxLenB(e, 20);
    e->setMinimumWidth(180);
    return e;
}

// Both buttons are handed back through the reference parameters so each dialog can connect them.
// The leading stretch pushes them to the right edge.
QHBoxLayout* buttonRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("cmdOk"));
    cancel = new QPushButton(QStringLiteral("キャンセル"), parent);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// Both the main Return key and the keypad Enter count as Enter.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
// Trimming makes a box holding only blanks count as empty, which ends the input.
std::string boxText(const QLineEdit* e) { return trimBlanks(e->text().toStdString()); }
}  // namespace

// ---- frmOkurijoNo2 ----------------------------------------------------------

frmOkurijoNo2::frmOkurijoNo2(Check check, QWidget* parent)
    : lookups::PopupScreen(QStringLiteral("frmOkurijoNo2"), QStringLiteral("お問合わせ番号一括入力"), parent),
      check_(std::move(check)) {
    auto* grid = new QGridLayout(body());
    grid->addWidget(new QLabel(QStringLiteral("最初のお問合わせ番号"), body()), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("最後のお問合わせ番号"), body()), 1, 0);
    for (int i = 0; i < 2; ++i) {
        txtNo_[static_cast<size_t>(i)] = numberBox(body(), QStringLiteral("txtNo_%1").arg(i));
        grid->addWidget(txtNo_[static_cast<size_t>(i)], i, 1);
    }
    QPushButton* cancel = nullptr;
    // Only the OK button is kept as a member; the cancel button is needed only for its connection
    // below.
    grid->addLayout(buttonRow(body(), cmdOk_, cancel), 2, 0, 1, 2);
    connectCommand(cmdOk_, [this] { cmdOkClick(); });
    connectCommand(cancel, [this] { close(); }, false);
}

void frmOkurijoNo2::formLoad() {
    setFunctionKeys(kKeys);
    txtNo_[0]->setFocus();
}

void frmOkurijoNo2::cmdOkClick() {
    const std::string first = boxText(txtNo_[0]), last = boxText(txtNo_[1]);
    // An empty box ends the input.
    if (first.empty() || last.empty()) {
        close();
        return;
    }
    // An empty `check_` accepts any pair unchecked. On rejection, the first box is selected so the
    // operator can retype the run from its start.
    if (check_ && !check_(first, last)) {
        txtNo_[0]->setFocus();
        txtNo_[0]->selectAll();
        return;
    }
    // `first_` and `last_` are set only after the check passes, so a closed dialog with empty
    // members always means no answer.
    first_ = first;
    last_ = last;
    close();
}

void frmOkurijoNo2::formKeyDown(int& key, Qt::KeyboardModifiers) {
    if (isEnter(key) && focusWidget() == txtNo_[1]) {
        // Setting the key to 0 consumes Enter. It is handled only in the second box, so Enter in
        // the first box does not submit a half-typed pair.
        key = 0;
        if (completeFieldEdit()) cmdOkClick();
    }
}

void frmOkurijoNo2::functionKey(int key) {
    if (key == 12) close();
}

void frmOkurijoNo2::escapeKey() { close(); }

// ---- frmOkurijoNo3 ----------------------------------------------------------

frmOkurijoNo3::frmOkurijoNo3(const std::string& current, QWidget* parent)
    : lookups::PopupScreen(QStringLiteral("frmOkurijoNo3"), QStringLiteral("お問合わせ番号入力"), parent) {
    auto* grid = new QGridLayout(body());
    grid->addWidget(new QLabel(QStringLiteral("お問合わせ番号"), body()), 0, 0);
    txtNo_ = numberBox(body(), QStringLiteral("txtNo"));
    txtNo_->setText(QString::fromStdString(current));
    grid->addWidget(txtNo_, 0, 1);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    grid->addLayout(buttonRow(body(), ok, cancel), 1, 0, 1, 2);
    connectCommand(ok, [this] { cmdOkClick(); });
    connectCommand(cancel, [this] { close(); }, false);
}

void frmOkurijoNo3::formLoad() {
    setFunctionKeys(kKeys);
    txtNo_->setFocus();
    // The current number is preselected, so typing replaces it and Enter alone keeps it.
    txtNo_->selectAll();
}

void frmOkurijoNo3::cmdOkClick() {
    number_ = boxText(txtNo_);
    // A blank box still closes the dialog but reports no answer; the caller then leaves the slip's
    // number unchanged.
    accepted_ = !number_.empty();
    close();
}

void frmOkurijoNo3::formKeyDown(int& key, Qt::KeyboardModifiers) {
    // Unlike `frmOkurijoNo2`, Enter accepts here without asking `completeFieldEdit` first.
    if (isEnter(key) && focusWidget() == txtNo_) {
        key = 0;
        cmdOkClick();
    }
}

void frmOkurijoNo3::functionKey(int key) {
    if (key == 12) close();
}

void frmOkurijoNo3::escapeKey() { close(); }

}  // namespace momiji::printing
