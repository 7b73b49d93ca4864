/*
 * Edits the top, left and height print offsets of the document chosen by kubun and code. The
 * constructor fills the three boxes from fnLoadOffset. Leaving a box, caught by the event filter,
 * rewrites its text with fnOffsetBoxText, or with fnHightBoxText for the height. accept repeats
 * those rewrites, parses the boxes with fnVal and stores them with fnSaveOffset. edit runs the
 * dialog modally and reports whether the store succeeded.
 */
#include "printing/frm_offset.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/numbers.h"
#include "printing/offset.h"
#include "ui/text_fields.h"

namespace momiji::printing {

// kubun and code name the same stored offset record for both the load below and the save in
// accept.
frmOffset::frmOffset(int kubun, int code, const std::string& name, QWidget* parent)
    : QDialog(parent), kubun_(kubun), code_(code) {
    setObjectName("frmOffset");
    setWindowTitle(QStringLiteral("余白設定"));

    lblName_ = new QLabel(QString::fromStdString(name), this);
    lblName_->setObjectName("lblName");
    auto makeBox = [this](const char* objName) {
        auto* e = new QLineEdit(this);
        e->setObjectName(objName);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        ui::fnSetInputKind(e, 3);  // digits, "-" and "."
        ui::fnSetMaxLenB(e, 6);
        return e;
    };
    txtTop_ = makeBox("txtTop");
    txtLeft_ = makeBox("txtLeft");
    txtHight_ = makeBox("txtHight");
    // Leaving a box applies its rule, also when nothing was typed into it.
    for (QLineEdit* e : {txtTop_, txtLeft_, txtHight_}) e->installEventFilter(this);

    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName("cmdOK");
    cmdOk_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdOk_, &QPushButton::clicked, this, &frmOffset::accept);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmOffset::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("上 (mm)"), txtTop_);
    form->addRow(QStringLiteral("左 (mm)"), txtLeft_);
    form->addRow(QStringLiteral("高さ (mm)"), txtHight_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblName_);
    lay->addLayout(form);
    lay->addLayout(buttons);

    PrintOffset o;
    // When fnLoadOffset fails the boxes stay empty, and accept then stores whatever the box rules
    // and fnVal make of the empty text.
    if (fnLoadOffset(kubun_, code_, o)) {
        txtTop_->setText(QString::fromStdString(fnFormatOffset(o.top)));
        txtLeft_->setText(QString::fromStdString(fnFormatOffset(o.left)));
        txtHight_->setText(QString::fromStdString(fnFormatOffset(o.hight)));
    }
}

// Returns true only after a successful save, since a failed fnSaveOffset never reaches
// QDialog::accept and Cancel rejects.
bool frmOffset::edit(QWidget* parent, int kubun, int code, const std::string& name) {
    frmOffset dlg(kubun, code, name, parent);
    return dlg.exec() == QDialog::Accepted;
}

// On focus loss the matching box's text is rewritten, and the event is still passed on so the box
// handles its own focus change.
bool frmOffset::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtTop_) leaveTop();
        else if (watched == txtLeft_) leaveLeft();
        else if (watched == txtHight_) leaveHight();
    }
    return QDialog::eventFilter(watched, event);
}

void frmOffset::leaveTop() { txtTop_->setText(QString::fromStdString(fnOffsetBoxText(txtTop_->text().toStdString()))); }

void frmOffset::leaveLeft() {
    txtLeft_->setText(QString::fromStdString(fnOffsetBoxText(txtLeft_->text().toStdString())));
}

// The height uses fnHightBoxText, a separate rule from the one the top and left boxes share.
void frmOffset::leaveHight() {
    txtHight_->setText(QString::fromStdString(fnHightBoxText(txtHight_->text().toStdString())));
}

void frmOffset::accept() {
    // The boxes' rules hold also for a value typed and confirmed with Enter.
    leaveTop();
    leaveLeft();
    leaveHight();
    // The numbers are parsed from the texts just rewritten, so each stored value matches what its
    // box now shows.
    PrintOffset o;
    o.top = fnVal(txtTop_->text().toStdString());
    o.left = fnVal(txtLeft_->text().toStdString());
    o.hight = fnVal(txtHight_->text().toStdString());
    std::string err;
    if (!fnSaveOffset(kubun_, code_, o, err)) {
        fnMsg("記録エラー", err);
        return;
    }
    QDialog::accept();
}

}  // namespace momiji::printing
