/*
 * Builds the carrier-label printing screen: a date and slip range with a carrier choice, a search
 * that fills the list from the SQL built for that selection, and a print run handed to fnRunOkuri
 * through the nested Ports adapter. The search keeps its selection in sel_ and its SQL in sql_,
 * and cmdPrintClick reuses both, so a run prints what the last search found; only the reprint
 * flag, sender choice and start position are read fresh. Changing the carrier re-applies the
 * per-carrier control state and the sample image window. After a run the screen emits
 * labelsPrinted and, in single-slip mode, okurinoReadBack, which openFromOrder forwards to the
 * order screen.
 */
#include "printing/frm_print_okuri.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/app_path.h"
#include "common/dates.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "common/suite.h"
#include "data/db.h"
#include "printing/frm_image.h"
#include "printing/frm_offset.h"
#include "printing/frm_okurijo_no.h"
#include "ui/date_box.h"
#include "ui/pictures.h"
#include "ui/text_fields.h"

namespace momiji::printing {

namespace {
// Converts a UTF-8 std::string into a QString; every string from the batch layer passes through
// this before it reaches a widget.
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kKeys = "1000-0000-0001";
constexpr const char* kKeysBusy = "0000-0000-0000";
constexpr const char* kSection = "PrintOkuri";
// Carrier code for which the sample image window is hidden and never shown.
constexpr int kNoCarrier = 99;
}  // namespace

// The run's side of the screen: printer and dialogs through the PrintUi,
// the rest through the screen.
class frmPrintOkuri::Ports : public OkuriPorts {
public:
    // Printer, preview, save-file, PDF and progress calls go to a PrintUiPorts built on the
    // screen's PrintUi, with the screen as the dialog parent. The other calls reach the screen
    // through s_, so a Ports is only valid while its screen is alive; the screen builds one on the
    // stack for each run.
    Ports(frmPrintOkuri& s) : s_(s), base_(*s.ui_, &s, "送り状を作成しています…") {}
    bool choosePrinter(const report::ReportDocument& first) override { return base_.choosePrinter(first); }
    bool printDocument(const report::ReportDocument& doc, std::string& err) override {
        return base_.printDocument(doc, err);
    }
    void preview(const report::ReportDocument& doc) override { base_.preview(doc); }
    std::string chooseSaveFile(const std::string& title, const std::string& filter) override {
        return base_.chooseSaveFile(title, filter);
    }
    bool writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) override {
        return base_.writePdf(doc, path, err);
    }
    bool progress(int done, int total) override { return base_.progress(done, total); }
    void finished() override { base_.finished(); }
    // Default-printer output skips base_ and goes to the screen's PrintUi directly.
    bool printOnDefault(const report::ReportDocument& doc, std::string& err) override {
        return s_.ui_->printOnDefault(doc, err);
    }
    // Busy state is forwarded to setBusy, which disables the form body and swaps the function-key
    // set.
    void busy(bool on) override { s_.setBusy(on); }
    void startSuite(const std::string& program, const std::string& args) override { fnStartSuite(program, args); }
    void setListOkurino(int64_t denno, const std::string& okurino) override {
        s_.fnSetListOkurino(denno, q(okurino));
    }
    // Uses the injected numberDialog_ when one is set. Otherwise it runs frmOkurijoNo modally with
    // the search SQL and the carrier code, and lets the dialog write numbers into the list rows as
    // it goes. Returns true only when the dialog is accepted.
    bool askPrenumbered(const std::string& sql, int hcode) override {
        if (s_.numberDialog_) return s_.numberDialog_(s_, sql, hcode);
        frmOkurijoNo dlg(&s_);
        dlg.setSql(q(sql));
        dlg.setHcode(hcode);
        frmPrintOkuri* screen = &s_;
        // The dialog runs modally inside this call, so the captured screen pointer is only used
        // while the screen exists.
        dlg.setListSetter([screen](int64_t d, const std::string& n) { screen->fnSetListOkurino(d, q(n)); });
        return dlg.exec() == QDialog::Accepted;
    }

private:
    frmPrintOkuri& s_;
    qt::PrintUiPorts base_;
};

