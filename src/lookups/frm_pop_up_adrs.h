#pragma once
// frmPopUpAdrs "住所辞書": browse prefecture → city → town and pick a postal
// code.  "OK" fills the address-pick result (lookups/zipdb.h); cancel leaves
// it as it was.  Reads the module-level dictionary connection.
#include <QDialog>
#include <string>
#include <vector>

#include "lookups/adrs_lookup.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::lookups {

class frmPopUpAdrs : public QDialog {
    Q_OBJECT
public:
    explicit frmPopUpAdrs(QWidget* parent = nullptr);
    // False when the dictionary could not be loaded (the reason was shown).
    bool loaded() const { return loaded_; }

    // Shows the window modally; true when an address was picked.  A postal
    // code of the dictionary opens it at that code's prefecture, city and town.
    static bool pick(QWidget* parent, const std::string& zip = {});

    // Selects the prefecture and city of a postal code and makes its town row
    // current; false (the first prefecture stays) when the code is not found.
    bool showZip(const std::string& zip);

    // Kind of rows the list shows.
    enum class ListKind { None, Cities, Towns };
    ListKind listKind() const { return listKind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formLoad();
    void nodeExpanded(QTreeWidgetItem* node);
    void addCities(QTreeWidgetItem* prefNode);
    void nodeChanged();
    void timerFired();
    void fillList(QTreeWidgetItem* node);
    void listActivated();
    void listEscape();
    void setTownControls(bool enabled);
    void ok();

    QTreeWidget* trvAdrs_ = nullptr;
    QTreeWidget* lsvAdrs_ = nullptr;
    QLabel* lblAdrs_ = nullptr;
    QRadioButton* optKubun_[2] = {};
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QTimer* tmrRead_ = nullptr;

    bool loaded_ = false;
    ListKind listKind_ = ListKind::None;
    QTreeWidgetItem* listNode_ = nullptr;  // node whose rows the list shows
    // What the node selection set, handed to the pick result on "OK".
    std::string ken_, city_, jis_;
};

}  // namespace momiji::lookups
