/*
 * Runs the order-import screen. It keeps one ImportList, built from the saved settings, and shows
 * it through ImportListModel, which reads each cell straight from the list's rows. Every reading
 * path (chosen files, dropped files, received mails, or the folder run on first showing) and
 * registration follow the same order. setBusy(true) disables the body and the function keys, a
 * frmJyuReadDlg shows progress and can be asked to stop, then setBusy(false) and refreshList
 * redraw the table, the result text and the counts. formLoad prepares the list and installs the
 * postal-zone lookup before any reading, and formUnload closes the dictionary again. A right-click
 * opens the row on the order screen, and when that screen is destroyed the row is marked if it was
 * recorded there.
 */
#include "import/frm_jyu_read.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/app_path.h"
#include "common/globals.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "data/db.h"
#include "import/frm_jyu_read2.h"
#include "import/frm_jyu_read_dlg.h"
#include "import/frm_jyu_read_smtp.h"
#include "import/frm_popup_jyu_read.h"
#include "import/import_record.h"
#include "import/mail_receive.h"
#include "import/pop_accounts.h"
#include "lookups/adrs_lookup.h"
#include "lookups/cls_zipdb.h"
#include "lookups/zipdb.h"
#include "orders/customer.h"
#include "orders/frm_jyuden.h"

namespace momiji::importer {

namespace {

// Used both as the window title and inside the quit prompt of queryUnload.
constexpr const char* kCaption = "受注読込";
// Function-key pattern handed to setFunctionKeys in formLoad and restored by setBusy(false);
// kKeysBusy replaces it for the length of a run.
constexpr const char* kKeys = "1000-1001-0001";
constexpr const char* kKeysBusy = "0000-0000-0000";
constexpr const char* kSection = "JyuRead";
// Shown after any read and after the folder run whenever at least one row carries the fault mark.
constexpr const char* kFaultsNotice =
    "入力データにエラーがあります　該当行で右クリックすると、受注伝票上でエラー内容を修正できます";

// Every std::string from the import code reaches Qt through this, which reads it as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// The postal dictionary of the screen: zones for the checks, towns for new
// customers' region codes.
struct ZoneSource {
    // Shared through a shared_ptr captured by the zone lookup, so the dictionary lives as long as
    // the list keeps that lookup.
    lookups::clsZipdb zipdb;
    // What OpenDb returned; the lookup is installed only when this is true.
    bool open = false;
};

}  // namespace

// The import list as the table view shows it: cells are read from the rows
// when painted, so that a list of thousands of rows costs no copies.
class ImportListModel final : public QAbstractTableModel {
public:
    // Holds a reference, not a copy: the list must outlive the model, which the screen's
    // destructor arranges by deleting the model first.
    explicit ImportListModel(ImportList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: any valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(list_.rows().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // The column count is the number of headings, so importListCell is asked for every column
        // index below that count.
        return parent.isValid() ? 0 : static_cast<int>(importListHeadings().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An index past the current rows answers an empty variant instead of reading out of range.
        if (!index.isValid() || static_cast<size_t>(index.row()) >= list_.rows().size()) return {};
        const ImportRow& r = list_.rows()[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            QString text = qs(importListCell(r, index.column()));
            // Cells longer than 200 characters are cut, e.g. a 500-character body shows its first
            // 200 plus the ellipsis.
            if (text.size() > 200) text = text.left(200) + QStringLiteral("…");  // the mail body
            return text;
        }
        // The error text is a tooltip on only one column, the fourth from the end; with 20
        // headings that is column 16.
        if (role == Qt::ToolTipRole && index.column() == columnCount() - 4) return qs(r.error);
        // Fault rows are painted red in every column.
        if (role == Qt::ForegroundRole && r.mark == kMarkFault) return QColor(Qt::red);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) {
            const auto& h = importListHeadings();
            return section >= 0 && static_cast<size_t>(section) < h.size() ? qs(h[static_cast<size_t>(section)]) : QVariant();
        }
        return {};
    }
    // The model sends no per-row signals; any change to the list is published by resetting the
    // whole model, as refreshList does.
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    ImportList& list_;
};

frmJyuRead::frmJyuRead(QWidget* parent)
    : BaseScreen(QStringLiteral("frmJyuRead"), QString::fromUtf8(kCaption), parent),
      list_(std::make_unique<ImportList>(JyuReadSettings::load())) {
    QWidget* b = body();
    setAcceptDrops(true);

    model_ = new ImportListModel(*list_, this);
    ListView_ = new QTableView(b);
    ListView_->setObjectName("ListView");
    ListView_->setModel(model_);
    ListView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView_->verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    ListView_->verticalHeader()->setDefaultSectionSize(ListView_->fontMetrics().height() + 6);
    ListView_->horizontalHeader()->setDefaultSectionSize(96);
    // The first two columns are kept narrow at 40 pixels; the rest default to 96.
    ListView_->setColumnWidth(0, 40);
    ListView_->setColumnWidth(1, 40);
    ListView_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row under the pointer is selected before the menu opens, so the selection and the row
    // acted on agree; clicks below the last row do nothing.
    connect(ListView_, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex at = ListView_->indexAt(pos);
        if (!at.isValid()) return;
        ListView_->selectRow(at.row());
        rowMenu(at.row(), ListView_->viewport()->mapToGlobal(pos));
    });

