/*
 * Implements the payment slip screen: the constructor builds the header labels, a six-column grid
 * whose row 0 is a header and rows 1..kPayRows are payment lines, and two hidden editors placed
 * over the grid. A number left in txtDenno_ is loaded through entry_, and showSlip, showRow and
 * showSums take every figure and text from entry_. Cell editing runs through openEditor,
 * commitEditor and closeEditor, where editRow_ of zero means no editor is open; a value that
 * entry_.setCell refuses reopens the same cell. Recording or deleting ends in done, which clears
 * the screen and emits paymentsChanged, while updateMask picks the function-key set from the focus
 * and entry_.state.
 */
#include "money/frm_inmoney.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "common/globals.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "money/slip_number.h"
#include "money/qt/panel_label.h"
#include "money/qt/slip_field_keys.h"
#include "ui/focus.h"
#include "ui/grid_edit.h"
#include "ui/text_fields.h"

namespace momiji::money {

namespace {

// The four key masks are handed to setFunctionKeys and enableFunctionKeys; updateMask chooses
// among them by focus and entry state.
constexpr const char* kKeysLoad = "1111-1101-0001";
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {{5, "記録"}};
constexpr const char* kKeysDenno = "1111-0000-0001";
constexpr const char* kKeysNew = "1000-1100-0001";
constexpr const char* kKeysCorrection = "1000-1101-0001";

// Converts the entry's std::string texts for the widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The month, day and amount columns are right-aligned, both in the grid cells and in txtEdit_.
bool isNumberCol(int col) { return col == kPayColMm || col == kPayColDd || col == kPayColMoney; }

}  // namespace

frmInmoney::frmInmoney(QWidget* parent) : BaseScreen(QStringLiteral("frmInmoney"), QStringLiteral("入金伝票"), parent) {
    // The entry keeps the window title as its caption.
    entry_.caption = windowTitle().toStdString();
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    int r = 0;
    auto caption = [&](const QString& text, int row, int col) { grid->addWidget(new QLabel(text, b), row, col); };

    caption(QStringLiteral("受注番号"), r, 0);
    txtDenno_ = new QLineEdit(b);
    txtDenno_->setObjectName(QStringLiteral("txtDenno"));
    // The tag and maximum length are read through properties that BaseScreen's field handling
    // uses.
    txtDenno_->setProperty(ui::kTagProperty, 6);
    txtDenno_->setProperty(ui::kMaxLengthProperty, 8);
    txtDenno_->setAlignment(Qt::AlignRight);
    txtDenno_->setMaximumWidth(110);
    grid->addWidget(txtDenno_, r, 1);
    lblMode_ = new QLabel(b);
    lblMode_->setObjectName(QStringLiteral("lblMode"));
    grid->addWidget(lblMode_, r, 2);
    lblDen_ = panelLabel(QStringLiteral("lblDen"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblDen_, r, 3);
    ++r;
    caption(QStringLiteral("日付"), r, 0);
    lblDay_ = panelLabel(QStringLiteral("lblDay"), b);
    grid->addWidget(lblDay_, r, 1, 1, 5);
    ++r;
    caption(QStringLiteral("顧客"), r, 0);
    lblCode_ = panelLabel(QStringLiteral("lblCode"), b);
    grid->addWidget(lblCode_, r, 1);
    lblName_ = panelLabel(QStringLiteral("lblName"), b);
    grid->addWidget(lblName_, r, 2, 1, 2);
    lblTel_ = panelLabel(QStringLiteral("lblTel"), b);
    grid->addWidget(lblTel_, r, 4, 1, 2);
    ++r;
    caption(QStringLiteral("送り状"), r, 0);
    lblHaisou_ = panelLabel(QStringLiteral("lblHaisou"), b);
    grid->addWidget(lblHaisou_, r, 1, 1, 2);
    caption(QStringLiteral("お問合せ番号"), r, 3);
    lblOkuri_ = panelLabel(QStringLiteral("lblOkuri"), b);
    grid->addWidget(lblOkuri_, r, 4, 1, 2);
    ++r;
    caption(QStringLiteral("入金予定方法"), r, 0);
    lblPname_ = panelLabel(QStringLiteral("lblPname"), b);
    grid->addWidget(lblPname_, r, 1, 1, 2);
    // The planned method as the method list holds it (not shown).
    cboDispPcode_ = new QComboBox(b);
    cboDispPcode_->setObjectName(QStringLiteral("cboDispPcode"));
    cboDispPcode_->setVisible(false);
    cboDispPcode_->setFocusPolicy(Qt::NoFocus);
    caption(QStringLiteral("伝票金額"), r, 3);
    lblTotal_ = panelLabel(QStringLiteral("lblTotal"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblTotal_, r, 4, 1, 2);
    ++r;

    // Row 0 is the grid's own header ("入金年月日" over the three date
    // columns); rows 1..5 are the payment lines.
    fgdMei_ = new QTableWidget(kPayRows + 1, 6, b);
    fgdMei_->setObjectName(QStringLiteral("fgdMei"));
    fgdMei_->horizontalHeader()->setVisible(false);
    fgdMei_->verticalHeader()->setVisible(false);
    // With no edit triggers, cells are only changed through txtEdit_ and cboEdit_, which are laid
    // over them.
    fgdMei_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgdMei_->setSelectionMode(QAbstractItemView::SingleSelection);
    fgdMei_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of walking its cells; arrows and Enter move between cells
    // through formKeyDown.
    fgdMei_->setTabKeyNavigation(false);
    // Twips to pixels at 15 twips a pixel: the amount column is 1500 twips.
    const int widths[] = {36, 56, 36, 36, 180, 100};
    for (int c = 0; c < 6; ++c) fgdMei_->setColumnWidth(c, widths[c]);
    fgdMei_->horizontalHeader()->setSectionResizeMode(kPayColMethod, QHeaderView::Stretch);
    const QString heads[] = {QStringLiteral("No"), QStringLiteral("入金年月日"), QString(), QString(),
                             QStringLiteral("入金方法"), QStringLiteral("入金金額")};
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(heads[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(fgdMei_->palette().button());
        // Header cells are enabled but neither selectable nor editable.
        item->setFlags(Qt::ItemIsEnabled);
        fgdMei_->setItem(0, c, item);
    }
    // The date heading spans the year, month and day columns.
    fgdMei_->setSpan(0, kPayColYy, 1, 3);
    for (int row = 1; row <= kPayRows; ++row) {
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment((c == 0 || isNumberCol(c)) ? (Qt::AlignRight | Qt::AlignVCenter)
                                                              : (Qt::AlignLeft | Qt::AlignVCenter));
            if (c == 0) item->setBackground(fgdMei_->palette().button());
            fgdMei_->setItem(row, c, item);
        }
        // Column 0 shows the fixed line numbers 1..kPayRows.
        fgdMei_->item(row, 0)->setText(QString::number(row));
    }
    // The grid is tall enough to show the header and every payment row without scrolling.
    fgdMei_->setMinimumHeight((kPayRows + 1) * fgdMei_->rowHeight(0) + 6);
    fgdMei_->setMinimumWidth(460);
    grid->addWidget(fgdMei_, r, 0, 1, 6);
    ++r;

    // Both editors are children of the viewport, so ui::fnGridEditText and fnGridEditCombo can
    // place them over a cell's rectangle.
    txtEdit_ = new QLineEdit(fgdMei_->viewport());
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->hide();
    cboEdit_ = new QComboBox(fgdMei_->viewport());
    cboEdit_->setObjectName(QStringLiteral("cboEdit"));
    cboEdit_->setToolTip(QStringLiteral("入金方法を選択してください"));
    cboEdit_->hide();

    lblNote_ = new QLabel(b);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setStyleSheet(QStringLiteral("color: #a00000"));
    grid->addWidget(lblNote_, r, 0, 1, 4);
    lblSdate_ = new QLabel(b);
    lblSdate_->setObjectName(QStringLiteral("lblSdate"));
    grid->addWidget(lblSdate_, r, 4, 1, 2, Qt::AlignRight);
    ++r;

    caption(QStringLiteral("入金額"), r, 3);
    lblInmoney_ = panelLabel(QStringLiteral("lblInmoney"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblInmoney_, r, 4, 1, 2);
    lblHen_ = new QLabel(b);
    lblHen_->setObjectName(QStringLiteral("lblHen"));
    lblHen_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    grid->addWidget(lblHen_, r, 0, 1, 3);
    ++r;
    caption(QStringLiteral("残高"), r, 3);
    lblZandaka_ = panelLabel(QStringLiteral("lblZandaka"), b, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblZandaka_, r, 4, 1, 2);
    ++r;

    cmdAutoMoney_ = new QPushButton(QStringLiteral("おまかせ入金"), b);
    cmdAutoMoney_->setObjectName(QStringLiteral("cmdAutoMoney"));
    cmdOk_ = new QPushButton(QStringLiteral("記録"), b);
    cmdOk_->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), b);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAutoMoney_);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, r, 0, 1, 6);
    grid->setRowStretch(r + 1, 1);

