#pragma once
// frmJyuRead 受注読込: the order-import screen (launch mode "8").  Records
// come from received order mails, dropped mail files and record files, and
// the unattended run over the program folder's "TPRODOWN"; each becomes a
// checked row of the list, and registration turns the "○" rows into
// customers and slips.  The list and the registration live in ImportList;
// the screen shows it and asks the operator.
#include <QStringList>
#include <memory>

#include "import/import_list.h"
#include "ui/base_screen.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace momiji::importer {

class ImportListModel;

// ReadMode: how the screen was asked to read.
enum ReadModes : int {
    kReadByHand = 0,  // the operator drops, reads and receives
    kReadFolder = 1,  // unattended run over TPRODOWN, then registration
};

class frmJyuRead : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(int ReadMode READ ReadMode WRITE setReadMode)
    Q_PROPERTY(bool SetRecOk READ SetRecOk WRITE setSetRecOk)

public:
    explicit frmJyuRead(QWidget* parent = nullptr);
    ~frmJyuRead() override;

    // Launch mode "8"; the second word "\TPRODOWN" asks for the unattended run.
    static QWidget* fromCommandLine();

    int ReadMode() const { return readMode_; }
    void setReadMode(int mode) { readMode_ = mode; }
    // True: a record that matches exactly one customer takes it without the
    // duplicate dialog (chkSetRecOk, remembered in kanmido.ini).
    bool SetRecOk() const;
    void setSetRecOk(bool on);

    ImportList& list() { return *list_; }
    QTableView* listView() const { return ListView_; }

    // ---- actions -------------------------------------------------------------
    // Record files (.csv, .txt, .dat) and mail files, as dropped.
    void addFiles(const QStringList& paths);
    void cmdReadClick();    // ファイル読込
    void cmdMailClick();    // メール受信
    void cmdSetClick();     // 受注読込設定
    void cmdSmtpClick();    // POPサーバー設定
    void cmdRecClick();     // 記録 (F5)
    void cmdDelClick();     // 行削除 (F8): the selected rows
    // The unattended run over the folder; reports "読み込み完了しました。".
    void runFolder(const std::string& folder);
    // Right-click on a row: the balance warning, then the slip view.
    void rowMenu(int row, const QPoint& globalPos);
    // The order screen for a row: a registered one's slip, or the row taken
    // over to be corrected and recorded there.
    void showSlip(int row);
    // Warns about an unpaid balance of the row's customer; true when warned.
    bool warnBalance(int row);
    // Shows the list and the result list again.
    void refreshList();

signals:
    // The order screen opened by showSlip (tests drive it).
    void slipScreenOpened(QWidget* screen);

protected:
    void formLoad() override;
    void functionKey(int key) override;
    bool queryUnload() override;
    void formUnload() override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void firstActivate();
    void setBusy(bool busy);
    void afterReading();
    bool readRecordFiles(const std::vector<std::string>& files);

    std::unique_ptr<ImportList> list_;
    ImportListModel* model_ = nullptr;
    QTableView* ListView_ = nullptr;
    QPlainTextEdit* txtResult_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QCheckBox* chkSetRecOk_ = nullptr;
    QPushButton* cmdRead_ = nullptr;
    QPushButton* cmdMail_ = nullptr;
    QPushButton* cmdSet_ = nullptr;
    QPushButton* cmdSmtp_ = nullptr;
    QPushButton* cmdRec_ = nullptr;
    QPushButton* cmdDel_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
    int readMode_ = kReadByHand;
    bool activated_ = false;
    bool busy_ = false;
};

}  // namespace momiji::importer
