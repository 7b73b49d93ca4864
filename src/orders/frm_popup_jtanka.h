#pragma once
// frmPopupJtanka: picks one of the three level prices of a goods item for the
// unit-price cell.  Enter or cmdOk returns the chosen price, Escape nothing.
#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>

#include "orders/popup_jtanka.h"

class QRadioButton;
class QLabel;
class QPushButton;

namespace momiji::orders {

class frmPopupJtanka : public QDialog {
    Q_OBJECT
public:
    // False from loaded() when the goods item is not registered.
    frmPopupJtanka(const std::string& goodsCode, int64_t currentPrice, QWidget* parent = nullptr);
    bool loaded() const { return loaded_; }
    // The chosen price after the window was accepted.
    std::optional<int64_t> chosenPrice() const { return chosen_; }

    // Shows the window modally; the chosen price, or nothing on Escape or
    // for an unregistered code.
    static std::optional<int64_t> choose(QWidget* parent, const std::string& goodsCode,
                                         int64_t currentPrice);

private:
    void accept() override;

    PopupJtanka logic_;
    bool loaded_ = false;
    std::optional<int64_t> chosen_;
    QRadioButton* optTanka_[3] = {};
    QLabel* lblTanka_[3] = {};
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace momiji::orders
