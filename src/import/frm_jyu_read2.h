#pragma once
// frmJyuRead2 受注読込設定: the goods codes that carry the shipping, fee and
// discount amounts of imported orders, and the label kinds for prepaid and
// cash-on-delivery orders (kanmido.ini, section "JyuRead").
#include <QDialog>

#include "import/jyuread_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace momiji::importer {

class frmJyuRead2 : public QDialog {
    Q_OBJECT
public:
    explicit frmJyuRead2(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the settings were stored.
    static bool edit(QWidget* parent);

    // cmdOk: checks the goods codes, stores the settings and closes.
    void cmdOkClick();
    const JyuReadSettings& settings() const { return settings_; }

private:
    void showGoodsName(int kind);

    JyuReadSettings settings_;
    QComboBox* cboMoku_ = nullptr;
    QComboBox* cboDoku_ = nullptr;
    QLineEdit* txtGcode_[3] = {};
    QLabel* lblGname_[3] = {};
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace momiji::importer