frmPrintOkuri::frmPrintOkuri(std::unique_ptr<qt::PrintUi> ui, QWidget* parent)
    : BaseScreen(QStringLiteral("frmPrintOkuri"), QStringLiteral("送り状印刷"), parent), ui_(std::move(ui)) {
    // A null ui is replaced by makePrintUi(), so the default constructor gets a real printer
    // interface.
    if (!ui_) ui_ = qt::makePrintUi();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    range_.build(b, grid, 0);

    cboNinusi_ = new QComboBox(b);
    cboNinusi_->setObjectName(QStringLiteral("cboNinusi"));
    // Index 0 means the sender is not printed and index 1 means it is. cmdPrintClick and the
    // stored Ninusi value both rely on this order.
    cboNinusi_->addItems({QStringLiteral("ご依頼主を印刷しない"), QStringLiteral("ご依頼主を印刷する")});
    txtStart_ = new QLineEdit(QStringLiteral("1"), b);
    txtStart_->setObjectName(QStringLiteral("txtStart"));
    txtStart_->setAlignment(Qt::AlignRight);
    txtStart_->setMaximumWidth(40);
    ui::fnSetInputKind(txtStart_, 6);
    ui::fnSetMaxLenB(txtStart_, 1);
    auto* row3 = new QHBoxLayout;
    row3->addWidget(cboNinusi_);
    row3->addSpacing(16);
    row3->addWidget(new QLabel(QStringLiteral("印刷開始位置"), b));
    row3->addWidget(txtStart_);
    row3->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("ご依頼主"), b), 3, 0);
    grid->addLayout(row3, 3, 1, 1, 3);

    chkSaiPrint_ = new QCheckBox(QStringLiteral("再印刷"), b);
    chkSaiPrint_->setObjectName(QStringLiteral("chkSaiPrint"));
    cmdFind_ = new QPushButton(QStringLiteral("送り状印刷対象検索"), b);
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    auto* row4 = new QHBoxLayout;
    row4->addWidget(chkSaiPrint_);
    row4->addStretch();
    row4->addWidget(cmdFind_);
    grid->addLayout(row4, 4, 0, 1, 4);

    listView_ = new QTreeWidget(b);
    listView_->setObjectName(QStringLiteral("ListView"));
    listView_->setRootIsDecorated(false);
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setAlternatingRowColors(true);
    listView_->setHeaderLabels({QStringLiteral("伝票番号"), QString(), QString(), QStringLiteral("郵便番号"),
                                QStringLiteral("住所"), QStringLiteral("名前"), QStringLiteral("電話番号"),
                                QStringLiteral("お問合わせ番号"), QString(), QString()});
    // A width of 0 also hides the column. Columns 1 and 2 stay hidden but still receive cells from
    // OkuriListRow, and lblUrlClick exports them with the visible ones.
    const int widths[10] = {70, 0, 0, 75, 250, 130, 110, 120, 50, 90};
    for (int c = 0; c < 10; ++c) {
        listView_->setColumnWidth(c, widths[c]);
        if (widths[c] == 0) listView_->setColumnHidden(c, true);
    }
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(listView_, 5, 0, 1, 4);
    // The popup is only shown over a row (see the context-menu handler below), so mnuOkurinoClick
    // always finds a current item when opened from it.
    mnuSubPop_ = new QMenu(this);
    mnuSubPop_->setObjectName(QStringLiteral("mnuSubPop"));
    QAction* mnuOkurino = mnuSubPop_->addAction(QStringLiteral("お問合わせ番号入力"));
    mnuOkurino->setObjectName(QStringLiteral("mnuOkurino"));

    cmdOffset_ = new QPushButton(QStringLiteral("余白設定"), b);
    cmdOffset_->setObjectName(QStringLiteral("cmdOffset"));
    cmdTestPrint_ = new QPushButton(QStringLiteral("テスト印刷"), b);
    cmdTestPrint_->setObjectName(QStringLiteral("cmdTestPrint"));
    lblUrl_ = new QLabel(QStringLiteral("<a href=\"csv\">一覧をCSV出力</a>"), b);
    lblUrl_->setObjectName(QStringLiteral("lblUrl"));
    lblUrl_->setCursor(ui::fnCursorToPicture());
    cmdPrint_ = new QPushButton(QStringLiteral("印刷"), b);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOffset_);
    buttons->addWidget(cmdTestPrint_);
    buttons->addSpacing(16);
    buttons->addWidget(lblUrl_);
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    grid->addLayout(buttons, 6, 0, 1, 4);
    grid->setRowStretch(5, 1);
    resize(940, 560);

    // image_ is a QPointer, so every use checks it for null in case the window has been deleted.
    image_ = new frmImage(this);

    connectCommand(cmdFind_, [this] { cmdFindClick(); });
    connectCommand(cmdPrint_, [this] { cmdPrintClick(); });
    connectCommand(cmdTestPrint_, [this] { cmdTestPrintClick(); });
    connectCommand(cmdOffset_, [this] { cmdOffsetClick(); });
    // completeFieldEdit runs first so that a pending field edit is finished before export; if it
    // fails, the export is skipped.
    connect(lblUrl_, &QLabel::linkActivated, this, [this] {
        if (completeFieldEdit()) lblUrlClick();
    });
    connect(range_.cboHaisou, &QComboBox::activated, this, [this] { cboHaisouClick(); });
    connect(listView_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A right-click on empty space shows no menu. The clicked row becomes current because
        // mnuOkurinoClick works on currentItem().
        if (QTreeWidgetItem* item = listView_->itemAt(pos)) {
            listView_->setCurrentItem(item);
            mnuSubPop_->popup(listView_->viewport()->mapToGlobal(pos));
        }
    });
    connect(mnuOkurino, &QAction::triggered, this, [this] { mnuOkurinoClick(); });
}

