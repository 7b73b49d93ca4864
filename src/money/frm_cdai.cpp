/*
 * Shows one customer's ledger: a code field, the customer's details, a "show slips up to" date, a
 * LedgerGrid of slips and the order, return and payment figures. Leaving the code field, F2/F3 or
 * the F4 pop-up reads a customer, and showCustomer fills the labels and the whole-history summary,
 * then listSlips asks listLedger for slips up to the date, capped by the maxline setting, and
 * hands the rows to the grid. Picking a date, or leaving the date fields with a changed date,
 * lists again for the same customer. shownCode_ records which customer is on screen, so the same
 * code is not read twice, and listedUpto_ records the date last listed.
 */
#include "money/frm_cdai.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "lookups/frm_popup_member.h"
#include "money/qt/ledger_grid.h"
#include "money/qt/panel_label.h"
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::money {

namespace {

// Mask set at load and used whenever focus is outside the date fields; kKeysDate replaces it while
// a date field has focus (see updateMask).
constexpr const char* kKeys = "1111-0100-0001";
constexpr const char* kKeysDate = "1000-0100-0001";

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmCdai::frmCdai(QWidget* parent) : BaseScreen(QStringLiteral("frmCdai"), QStringLiteral("顧客台帳"), parent) {
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    auto caption = [&](const QString& text, int row, int col) { grid->addWidget(new QLabel(text, b), row, col); };
    int r = 0;
    caption(QStringLiteral("顧客コード"), r, 0);
    txtCode_ = new QLineEdit(b);
    txtCode_->setObjectName(QStringLiteral("txtCode"));
    txtCode_->setMaximumWidth(120);
    grid->addWidget(txtCode_, r, 1);
    lblName_ = panelLabel(QStringLiteral("lblName"), b);
    grid->addWidget(lblName_, r, 2, 1, 2);
    lblKana_ = panelLabel(QStringLiteral("lblKana"), b);
    grid->addWidget(lblKana_, r, 4, 1, 2);
    lblDM_ = panelLabel(QStringLiteral("lblDM"), b, Qt::AlignCenter);
    grid->addWidget(lblDM_, r, 6);
    ++r;
    caption(QStringLiteral("住所"), r, 0);
    lblAdr_ = panelLabel(QStringLiteral("lblAdr"), b);
    lblAdr_->setWordWrap(true);
    grid->addWidget(lblAdr_, r, 1, 1, 5);
    ++r;
    caption(QStringLiteral("電話"), r, 0);
    lblTel_ = panelLabel(QStringLiteral("lblTel"), b);
    grid->addWidget(lblTel_, r, 1, 1, 2);
    caption(QStringLiteral("メモ"), r, 3);
    lblMemo_ = panelLabel(QStringLiteral("lblMemo"), b);
    grid->addWidget(lblMemo_, r, 4, 1, 3);
    ++r;
    caption(QStringLiteral("表示日付"), r, 0);
    dtpDay_ = new ui::DateBox(b);
    dtpDay_->setObjectName(QStringLiteral("dateBox"));
    grid->addWidget(dtpDay_, r, 1, 1, 2, Qt::AlignLeft);
    caption(QStringLiteral("までの伝票を表示します"), r, 3);
    ++r;

    // The grid spans all eight layout columns and takes the row stretch, so it alone grows when
    // the window is resized.
    grid_ = new LedgerGrid(b);
    grid->addWidget(grid_->table(), r, 0, 1, 8);
    grid->setRowStretch(r, 1);
    ++r;

    auto figure = [&](const QString& name) { return panelLabel(name, b, Qt::AlignRight | Qt::AlignVCenter); };
    caption(QStringLiteral("受注件数"), r, 0);
    lblJcnt_ = figure(QStringLiteral("lblJcnt"));
    grid->addWidget(lblJcnt_, r, 1);
    caption(QStringLiteral("受注金額"), r, 2);
    lblJtotal_ = figure(QStringLiteral("lblJtotal"));
    grid->addWidget(lblJtotal_, r, 3);
    lblDspInm_ = new QLabel(QStringLiteral("入金額"), b);
    lblDspInm_->setObjectName(QStringLiteral("lblDspInm"));
    grid->addWidget(lblDspInm_, r, 4);
    lblInmoney_ = figure(QStringLiteral("lblInmoney"));
    grid->addWidget(lblInmoney_, r, 5);
    ++r;
    caption(QStringLiteral("返品件数"), r, 0);
    lblHcnt_ = figure(QStringLiteral("lblHcnt"));
    grid->addWidget(lblHcnt_, r, 1);
    caption(QStringLiteral("返品金額"), r, 2);
    lblHtotal_ = figure(QStringLiteral("lblHtotal"));
    grid->addWidget(lblHtotal_, r, 3);
    caption(QStringLiteral("残高"), r, 4);
    lblZandaka_ = figure(QStringLiteral("lblZandaka"));
    grid->addWidget(lblZandaka_, r, 5);

    setTabOrder(txtCode_, dtpDay_->txtYy());
    setTabOrder(dtpDay_->txtYy(), dtpDay_->txtMm());
    setTabOrder(dtpDay_->txtMm(), dtpDay_->txtDd());
    setTabOrder(dtpDay_->txtDd(), grid_->table());
    // A double-click hands on the slip number and the screen chosen for the row; the lambda needs
    // none of this screen's state.
    connect(grid_, &LedgerGrid::rowOpened, this, [](qlonglong denno, int screen) { openLedgerRow(denno, screen); });
    // A date picked from the box lists at once, without waiting for focus to leave the date
    // fields.
    connect(dtpDay_, &ui::DateBox::datePicked, this, [this](int) { listSlips(); });
    resize(1100, 640);
}

frmCdai::~frmCdai() = default;

QWidget* frmCdai::fromCommandLine() {
    auto* s = new frmCdai;
    // With no code given, the deferred start in showEvent only sets focus and preloads nothing.
    s->setGstrMcode(QString());
    s->load();
    return s;
}

void frmCdai::formLoad() {
    setFunctionKeys(kKeys);
    settings_ = readLedgerSettings();
    // Customer codes are digits unless the shop numbers them otherwise.
    txtCode_->setProperty(ui::kTagProperty, settings_.mno == 1 ? 6 : 4);
    clearScreen();
}

void frmCdai::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Deferred so it runs after the window is shown, and only on the first show. A preset
    // gstrMcode is put in the field and shown; an unknown one leaves its text there with a
    // message.
    QTimer::singleShot(0, this, [this] {
        txtCode_->setFocus(Qt::OtherFocusReason);
        if (mcode_.trimmed().isEmpty()) return;
        LedgerCustomer c;
        txtCode_->setText(mcode_);
        if (readLedgerCustomer(mcode_.toStdString(), c))
            showCustomer(c);
        else
            fnMsg("未登録");
    });
}

void frmCdai::clearScreen() {
    // Leaves txtCode_ as it is; F6 clears the field itself. An empty shownCode_ makes listSlips do
    // nothing until a customer is shown.
    customer_ = LedgerCustomer{};
    summary_ = LedgerSummary{};
    shownCode_.clear();
    listedUpto_ = 0;
    for (QLabel* l : {lblName_, lblKana_, lblAdr_, lblTel_, lblMemo_, lblDM_, lblJcnt_, lblJtotal_, lblHcnt_,
                      lblHtotal_, lblInmoney_, lblZandaka_})
        l->clear();
    grid_->clear();
    dtpDay_->setYmd(todayYmd());
}

bool frmCdai::showCustomer(const LedgerCustomer& c) {
    customer_ = c;
    // Trimmed, because fieldLeft compares it with the trimmed field text to skip reading the same
    // customer again.
    shownCode_ = q(trimBlanks(c.code));
    txtCode_->setText(shownCode_);
    lblName_->setText(q(c.name));
    lblKana_->setText(q(c.kana));
    std::string adr = "〒" + trimBlanks(c.zip);
    for (const std::string* a : {&c.adr1, &c.adr2, &c.adr3, &c.adr4})
        if (!trimBlanks(*a).empty()) adr += "　" + trimBlanks(*a);
    lblAdr_->setText(q(adr));
    lblTel_->setText(q(trimBlanks(c.tel).empty() ? c.keitai : c.tel));
    lblMemo_->setText(q(c.memo));
    lblDM_->setText(c.dmflg != 0 ? QStringLiteral("ＤＭ送付") : QStringLiteral("ＤＭなし"));

    // The summary covers every slip whatever its date, while the grid below only shows slips up to
    // the chosen date.
    summary_ = summarizeLedger(c.code);
    lblJcnt_->setText(q(formatComma(summary_.orders)));
    lblJtotal_->setText(q(formatComma(summary_.orderTotal)));
    lblHcnt_->setText(q(formatComma(summary_.returns)));
    lblHtotal_->setText(q(formatComma(summary_.returnTotal)));
    const bool managed = ledgerShowsPayments(settings_, c);
    lblInmoney_->setText(managed ? q(formatComma(summary_.paid)) : QString::fromUtf8(kHiddenFigure));
    lblZandaka_->setText(managed ? q(formatComma(summary_.balance)) : QString::fromUtf8(kHiddenFigure));
    listedUpto_ = 0;
    listSlips();
    return true;
}

void frmCdai::listSlips() {
    // A date that gives 0 (incomplete or invalid) lists nothing and shows "未記入".
    if (shownCode_.isEmpty()) return;
    const int upto = dtpDay_->ymd();
    if (upto == 0) {
        fnMsg("未記入");
        return;
    }
    listedUpto_ = upto;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LedgerListing listing = listLedger(customer_.code, upto, settings_.maxline);
    grid_->show(std::move(listing.rows), false);
    QApplication::restoreOverrideCursor();
    // Messages come only after the grid is filled and the wait cursor removed; a capped listing
    // still shows its rows.
    if (listing.status == LedgerStatus::NoData) fnMsg("ﾃﾞｰﾀなし");
    if (listing.status == LedgerStatus::MaxLines) fnMsg("最大行");
}

bool frmCdai::isDateField(const QWidget* w) const {
    return w == dtpDay_->txtYy() || w == dtpDay_->txtMm() || w == dtpDay_->txtDd();
}

void frmCdai::updateMask() { enableFunctionKeys(isDateField(focusWidget()) ? kKeysDate : kKeys); }

void frmCdai::fieldEntered(QWidget*) { updateMask(); }

// Returns false only for an unknown code, keeping focus in the code field with its text selected;
// an empty code clears the screen.
bool frmCdai::fieldLeft(QWidget* w) {
    if (w == txtCode_) {
        const QString code = txtCode_->text().trimmed();
        if (code == shownCode_) return true;
        if (code.isEmpty()) {
            clearScreen();
            return true;
        }
        LedgerCustomer c;
        if (!readLedgerCustomer(code.toStdString(), c)) {
            fnMsg("未登録");
            txtCode_->setFocus(Qt::OtherFocusReason);
            txtCode_->selectAll();
            return false;
        }
        showCustomer(c);
        return true;
    }
    if (isDateField(w)) {
        dtpDay_->checkBox();
        // The listing follows the date once the date fields are left.
        if (!isDateField(focusWidget()) && dtpDay_->ymd() != listedUpto_) listSlips();
    }
    return true;
}

// Keys 2, 3, 4, 6 and 12 step, look up, clear or close, so they are not treated as completing the
// typed code.
bool frmCdai::keyCompletesEdit(int key) const { return key != 2 && key != 3 && key != 4 && key != 6 && key != 12; }

void frmCdai::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("cdai.html"); break;
    case 2: step(true); break;
    case 3: step(false); break;
    case 4: lookupCustomer(); break;
    case 6:
        txtCode_->clear();
        clearScreen();
        txtCode_->setFocus(Qt::OtherFocusReason);
        break;
    case 12: close(); break;
    default: break;
    }
}

void frmCdai::step(bool next) {
    LedgerCustomer c;
    // Steps from the code as typed, not from the customer shown; with no neighbour the screen
    // stays as it is.
    if (!stepLedgerCustomer(txtCode_->text().trimmed().toStdString(), next, c)) return;
    showCustomer(c);
    txtCode_->setFocus(Qt::OtherFocusReason);
    txtCode_->selectAll();
}

void frmCdai::lookupCustomer() {
    const std::string code = lookups::frmPopupMember::pick(this);
    txtCode_->setFocus(Qt::OtherFocusReason);
    LedgerCustomer c;
    // An empty pick or an unknown code leaves the screen unchanged; focus returns to the code
    // field either way.
    if (code.empty() || !readLedgerCustomer(code, c)) return;
    showCustomer(c);
}

}  // namespace momiji::money