    setTabOrder(txtDenno_, fgdMei_);
    setTabOrder(fgdMei_, cmdAutoMoney_);
    setTabOrder(cmdAutoMoney_, cmdOk_);
    setTabOrder(cmdOk_, cmdCancel_);

    connectCommand(cmdOk_, [this] { cmdOkClick(); });
    connectCommand(cmdCancel_, [this] { cmdCancelClick(); }, false);
    connectCommand(cmdAutoMoney_, [this] { cmdAutoMoneyClick(); });
    // Clicks on the header row are ignored; moveEditor commits any open cell before it moves.
    connect(fgdMei_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row >= 1) moveEditor(row, col);
    });
    resize(620, 520);
}

frmInmoney::~frmInmoney() = default;

// Launch mode "5": the second command-line word becomes startDenno_, and showEvent loads it only
// when it is positive.
QWidget* frmInmoney::fromCommandLine() {
    auto* s = new frmInmoney;
    if (gstrCmd.size() > 1) s->startDenno_ = slipNumberWord(gstrCmd[1]);
    s->load();
    return s;
}

// The screen is application-modal. The QPointer drops the callback once the order screen is gone,
// and only a change to the requested slip, while gblnJyudenOpen is not kFalse, sets InmoneyOk.
void frmInmoney::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmInmoney;
    s->setWindowModality(Qt::ApplicationModal);
    s->load();
    QPointer<orders::frmJyuden> order(&screen);
    const qlonglong denno = r.denno;
    connect(s, &frmInmoney::paymentsChanged, &screen, [order, denno](qlonglong changed) {
        if (order && changed == denno && gblnJyudenOpen != kFalse) order->setInmoneyOk(true);
    });
    // The window is shown before the slip is loaded.
    s->show();
    s->setDenno(r.denno);
    s->DispInmoney();
}