frmPrintOkuri::~frmPrintOkuri() = default;

QWidget* frmPrintOkuri::fromCommandLine() {
    // Created with no parent for launch mode use.
    auto* s = new frmPrintOkuri;
    s->load();
    return s;
}

// Opens an application-modal screen preset for one slip; each setter switches it to single-slip
// mode. The reprint box is ticked when the slip's oflag is 1, so that a slip already printed is
// still found by the search.
void frmPrintOkuri::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmPrintOkuri;
    s->setWindowModality(Qt::ApplicationModal);
    s->load();
    s->setHcode(r.hcode);
    s->setSday(r.sday);
    s->setDenno(r.denno);
    s->setPreview(false);
    // A slip whose label was printed already is found by reprinting.
    data::Recordset rs;
    data::fnOpenRs(rs, "select oflag from jyuden where denno=" + std::to_string(r.denno), false, 1);
    s->setSaiPrint(!rs.eof() && rs.integer("oflag") == 1);
    // The QPointer guards against the order screen being deleted while this screen is still open;
    // the connections are also tied to the order screen's lifetime.
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    // Only results for this slip's denno reach the order screen, and an empty read-back number is
    // not forwarded.
    connect(s, &frmPrintOkuri::labelsPrinted, &screen, [order, denno](const QList<qlonglong>& marked) {
        if (order && marked.contains(denno)) order->setOkuriOk(true);
    });
    connect(s, &frmPrintOkuri::okurinoReadBack, &screen, [order, denno](qlonglong d, const QString& no) {
        if (order && d == denno && !no.isEmpty()) order->setOkuriNo(no);
    });
    s->show();
}

void frmPrintOkuri::formLoad() {
    setFunctionKeys(kKeys);
    // Without a printer the rest of the setup is skipped. noPrinter_ then keeps formUnload from
    // saving a sender choice that was never loaded.
    if (!ui_->hasPrinter()) {
        noPrinter_ = true;
        return;  // told and closed on activation
    }
    range_.setDays(todayYmd());
    range_.txtDenno[0]->setText(QStringLiteral("       1"));
    range_.txtDenno[1]->setText(QStringLiteral("99999999"));
    // rnou from sysfile row 1 is passed to fnOkuriCarrierSql to choose which carriers are listed;
    // it stays 0 when that row is missing.
    int rnou = 0;
    {
        data::Recordset rs;
        data::fnOpenRs(rs, "select rnou from sysfile where id=1", false, 1);
        if (!rs.eof()) rnou = static_cast<int>(rs.integer("rnou"));
    }
    range_.cboHaisou->clear();
    data::Recordset rs;
    data::fnOpenRs(rs, fnOkuriCarrierSql(rnou), false, 1);
    // Each carrier's code is stored as item data, and carrier() reads it back.
    for (; !rs.eof(); rs.moveNext())
        range_.cboHaisou->addItem(q(rs.text("name")), static_cast<int>(rs.integer("code")));
    // Any stored value other than 1 gives index 0.
    cboNinusi_->setCurrentIndex(data::fnGetIniInt(kSection, "Ninusi", 0, fnIniFile()) == 1 ? 1 : 0);
    if (range_.cboHaisou->count() > 0) range_.cboHaisou->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex does not emit activated, which is the only signal
    // wired to cboHaisouClick.
    cboHaisouClick();
}

