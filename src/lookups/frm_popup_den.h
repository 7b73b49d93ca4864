#pragma once
// frmPopupDen (受注伝票一覧): the order-slip search.  The operator fills any
// of the search fields and presses cmdFind; Enter, a double-click or the
// row's pop-up menu picks a slip and closes the window, F12 closes without a
// pick.  F4 in a customer-code field opens the customer search.
#include <cstdint>
#include <string>

#include "lookups/popup_den.h"
#include "lookups/qt/popup_screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::ui {
class DateBox;
}

namespace momiji::lookups {

class frmPopupDen : public PopupScreen {
    Q_OBJECT
public:
    explicit frmPopupDen(QWidget* parent = nullptr);
    ~frmPopupDen() override;

    // The picked slip number, 0 when the window closed without a pick.
    int64_t Denno() const { return denno_; }

    // cmdFind.
    void find();
    // The search the fields describe.
    DenSearch fields() const;

    // Date boxes: 0 order date, 1 shipping date, 2 either of them.
    ui::DateBox* dateBox(int index) const { return dates_[index]; }
    QMenu* rowMenu() const { return mnuPopUp_; }

    // Opens the window modally; the picked slip number or 0.
    static int64_t choose(QWidget* parent);

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;

private:
    void focusMoved(QWidget* from, QWidget* to);
    void showCustomerName(int index);
    void osysChanged();
    void pickRow(const QTreeWidgetItem* item);

    DenSettings settings_;
    int64_t denno_ = 0;

    QLineEdit* txtDenno_ = nullptr;
    ui::DateBox* dates_[3] = {};
    QLineEdit* txtCode_[2] = {};
    QLabel* lblName_[2] = {};
    QComboBox* cboHaisou_ = nullptr;
    QLineEdit* txtOkuri_ = nullptr;
    QLineEdit* txtUketuke_ = nullptr;
    QLineEdit* txtMoney_[2] = {};
    QComboBox* cboOsysKey_ = nullptr;
    QLineEdit* txtOsysMemo_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QTreeWidget* ListView_ = nullptr;
    QMenu* mnuPopUp_ = nullptr;
};

}  // namespace momiji::lookups
