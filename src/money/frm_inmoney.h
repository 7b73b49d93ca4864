#pragma once
// frmInmoney 入金伝票: the payments of one order slip.  The slip number is
// typed into txtDenno; the five-row grid fgdMei is edited with the editors
// txtEdit (dates and amounts) and cboEdit (method) laid over its cells.
// Loading, sums, checks and recording live in money::PaymentEntry.  Launch
// mode "5"; the order screen opens it for its slip (Denno, DispInmoney) and
// hears back through InmoneyOk.
#include <cstdint>

#include "money/payment_entry.h"
#include "orders/frm_jyuden.h"
#include "ui/base_screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace momiji::money {

class frmInmoney : public ui::BaseScreen {
    Q_OBJECT
    Q_PROPERTY(qlonglong Denno READ Denno WRITE setDenno)

public:
    explicit frmInmoney(QWidget* parent = nullptr);
    ~frmInmoney() override;

    // Launch mode "5": a numeric second word of the command line is loaded.
    static QWidget* fromCommandLine();
    // The order screen's 入金 button: this slip, and InmoneyOk when the
    // payments were recorded or deleted.
    static void openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& request);

    qlonglong Denno() const { return denno_; }
    void setDenno(qlonglong denno) { denno_ = denno; }
    // Loads and shows the slip of Denno.
    void DispInmoney();

    const PaymentEntry& entry() const { return entry_; }

    // The buttons' actions.
    void cmdOkClick();
    void cmdCancelClick();
    void cmdAutoMoneyClick();

signals:
    // The slip's payments were recorded or deleted.
    void paymentsChanged(qlonglong denno);

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;
    void escapeKey() override;
    bool arrowsMoveFocus() const override;
    bool queryUnload() override;
    void showEvent(QShowEvent* event) override;
    void fieldEntered(QWidget* w) override;
    bool fieldLeft(QWidget* w) override;
    bool keyCompletesEdit(int key) const override;

private:
    void loadSlip(int64_t denno);
    void clearScreen();
    void showSlip();
    void showRow(int row);
    void showSums();
    void updateMask();
    void nextPrevious(bool next);
    void lookupSlip();
    void record();
    void cancel();
    void deleteAll();
    void done(int64_t denno);

    // The cell editors.
    void openEditor(int row, int col);
    bool commitEditor();
    void closeEditor();
    void moveEditor(int row, int col);
    void editorNext();
    void editorVertical(int delta);
    void deleteRow();
    bool inEditor(const QWidget* w) const;

    PaymentEntry entry_;
    qlonglong denno_ = 0;
    int64_t startDenno_ = 0;
    bool shownOnce_ = false;
    int editRow_ = 0, editCol_ = 0;
    bool gridBusy_ = false;
    bool holdGrid_ = false;  // the grid gets the focus without an editor
    QString shownNumber_;  // the number whose slip is on screen

    QLineEdit* txtDenno_ = nullptr;
    QLabel* lblDen_ = nullptr;
    QLabel* lblDay_ = nullptr;
    QLabel* lblCode_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLabel* lblTel_ = nullptr;
    QLabel* lblHaisou_ = nullptr;
    QLabel* lblOkuri_ = nullptr;
    QLabel* lblPname_ = nullptr;
    QComboBox* cboDispPcode_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLabel* lblInmoney_ = nullptr;
    QLabel* lblZandaka_ = nullptr;
    QLabel* lblHen_ = nullptr;
    QLabel* lblSdate_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QLabel* lblMode_ = nullptr;
    QTableWidget* fgdMei_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    QComboBox* cboEdit_ = nullptr;
    QPushButton* cmdAutoMoney_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace momiji::money