void frmPrintOkuri::formUnload() {
    // The sample window is hidden separately because it is shown beside the screen rather than
    // inside it.
    if (image_) image_->hide();
    if (!noPrinter_) data::fnPutIniString(kSection, "Ninusi", std::to_string(cboNinusi_->currentIndex()), fnIniFile());
}

void frmPrintOkuri::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    // On the first show, a screen without a printer queues the message and the close on the event
    // loop, so both happen after the show completes.
    if (!activated_) {
        activated_ = true;
        if (noPrinter_) {
            QTimer::singleShot(0, this, [this] {
                showMessage("プリンターが取得出来ません。", MsgIcon::Exclamation);
                close();
            });
            return;
        }
    }
    // On every show the sample is placed 8 pixels to the right of the screen frame, but only for a
    // carrier other than kNoCarrier that has a picture.
    if (image_ && carrier() != kNoCarrier && !image_->picture().isNull()) {
        image_->move(frameGeometry().topRight() + QPoint(8, 0));
        image_->show();
    }
}

void frmPrintOkuri::hideEvent(QHideEvent* event) {
    if (image_) image_->hide();
    BaseScreen::hideEvent(event);
}

// F1 opens the help page and F12 closes the screen; every other key is ignored.
void frmPrintOkuri::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("print_okuri.html"); break;
    case 12: close(); break;
    default: break;
    }
}

int frmPrintOkuri::carrier() const {
    // Returns the item data of the chosen carrier, or 0 when nothing is chosen, for example when
    // the combo is empty.
    return range_.cboHaisou->currentIndex() < 0 ? 0 : range_.cboHaisou->currentData().toInt();
}

void frmPrintOkuri::setHcode(int code) {
    hcode_ = code;
    single_ = true;
    // Selecting a carrier from code does not emit activated, so cboHaisouClick is called here to
    // refresh the controls and the image.
    range_.selectCarrier(code);
    cboHaisouClick();
}

void frmPrintOkuri::setSday(int ymd) {
    sday_ = ymd;
    single_ = true;
    range_.setDays(ymd);
}

void frmPrintOkuri::setDenno(qlonglong denno) {
    denno_ = denno;
    single_ = true;
    // Both slip fields are set to this one slip number, limiting the search to it.
    range_.setDennos(denno);
}

void frmPrintOkuri::setPreview(bool on) {
    preview_ = on;
    single_ = true;
}

bool frmPrintOkuri::SaiPrint() const { return chkSaiPrint_->isChecked(); }

void frmPrintOkuri::setSaiPrint(bool on) {
    // single_ is set before the box changes, so single-slip mode applies even when the box already
    // had this value.
    single_ = true;
    chkSaiPrint_->setChecked(on);
}

void frmPrintOkuri::applyCarrierState() {
    // Each control's enabled state comes from fnOkuriControls for the current carrier. A negative
    // ninusiIndex keeps the current sender choice, and an empty startText keeps the current start
    // text.
    const OkuriControls c = fnOkuriControls(carrier());
    cmdOffset_->setEnabled(c.offset);
    cmdTestPrint_->setEnabled(c.testPrint);
    if (c.ninusiIndex >= 0) cboNinusi_->setCurrentIndex(c.ninusiIndex);
    cboNinusi_->setEnabled(c.ninusi);
    if (!c.startText.empty()) txtStart_->setText(q(c.startText));
    txtStart_->setEnabled(c.start);
}

