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
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::printing {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kKeys = "1000-0000-0001";
constexpr const char* kKeysBusy = "0000-0000-0000";
constexpr const char* kSection = "PrintNouhin";
enum Output { kOutPrint = 0, kOutPdf = 1 };

// The run's dialogs and progress window through the screen's PrintUi.
class ScreenPorts : public NoteBatchPorts {
public:
    ScreenPorts(qt::PrintUi& ui, QWidget* parent) : ui_(ui), parent_(parent) {}
    bool choosePrinter(const report::ReportDocument& first) override {
        return ui_.choosePrinter(printer_, first, parent_);
    }
    bool printDocument(const report::ReportDocument& doc, std::string& err) override {
        return ui_.printDocument(printer_, doc, err);
    }
    void preview(const report::ReportDocument& doc) override { ui_.preview(doc, parent_); }
    std::string chooseSaveFile(const std::string& title, const std::string& filter) override {
        return ui_.saveFile(parent_, title, filter);
    }
    bool writePdf(const report::ReportDocument& doc, const std::string& path, std::string& err) override {
        return ui_.writePdf(doc, path, err);
    }
    bool progress(int done, int total) override {
        if (!begun_) {
            ui_.beginProgress(parent_, "納品書を作成しています…", total);
            begun_ = true;
        }
        return ui_.stepProgress(done);
    }
    void finished() override { ui_.endProgress(); }

private:
    qt::PrintUi& ui_;
    QWidget* parent_;
    QPrinter printer_{QPrinter::HighResolution};
    bool begun_ = false;
};

}  // namespace

frmPrintNouhin::frmPrintNouhin(std::unique_ptr<qt::PrintUi> ui, QWidget* parent)
    : BaseScreen(QStringLiteral("frmPrintNouhin"), QStringLiteral("納品書印刷"), parent), ui_(std::move(ui)) {
    if (!ui_) ui_ = qt::makePrintUi();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);

    for (int i = 0; i < 2; ++i) {
        auto* d = new ui::DateBox(b);
        d->setObjectName(QStringLiteral("fraDay_%1").arg(i));
        d->txtYy()->setObjectName(QStringLiteral("txtYy_%1").arg(i));
        d->txtMm()->setObjectName(QStringLiteral("txtMm_%1").arg(i));
        d->txtDd()->setObjectName(QStringLiteral("txtDd_%1").arg(i));
        d->dtpDay()->setObjectName(QStringLiteral("dtpDay_%1").arg(i));
        dates_[static_cast<size_t>(i)] = d;
        auto* e = new QLineEdit(b);
        e->setObjectName(QStringLiteral("txtDenno_%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(100);
        ui::fnSetInputKind(e, 6);
        ui::fnSetMaxLenB(e, 8);
        txtDenno_[static_cast<size_t>(i)] = e;
    }
    grid->addWidget(new QLabel(QStringLiteral("出荷日"), b), 0, 0);
    grid->addWidget(dates_[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), b), 0, 2);
    grid->addWidget(dates_[1], 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("伝票番号"), b), 1, 0);
    grid->addWidget(txtDenno_[0], 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("～"), b), 1, 2);
    grid->addWidget(txtDenno_[1], 1, 3);

    cboKubun_ = new QComboBox(b);
    cboKubun_->setObjectName(QStringLiteral("cboKubun"));
    grid->addWidget(new QLabel(QStringLiteral("種類"), b), 2, 0);
    grid->addWidget(cboKubun_, 2, 1, 1, 3);
    cboHaisou_ = new QComboBox(b);
    cboHaisou_->setObjectName(QStringLiteral("cboHaisou"));
    grid->addWidget(new QLabel(QStringLiteral("配送方法"), b), 3, 0);
    grid->addWidget(cboHaisou_, 3, 1, 1, 3);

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
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    connect(s, &frmPrintNouhin::notesMarked, &screen, [order, denno](const QList<qlonglong>& marked) {
        if (order && marked.contains(denno)) order->setNouhinOk(true);
    });
    s->show();
}