// When entry_.open() fails, a message is shown but the screen still opens, with empty method
// lists. Each method's code is stored as item data so that showSlip can find the planned method by
// code.
void frmInmoney::formLoad() {
    setFunctionKeys(kKeysLoad, kKeyCaptions);
    if (!entry_.open()) showMessage("入金予定方法の設定がありません", MsgIcon::Exclamation);
    for (const PayMethod& m : entry_.methods()) {
        cboEdit_->addItem(q(m.name), m.code);
        cboDispPcode_->addItem(q(m.name), m.code);
    }
    clearScreen();
}

// Runs once, on the first show. The zero-delay timer runs after the show finishes, so the focus
// set on txtDenno_ holds before a command-line slip is loaded.
void frmInmoney::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    QTimer::singleShot(0, this, [this] {
        txtDenno_->setFocus(Qt::OtherFocusReason);
        if (startDenno_ > 0) {
            setDenno(startDenno_);
            DispInmoney();
        }
    });
}

// A non-positive Denno is ignored. Otherwise the number is put into txtDenno_ so the field agrees
// with the slip it shows.
void frmInmoney::DispInmoney() {
    if (denno_ <= 0) return;
    txtDenno_->setText(QString::number(denno_));
    loadSlip(denno_);
}

// ---------------------------------------------------------------------------
// Showing

void frmInmoney::clearScreen() {
    // The editor is closed first, so no cell commit runs while the focus moves to txtDenno_.
    closeEditor();
    entry_.clear();
    // With shownNumber_ empty, leaving an empty txtDenno_ counts as unchanged in fieldLeft.
    shownNumber_.clear();
    showSlip();
    txtDenno_->setFocus(Qt::OtherFocusReason);
    updateMask();
}

void frmInmoney::loadSlip(int64_t denno) {
    closeEditor();
    const PayLoad r = entry_.load(denno);
    // A refused number clears the screen and selects the typed text for retyping.
    if (r == PayLoad::Refused) {
        clearScreen();
        txtDenno_->selectAll();
        return;
    }
    // fieldLeft compares the number field with shownNumber_ to decide whether a new load is
    // needed.
    shownNumber_ = QString::number(denno);
    showSlip();
    // On to the first free line (the grid was closed while the number was typed).
    fgdMei_->setFocus(Qt::OtherFocusReason);
    updateMask();
}

