#pragma once
// clsPopup and frmPopup: the list window of a code field.  The calling
// screen asks clsPopup for one list (kind and sub-kind, lookups/popup_list.h)
// with the code typed in the field; the operator picks a row with Enter or a
// double-click, or closes with F12.
//
//     clsPopup list(this);
//     if (list.fnSetPopup(kPopupBaitai, 0, txtBaitai->text().toStdString()))
//         txtBaitai->setText(QString::fromStdString(list.IdxKey()));
#include <string>
#include <vector>

#include "lookups/popup_list.h"
#include "lookups/qt/popup_screen.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::lookups {

class frmPopup : public PopupScreen {
    Q_OBJECT
public:
    explicit frmPopup(QWidget* parent = nullptr);

    // Caption, columns and rows of a list; false for a kind without one.
    bool prepare(int kind, int subKind, const PopupKeys& keys);

    bool chosen() const { return chosen_; }
    // The keys of the picked row (IdxKey, IdxKey2, IdxKey3).
    const std::vector<std::string>& chosenKeys() const { return keys_; }

protected:
    void formLoad() override;
    void formKeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    void functionKey(int key) override;

private:
    void pickRow(const QTreeWidgetItem* item);

    bool chosen_ = false;
    std::vector<std::string> keys_;
    QTreeWidget* ListView_ = nullptr;
};

class clsPopup {
public:
    explicit clsPopup(QWidget* parent = nullptr) : parent_(parent) {}

    // Shows the list of kind/sub-kind modally, starting at the start code
    // (IdxKey) with the further keys (IdxKey2, IdxKey3) where the list needs
    // them.  True when a row was picked: the keys then hold its values
    // (IdxKey the code).  Otherwise the keys are left empty.
    bool fnSetPopup(int kind, int subKind, const std::string& start = {}, const std::string& key2 = {},
                    const std::string& key3 = {});

    const std::string& IdxKey() const { return key_[0]; }
    const std::string& IdxKey2() const { return key_[1]; }
    const std::string& IdxKey3() const { return key_[2]; }
    void setIdxKey(const std::string& v) { key_[0] = v; }
    void setIdxKey2(const std::string& v) { key_[1] = v; }
    void setIdxKey3(const std::string& v) { key_[2] = v; }

private:
    QWidget* parent_;
    std::string key_[3];
};

}  // namespace momiji::lookups