    txtResult_ = new QPlainTextEdit(b);
    txtResult_->setObjectName("txtResult");
    txtResult_->setReadOnly(true);
    txtResult_->setMaximumHeight(120);

    lblCount_ = new QLabel(b);
    lblCount_->setObjectName("lblCount");
    chkSetRecOk_ = new QCheckBox(QStringLiteral("一致する顧客が１件だけの場合は確認せずに使う"), b);
    chkSetRecOk_->setObjectName("chkSetRecOk");
    // Only a default; formLoad replaces it with the stored value.
    chkSetRecOk_->setChecked(true);

    auto button = [b](const char* name, const char* text) {
        auto* p = new QPushButton(QString::fromUtf8(text), b);
        p->setObjectName(QString::fromLatin1(name));
        return p;
    };
    cmdRead_ = button("cmdRead", "ファイル読込");
    cmdMail_ = button("cmdMail", "メール受信");
    cmdSet_ = button("cmdSet", kSettingsCaption);
    cmdSmtp_ = button("cmdSmtp", "POPサーバー設定");
    cmdDel_ = button("cmdDel", "行削除");
    cmdRec_ = button("cmdRec", "記録");
    cmdEnd_ = button("cmdEnd", "終了");
    connectCommand(cmdRead_, [this] { cmdReadClick(); });
    connectCommand(cmdMail_, [this] { cmdMailClick(); });
    connectCommand(cmdSet_, [this] { cmdSetClick(); });
    connectCommand(cmdSmtp_, [this] { cmdSmtpClick(); });
    connectCommand(cmdDel_, [this] { cmdDelClick(); });
    connectCommand(cmdRec_, [this] { cmdRecClick(); });
    connectCommand(cmdEnd_, [this] { close(); }, false);

    auto* hint = new QLabel(QStringLiteral("受注確認メールや受注データファイル（.csv .txt .dat）を一覧にドロップして読み込みます"), b);
    auto* top = new QHBoxLayout;
    for (QPushButton* p : {cmdRead_, cmdMail_, cmdSet_, cmdSmtp_}) top->addWidget(p);
    top->addStretch();
    top->addWidget(chkSetRecOk_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount_, 1);
    for (QPushButton* p : {cmdDel_, cmdRec_, cmdEnd_}) bottom->addWidget(p);
    auto* lay = new QVBoxLayout(b);
    lay->addLayout(top);
    lay->addWidget(hint);
    lay->addWidget(ListView_, 1);
    lay->addWidget(new QLabel(QStringLiteral("記録結果"), b));
    lay->addWidget(txtResult_);
    lay->addLayout(bottom);
    resize(1100, 640);
}

frmJyuRead::~frmJyuRead() {
    // The list goes before the base class takes the widgets down, and the
    // view still asks its model then: view and model go first.
    delete ListView_;
    delete model_;
}

QWidget* frmJyuRead::fromCommandLine() {
    auto* s = new frmJyuRead;
    // The second command-line word, when isTproDownWord accepts it, switches to folder mode; the
    // run itself waits for firstActivate.
    if (gstrCmd.size() > 1 && isTproDownWord(gstrCmd[1])) s->setReadMode(kReadFolder);
    s->load();
    return s;
}

bool frmJyuRead::SetRecOk() const { return chkSetRecOk_->isChecked(); }
void frmJyuRead::setSetRecOk(bool on) { chkSetRecOk_->setChecked(on); }

void frmJyuRead::formLoad() {
    setFunctionKeys(kKeys);
    // The stored value defaults to 1, so the box starts checked when nothing was saved yet; any
    // nonzero value counts as checked.
    chkSetRecOk_->setChecked(data::fnGetIniInt(kSection, "SetRecOk", 1, fnIniFile()) != 0);
    // The list is prepared before the zone lookup is installed and before the first refresh.
    list_->prepare();
    // The dictionary gives zones to the checks and towns to new customers.
    lookups::fnOpenZipdb();
    auto zones = std::make_shared<ZoneSource>();
    zones->open = zones->zipdb.OpenDb();
    if (zones->open) {
        // Each query sets the region code on the shared dictionary first and then asks for the
        // delivery zone of the postal code, so calls with different region codes do not leak into
        // each other.
        list_->setZoneLookup([zones](const std::string& zip, int rcode) -> long {
            zones->zipdb.Rcode(rcode);
            return zones->zipdb.HaisouChitai(zip);
        });
    }
    refreshList();
}

void frmJyuRead::formUnload() {
    // Written as "1" or "0", which formLoad reads back with its nonzero test.
    data::fnPutIniString(kSection, "SetRecOk", SetRecOk() ? "1" : "0", fnIniFile());
    lookups::fnCloseZipdb();
}

void frmJyuRead::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    // showEvent runs on every show; activated_ lets the first-activation work run once, and the
    // zero-delay timer runs it after the window is on screen, so its prompts and the folder run
    // appear over a visible screen.
    if (activated_) return;
    activated_ = true;
    QTimer::singleShot(0, this, [this] { firstActivate(); });
}

