#pragma once
// frmJyuReadSmtp: the shop's POP mailboxes that the order import receives
// from.  The password is never shown: the list masks it and the password
// field stays empty for a stored account (empty keeps the stored password).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::importer {

class frmJyuReadSmtp : public QDialog {
    Q_OBJECT
public:
    explicit frmJyuReadSmtp(QWidget* parent = nullptr);

    // Shows the editor modally.
    static void edit(QWidget* parent);

    // cmdSet: stores the fields as an account.
    void cmdSetClick();
    // A click on a list row loads it into the fields.
    void loadRow(QTreeWidgetItem* item);
    // The pop-up menu's delete, after a confirmation.
    void deleteSelected();
    // Empties the fields for a new account.
    void clearFields();
    // Fills ListView1 from "select * from jpopserver order by idno".
    void fillList();

private:
    QTreeWidget* ListView1_ = nullptr;
    QLineEdit* txtCode_ = nullptr;
    QLineEdit* txtRaku_[3] = {};
    QCheckBox* Check1_ = nullptr;
    QPushButton* cmdSet_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace momiji::importer
