#pragma once
// The ledger grid msgMei shared by frmCdai and frmJyudenCdai: its columns,
// the rows of a listing with their colours, and what a row leads to (the
// slip's screen on a double-click, the parcel's tracking page from the
// row's pop-up menu).
#include <QObject>
#include <vector>

#include "money/customer_ledger.h"

class QMenu;
class QAction;
class QTableWidget;
class QWidget;

namespace momiji::money {

class LedgerGrid : public QObject {
    Q_OBJECT
public:
    explicit LedgerGrid(QWidget* parent);

    QTableWidget* table() const { return msgMei_; }
    QMenu* menu() const { return mnuPopUp_; }
    QAction* trackAction() const { return mnuPopSub_; }

    // Shows the rows; oldestFirst puts the slips in date order.
    void show(std::vector<LedgerRow> rows, bool oldestFirst);
    void clear();
    const std::vector<LedgerRow>& rows() const { return rows_; }

    // The tracking menu for row index: enabled when the slip's parcel can be
    // looked up.  Returns whether it is.
    bool prepareMenu(int index);

signals:
    // A row was double-clicked: its slip and the screen for it (1, 5 or 6).
    void rowOpened(qlonglong denno, int screen);

private:
    QTableWidget* msgMei_;
    QMenu* mnuPopUp_;
    QAction* mnuPopSub_;
    std::vector<LedgerRow> rows_;
    int menuRow_ = -1;
};

// This program again for the row's slip ("5 ", "6 " or "1 " + slip number).
bool openLedgerRow(qlonglong denno, int screen);

}  // namespace momiji::money
