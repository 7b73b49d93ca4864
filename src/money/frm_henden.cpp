/*
 * Records the return of an order slip on a chosen return date, or deletes a recorded return. The
 * slip number comes from the field, from the command line, from F2/F3/F4, or from the order screen
 * through openFromOrder. entry_ holds the slip, its lines and its state: loadSlip fills it,
 * showSlip draws it, and record or deleteReturn write through it. Its state picks the function-key
 * mask and whether the date and OK button can be used. After a successful write, done clears the
 * screen and emits returnChanged with the slip number. shownNumber_ stops the same number being
 * loaded twice, and shownDate_ lets queryUnload notice an edited date.
 */
#include "money/frm_henden.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "common/dates.h"
#include "common/globals.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "money/payment_entry.h"
#include "money/slip_number.h"
#include "money/qt/panel_label.h"
#include "money/qt/slip_field_keys.h"
#include "ui/date_box.h"
#include "ui/focus.h"
#include "ui/text_fields.h"

namespace momiji::money {

namespace {

// kKeysLoad, with key 5 captioned "記録", is used when no slip is loaded and focus is off the number
// field. kKeysDenno is used while the number field has focus. kKeysNew or kKeysExisting is used
// for a loaded slip, chosen by whether its state is Existing.
constexpr const char* kKeysLoad = "1111-1101-0001";
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {{5, "記録"}};
constexpr const char* kKeysDenno = "1111-0000-0001";
constexpr const char* kKeysNew = "1000-1100-0001";
constexpr const char* kKeysExisting = "1000-1101-0001";

QString q(const std::string& s) { return QString::fromStdString(s); }

// Order of the grid columns; the header labels and widths arrays follow it, and kCols sizes both.
enum Col : int { kColMark, kColCode, kColName, kColUnit, kColSuu, kColTanka, kColKingaku, kColTax, kColMemo, kCols };

}  // namespace

frmHenden::frmHenden(QWidget* parent) : BaseScreen(QStringLiteral("frmHenden"), QStringLiteral("返品伝票"), parent) {
    entry_.caption = windowTitle().toStdString();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    int r = 0;
    auto caption = [&](const QString& text, int row, int col) { grid->addWidget(new QLabel(text, b), row, col); };

    caption(QStringLiteral("受注番号"), r, 0);
    txtDenno_ = new QLineEdit(b);
    txtDenno_->setObjectName(QStringLiteral("txtDenno"));
    txtDenno_->setProperty(ui::kTagProperty, 6);
    txtDenno_->setProperty(ui::kMaxLengthProperty, 8);
    txtDenno_->setAlignment(Qt::AlignRight);
    txtDenno_->setMaximumWidth(110);
    grid->addWidget(txtDenno_, r, 1);
    lblDen_ = panelLabel(QStringLiteral("lblDen"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblDen_, r, 2);
    lblMsg_ = new QLabel(b);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    grid->addWidget(lblMsg_, r, 3, 1, 3);
    ++r;
    caption(QStringLiteral("日付"), r, 0);
    lblDay_ = panelLabel(QStringLiteral("lblDay"), b);
    grid->addWidget(lblDay_, r, 1, 1, 5);
    ++r;
    caption(QStringLiteral("受注先"), r, 0);
    lblMember_ = panelLabel(QStringLiteral("lblMember"), b);
    grid->addWidget(lblMember_, r, 1, 1, 5);
    ++r;
    caption(QStringLiteral("返品日"), r, 0);
    dtpDay_ = new ui::DateBox(b);
    dtpDay_->setObjectName(QStringLiteral("dateBox"));
    grid->addWidget(dtpDay_, r, 1, 1, 2, Qt::AlignLeft);
    ++r;

    fgdMei_ = new QTableWidget(0, kCols, b);
    fgdMei_->setObjectName(QStringLiteral("fgdMei"));
    fgdMei_->setHorizontalHeaderLabels({QString(), QStringLiteral("商品コード"), QStringLiteral("商品名称"),
                                        QStringLiteral("単位"), QStringLiteral("数量"), QStringLiteral("単　価"),
                                        QStringLiteral("金　額"), QStringLiteral("税区分"), QStringLiteral("備　考")});
    fgdMei_->verticalHeader()->setVisible(false);
    // Read-only and unfocusable, so Tab moves from the day field straight to the buttons.
    fgdMei_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgdMei_->setFocusPolicy(Qt::NoFocus);
    const int widths[] = {24, 100, 220, 44, 60, 80, 90, 56, 160};
    for (int c = 0; c < kCols; ++c) fgdMei_->setColumnWidth(c, widths[c]);
    fgdMei_->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(fgdMei_, r, 0, 1, 6);
    grid->setRowStretch(r, 1);
    ++r;
    caption(QStringLiteral("合計金額"), r, 4);
    lblTotal_ = panelLabel(QStringLiteral("lblTotal"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblTotal_, r, 5);
    ++r;

    cmdOk_ = new QPushButton(QStringLiteral("記録"), b);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), b);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, r, 0, 1, 6);