void frmJyuRead::firstActivate() {
    // Until the settings report jyuReadOk as 1, the operator is told and sent to the settings
    // dialog before anything is read.
    if (list_->settings().jyuReadOk != 1) {
        prompter().ask("受注読込を行なう前に、送り状の種類などの設定を行ないます\r\nこの設定は「受注読込設定」から行ないます",
                       MsgButtons::Ok, MsgIcon::Information, kAnsOk);
        cmdSetClick();
    }
    // The folder run starts only after that settings step has returned.
    if (readMode_ == kReadFolder) runFolder(tproDownFolder());
}

void frmJyuRead::functionKey(int key) {
    // F1 opens help, F5 records, F8 deletes the selected rows, F12 closes; other keys are ignored.
    switch (key) {
    case 1: fnOpenHelp("jyuread.html"); break;
    case 5: cmdRecClick(); break;
    case 8: cmdDelClick(); break;
    case 12: close(); break;
    default: break;
    }
}

bool frmJyuRead::queryUnload() {
    // Closing is refused outright while a run is in progress.
    if (busy_) return false;
    // With nothing unregistered the screen closes without asking; otherwise the prompt defaults to
    // No.
    if (!list_->hasUnregistered()) return true;
    return prompter().ask("保存されていないものが存在します。\r\n" + std::string(kCaption) + "を終了しますか？",
                          MsgButtons::YesNo, MsgIcon::Question, kAnsNo) == kAnsYes;
}

void frmJyuRead::setBusy(bool busy) {
    busy_ = busy;
    // Disabling the body blocks the buttons, the list and drops; dragEnterEvent and each command
    // also test busy_.
    enableFunctionKeys(busy ? kKeysBusy : kKeys);
    body()->setEnabled(!busy);
}

void frmJyuRead::refreshList() {
    // The reset comes first so the view re-reads rows that may have been added, removed or
    // re-marked.
    model_->reset();
    txtResult_->setPlainText(qs(list_->results()));
    // Rows are counted by mark; a row with any other mark appears only in the total. For example,
    // 10 rows with 6 ready, 2 faults and 1 done show 10 in total while one row is in none of the
    // three counts.
    int ready = 0, faults = 0, done = 0;
    for (const auto& r : list_->rows()) {
        if (r.mark == kMarkReady) ++ready;
        else if (r.mark == kMarkFault) ++faults;
        else if (r.mark == kMarkDone) ++done;
    }
    lblCount_->setText(QStringLiteral("%1 件（記録対象 %2 件、エラー %3 件、記録済 %4 件）")
                           .arg(list_->rows().size())
                           .arg(ready)
                           .arg(faults)
                           .arg(done));
}

void frmJyuRead::afterReading() {
    refreshList();
    // Unlike refreshList alone, reading also warns once when any row is a fault.
    if (list_->hasFaults()) showMessage(kFaultsNotice, MsgIcon::Exclamation);
}

