/*
 * Lets the user pick one of a goods item's three level prices for the unit-price cell. The
 * constructor has PopupJtanka load the item and the current price, builds a radio button and a
 * price label for each level, and checks the level that logic_ reports as selected. accept()
 * re-reads the checked button before taking chosenPrice(), so chosen_ is set only when the dialog
 * is accepted. choose() never shows the dialog when loading failed.
 */
#include "orders/frm_popup_jtanka.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace momiji::orders {

frmPopupJtanka::frmPopupJtanka(const std::string& goodsCode, int64_t currentPrice, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmPopupJtanka");
    setWindowTitle(QStringLiteral("単価選択"));
    // The widgets are built even when loading fails; choose() then returns before exec().
    loaded_ = logic_.load(goodsCode, currentPrice);

    auto* grid = new QGridLayout;
    auto* group = new QButtonGroup(this);
    static const char* const captions[3] = {"単価１", "単価２", "単価３"};
    for (int i = 0; i < 3; ++i) {
        optTanka_[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        optTanka_[i]->setObjectName(QStringLiteral("optTanka_%1").arg(i));
        lblTanka_[i] = new QLabel(QString::fromStdString(logic_.priceText(i)), this);
        lblTanka_[i]->setObjectName(QStringLiteral("Lbltanka_%1").arg(i));
        lblTanka_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        group->addButton(optTanka_[i], i);
        grid->addWidget(optTanka_[i], i, 0);
        grid->addWidget(lblTanka_[i], i, 1);
    }
    // selected() is used as an index here, so it must be 0, 1 or 2.
    optTanka_[logic_.selected()]->setChecked(true);
    // The ids are the 0..2 given to addButton.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { logic_.select(id); });

    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName("cmdOk");
    cmdOk_->setDefault(true);
    // As the default button, OK also answers Enter.
    cmdOk_->setAutoDefault(true);
    connect(cmdOk_, &QPushButton::clicked, this, &QDialog::accept);

    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(cmdOk_, 0, Qt::AlignRight);
}

void frmPopupJtanka::accept() {
    // The checked button is read again, so the price follows whichever level is checked when the
    // dialog is accepted, however it got checked.
    for (int i = 0; i < 3; ++i)
        if (optTanka_[i]->isChecked()) logic_.select(i);
    chosen_ = logic_.chosenPrice();
    QDialog::accept();
}

std::optional<int64_t> frmPopupJtanka::choose(QWidget* parent, const std::string& goodsCode,
                                               int64_t currentPrice) {
    frmPopupJtanka dlg(goodsCode, currentPrice, parent);
    if (!dlg.loaded()) return std::nullopt;
    // Escape or closing the window rejects the dialog and yields nullopt.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.chosenPrice();
}

}  // namespace momiji::orders
