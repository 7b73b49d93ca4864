/*
 * Builds the postal transfer form screen: the shared range fields, a choice of whether the account
 * number and holder name are printed, reprint and preview boxes, and the print, test-print and
 * offset buttons. Print and test print both need the saved transfer offset under
 * kTransferOffsetCode, and both stop with a message when it is missing. A print run reads the
 * range into a TransferSelection and hands it to fnRunTransfers with a PrintUiPorts, with the
 * screen disabled meanwhile. Slips marked by the run are emitted through formsMarked, which
 * openFromOrder forwards to the order screen as YufuriOk.
 */
#include "printing/frm_print_yuufuri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "common/app_path.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "data/db.h"
#include "printing/frm_offset.h"
#include "printing/offset.h"
#include "printing/yuufuri.h"

namespace momiji::printing {

namespace {
constexpr const char* kKeys = "1000-0000-0001";
constexpr const char* kKeysBusy = "0000-0000-0000";
constexpr const char* kSection = "PrintYuufuri";
// Offset code under which this form's margins are stored; the print run, test print and offset
// editor all share it.
constexpr int kTransferOffsetCode = 1;
}  // namespace

frmPrintYuufuri::frmPrintYuufuri(std::unique_ptr<qt::PrintUi> ui, QWidget* parent)
    : BaseScreen(QStringLiteral("frmPrintYuufuri"), QStringLiteral("払込取扱票印刷"), parent), ui_(std::move(ui)) {
    // A null ui is replaced by makePrintUi().
    if (!ui_) ui_ = qt::makePrintUi();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    range_.build(b, grid, 0);
    cboKouza_ = new QComboBox(b);
    cboKouza_->setObjectName(QStringLiteral("cboKouza"));
    cboKouza_->addItems({QStringLiteral("口座番号・加入者名を印刷しない（印字済みの用紙）"),
                         QStringLiteral("口座番号・加入者名を印刷する")});
    grid->addWidget(new QLabel(QStringLiteral("口座"), b), 3, 0);
    grid->addWidget(cboKouza_, 3, 1, 1, 3);
    chkSaiPrint_ = new QCheckBox(QStringLiteral("再印刷"), b);
    chkSaiPrint_->setObjectName(QStringLiteral("chkSaiPrint"));
    chkPreview_ = new QCheckBox(QStringLiteral("プレビュー"), b);
    chkPreview_->setObjectName(QStringLiteral("chkPreview"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkSaiPrint_);
    checks->addWidget(chkPreview_);
    checks->addStretch();
    grid->addLayout(checks, 4, 0, 1, 4);
    cmdPrint_ = new QPushButton(QStringLiteral("印刷"), b);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdTestPrint_ = new QPushButton(QStringLiteral("テスト印刷"), b);
    cmdTestPrint_->setObjectName(QStringLiteral("cmdTestPrint"));
    cmdOffset_ = new QPushButton(QStringLiteral("余白設定"), b);
    cmdOffset_->setObjectName(QStringLiteral("cmdOffset"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOffset_);
    buttons->addWidget(cmdTestPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);

    connect(cmdPrint_, &QPushButton::clicked, this, &frmPrintYuufuri::cmdPrintClick);
    connect(cmdTestPrint_, &QPushButton::clicked, this, &frmPrintYuufuri::cmdTestPrintClick);
    connect(cmdOffset_, &QPushButton::clicked, this, &frmPrintYuufuri::cmdOffsetClick);
}

frmPrintYuufuri::~frmPrintYuufuri() = default;

QWidget* frmPrintYuufuri::fromCommandLine() {
    auto* s = new frmPrintYuufuri;
    s->load();
    return s;
}

// Opens an application-modal screen preset for one slip, with preview forced off so the run
// prints. The reprint box is ticked when the slip's uflag is 1, so a form already printed is still
// found.
void frmPrintYuufuri::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmPrintYuufuri;
    s->setWindowModality(Qt::ApplicationModal);
    s->load();
    s->setHcode(r.hcode);
    s->setSday(r.sday);
    s->setDenno(r.denno);
    s->setPreview(false);
    // A slip whose form was printed already is found by reprinting.
    data::Recordset rs;
    data::fnOpenRs(rs, "select uflag from jyuden where denno=" + std::to_string(r.denno), false, 1);
    s->setSaiPrint(!rs.eof() && rs.integer("uflag") == 1);
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    // Only a run that marked this slip's denno reports back, and only while the order screen still
    // exists.
    connect(s, &frmPrintYuufuri::formsMarked, &screen, [order, denno](const QList<qlonglong>& marked) {
        if (order && marked.contains(denno)) order->setYufuriOk(true);
    });
    s->show();
}

void frmPrintYuufuri::formLoad() {
    setFunctionKeys(kKeys);
    // Without a printer, setup stops here and noPrinter_ keeps formUnload from saving the account
    // choice.
    if (!ui_->hasPrinter()) {
        noPrinter_ = true;
        return;
    }
    range_.fillDefaults();
    // Any stored value other than 1 gives index 0.
    cboKouza_->setCurrentIndex(data::fnGetIniInt(kSection, "Kouza", 0, fnIniFile()) == 1 ? 1 : 0);
}

void frmPrintYuufuri::formUnload() {
    if (!noPrinter_) data::fnPutIniString(kSection, "Kouza", std::to_string(cboKouza_->currentIndex()), fnIniFile());
}

void frmPrintYuufuri::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    // Runs only on the first show; a screen without a printer queues the message and the close on
    // the event loop.
    if (activated_) return;
    activated_ = true;
    if (noPrinter_)
        QTimer::singleShot(0, this, [this] {
            showMessage("プリンターが取得出来ません。", MsgIcon::Exclamation);
            close();
        });
}

// Unlike the label screen, these setters only preset the range fields; there is no single-slip
// mode.
void frmPrintYuufuri::setHcode(int code) {
    hcode_ = code;
    range_.selectCarrier(code);
}

void frmPrintYuufuri::setSday(int ymd) {
    sday_ = ymd;
    range_.setDays(ymd);
}

void frmPrintYuufuri::setDenno(qlonglong denno) {
    denno_ = denno;
    range_.setDennos(denno);
}

// Preview and SaiPrint read and write the checkboxes directly, so a user's later change of either
// box is what the run sees.
bool frmPrintYuufuri::Preview() const { return chkPreview_->isChecked(); }
void frmPrintYuufuri::setPreview(bool on) { chkPreview_->setChecked(on); }
bool frmPrintYuufuri::SaiPrint() const { return chkSaiPrint_->isChecked(); }
void frmPrintYuufuri::setSaiPrint(bool on) { chkSaiPrint_->setChecked(on); }

void frmPrintYuufuri::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("print_yuufuri.html"); break;
    case 12: close(); break;
    default: break;
    }
}

