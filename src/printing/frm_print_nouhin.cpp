/*
 * Runs delivery-note output for a date and slip range: printing, preview, PDF, or a CSV export for
 * the kinds isCsvKind selects. formLoad fills the kind combo and restores the last kind. showEvent
 * defers firstActivation so that a missing printer closes the screen and a first use opens the
 * settings dialog once, and formUnload saves the kind index. Every output button ends in run,
 * which builds a NoteSelection from the range fields and check boxes, locks the screen with
 * setBusy during output, logs the printed count and emits notesMarked.
 */
#include "printing/frm_print_nouhin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "common/app_path.h"
#include "common/dates.h"
#include "common/messages.h"
#include "common/oplog.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "data/db.h"
#include "printing/frm_nouhin_set3.h"
#include "printing/nouhin_batch.h"
#include "printing/qt/print_ui.h"
#include "ui/text_fields.h"

namespace momiji::printing {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// kKeys has '1' only in the 1st and 12th positions, matching the keys functionKey handles; the
// busy mask has none.
constexpr const char* kKeys = "1000-0000-0001";
constexpr const char* kKeysBusy = "0000-0000-0000";
constexpr const char* kSection = "PrintNouhin";
enum Output { kOutPrint = 0, kOutPdf = 1 };

}  // namespace

frmPrintNouhin::frmPrintNouhin(std::unique_ptr<qt::PrintUi> ui, QWidget* parent)
    : BaseScreen(QStringLiteral("frmPrintNouhin"), QStringLiteral("納品書印刷"), parent), ui_(std::move(ui)) {
    // With no PrintUi passed one is created, so ui_ is non-null for the screen's whole life; the
    // settings dialog only borrows it.
    if (!ui_) ui_ = qt::makePrintUi();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    // The kind combo goes in row 3, under the fields range_.build lays out from row 0.
    range_.build(b, grid, 0);

    cboKubun_ = new QComboBox(b);
    cboKubun_->setObjectName(QStringLiteral("cboKubun"));
    grid->addWidget(new QLabel(QStringLiteral("種類"), b), 3, 0);
    grid->addWidget(cboKubun_, 3, 1, 1, 3);

    chkHaisou_ = new QCheckBox(QStringLiteral("配送方法順に印刷"), b);
    chkHaisou_->setObjectName(QStringLiteral("chkHaisou"));
    chkSaiPrint_ = new QCheckBox(QStringLiteral("再印刷"), b);
    chkSaiPrint_->setObjectName(QStringLiteral("chkSaiPrint"));
    chkPreview_ = new QCheckBox(QStringLiteral("プレビュー"), b);
    chkPreview_->setObjectName(QStringLiteral("chkPreview"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkHaisou_);
    checks->addWidget(chkSaiPrint_);
    checks->addWidget(chkPreview_);
    checks->addStretch();
    grid->addLayout(checks, 4, 0, 1, 4);

    cmdPrint_[0] = new QPushButton(QStringLiteral("印刷"), b);
    cmdPrint_[1] = new QPushButton(QStringLiteral("PDF出力"), b);
    cmdPrintset_ = new QPushButton(QStringLiteral("納品書設定"), b);
    cmdTestPrint_ = new QPushButton(QStringLiteral("テスト印刷"), b);
    for (int i = 0; i < 2; ++i) cmdPrint_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("cmdPrint_%1").arg(i));
    cmdPrintset_->setObjectName(QStringLiteral("cmdPrintset"));
    cmdTestPrint_->setObjectName(QStringLiteral("cmdTestPrint"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrintset_);
    buttons->addWidget(cmdTestPrint_);
    buttons->addStretch();
    buttons->addWidget(cmdPrint_[0]);
    buttons->addWidget(cmdPrint_[1]);
    grid->addLayout(buttons, 5, 0, 1, 4);
    lblMsg_ = new QLabel(b);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    grid->addWidget(lblMsg_, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);

    connect(cmdPrint_[0], &QPushButton::clicked, this, [this] { cmdPrintClick(0); });
    connect(cmdPrint_[1], &QPushButton::clicked, this, [this] { cmdPrintClick(1); });
    connect(cmdTestPrint_, &QPushButton::clicked, this, &frmPrintNouhin::cmdTestPrintClick);
    connect(cmdPrintset_, &QPushButton::clicked, this, &frmPrintNouhin::cmdPrintsetClick);
    connect(cboKubun_, &QComboBox::currentIndexChanged, this, &frmPrintNouhin::kubunChanged);
}

frmPrintNouhin::~frmPrintNouhin() = default;

QWidget* frmPrintNouhin::fromCommandLine() {
    auto* s = new frmPrintNouhin;
    s->load();
    return s;
}

void frmPrintNouhin::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmPrintNouhin;
    s->setWindowModality(Qt::ApplicationModal);
    s->load();
    s->setSday(r.sday);
    s->setDenno(r.denno);
    // The order screen may close first. The QPointer checks that it still exists, and &screen as
    // the connection context drops the connection when it is destroyed. Only a marked list
    // containing this slip's denno sets NouhinOk.
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    connect(s, &frmPrintNouhin::notesMarked, &screen, [order, denno](const QList<qlonglong>& marked) {
        if (order && marked.contains(denno)) order->setNouhinOk(true);
    });
    s->show();
}