void frmPrintOkuri::cboHaisouClick() {
    applyCarrierState();
    if (!image_) return;
    const int code = carrier();
    // For kNoCarrier the image is hidden and no picture is loaded.
    if (code == kNoCarrier) {
        image_->hide();
        return;
    }
    image_->setPrnType(code);
    // The sample is shown beside the screen only while the screen is visible, and hidden when the
    // carrier has no picture. While the screen is hidden and a picture exists, the window is left
    // as it is and showEvent shows it later.
    if (isVisible() && !image_->picture().isNull()) {
        image_->move(frameGeometry().topRight() + QPoint(8, 0));
        image_->show();
    } else if (image_->picture().isNull()) {
        image_->hide();
    }
}

bool frmPrintOkuri::fieldLeft(QWidget* field) {
    // Leaving the start field rewrites its text through fnOkuriStartText for the current carrier.
    // The method always returns true, so focus is never held back.
    if (field == txtStart_) txtStart_->setText(q(fnOkuriStartText(carrier(), txtStart_->text().toStdString())));
    return true;
}

void frmPrintOkuri::setBusy(bool busy) {
    enableFunctionKeys(busy ? kKeysBusy : kKeys);
    body()->setEnabled(!busy);
    // Clearing busy re-applies the carrier's control state to the re-enabled body.
    if (!busy) applyCarrierState();
}

void frmPrintOkuri::fnSetListOkurino(qlonglong denno, const QString& okurino) {
    // Writes the number into the first row whose column 0 parses to denno. A slip that is not in
    // the list is silently ignored.
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listView_->topLevelItem(i);
        if (item->text(0).toLongLong() == denno) {
            item->setText(kOkuriNoColumn, okurino);
            return;
        }
    }
}

// Stores the selection in sel_ and the generated SQL in sql_ for the print run and the numbering
// dialog, then refills the list. For example, slips 500 to 100 are searched as 100 to 500, and the
// fields are rewritten to show 100 and 500.
void frmPrintOkuri::cmdFindClick() {
    if (!range_.check()) return;
    OkuriSelection s;
    s.day1 = range_.day(0);
    s.day2 = range_.day(1);
    s.denno1 = range_.denno(0);
    s.denno2 = range_.denno(1);
    // Ranges typed the wrong way round are turned on the screen too.
    if (s.day1 > s.day2) {
        std::swap(s.day1, s.day2);
        range_.dates[0]->setYmd(s.day1);
        range_.dates[1]->setYmd(s.day2);
    }
    if (s.denno1 > s.denno2) {
        std::swap(s.denno1, s.denno2);
        range_.txtDenno[0]->setText(QString::number(s.denno1));
        range_.txtDenno[1]->setText(QString::number(s.denno2));
    }
    s.hcode = carrier();
    s.reprint = chkSaiPrint_->isChecked();
    sel_ = s;
    sql_ = fnOkuriSearchSql(s);
    // The list is cleared before the query, so after an error it stays empty and cmdPrintClick
    // refuses to run.
    listView_->clear();
    std::string err;
    const auto rows = fnOkuriListRows(sql_, err);
    if (!err.empty()) return showMessage(err, MsgIcon::Critical);
    for (const OkuriListRow& r : rows) {
        auto* item = new QTreeWidgetItem(listView_);
        const auto cells = r.cells();
        // Cells are placed in the column order that r.cells() returns them in.
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) item->setText(c, q(cells[static_cast<size_t>(c)]));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (rows.empty()) showMessage(kOkuriNoData, MsgIcon::Information);
}

