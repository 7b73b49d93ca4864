#pragma once
// frmCdai 顧客台帳: one customer's order slips up to a date with their lines,
// returns and payments, and the counts and totals of orders and returns, the
// amount paid and the balance.  A double-click on a row starts this program
// on the slip's payment, return or order screen; the row's pop-up menu looks
// the parcel up on the tracking page.  Launch mode "7" (gstrMcode).
#include <string>

#include "money/customer_ledger.h"
#include "ui/base_screen.h"

class QLabel;
class QLineEdit;

namespace momiji::ui {
class DateBox;
}

namespace momiji::money {

class LedgerGrid;

class frmCdai : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(QString gstrMcode READ gstrMcode WRITE setGstrMcode)

public:
    explicit frmCdai(QWidget* parent = nullptr);
    ~frmCdai() override;

    static QWidget* fromCommandLine();

    QString gstrMcode() const { return mcode_; }
    void setGstrMcode(const QString& code) { mcode_ = code; }

    LedgerGrid* ledger() const { return grid_; }
    const LedgerSummary& summary() const { return summary_; }

protected:
    void formLoad() override;
    void functionKey(int key) override;
    bool arrowsMoveFocus() const override { return true; }
    void showEvent(QShowEvent* event) override;
    void fieldEntered(QWidget* w) override;
    bool fieldLeft(QWidget* w) override;
    bool keyCompletesEdit(int key) const override;

private:
    bool showCustomer(const LedgerCustomer& c);
    void listSlips();
    void clearScreen();
    void step(bool next);
    void lookupCustomer();
    bool isDateField(const QWidget* w) const;
    void updateMask();

    LedgerSettings settings_;
    LedgerCustomer customer_;
    LedgerSummary summary_;
    QString mcode_;
    QString shownCode_;
    int listedUpto_ = 0;
    bool shownOnce_ = false;

    QLineEdit* txtCode_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLabel* lblKana_ = nullptr;
    QLabel* lblAdr_ = nullptr;
    QLabel* lblTel_ = nullptr;
    QLabel* lblMemo_ = nullptr;
    QLabel* lblDM_ = nullptr;
    ui::DateBox* dtpDay_ = nullptr;
    LedgerGrid* grid_ = nullptr;
    QLabel* lblJcnt_ = nullptr;
    QLabel* lblJtotal_ = nullptr;
    QLabel* lblHcnt_ = nullptr;
    QLabel* lblHtotal_ = nullptr;
    QLabel* lblInmoney_ = nullptr;
    QLabel* lblDspInm_ = nullptr;
    QLabel* lblZandaka_ = nullptr;
};

}  // namespace momiji::money