    setTabOrder(txtDenno_, dtpDay_->txtYy());
    setTabOrder(dtpDay_->txtYy(), dtpDay_->txtMm());
    setTabOrder(dtpDay_->txtMm(), dtpDay_->txtDd());
    setTabOrder(dtpDay_->txtDd(), cmdOk_);
    setTabOrder(cmdOk_, cmdCancel_);

    connectCommand(cmdOk_, [this] { cmdOkClick(); });
    connectCommand(cmdCancel_, [this] { cmdCancelClick(); }, false);
    resize(820, 480);
}

frmHenden::~frmHenden() = default;

QWidget* frmHenden::fromCommandLine() {
    auto* s = new frmHenden;
    // The second command word, if there is one, becomes the slip shown once the window appears.
    if (gstrCmd.size() > 1) s->startDenno_ = slipNumberWord(gstrCmd[1]);
    s->load();
    return s;
}

// Opens a modal return screen for the order's slip. The QPointer keeps the handler from touching
// an order screen that has since been destroyed. Only a change to this same slip, while
// gblnJyudenOpen is not kFalse, marks the order with setHendenOk(true).
void frmHenden::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmHenden;
    s->setWindowModality(Qt::ApplicationModal);
    s->load();
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    connect(s, &frmHenden::returnChanged, &screen, [order, denno](qlonglong changed) {
        if (order && changed == denno && gblnJyudenOpen != kFalse) order->setHendenOk(true);
    });
    s->show();
    s->setDenno(r.denno);
    s->DispHenden();
}

void frmHenden::formLoad() {
    setFunctionKeys(kKeysLoad, kKeyCaptions);
    entry_.open();
    clearScreen();
}

void frmHenden::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Deferred until after the first show, like the customer ledger; startDenno_ stays 0 when
    // opened from an order, so then it only sets focus.
    QTimer::singleShot(0, this, [this] {
        txtDenno_->setFocus(Qt::OtherFocusReason);
        if (startDenno_ > 0) {
            setDenno(startDenno_);
            DispHenden();
        }
    });
}

void frmHenden::DispHenden() {
    if (denno_ <= 0) return;
    // Writes the number into the field; loadSlip then stores it as shownNumber_, so leaving the
    // field does not load it again.
    txtDenno_->setText(QString::number(denno_));
    loadSlip(denno_);
}

void frmHenden::clearScreen() {
    // Leaves the number field's text alone: done and cancel clear it first, while a failed load
    // keeps it so it can be selected and retyped.
    entry_.clear();
    shownNumber_.clear();
    dtpDay_->clear();
    showSlip();
    txtDenno_->setFocus(Qt::OtherFocusReason);
    updateMask();
}

void frmHenden::loadSlip(int64_t denno) {
    if (!entry_.load(denno)) {
        clearScreen();
        txtDenno_->selectAll();
        return;
    }
    shownNumber_ = QString::number(denno);
    // A recorded return shows its date; a new one starts from today.
    dtpDay_->setYmd(entry_.slip.returned() && entry_.slip.hday > 0 ? entry_.slip.hday : todayYmd());
    // Baseline for queryUnload: only a date changed after this point makes closing ask for
    // confirmation.
    shownDate_ = dtpDay_->ymd();
    showSlip();
    dtpDay_->txtYy()->setFocus(Qt::OtherFocusReason);
    updateMask();
}

void frmHenden::showSlip() {
    // Any state other than Empty counts as shown; only then are the date box and the OK button
    // enabled.
    const bool shown = entry_.state != ReturnState::Empty;
    const ReturnSlip& s = entry_.slip;
    lblDen_->setText(shown ? QString::number(s.denno) : QString());
    lblDay_->setText(shown ? q("受注日 " + kanjiYmd(s.jday) + "　出荷日 " + kanjiYmd(s.sday) + "　入金予定日 " +
                               kanjiYmd(s.nday))
                           : QString());
    lblMember_->setText(q(s.member));
    lblMsg_->setText(q(entry_.stateText()));
    lblTotal_->setText(shown ? q(formatComma(s.total)) : QString());
    fgdMei_->setRowCount(static_cast<int>(entry_.lines.size()));
    for (int row = 0; row < static_cast<int>(entry_.lines.size()); ++row) {
        const ReturnLine& l = entry_.lines[static_cast<size_t>(row)];
        // Shipping lines get "送" in the mark column; quantity, price and amount are right-aligned
        // below.
        const QString cells[kCols] = {l.shipping ? QStringLiteral("送") : QString(),
                                      q(l.gcode),
                                      q(l.gname),
                                      q(l.unit),
                                      q(formatComma(l.suu)),
                                      q(formatComma(l.tanka)),
                                      q(formatComma(l.total)),
                                      q(l.taxText),
                                      q(l.memo)};
        for (int c = 0; c < kCols; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == kColSuu || c == kColTanka || c == kColKingaku)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            fgdMei_->setItem(row, c, item);
        }
    }
    dtpDay_->setEnabled(shown);
    cmdOk_->setEnabled(shown);
}