void frmPrintNouhin::formLoad() {
    setFunctionKeys(kKeys);
    // Without a printer the flag is set and the combo is left empty; firstActivation reports this
    // and closes the screen once it is shown.
    if (!ui_->hasPrinter()) {
        noPrinter_ = true;
        return;  // told and closed on activation
    }
    const QSignalBlocker block(cboKubun_);
    range_.fillDefaults();
    for (const CodeName& k : fnLoadNoteKinds()) cboKubun_->addItem(q(k.name), k.code);
    const int last = data::fnGetIniInt(kSection, "Kubun", 0, fnIniFile());
    // The stored value is an index and is used only when in range. For example, a stored 4 with
    // three kinds falls back to 0, and with no kinds the selection is -1.
    cboKubun_->setCurrentIndex(last >= 0 && last < cboKubun_->count() ? last : (cboKubun_->count() > 0 ? 0 : -1));
    kubunChanged();
}

void frmPrintNouhin::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // A zero-delay timer runs the message and close() from the event loop after the show has
    // finished; activated_ limits this to the first show.
    QTimer::singleShot(0, this, &frmPrintNouhin::firstActivation);
}

void frmPrintNouhin::firstActivation() {
    if (noPrinter_) {
        showMessage("プリンターが取得出来ません。", MsgIcon::Exclamation);
        close();
        return;
    }
    // The Msg flag makes the settings prompt a one-time step. It is written after the settings
    // dialog returns, whatever was saved there.
    if (data::fnGetIniString(kSection, "Msg", "", fnIniFile()) == "1") return;
    showMessage("納品書に印刷する自社の情報を登録してください", MsgIcon::Information);
    cmdPrintsetClick();
    data::fnPutIniString(kSection, "Msg", "1", fnIniFile());
}

void frmPrintNouhin::formUnload() {
    if (!noPrinter_ && cboKubun_->currentIndex() >= 0)
        data::fnPutIniString(kSection, "Kubun", std::to_string(cboKubun_->currentIndex()), fnIniFile());
}

void frmPrintNouhin::setSday(int ymd) {
    sday_ = ymd;
    range_.setDays(ymd);
}

void frmPrintNouhin::setDenno(qlonglong denno) {
    denno_ = denno;
    range_.setDennos(denno);
}

void frmPrintNouhin::kubunChanged() {
    const int k = cboKubun_->currentIndex();
    // Only the two note kinds use the settings, preview, test print and PDF. Other kinds turn
    // button 0 into CSV export and uncheck preview, so it cannot stay on behind a disabled box.
    // Button 0 is disabled only when no kind is selected (-1).
    const bool note = k == kNoteKindAmounts || k == kNoteKindPlain;
    cmdPrintset_->setEnabled(note);
    chkPreview_->setEnabled(note);
    cmdTestPrint_->setEnabled(note);
    if (!note) chkPreview_->setChecked(false);
    cmdPrint_[0]->setText(note ? QStringLiteral("印刷") : QStringLiteral("CSV出力"));
    cmdPrint_[1]->setEnabled(note);
    cmdPrint_[0]->setEnabled(k >= 0);
}

void frmPrintNouhin::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("print_nouhin.html"); break;
    case 12: close(); break;
    default: break;
    }
}

void frmPrintNouhin::setBusy(bool busy) {
    // While busy, every function key is off and the body is disabled, until run calls
    // setBusy(false) after the output returns.
    enableFunctionKeys(busy ? kKeysBusy : kKeys);
    body()->setEnabled(!busy);
    lblMsg_->setText(busy ? QStringLiteral("処理中です…") : QString());
}

void frmPrintNouhin::cmdPrintClick(int index) {
    if (cboKubun_->currentIndex() < 0) return;
    run(index, false);
}

// A test print skips run's range check and goes to the printer, or to the preview when preview is
// checked.
void frmPrintNouhin::cmdTestPrintClick() { run(kOutPrint, true); }

void frmPrintNouhin::cmdPrintsetClick() { frmNouhinSet3::edit(this, ui_.get()); }

void frmPrintNouhin::run(int output, bool test) {
    if (!test && !range_.check()) return;
    if (!data::gcnData || !data::gcnData->isOpen()) {
        showMessage("OpenDbError!", MsgIcon::Critical);
        return;
    }
    NoteSelection sel;
    sel.day1 = range_.day(0);
    sel.day2 = range_.day(1);
    sel.denno1 = range_.denno(0);
    sel.denno2 = range_.denno(1);
    sel.kind = cboKubun_->currentIndex();
    sel.reprint = chkSaiPrint_->isChecked();
    sel.hcode = range_.carrier();
    sel.byCarrier = chkHaisou_->isChecked();

    setBusy(true);
    qt::PrintUiPorts ports(*ui_, this, "納品書を作成しています…");
    NoteRunResult r;
    std::string what;
    if (isCsvKind(sel.kind)) {
        r = fnRunNoteCsv(sel, ports);
        what = "納品書CSV出力";
    } else {
        // PDF takes priority over preview. For example, output 1 with preview checked still gives
        // Pdf, while output 0 with preview checked gives Preview.
        const NoteOutput out = output == kOutPdf         ? NoteOutput::Pdf
                               : chkPreview_->isChecked() ? NoteOutput::Preview
                                                          : NoteOutput::Printer;
        // The mail flag is read from the ini at run time, so a change saved in the settings dialog
        // applies to the very next run.
        const bool mail = data::fnGetIniString(kSection, "Mail", "0", fnIniFile()) == "1";
        r = fnRunNotes(sel, out, test, mail, ports);
        what = test ? "納品書テスト印刷" : out == NoteOutput::Pdf ? "納品書PDF出力" : "納品書印刷";
    }
    setBusy(false);
    // The log line carries the count; for example, three printed notes give 納品書印刷 3件. Nothing is
    // logged when none printed.
    if (!r.printed.empty()) writeOpLog(kOpPrint, what + " " + std::to_string(r.printed.size()) + "件");
    if (!r.marked.empty()) {
        QList<qlonglong> marked;
        for (int64_t d : r.marked) marked.append(d);
        emit notesMarked(marked);
    }
}

}  // namespace momiji::printing
