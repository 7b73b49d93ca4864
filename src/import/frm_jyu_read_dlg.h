#pragma once
// frmJyuReadDlg: the progress window of the order import's long runs
// (receiving mails, reading dropped mails and record files, registering).
// It shows a caption, the running count and a stop button; the run asks
// StopOn between items and ends after the current one.
#include <QDialog>
#include <string>

#include "import/import_list.h"
#include "import/mail_receive.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace momiji::importer {

class frmJyuReadDlg : public QDialog, public ImportProgress, public MailReceiveProgress {
    Q_OBJECT
public:
    // Captions chosen by TitleMode.
    enum TitleModes { kReceiving = 1, kDroppedMails = 2 };

    explicit frmJyuReadDlg(QWidget* parent = nullptr);

    // 1: "Yahoo!Shopping 受注メール受信中", 2: "ドロップされた受注確認メールを解析中".
    void setTitleMode(int mode);
    // JPop_Title: the caption line.
    void setJPopTitle(const std::string& text);
    // NowCnt: the running count.
    void setNowCnt(int count);
    int NowCnt() const { return nowCnt_; }
    // StopOn: the button "受信中止" was pressed.
    bool StopOn() const { return stopOn_; }
    void cmdStopClick();

    // ImportProgress
    void progress(int done, int total) override;
    bool stopRequested() override;
    // MailReceiveProgress
    void setCaption(const std::string& text) override;
    void setCount(int count) override;
    void idle() override;

private:
    void pump();

    QLabel* lblTitle_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QProgressBar* pgbRead_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    int nowCnt_ = 0;
    bool stopOn_ = false;
};

}  // namespace momiji::importer
