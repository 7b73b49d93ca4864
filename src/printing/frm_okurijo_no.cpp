/*
 * Asks for the first and last tracking numbers used on a printed label batch and stores them. The
 * caller sets the SQL, the carrier code and the list setter beforehand. cmdOkClick reads the
 * batch's slip numbers with fnBatchDennos and checks the pair against their count with
 * fnCheckOkurinoPair. On a match it hands the slips and the first number to fnStorePrenumbered,
 * and it closes only when that succeeds.
 */
#include "printing/frm_okurijo_no.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/messages.h"
#include "common/prompter.h"
#include "ui/text_fields.h"

namespace momiji::printing {

frmOkurijoNo::frmOkurijoNo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOkurijoNo"));
    setWindowTitle(QStringLiteral("お問合わせ番号入力"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("印刷した送り状の最初と最後のお問合わせ番号を入力してください"), this),
                    0, 0, 1, 2);
    const QString captions[2] = {QStringLiteral("最初の番号"), QStringLiteral("最後の番号")};
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtNo_%1").arg(i));
        // With no input mask any text up to 20 characters is taken; the placeholder only hints at
        // the expected shape.
        e->setInputMask(QString());
        e->setMaxLength(20);
        e->setPlaceholderText(QStringLiteral("####-####-####"));
        txtNo_[static_cast<size_t>(i)] = e;
        grid->addWidget(new QLabel(captions[i], this), i + 1, 0);
        grid->addWidget(e, i + 1, 1);
    }
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(cmdOk_, &QPushButton::clicked, this, &frmOkurijoNo::cmdOkClick);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOkurijoNo::setControlsEnabled(bool on) {
    for (auto* e : txtNo_) e->setEnabled(on);
    cmdOk_->setEnabled(on);
    cmdCancel_->setEnabled(on);
}

// The controls stay disabled while checking and storing, so OK cannot run twice. Each failure path
// turns them back on, and success closes the dialog.
void frmOkurijoNo::cmdOkClick() {
    const std::string first = txtNo_[0]->text().toStdString();
    const std::string last = txtNo_[1]->text().toStdString();
    setControlsEnabled(false);
    const std::vector<int64_t> dennos = fnBatchDennos(sql_);
    const OkurinoPair pair = fnCheckOkurinoPair(first, last, static_cast<int>(dennos.size()), hcode_);
    // When the check reports the pair as swapped, the boxes are exchanged to show the order it
    // used.
    if (pair.swapped) {
        txtNo_[0]->setText(QString::fromStdString(last));
        txtNo_[1]->setText(QString::fromStdString(first));
    }
    if (!pair.matches) {
        showMessage("お問い合わせ番号が一致しません", MsgIcon::Exclamation);
        setControlsEnabled(true);
        txtNo_[0]->setFocus();
        return;
    }
    std::string err;
    if (!fnStorePrenumbered(dennos, pair.first, hcode_, toList_, err)) {
        // Rolled back before the message.
        fnMsg("記録エラー", err);
        setControlsEnabled(true);
        return;
    }
    accept();
}

}  // namespace momiji::printing
