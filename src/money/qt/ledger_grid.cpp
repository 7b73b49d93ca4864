/*
 * Builds the msgMei table and its pop-up menu, and shows a listing of ledger rows in it. show()
 * keeps the rows in display order in rows_, which the double-click and menu handlers index by
 * table row. A double-click emits rowOpened with the row's slip and screen. A right-click selects
 * the row and records it in menuRow_ through prepareMenu, and the tracking action later reads that
 * row. show() and clear() reset menuRow_ to -1, so a later trigger does nothing until a row is
 * chosen again.
 */
#include "money/qt/ledger_grid.h"

#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include "common/suite.h"

namespace momiji::money {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool rightAligned(int col) {
    return col == kLedDenno || col == kLedZandaka || col == kLedSuu || col == kLedTanka || col == kLedKingaku;
}

// Returns in red, payments in blue, the slip's tax and total rows shaded.
void colour(QTableWidgetItem* item, LedgerRowKind kind) {
    switch (kind) {
    case LedgerRowKind::Return: item->setForeground(QBrush(QColor(0xc0, 0, 0))); break;
    case LedgerRowKind::Payment:
    case LedgerRowKind::Refund: item->setForeground(QBrush(QColor(0, 0, 0xb0))); break;
    case LedgerRowKind::Tax:
    case LedgerRowKind::Total: item->setBackground(QBrush(QColor(0xf0, 0xf0, 0xe0))); break;
    case LedgerRowKind::Sale: break;
    }
}

}  // namespace

LedgerGrid::LedgerGrid(QWidget* parent) : QObject(parent) {
    msgMei_ = new QTableWidget(0, kLedgerCols, parent);
    msgMei_->setObjectName(QStringLiteral("msgMei"));
    QStringList headers;
    for (const std::string& c : ledgerColumns()) headers << q(c);
    msgMei_->setHorizontalHeaderLabels(headers);
    msgMei_->verticalHeader()->setVisible(false);
    msgMei_->verticalHeader()->setDefaultSectionSize(20);
    msgMei_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgMei_->setSelectionBehavior(QAbstractItemView::SelectRows);
    msgMei_->setSelectionMode(QAbstractItemView::SingleSelection);
    msgMei_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The array is sized kLedgerCols, so a longer list fails to compile and a shorter one leaves
    // the trailing widths zero.
    const int widths[kLedgerCols] = {70, 80, 44, 86, 86, 86, 100, 200, 50, 70, 80, 110, 90, 80, 120, 80, 90, 90};
    for (int c = 0; c < kLedgerCols; ++c) msgMei_->setColumnWidth(c, widths[c]);

    mnuPopUp_ = new QMenu(msgMei_);
    mnuPopUp_->setObjectName(QStringLiteral("mnuPopUp"));
    mnuPopSub_ = mnuPopUp_->addAction(QStringLiteral("お問合わせ番号で追跡"));
    mnuPopSub_->setObjectName(QStringLiteral("mnuPopSub"));

    connect(msgMei_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The index is checked against rows_, and only rows with a slip number above zero emit.
        if (row < 0 || row >= static_cast<int>(rows_.size())) return;
        const int64_t denno = ledgerSlipOfRow(rows_, row);
        if (denno > 0) emit rowOpened(denno, ledgerScreenOfRow(rows_[static_cast<size_t>(row)]));
    });
    connect(msgMei_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A click below the last row gives -1 and shows no menu.
        const int row = msgMei_->rowAt(pos.y());
        if (row < 0) return;
        msgMei_->selectRow(row);
        prepareMenu(row);
        mnuPopUp_->popup(msgMei_->viewport()->mapToGlobal(pos));
    });
    connect(mnuPopSub_, &QAction::triggered, this, [this] {
        if (menuRow_ < 0) return;
        const std::string number = ledgerTrackingOfRow(rows_, menuRow_);
        if (!number.empty()) fnOpenTracking(number);
    });
}

void LedgerGrid::clear() {
    rows_.clear();
    msgMei_->setRowCount(0);
    menuRow_ = -1;
}

void LedgerGrid::show(std::vector<LedgerRow> rows, bool oldestFirst) {
    // The order is reversed before storing, so the row indexes used by the handlers match what is
    // displayed.
    if (oldestFirst) reverseSlipOrder(rows);
    rows_ = std::move(rows);
    // Repainting is held off while every item is replaced, then turned back on once all are set.
    msgMei_->setUpdatesEnabled(false);
    msgMei_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const LedgerRow& row = rows_[static_cast<size_t>(r)];
        for (int c = 0; c < kLedgerCols; ++c) {
            auto* item = new QTableWidgetItem(q(row.cells[static_cast<size_t>(c)]));
            if (rightAligned(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            colour(item, row.kind);
            msgMei_->setItem(r, c, item);
        }
    }
    msgMei_->setUpdatesEnabled(true);
    menuRow_ = -1;
}

bool LedgerGrid::prepareMenu(int index) {
    menuRow_ = index;
    const int64_t denno = ledgerSlipOfRow(rows_, index);
    // The action is enabled only for a row with a slip, a tracking number and a slip that
    // ledgerTrackable accepts.
    const bool trackable =
        denno > 0 && !ledgerTrackingOfRow(rows_, index).empty() && ledgerTrackable(denno);
    mnuPopSub_->setEnabled(trackable);
    return trackable;
}

bool openLedgerRow(qlonglong denno, int screen) { return fnStartSelf(screen, denno); }

}  // namespace momiji::money
