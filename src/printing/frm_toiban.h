#pragma once
// frmToiban: tracking numbers of the slips shipped with a pre-numbered
// carrier — the list of a shipping-date range, a label run's numbers filled
// in from its first and last number, one slip's number set or cleared from
// the list's context menu, and the CSV file for the shops.  Launch mode "9".
#include <memory>

#include "printing/qt/print_ui.h"
#include "printing/qt/range_fields.h"
#include "printing/toiban.h"
#include "ui/base_screen.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace momiji::printing {

class frmToiban : public ui::BaseScreen {
    Q_OBJECT
public:
    explicit frmToiban(std::unique_ptr<qt::PrintUi> ui = nullptr, QWidget* parent = nullptr);
    ~frmToiban() override;

    static QWidget* fromCommandLine();

    void cmdFindClick();
    void cmdInputClick();
    void lblUrlClick();
    // The context menu's entries on the current row: 0 sets the number, 1 clears it.
    void mnuPopUpSubClick(int index);

    const ToibanList& list() const { return list_; }
    QMenu* mnuPopUp() const { return mnuPopUp_; }

protected:
    void formLoad() override;
    void functionKey(int key) override;
    void showEvent(QShowEvent* event) override;

private:
    void showList();
    void showRow(size_t i);
    int currentRow() const;

    std::unique_ptr<qt::PrintUi> ui_;
    ToibanList list_;
    qt::RangeFields range_;
    QCheckBox* chkDen_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QPushButton* cmdInput_ = nullptr;
    QLabel* lblUrl_ = nullptr;
    QTreeWidget* listView_ = nullptr;
    QMenu* mnuPopUp_ = nullptr;
    bool activated_ = false;
};

}  // namespace momiji::printing
