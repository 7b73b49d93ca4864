/*
 * Shows progress for the import's long runs and serves as both ImportProgress and
 * MailReceiveProgress. Each callback updates the labels and then pumps pending events, so the
 * window repaints and the stop button can be pressed while the run holds the GUI thread. The stop
 * button only sets a flag that the run reads through StopOn or stopRequested.
 */
#include "import/frm_jyu_read_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace momiji::importer {

frmJyuReadDlg::frmJyuReadDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("frmJyuReadDlg");
    setWindowTitle(QStringLiteral("受注読込"));
    setWindowModality(Qt::ApplicationModal);
    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName("lblTitle");
    lblCount_ = new QLabel(QStringLiteral("0 件"), this);
    lblCount_->setObjectName("lblCount");
    pgbRead_ = new QProgressBar(this);
    pgbRead_->setObjectName("pgbRead");
    // A 0–0 range shows a busy bar until progress receives a positive total.
    pgbRead_->setRange(0, 0);
    cmdStop_ = new QPushButton(QStringLiteral("受信中止"), this);
    cmdStop_->setObjectName("cmdStop");
    connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStopClick(); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblTitle_);
    lay->addWidget(lblCount_);
    lay->addWidget(pgbRead_);
    lay->addWidget(cmdStop_, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

void frmJyuReadDlg::setTitleMode(int mode) {
    if (mode == kReceiving) setJPopTitle("Yahoo!Shopping 受注メール受信中");
    else if (mode == kDroppedMails) setJPopTitle("ドロップされた受注確認メールを解析中");
}

void frmJyuReadDlg::setJPopTitle(const std::string& text) { lblTitle_->setText(QString::fromStdString(text)); }

void frmJyuReadDlg::setNowCnt(int count) {
    nowCnt_ = count;
    lblCount_->setText(QStringLiteral("%1 件").arg(count));
}

void frmJyuReadDlg::cmdStopClick() {
    stopOn_ = true;
    // Disabled after the first press, since the flag is never cleared.
    cmdStop_->setEnabled(false);
}

// Handles pending events for at most 20 ms per call.
void frmJyuReadDlg::pump() { QApplication::processEvents(QEventLoop::AllEvents, 20); }

void frmJyuReadDlg::progress(int done, int total) {
    // The range changes only when the total changes; a total of 0 leaves it and shows the count
    // alone. For example, progress(3, 10) shows "3 / 10 件".
    if (total > 0 && pgbRead_->maximum() != total) pgbRead_->setRange(0, total);
    pgbRead_->setValue(done);
    nowCnt_ = done;
    lblCount_->setText(total > 0 ? QStringLiteral("%1 / %2 件").arg(done).arg(total) : QStringLiteral("%1 件").arg(done));
    pump();
}

bool frmJyuReadDlg::stopRequested() {
    // Events are pumped first so a click made just now is seen in this answer.
    pump();
    return stopOn_;
}

void frmJyuReadDlg::setCaption(const std::string& text) {
    setJPopTitle(text);
    pump();
}

void frmJyuReadDlg::setCount(int count) {
    setNowCnt(count);
    pump();
}

void frmJyuReadDlg::idle() { pump(); }

}  // namespace momiji::importer