void frmInmoney::showSlip() {
    // In the Empty state the labels that depend on a slip are blanked, and the grid, the auto
    // button and the Ok button are disabled.
    const bool shown = entry_.state != PayState::Empty;
    const PaySlip& s = entry_.slip;
    lblDen_->setText(shown ? QString::number(s.denno) : QString());
    lblDay_->setText(shown ? q("受注日 " + kanjiYmd(s.jday) + "　出荷日 " + kanjiYmd(s.sday) + "　入金予定日 " +
                               kanjiYmd(s.nday))
                           : QString());
    lblCode_->setText(q(trimBlanks(s.mcode)));
    lblName_->setText(q(s.name));
    lblTel_->setText(q(s.tel));
    lblHaisou_->setText(q(s.haisou));
    lblOkuri_->setText(q(s.okurino));
    lblPname_->setText(q(s.pname));
    // findData gives -1 for a code that is not in the list, which leaves the hidden combo with no
    // selection.
    cboDispPcode_->setCurrentIndex(cboDispPcode_->findData(s.pcode));
    lblTotal_->setText(shown ? q(formatComma(s.total)) : QString());
    // 修正 marks a slip with payments already recorded, 新規 a new one, and Empty shows nothing.
    lblMode_->setText(entry_.state == PayState::Correction ? QStringLiteral("修正")
                      : entry_.state == PayState::New      ? QStringLiteral("新規")
                                                           : QString());
    lblHen_->setText(q(entry_.returnNotice()));
    lblSdate_->setText(entry_.lastRecorded.empty() ? QString() : q("最終入金処理 " + entry_.lastRecorded));
    cmdAutoMoney_->setText(q(entry_.autoCaption()));
    for (int row = 1; row <= kPayRows; ++row) showRow(row);
    showSums();
    fgdMei_->setEnabled(shown);
    cmdAutoMoney_->setEnabled(shown);
    cmdOk_->setEnabled(shown);
}

void frmInmoney::showRow(int row) {
    // Grid row r shows entry_.lines[r-1]; column 0 is skipped because it holds the fixed line
    // number.
    const PayLine& l = entry_.lines[static_cast<size_t>(row - 1)];
    for (int c = 1; c < 6; ++c) {
        QTableWidgetItem* item = fgdMei_->item(row, c);
        item->setText(q(entry_.cellText(row, c)));
        // Each cell of the row shows the line's note as its tooltip.
        item->setToolTip(q(l.note));
    }
}

void frmInmoney::showSums() {
    const bool shown = entry_.state != PayState::Empty;
    lblInmoney_->setText(shown ? q(formatComma(entry_.paid())) : QString());
    lblZandaka_->setText(shown ? q(formatComma(entry_.balance())) : QString());
    std::string notes;
    for (int row = 1; row <= kPayRows; ++row) {
        const PayLine& l = entry_.lines[static_cast<size_t>(row - 1)];
        // Notes are gathered one per line with their row number; notes on rows 2 and 4, for
        // example, give "2行目: …" and "4行目: …" on two lines.
        if (!l.note.empty()) notes += (notes.empty() ? "" : "\n") + std::to_string(row) + "行目: " + l.note;
    }
    lblNote_->setText(q(notes));
}

void frmInmoney::updateMask() {
    // While the number field has focus its own set applies. With no slip loaded the load set
    // applies; otherwise the set follows the Correction or New state.
    if (focusWidget() == txtDenno_ || entry_.state == PayState::Empty) {
        enableFunctionKeys(focusWidget() == txtDenno_ ? kKeysDenno : kKeysLoad);
        return;
    }
    enableFunctionKeys(entry_.state == PayState::Correction ? kKeysCorrection : kKeysNew);
}

// ---------------------------------------------------------------------------
// Fields and keys

void frmInmoney::fieldEntered(QWidget* w) {
    // holdGrid_ is taken and reset on every entry, so one hold suppresses only the next automatic
    // editor.
    const bool hold = holdGrid_;
    holdGrid_ = false;
    if (w == fgdMei_ && !hold && editRow_ == 0 && entry_.state != PayState::Empty) {
        int row = fgdMei_->currentRow(), col = fgdMei_->currentColumn();
        if (row < 1 || col < kPayColYy) {
            // The first row without an amount, else the first.
            row = 1;
            for (int i = 1; i <= kPayRows; ++i)
                if (!entry_.lines[static_cast<size_t>(i - 1)].hasAmount()) {
                    row = i;
                    break;
                }
            col = kPayColYy;
        }
        // The editor opens after focus handling finishes, and only if the grid still has focus and
        // no editor was opened in the meantime.
        QTimer::singleShot(0, this, [this, row, col] {
            if (focusWidget() == fgdMei_ && editRow_ == 0) openEditor(row, col);
        });
    }
    updateMask();
}

