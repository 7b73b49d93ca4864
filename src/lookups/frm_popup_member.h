#pragma once
// frmPopupMember (顧客一覧): the customer search.  The operator fills any of
// the search fields and presses cmdFind; Enter or a double-click on a row
// picks that customer and closes the window, F12 closes without a pick.
//
// The same window shows the short list of the order screen's search field
// when it finds several customers: the order screen's chooseCustomer returns
// frmPopupMember::chooseFrom(this, kind, hits).
#include <string>
#include <vector>

#include "lookups/popup_member.h"
#include "lookups/qt/popup_screen.h"
#include "orders/customer.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::lookups {

class frmPopupMember : public PopupScreen {
    Q_OBJECT
public:
    // The search window.
    explicit frmPopupMember(QWidget* parent = nullptr);
    // The list of customers an order-screen search found, with the key column
    // of its kind and the name; no search fields.
    frmPopupMember(orders::SearchKind kind, const std::vector<orders::CustomerHit>& hits,
                   QWidget* parent = nullptr);

    // The picked customer's code as stored (12 characters, right-aligned),
    // "" when the window closed without a pick.
    const std::string& Code() const { return code_; }
    const std::string& PickedName() const { return name_; }

    // cmdFind: lists the customers matching the search fields.
    void find();

    // Opens the search window modally; the picked code or "".
    static std::string pick(QWidget* parent);
    // Opens the list of hits modally; the picked code or "".
    static std::string chooseFrom(QWidget* parent, orders::SearchKind kind,
                                  const std::vector<orders::CustomerHit>& hits);

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;

private:
    void build(bool searchFields);
    void pickRow(const QTreeWidgetItem* item);
    MemberSearch fields() const;

    MemberSettings settings_;
    bool hitMode_ = false;
    std::string code_;
    std::string name_;
    QLineEdit* txtCode_ = nullptr;
    QLineEdit* txtTel_ = nullptr;
    QLineEdit* txtKana_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtAdr_ = nullptr;
    QLineEdit* txtZip_ = nullptr;
    QLineEdit* txtMail_ = nullptr;
    QLineEdit* txtMemo_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QTreeWidget* ListView_ = nullptr;
};

}  // namespace momiji::lookups