void frmHenden::updateMask() {
    if (focusWidget() == txtDenno_ || entry_.state == ReturnState::Empty) {
        enableFunctionKeys(focusWidget() == txtDenno_ ? kKeysDenno : kKeysLoad);
        return;
    }
    enableFunctionKeys(entry_.state == ReturnState::Existing ? kKeysExisting : kKeysNew);
}

void frmHenden::fieldEntered(QWidget*) { updateMask(); }

bool frmHenden::fieldLeft(QWidget* w) {
    // Only leaving the month or day field checks the date; leaving the year field does not.
    if (w == dtpDay_->txtMm() || w == dtpDay_->txtDd()) {
        dtpDay_->checkBox();
        return true;
    }
    if (w != txtDenno_) return true;
    const QString number = txtDenno_->text().trimmed();
    // The same number leaves the slip as it is; text that is not a number becomes 0 through
    // toLongLong and goes to loadSlip like any other.
    if (number == shownNumber_) return true;
    if (number.isEmpty()) {
        clearScreen();
        return true;
    }
    loadSlip(number.toLongLong());
    return true;
}

bool frmHenden::keyCompletesEdit(int key) const { return key != 2 && key != 3 && key != 4 && key != 6 && key != 12; }

void frmHenden::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("henden.html"); break;
    case 2: nextPrevious(true); break;
    case 3: nextPrevious(false); break;
    case 4: lookupSlip(); break;
    case 5: record(); break;
    case 6: cancel(); break;
    case 8: deleteReturn(); break;
    case 12: close(); break;
    default: break;
    }
}

void frmHenden::nextPrevious(bool next) {
    fnStepSlipField(txtDenno_, next, [this](int64_t n) { loadSlip(n); });
}

void frmHenden::lookupSlip() {
    fnLookupSlipField(this, txtDenno_, [this](int64_t n) { loadSlip(n); });
}

void frmHenden::cmdOkClick() { record(); }

void frmHenden::cmdCancelClick() { cancel(); }

void frmHenden::record() {
    if (entry_.state == ReturnState::Empty) return;
    // Taken before recording, because a write may clear entry_; done then emits the saved number.
    const int64_t denno = entry_.slip.denno;
    // ui::fnFlushInput follows every attempt, successful or not.
    const bool ok = entry_.record(dtpDay_->ymd());
    // Keys typed while it was written do not act on the next slip.
    ui::fnFlushInput();
    if (!ok) {
        // A refused check leaves the date in place.
        if (entry_.state == ReturnState::Empty) clearScreen();
        showSlip();
        updateMask();
        return;
    }
    done(denno);
}

void frmHenden::deleteReturn() {
    // Only a recorded return can be deleted. On a plain refusal, with no reload, the screen is
    // left unchanged.
    if (entry_.state != ReturnState::Existing) return;
    const int64_t denno = entry_.slip.denno;
    if (entry_.deleteReturn()) {
        done(denno);
    } else if (entry_.reloaded) {
        // The slip was changed elsewhere and read again (or deleted there).
        if (entry_.state == ReturnState::Empty) clearScreen();
        showSlip();
        updateMask();
    }
}

// The screen is cleared before the signal, so a receiver such as the order screen sees this one
// already empty.
void frmHenden::done(int64_t denno) {
    txtDenno_->clear();
    clearScreen();
    emit returnChanged(denno);
}

void frmHenden::cancel() {
    if (entry_.state == ReturnState::Empty) return;
    // Only a yes answer discards the slip; with nothing loaded there is nothing to ask about.
    if (fnMsg("ｷｬﾝｾﾙ") != kAnsYes) return;
    txtDenno_->clear();
    clearScreen();
}

bool frmHenden::queryUnload() {
    // Closing is silent when no slip is loaded or the return date still equals the date set at
    // load; otherwise the user must confirm with "作業中".
    if (entry_.state == ReturnState::Empty || dtpDay_->ymd() == shownDate_) return true;
    return fnMsg("作業中", windowTitle().toStdString()) == kAnsYes;
}

}  // namespace momiji::money