void frmPrintNouhin::formLoad() {
    setFunctionKeys(kKeys);
    if (!ui_->hasPrinter()) {
        noPrinter_ = true;
        return;  // told and closed on activation
    }
    const QSignalBlocker block(cboKubun_);
    cboHaisou_->addItem(QStringLiteral("指定しない"), -1);
    for (const CodeName& c : fnLoadCarrierList()) cboHaisou_->addItem(q(c.name), c.code);
    cboHaisou_->setCurrentIndex(0);
    for (const CodeName& k : fnLoadNoteKinds()) cboKubun_->addItem(q(k.name), k.code);
    const int last = data::fnGetIniInt(kSection, "Kubun", 0, fnIniFile());
    cboKubun_->setCurrentIndex(last >= 0 && last < cboKubun_->count() ? last : (cboKubun_->count() > 0 ? 0 : -1));
    const int today = todayYmd();
    for (auto* d : dates_) d->setYmd(today);
    txtDenno_[0]->setText(QStringLiteral("       1"));
    txtDenno_[1]->setText(QStringLiteral("99999999"));
    kubunChanged();
}

void frmPrintNouhin::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (activated_) return;
    activated_ = true;
    QTimer::singleShot(0, this, &frmPrintNouhin::firstActivation);
}

void frmPrintNouhin::firstActivation() {
    if (noPrinter_) {
        showMessage("プリンターが取得出来ません。", MsgIcon::Exclamation);
        close();
        return;
    }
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
    for (auto* d : dates_) d->setYmd(ymd);
}

void frmPrintNouhin::setDenno(qlonglong denno) {
    denno_ = denno;
    for (auto* e : txtDenno_) e->setText(QString::number(denno));
}

void frmPrintNouhin::kubunChanged() {
    const int k = cboKubun_->currentIndex();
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
    case 1: fnOpenHelp("help.htm"); break;
    case 12: close(); break;
    default: break;
    }
}

bool frmPrintNouhin::checkFields() {
    for (auto* d : dates_) {
        for (QLineEdit* e : {d->txtYy(), d->txtMm(), d->txtDd()}) {
            if (trimBlanks(e->text().toStdString()).empty()) {
                fnMsg("未記入");
                e->setFocus();
                return false;
            }
        }
        d->checkBox();
    }
    for (auto* e : txtDenno_) {
        if (trimBlanks(e->text().toStdString()).empty()) {
            fnMsg("未記入");
            e->setFocus();
            return false;
        }
    }
    return true;
}

void frmPrintNouhin::setBusy(bool busy) {
    enableFunctionKeys(busy ? kKeysBusy : kKeys);
    body()->setEnabled(!busy);
    lblMsg_->setText(busy ? QStringLiteral("処理中です…") : QString());
}

void frmPrintNouhin::cmdPrintClick(int index) {
    if (cboKubun_->currentIndex() < 0) return;
    run(index, false);
}

void frmPrintNouhin::cmdTestPrintClick() { run(kOutPrint, true); }

void frmPrintNouhin::cmdPrintsetClick() { frmNouhinSet3::edit(this, ui_.get()); }

void frmPrintNouhin::run(int output, bool test) {
    if (!test && !checkFields()) return;
    NoteSelection sel;
    sel.day1 = dates_[0]->ymd();
    sel.day2 = dates_[1]->ymd();
    sel.denno1 = std::stoll("0" + trimBlanks(txtDenno_[0]->text().toStdString()));
    sel.denno2 = std::stoll("0" + trimBlanks(txtDenno_[1]->text().toStdString()));
    sel.kind = cboKubun_->currentIndex();
    sel.reprint = chkSaiPrint_->isChecked();
    if (cboHaisou_->currentIndex() > 0) sel.hcode = cboHaisou_->currentData().toInt();
    sel.byCarrier = chkHaisou_->isChecked();

    setBusy(true);
    ScreenPorts ports(*ui_, this);
    NoteRunResult r;
    std::string what;
    if (isCsvKind(sel.kind)) {
        r = fnRunNoteCsv(sel, ports);
        what = "納品書CSV出力";
    } else {
        const NoteOutput out = output == kOutPdf         ? NoteOutput::Pdf
                               : chkPreview_->isChecked() ? NoteOutput::Preview
                                                          : NoteOutput::Printer;
        const bool mail = data::fnGetIniString(kSection, "Mail", "0", fnIniFile()) == "1";
        r = fnRunNotes(sel, out, test, mail, ports);
        what = test ? "納品書テスト印刷" : out == NoteOutput::Pdf ? "納品書PDF出力" : "納品書印刷";
    }
    setBusy(false);
    if (!r.printed.empty()) writeOpLog(kOpPrint, what + " " + std::to_string(r.printed.size()) + "件");
    if (!r.marked.empty()) {
        QList<qlonglong> marked;
        for (int64_t d : r.marked) marked.append(d);
        emit notesMarked(marked);
    }
}

}  // namespace momiji::printing