// ---- reading ---------------------------------------------------------------

bool frmJyuRead::readRecordFiles(const std::vector<std::string>& files) {
    // One progress window serves all files. A failing file is reported and the loop goes on to the
    // next, while a stop press ends the loop after the current file and returns false.
    frmJyuReadDlg dlg(this);
    dlg.setJPopTitle("受注データ読込中");
    dlg.show();
    bool stopped = false;
    for (const std::string& f : files) {
        std::string err;
        // The error text comes from addRecordFile and is shown per file.
        if (!list_->addRecordFile(f, err, &dlg)) showMessage(err, MsgIcon::Exclamation);
        if (dlg.StopOn()) {
            stopped = true;
            break;
        }
    }
    return !stopped;
}

void frmJyuRead::addFiles(const QStringList& paths) {
    // Ignored while busy, which also covers a drop queued before a run began.
    if (busy_) return;
    std::vector<std::string> records, mails;
    for (const QString& p : paths) {
        const std::string path = p.toStdString();
        std::error_code ec;
        // Anything that is not a regular file, such as a folder or a vanished path, is skipped
        // silently; the error_code keeps the check from throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        (isRecordFileName(std::filesystem::path(path).filename().string()) ? records : mails).push_back(path);
    }
    // Nothing usable means no busy state and no refresh.
    if (records.empty() && mails.empty()) return;
    setBusy(true);
    // Record files are read first; with none, go stays true. A stop during the record files skips
    // the mails entirely.
    bool go = records.empty() || readRecordFiles(records);
    if (go && !mails.empty()) {
        frmJyuReadDlg dlg(this);
        dlg.setTitleMode(frmJyuReadDlg::kDroppedMails);
        dlg.show();
        fnReadDroppedMailFiles(*list_, mails, &dlg);
    }
    setBusy(false);
    // afterReading runs after busy is cleared, so its warning appears over an enabled screen.
    afterReading();
}

void frmJyuRead::cmdReadClick() {
    const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("受注データの読込"), QString(),
                                                            QStringLiteral("受注データ (*.csv *.txt *.dat);;すべて (*)"));
    if (!files.isEmpty()) addFiles(files);
}

void frmJyuRead::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL drag is accepted while idle; dropEvent then keeps only local files.
    if (!busy_ && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmJyuRead::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& u : event->mimeData()->urls())
        if (u.isLocalFile()) files << u.toLocalFile();
    // Non-local URLs are dropped without notice.
    event->acceptProposedAction();
    // Read once the drop is over, so that the dragging program is not held.
    QTimer::singleShot(0, this, [this, files] { addFiles(files); });
}

void frmJyuRead::cmdMailClick() {
    if (busy_) return;
    // Without an account the operator is told where to set one, and the screen never becomes busy.
    if (fnPopAccountCount() == 0) {
        showMessage("受信するメールアカウントが設定されていません。「POPサーバー設定」で設定してください",
                    MsgIcon::Exclamation);
        return;
    }
    setBusy(true);
    frmJyuReadDlg dlg(this);
    dlg.setTitleMode(frmJyuReadDlg::kReceiving);
    dlg.show();
    // Each received mail file is read into the list under receivedMailRule; the dialog serves as
    // the receiver's progress display and stop button.
    fnReceiveOrderMails(
        dlg, [this](const std::string& file) { return fnReadMailFile(*list_, file, receivedMailRule()); },
        fnMailOptionsFromIni());
    dlg.hide();
    setBusy(false);
    afterReading();
}

void frmJyuRead::cmdSetClick() {
    // A cancelled dialog leaves the list and its settings untouched.
    if (!frmJyuRead2::edit(this)) return;
    // Rows not yet registered are checked again with the new settings.
    list_->setSettings(JyuReadSettings::load());
    refreshList();
}

void frmJyuRead::cmdSmtpClick() { frmJyuReadSmtp::edit(this); }

// ---- registering -------------------------------------------------------------