bool frmInmoney::fieldLeft(QWidget* w) {
    if (w == txtDenno_) {
        const QString number = txtDenno_->text().trimmed();
        // An unchanged number does nothing, so tabbing through the field does not reload the slip.
        if (number == shownNumber_) return true;
        // Lines typed for the slip on screen are not dropped without asking.
        if (entry_.state != PayState::Empty && entry_.changed() && fnMsg("ｷｬﾝｾﾙ") != kAnsYes) {
            // When the user declines, the shown number is put back and the typed lines stay.
            txtDenno_->setText(shownNumber_);
            return true;
        }
        if (number.isEmpty()) {
            clearScreen();
            return true;
        }
        // toLongLong gives 0 for text that is not a number.
        loadSlip(number.toLongLong());
        return true;
    }
    if (inEditor(w)) {
        // The focus went elsewhere than the other editor or the grid.
        // A key or button that acts on the screen takes the cell as typed.
        QWidget* now = focusWidget();
        // A key that completes the edit commits the cell, and the commit's result decides whether
        // the leave goes through.
        if (editRow_ != 0 && isCompletingEdit()) return commitEditor();
        // Moves between the two editors or onto the grid are left to moveEditor, editorNext and
        // editorVertical. Any other target commits; a refused value reopens the same cell and
        // false is returned.
        if (editRow_ != 0 && !inEditor(now) && now != fgdMei_) {
            if (!commitEditor()) {
                openEditor(editRow_, editCol_);
                return false;
            }
            closeEditor();
        }
    }
    return true;
}

bool frmInmoney::inEditor(const QWidget* w) const {
    // Widgets inside cboEdit_ count too, since its parts can hold the focus.
    return w && (w == txtEdit_ || w == cboEdit_ || cboEdit_->isAncestorOf(w));
}

// Keys 2, 3, 4, 6 and 12 (next, previous, lookup, cancel and close in functionKey) do not complete
// a cell edit. Any other key, such as 5 for recording, commits the typed cell through fieldLeft
// first.
bool frmInmoney::keyCompletesEdit(int key) const { return key != 2 && key != 3 && key != 4 && key != 6 && key != 12; }

// While an editor has focus, arrows are not used to move focus, so Up and Down reach formKeyDown
// and move between rows.
bool frmInmoney::arrowsMoveFocus() const { return !inEditor(focusWidget()); }

// Setting key to 0 consumes the keystroke. In an editor, Enter moves to the next cell and Up or
// Down in txtEdit_ changes row. Delete removes the row only in cboEdit_, so in txtEdit_ it still
// edits text.
void frmInmoney::formKeyDown(int& key, Qt::KeyboardModifiers) {
    QWidget* f = focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (f == txtEdit_ || f == cboEdit_) {
        if (enter) {
            key = 0;
            editorNext();
        } else if (f == txtEdit_ && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int delta = key == Qt::Key_Up ? -1 : 1;
            key = 0;
            editorVertical(delta);
        } else if (f == cboEdit_ && key == Qt::Key_Delete) {
            key = 0;
            deleteRow();
        }
        return;
    }
    if (f == fgdMei_) {
        if (key == Qt::Key_Delete) {
            key = 0;
            deleteRow();
        } else if (enter) {
            key = 0;
            // Enter on the grid opens the editor, with the header row raised to row 1 and the
            // number column raised to the year column.
            moveEditor(std::max(1, fgdMei_->currentRow()), std::max<int>(kPayColYy, fgdMei_->currentColumn()));
        }
    }
}

void frmInmoney::escapeKey() {
    // Esc in a cell editor abandons the cell's edit.
    if (editRow_ != 0) {
        // The typed text is dropped without a commit. The cell stays current, and holdGrid_ stops
        // fieldEntered from reopening an editor when the grid takes the focus.
        const int row = editRow_, col = editCol_;
        closeEditor();
        gridBusy_ = true;
        fgdMei_->setCurrentCell(row, col);
        gridBusy_ = false;
        holdGrid_ = true;
        fgdMei_->setFocus(Qt::OtherFocusReason);
    }
}