void frmPrintYuufuri::setBusy(bool busy) {
    enableFunctionKeys(busy ? kKeysBusy : kKeys);
    // While busy, the body is disabled and the kKeysBusy set replaces kKeys.
    body()->setEnabled(!busy);
}

void frmPrintYuufuri::cmdPrintClick() {
    PrintOffset offset;
    // The offset is checked before the range, so a missing offset stops the run even when the
    // range is valid.
    if (!fnLoadOffset(kOffsetTransfer, kTransferOffsetCode, offset)) {
        fnMsg("NOT余白");
        return;
    }
    if (!range_.check()) return;
    TransferSelection sel;
    sel.day1 = range_.day(0);
    sel.day2 = range_.day(1);
    sel.denno1 = range_.denno(0);
    sel.denno2 = range_.denno(1);
    sel.reprint = chkSaiPrint_->isChecked();
    // The carrier comes from the range fields, not from hcode_.
    sel.hcode = range_.carrier();
    setBusy(true);
    qt::PrintUiPorts ports(*ui_, this, "払込取扱票を作成しています…");
    // Account number and holder name are printed only when cboKouza index 1 is chosen.
    const TransferRunResult r = fnRunTransfers(sel, offset, chkPreview_->isChecked(), cboKouza_->currentIndex() == 1, ports);
    setBusy(false);
    // Preview runs are not written to the operation log.
    if (!r.printed.empty() && !chkPreview_->isChecked())
        writeOpLog(kOpPrint, "払込取扱票印刷 " + std::to_string(r.printed.size()) + "件");
    // formsMarked is emitted only when the run marked at least one slip.
    if (!r.marked.empty()) {
        QList<qlonglong> marked;
        for (int64_t d : r.marked) marked.append(d);
        emit formsMarked(marked);
    }
}

void frmPrintYuufuri::cmdTestPrintClick() {
    PrintOffset offset;
    if (!fnLoadOffset(kOffsetTransfer, kTransferOffsetCode, offset)) {
        fnMsg("NOT余白");
        return;
    }
    // Only a Yes answer continues to the test print.
    if (prompter().ask("テスト印刷しますか？", MsgButtons::YesNo, MsgIcon::Question, kAnsYes, "確認") != kAnsYes) return;
    std::string err;
    // Builds the direct-print document with a null first argument and the font that fnFindOcrFont
    // picks from the printer UI's font families.
    const auto doc = fnTransferDirectPrint(nullptr, offset, fnFindOcrFont(ui_->fontFamilies()));
    // The test goes straight to the default printer with no printer dialog; a failure is reported
    // with the returned error text.
    if (!ui_->printOnDefault(doc, err)) prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk, "エラー");
}

// The offset editor opens for this form's single offset code.
void frmPrintYuufuri::cmdOffsetClick() { frmOffset::edit(this, kOffsetTransfer, kTransferOffsetCode, "払込取扱票"); }

}  // namespace momiji::printing