void frmJyuRead::cmdRecClick() {
    if (busy_) return;
    // A single fault anywhere blocks the whole registration.
    if (list_->hasFaults()) {
        showMessage("記録できません　入力データを修正してください", MsgIcon::Exclamation);
        return;
    }
    // With no ready rows, the click does nothing and no progress window opens.
    const bool any = std::any_of(list_->rows().begin(), list_->rows().end(),
                                 [](const ImportRow& r) { return r.mark == kMarkReady; });
    if (!any) return;
    setBusy(true);
    frmJyuReadDlg dlg(this);
    dlg.setJPopTitle("受注データ記録中");
    dlg.show();
    // The chooser lets the operator pick between matching customers; SetRecOk lets a single match
    // be taken without asking.
    PopupDuplicateChooser chooser(this);
    list_->registerAll(&chooser, &dlg, true, SetRecOk());
    dlg.hide();
    setBusy(false);
    refreshList();
}

// Not guarded by busy_, since it is started from firstActivate. Its messages come in order: the
// errors gathered by the run, then the fault notice, then the completion message.
void frmJyuRead::runFolder(const std::string& folder) {
    setBusy(true);
    frmJyuReadDlg dlg(this);
    dlg.setJPopTitle("受注データ読込中");
    dlg.show();
    PopupDuplicateChooser chooser(this);
    const FolderRunSummary sum = fnReadFolder(*list_, folder, &chooser, &dlg, SetRecOk());
    dlg.hide();
    setBusy(false);
    refreshList();
    for (const std::string& e : sum.errors) showMessage(e, MsgIcon::Exclamation);
    if (list_->hasFaults()) showMessage(kFaultsNotice, MsgIcon::Exclamation);
    showMessage("読み込み完了しました。", MsgIcon::Information);
}

void frmJyuRead::cmdDelClick() {
    if (busy_) return;
    QList<int> rows;
    // Each selected row appears once, whatever its number of selected cells.
    for (const QModelIndex& i : ListView_->selectionModel()->selectedRows()) rows << i.row();
    if (rows.isEmpty()) return;
    if (prompter().ask("選択した行を一覧から削除しますか？", MsgButtons::YesNo, MsgIcon::Question, kAnsNo) != kAnsYes)
        return;
    // Rows are removed from the highest index down so earlier removals do not shift later ones;
    // for rows 2 and 5, removing 2 first would make the old row 6 the new row 5.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) list_->removeRow(static_cast<size_t>(r));
    refreshList();
}

// ---- the row's slip ------------------------------------------------------------

bool frmJyuRead::warnBalance(int row) {
    // Out-of-range rows give no warning.
    if (row < 0 || static_cast<size_t>(row) >= list_->rows().size()) return false;
    const std::string code = rowCustomerCode(list_->rows()[static_cast<size_t>(row)]);
    // No warning without a customer code or when the balance is zero or below.
    if (code.empty() || orders::customerBalance(code) <= 0) return false;
    showMessage("支払い残高が有ります（顧客コード：" + trimBlanks(code) + ")", MsgIcon::Exclamation);
    return true;
}

void frmJyuRead::rowMenu(int row, const QPoint& globalPos) {
    if (busy_ || row < 0 || static_cast<size_t>(row) >= list_->rows().size()) return;
    // The balance warning comes before the menu, whether or not the operator goes on to the slip.
    warnBalance(row);
    QMenu menu(this);
    menu.setObjectName("mnuPopup");
    QAction* view = menu.addAction(QStringLiteral("受注伝票で表示・修正"));
    view->setObjectName("mnuSlip");
    if (menu.exec(globalPos) == view) showSlip(row);
}

void frmJyuRead::showSlip(int row) {
    if (row < 0 || static_cast<size_t>(row) >= list_->rows().size()) return;
    const ImportRow& r = list_->rows()[static_cast<size_t>(row)];
    auto* screen = new orders::frmJyuden;
    screen->setWindowModality(Qt::ApplicationModal);
    // A registered row (denno nonzero) opens on its own slip; a new row loads an empty screen and
    // then takes over the row's data.
    if (r.denno != 0) screen->setStartDenno(r.denno);
    screen->load();
    if (r.denno == 0) screen->takeOverImport(takeOverModel(r));
    // A row recorded on the order screen is registered by it.
    const size_t index = static_cast<size_t>(row);
    // The QPointer lets the closing handler do nothing if this screen was destroyed first, and the
    // saved index is checked against the list's current size.
    QPointer<frmJyuRead> self(this);
    connect(screen, &QObject::destroyed, this, [self, index] {
        if (!self || index >= self->list_->rows().size()) return;
        self->list_->markIfRecorded(index);
        self->refreshList();
    });
    screen->show();
    // Emitted after show so receivers get a screen that is already loaded and visible.
    emit slipScreenOpened(screen);
}

}  // namespace momiji::importer
