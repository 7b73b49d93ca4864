/*
 * Edits the stored POP accounts, with a list of them above a form. Clicking a row loads that
 * account into the form through fnLoadPopAccount, keyed by the idno kept in the row's data. 登録
 * passes the form to fnSavePopAccount and refills the list, and the row menu deletes an account.
 * The password field is never filled from storage; a placeholder only says that one is stored. The
 * constructor first protects passwords stored as typed and logs the opening, and edit logs the
 * closing.
 */
#include "import/frm_jyu_read_smtp.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "import/mail_secret.h"
#include "import/pop_accounts.h"
#include "ui/text_fields.h"

namespace momiji::importer {

namespace {
constexpr const char* kCaption = "POPサーバー設定";
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

frmJyuReadSmtp::frmJyuReadSmtp(QWidget* parent) : QDialog(parent) {
    setObjectName("frmJyuReadSmtp");
    setWindowTitle(QString::fromUtf8(kCaption));

    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName("ListView1");
    ListView1_->setRootIsDecorated(false);
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1_->setHeaderLabels({QStringLiteral("POPサーバー"), QStringLiteral("ユーザID"), QStringLiteral("パスワード"),
                                 QStringLiteral("サーバー上のメール削除")});
    ListView1_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListView1_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only a click loads a row; moving the selection with the keyboard leaves the form unchanged.
    connect(ListView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { loadRow(item); });
    connect(ListView1_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = ListView1_->itemAt(pos);
        if (!item) return;
        ListView1_->setCurrentItem(item);
        QMenu menu(this);
        menu.setObjectName("mnuPopup");
        QAction* del = menu.addAction(QStringLiteral("削除"));
        del->setObjectName("mnuDelete");
        // The row under the pointer becomes current before the menu, and deleteSelected acts on
        // that current item.
        if (menu.exec(ListView1_->viewport()->mapToGlobal(pos)) == del) deleteSelected();
    });

    txtCode_ = new QLineEdit(this);
    txtCode_->setObjectName("txtCode");
    txtCode_->setMaximumWidth(80);
    ui::fnSetInputKind(txtCode_, 6);
    ui::fnSetMaxLenB(txtCode_, 9);
    const char* labels[3] = {"POPサーバー", "ユーザID", "パスワード"};
    for (int i = 0; i < 3; ++i) {
        txtRaku_[i] = new QLineEdit(this);
        txtRaku_[i]->setObjectName(QStringLiteral("txtRaku_%1").arg(i));
        // Only server and user get the input kind; the password accepts any text, and all three
        // are limited to 255.
        if (i < 2) ui::fnSetInputKind(txtRaku_[i], 4);
        ui::fnSetMaxLenB(txtRaku_[i], 255);
    }
    txtRaku_[2]->setEchoMode(QLineEdit::Password);
    Check1_ = new QCheckBox(QStringLiteral("受信したメールをサーバーから削除する"), this);
    Check1_->setObjectName("Check1");

    cmdSet_ = new QPushButton(QStringLiteral("登録"), this);
    cmdSet_->setObjectName("cmdSet");
    cmdNew_ = new QPushButton(QStringLiteral("新規"), this);
    cmdNew_->setObjectName("cmdNew");
    cmdClose_ = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose_->setObjectName("cmdClose");
    connect(cmdSet_, &QPushButton::clicked, this, [this] { cmdSetClick(); });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { clearFields(); });
    // Closing accepts the dialog, but edit ignores the result.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("番号"), txtCode_);
    for (int i = 0; i < 3; ++i) form->addRow(QString::fromUtf8(labels[i]), txtRaku_[i]);
    form->addRow(QString(), Check1_);
    auto* hint = new QLabel(QStringLiteral("登録済みのアカウントでは、パスワードを変えないときは空欄のままにします。"), this);
    hint->setObjectName("lblHint");
    hint->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew_);
    buttons->addStretch();
    buttons->addWidget(cmdSet_);
    buttons->addWidget(cmdClose_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ListView1_, 1);
    lay->addLayout(form);
    lay->addWidget(hint);
    lay->addLayout(buttons);
    resize(640, 460);

    // Passwords an older program left as typed are protected from now on.
    std::string err;
    // Runs before fillList so the list already shows the protected form; an error is reported but
    // the dialog still opens.
    fnProtectClearPopPasswords(err);
    if (!err.empty()) showMessage(err, MsgIcon::Exclamation);
    fillList();
    fnOpLog(kCaption, kOpLoad);
}