// Keys with no case here do nothing.
void frmInmoney::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("inmoney.html"); break;
    case 2: nextPrevious(true); break;
    case 3: nextPrevious(false); break;
    case 4: lookupSlip(); break;
    case 5: record(); break;
    case 6: cancel(); break;
    case 8: deleteAll(); break;
    case 12: close(); break;
    default: break;
    }
}

void frmInmoney::nextPrevious(bool next) {
    // The slip field helper steps the number and hands the new number to loadSlip.
    fnStepSlipField(txtDenno_, next, [this](int64_t n) { loadSlip(n); });
}

void frmInmoney::lookupSlip() {
    fnLookupSlipField(this, txtDenno_, [this](int64_t n) { loadSlip(n); });
}

// ---------------------------------------------------------------------------
// Buttons

void frmInmoney::cmdAutoMoneyClick() {
    // autoSettle returns the row it filled, or a non-positive value when no row changed; the sums
    // are redrawn either way. Focus goes to the Ok button so the result can be recorded next.
    if (entry_.state == PayState::Empty) return;
    closeEditor();
    const int row = entry_.autoSettle();
    if (row > 0) showRow(row);
    showSums();
    cmdOk_->setFocus(Qt::OtherFocusReason);
}

void frmInmoney::cmdOkClick() { record(); }

void frmInmoney::cmdCancelClick() { cancel(); }

void frmInmoney::record() {
    // closeEditor does not commit. A cell typed before a completing key or a button press has
    // already gone through fieldLeft.
    if (entry_.state == PayState::Empty) return;
    closeEditor();
    // The number is taken before recording because done clears the screen before it emits.
    const int64_t denno = entry_.slip.denno;
    if (!entry_.record()) {
        // The lines stay for correction (or the slip as it is now, when it
        // was read again).
        showSlip();
        updateMask();
        return;
    }
    done(denno);
}

void frmInmoney::deleteAll() {
    // Deleting all payments applies only to a slip already recorded (Correction). On failure the
    // screen is redrawn only when entry_.reloaded reports that the slip was read again.
    if (entry_.state != PayState::Correction) return;
    closeEditor();
    const int64_t denno = entry_.slip.denno;
    if (entry_.deleteAll()) {
        done(denno);
    } else if (entry_.reloaded) {
        // The slip was changed elsewhere and read again.
        showSlip();
        updateMask();
    }
}

// The screen is cleared before the signal, so a receiver sees this screen already empty.
void frmInmoney::done(int64_t denno) {
    txtDenno_->clear();
    clearScreen();
    emit paymentsChanged(denno);
}

// Nothing happens with no slip loaded or when the user declines the confirmation.
void frmInmoney::cancel() {
    if (entry_.state == PayState::Empty) return;
    if (fnMsg("ｷｬﾝｾﾙ") != kAnsYes) return;
    txtDenno_->clear();
    clearScreen();
}

// Closing asks only when a loaded slip has unsaved changes.
bool frmInmoney::queryUnload() {
    if (entry_.state == PayState::Empty || !entry_.changed()) return true;
    return fnMsg("作業中", windowTitle().toStdString()) == kAnsYes;
}

// ---------------------------------------------------------------------------
// The cell editors

void frmInmoney::openEditor(int row, int col) {
    // Only payment rows 1..kPayRows and the columns from year to amount can be edited.
    if (entry_.state == PayState::Empty || row < 1 || row > kPayRows || col < kPayColYy || col > kPayColMoney) return;
    // A row started empty takes today's date and the planned method.
    entry_.beginRowEdit(row);
    showRow(row);
    editRow_ = row;
    editCol_ = col;
    // gridBusy_ makes moveEditor ignore any call made while the current cell is set here.
    gridBusy_ = true;
    fgdMei_->setCurrentCell(row, col);
    gridBusy_ = false;
    if (col == kPayColMethod) {
        txtEdit_->hide();
        // The combo is matched by the cell's method name; findText gives -1, meaning no selection,
        // when the name is not listed.
        cboEdit_->setCurrentIndex(cboEdit_->findText(q(entry_.cellText(row, col))));
        ui::fnGridEditCombo(fgdMei_, cboEdit_);
    } else {
        cboEdit_->hide();
        QString text = q(entry_.cellText(row, col)).trimmed();
        // Amounts are edited without their thousands separators; for example, 12,000 is edited as
        // 12000.
        if (col == kPayColMoney) text.remove(QLatin1Char(','));
        txtEdit_->setText(text);
        ui::fnSetInputKind(txtEdit_, col == kPayColMoney ? 7 : 6);
        // The year allows 4 characters, the amount 11, and the month and day 2.
        ui::fnSetMaxLenB(txtEdit_, col == kPayColYy ? 4 : col == kPayColMoney ? 11 : 2);
        txtEdit_->setAlignment(isNumberCol(col) ? Qt::AlignRight : Qt::AlignLeft);
        txtEdit_->setToolTip(col == kPayColMoney ? QString() : QStringLiteral("入金予定日を入力してください"));
        ui::fnGridEditText(fgdMei_, txtEdit_);
        txtEdit_->selectAll();
    }
    keyDownHelper().fnKeyClear();
    updateMask();
}