void frmPrintOkuri::cmdPrintClick() {
    // An empty list stops here, so a run always follows a search that found rows. The carrier and
    // ranges come from sel_ even if the fields have been edited since that search.
    if (listView_->topLevelItemCount() == 0) return showMessage(kOkuriEmptyList, MsgIcon::Information);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OkuriRun run;
    run.hcode = sel_.hcode;
    run.sql = sql_;
    run.sel = sel_;
    run.sel.reprint = chkSaiPrint_->isChecked();
    // senderChoice records whether the current carrier lets the user choose whether the sender is
    // printed.
    run.senderChoice = cboNinusi_->isEnabled();
    run.printSender = cboNinusi_->currentIndex() == 1;
    // Start text that is empty or not numeric becomes 0 through toInt().
    run.start = txtStart_->text().trimmed().toInt();
    Ports ports(*this);
    // ports lives on the stack for the duration of the run. fnRunOkuri calls back busy, progress,
    // dialogs and list updates through it.
    const OkuriRunResult r = fnRunOkuri(run, ports);
    QApplication::restoreOverrideCursor();
    if (!r.printed.empty()) writeOpLog(kOpPrint, "送り状印刷 " + std::to_string(r.printed.size()) + "件");
    QList<qlonglong> marked;
    for (int64_t d : r.marked) marked.append(d);
    // Slips marked as printed and slips that were numbered are sent together, so a slip in both
    // lists appears twice.
    for (int64_t d : r.numbered) marked.append(d);
    if (!marked.isEmpty()) emit labelsPrinted(marked);
    // In single-slip mode the tracking number is read back from jyuden after every run, even if
    // nothing was printed, and sent on whenever the slip row exists.
    if (single_ && denno_ > 0) {
        data::Recordset rs;
        data::fnOpenRs(rs, "select okurino  from jyuden where denno=" + std::to_string(denno_), false, 1);
        if (!rs.eof()) emit okurinoReadBack(denno_, q(rs.text("okurino")));
    }
}

void frmPrintOkuri::cmdTestPrintClick() {
    Ports ports(*this);
    // The test print uses the carrier currently chosen, not the one from the last search.
    fnRunOkuriTest(carrier(), ports);
}

void frmPrintOkuri::cmdOffsetClick() {
    // Offsets are edited under the carrier's code, with the carrier's name shown in the editor.
    frmOffset::edit(this, kOffsetLabel, carrier(), range_.cboHaisou->currentText().toStdString());
}

void frmPrintOkuri::lblUrlClick() {
    // Does nothing when the list is empty. Cancelling the file dialog returns an empty path, and
    // nothing is written.
    if (listView_->topLevelItemCount() == 0) return;
    const std::string path =
        ui_->saveFile(this, "送り状印刷CSVデータを出力するファイルを選択して下さい",
                      "csvﾌｧｲﾙ(*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*");
    if (path.empty()) return;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        std::vector<std::string> cells;
        // Every column is written, hidden ones included, as the text shown in the list.
        for (int c = 0; c < listView_->columnCount(); ++c)
            cells.push_back(listView_->topLevelItem(i)->text(c).toStdString());
        rows.push_back(std::move(cells));
    }
    std::string err;
    if (!fnWriteOkuriCsv(rows, path, err)) return showMessage(err, MsgIcon::Critical);
    showMessage("送り状印刷CSVデータを[" + path + "]に出力しました", MsgIcon::Information);
}

// Loops until the answer is cancelled, unchanged, stored or fails; only a non-numeric answer asks
// again. When the number is stored, the row shows the digits returned by fnStoreManualOkurino
// rather than the text that was typed.
void frmPrintOkuri::mnuOkurinoClick() {
    QTreeWidgetItem* item = listView_->currentItem();
    if (!item) return;
    const int64_t denno = item->text(0).toLongLong();
    const std::string title = "お問合わせ番号入力";
    const std::string prompt = "お問合わせ番号を入力してください（数値、ハイフンのみ入力可能）";
    for (;;) {
        // Re-read on each pass; because nothing is written after a non-numeric answer, the retry
        // offers the previous stored value again.
        const std::string current = item->text(kOkuriNoColumn).toStdString();
        std::optional<std::string> answer;
        if (inputBox_) {
            answer = inputBox_(title, prompt, current);
        } else {
            bool ok = false;
            const QString t = QInputDialog::getText(this, q(title), q(prompt), QLineEdit::Normal, q(current), &ok);
            if (ok) answer = t.toStdString();
        }
        if (!answer) return;
        std::string digits, err;
        switch (fnStoreManualOkurino(denno, current, *answer, digits, err)) {
        case ManualOkurino::Unchanged: return;
        case ManualOkurino::NotNumeric:
            showMessage("お問合わせ番号は数値で入力してください", MsgIcon::Exclamation);
            continue;
        case ManualOkurino::Failed: return showMessage(err, MsgIcon::Exclamation);
        case ManualOkurino::Stored:
            item->setText(kOkuriNoColumn, q(digits));
            return;
        }
    }
}

}  // namespace momiji::printing