void frmJyuReadSmtp::edit(QWidget* parent) {
    frmJyuReadSmtp dlg(parent);
    dlg.exec();
    fnOpLog(kCaption, kOpUnload);
}

void frmJyuReadSmtp::fillList() {
    ListView1_->clear();
    for (const PopAccount& a : fnLoadPopAccounts()) {
        // The password column shows only the mask of the stored value, and the last column shows ○
        // when mail is deleted on the server.
        auto* item = new QTreeWidgetItem(ListView1_, {qs(a.server), qs(a.user), qs(fnPasswordMask(a.storedPassword)),
                                                      a.deleteOnServer() ? QStringLiteral("○") : QString()});
        // The account's idno is kept under UserRole in column 0 for loadRow and deleteSelected.
        item->setData(0, Qt::UserRole, a.idno);
    }
}

void frmJyuReadSmtp::clearFields() {
    txtCode_->clear();
    for (QLineEdit* e : txtRaku_) e->clear();
    // The placeholder is cleared so a new account does not suggest a stored password.
    txtRaku_[2]->setPlaceholderText(QString());
    Check1_->setChecked(false);
    ListView1_->clearSelection();
    txtRaku_[0]->setFocus();
}

void frmJyuReadSmtp::loadRow(QTreeWidgetItem* item) {
    if (!item) return;
    PopAccount a;
    // If the account cannot be loaded, the form keeps what it showed.
    if (!fnLoadPopAccount(item->data(0, Qt::UserRole).toInt(), a)) return;
    txtCode_->setText(QString::number(a.idno));
    txtRaku_[0]->setText(qs(a.server));
    txtRaku_[1]->setText(qs(a.user));
    // The stored password is never put back; an empty field, as the hint says, keeps it unchanged.
    txtRaku_[2]->clear();
    txtRaku_[2]->setPlaceholderText(a.storedPassword.empty() ? QString() : QStringLiteral("（登録済み）"));
    Check1_->setChecked(a.deleteOnServer());
}

void frmJyuReadSmtp::cmdSetClick() {
    PopAccountInput in;
    in.code = txtCode_->text().toStdString();
    in.server = txtRaku_[0]->text().toStdString();
    in.user = txtRaku_[1]->text().toStdString();
    in.password = txtRaku_[2]->text().toStdString();
    in.deleteOnServer = Check1_->isChecked();
    int idno = 0;
    std::string err;
    // Each failure returns with the form as typed; only Saved goes on to log and refresh.
    switch (fnSavePopAccount(in, idno, err)) {
    case PopSaveResult::MissingField:
        fnMsg("未記入");
        return;
    case PopSaveResult::BadNumber:
        showMessage(err, MsgIcon::Exclamation);
        txtCode_->setFocus();
        return;
    case PopSaveResult::Failed:
        fnMsg("記録エラー", err);
        return;
    case PopSaveResult::Saved:
        break;
    }
    fnOpLog(kCaption, kOpRecord, "idno=" + std::to_string(idno));
    fillList();
    // The code field then shows the idno fnSavePopAccount gave back.
    txtCode_->setText(QString::number(idno));
    txtRaku_[2]->clear();
    txtRaku_[2]->setPlaceholderText(QStringLiteral("（登録済み）"));
}

void frmJyuReadSmtp::deleteSelected() {
    QTreeWidgetItem* item = ListView1_->currentItem();
    if (!item) return;
    const int idno = item->data(0, Qt::UserRole).toInt();
    // The prompt names the account by server and user joined by a full-width space.
    const std::string what = item->text(0).toStdString() + "　" + item->text(1).toStdString();
    if (fnMsg("削除", what) != kAnsYes) return;
    std::string err;
    if (!fnDeletePopAccount(idno, err)) {
        fnMsg("削除エラー");
        return;
    }
    fnOpLog(kCaption, kOpDelete, "idno=" + std::to_string(idno));
    // The form is cleared only when it shows the deleted account.
    if (txtCode_->text().toInt() == idno) clearFields();
    fillList();
}

}  // namespace momiji::importer