// With no editor open there is nothing to commit. The typed text is compared with the cell's
// current text, with commas stripped from amounts, so 12000 typed over 12,000 is treated as
// unchanged and setCell is not called.
bool frmInmoney::commitEditor() {
    if (editRow_ == 0) return true;
    const int row = editRow_, col = editCol_;
    QString text = col == kPayColMethod ? cboEdit_->currentText() : txtEdit_->text().trimmed();
    QString shown = q(entry_.cellText(row, col)).trimmed();
    if (col == kPayColMoney) {
        text.remove(QLatin1Char(','));
        shown.remove(QLatin1Char(','));
    }
    // A cell left as it was is not checked again.
    if (text == shown) return true;
    // The row and sums are redrawn whether or not setCell accepts the value, and its result goes
    // to the caller.
    const bool ok = entry_.setCell(row, col, text.toStdString());
    showRow(row);
    showSums();
    return ok;
}

void frmInmoney::closeEditor() {
    // editRow_ of zero is what every other method takes as meaning no editor is open.
    editRow_ = 0;
    editCol_ = 0;
    if (txtEdit_) txtEdit_->hide();
    if (cboEdit_) cboEdit_->hide();
}

void frmInmoney::moveEditor(int row, int col) {
    if (gridBusy_) return;
    // A refused value keeps the user on the failing cell instead of moving.
    if (editRow_ != 0 && !commitEditor()) {
        openEditor(editRow_, editCol_);
        return;
    }
    // A click on the number column edits the row's year instead.
    if (col < kPayColYy) col = kPayColYy;
    openEditor(row, col);
}

void frmInmoney::editorNext() {
    // The next cell is worked out before the commit. After the amount it wraps to the year of the
    // next row; for example, the amount of row 2 leads to the year of row 3.
    int row = editRow_, col = editCol_ + 1;
    if (col > kPayColMoney) {
        col = kPayColYy;
        ++row;
    }
    if (!commitEditor()) {
        openEditor(editRow_, editCol_);
        return;
    }
    // Past the last row the editor closes and the Ok button takes the focus.
    if (row > kPayRows) {
        closeEditor();
        cmdOk_->setFocus(Qt::OtherFocusReason);
        return;
    }
    openEditor(row, col);
}

void frmInmoney::editorVertical(int delta) {
    const int row = editRow_ + delta;
    if (!commitEditor()) {
        openEditor(editRow_, editCol_);
        return;
    }
    // Moving up from row 1 returns to the number field, and moving down from the last row goes to
    // the auto-payment button.
    if (row < 1) {
        closeEditor();
        txtDenno_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (row > kPayRows) {
        closeEditor();
        cmdAutoMoney_->setFocus(Qt::OtherFocusReason);
        return;
    }
    openEditor(row, editCol_);
}

void frmInmoney::deleteRow() {
    // Uses the editor's row when an editor is open, otherwise the grid's current row. The header
    // row and an empty screen are rejected.
    const int row = editRow_ != 0 ? editRow_ : fgdMei_->currentRow();
    if (row < 1 || row > kPayRows || entry_.state == PayState::Empty) return;
    if (fnMsg("行削") != kAnsYes) return;
    closeEditor();
    entry_.clearRow(row);
    showRow(row);
    showSums();
    // The grid gets the focus back without opening an editor.
    holdGrid_ = true;
    fgdMei_->setFocus(Qt::OtherFocusReason);
}

}  // namespace momiji::money
