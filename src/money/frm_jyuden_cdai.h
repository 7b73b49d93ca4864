#pragma once
// frmJyudenCdai 受注履歴: the customer ledger's listing as a companion window
// of the order screen, for the customer being entered.  A double-click on a
// row shows that slip on the order screen.  chkRireki (oldest slips first)
// is kept in kanmido.ini [Jyuden] Rireki.
#include <string>

#include "money/customer_ledger.h"
#include "orders/frm_jyuden.h"
#include "ui/base_screen.h"

class QCheckBox;
class QLabel;

namespace momiji::money {

class LedgerGrid;

class frmJyudenCdai : public ui::BaseScreen {
    Q_OBJECT
public:
    explicit frmJyudenCdai(const std::string& mcode, QWidget* parent = nullptr);
    ~frmJyudenCdai() override;

    // The order screen's 履歴 button for its ordering customer.
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    LedgerGrid* ledger() const { return grid_; }

signals:
    void slipChosen(qlonglong denno);

protected:
    void formLoad() override;
    void formUnload() override;
    // Opened from the order screen, which keeps the data open.
    void closeDatabases() override {}
    void functionKey(int key) override;

private:
    void listSlips();

    std::string mcode_;
    LedgerSettings settings_;
    QLabel* lblName_ = nullptr;
    QLabel* lblZandaka_ = nullptr;
    QCheckBox* chkRireki_ = nullptr;
    LedgerGrid* grid_ = nullptr;
};

}  // namespace momiji::money
