#pragma once
// frmPopUpMati: the towns of one postal code.  No town: nothing is shown and
// the count is 0.  One town: it becomes the address-pick result at once and
// nothing is shown.  Several: the operator picks one from lsvMati.
#include <QDialog>
#include <string>
#include <vector>

#include "lookups/adrs_lookup.h"

class QPushButton;
class QTreeWidget;

namespace momiji::lookups {

class frmPopUpMati : public QDialog {
    Q_OBJECT
public:
    // zip: the postal code to resolve ("-" allowed).  Empties the pick
    // result and reads the dictionary.
    explicit frmPopUpMati(const std::string& zip, QWidget* parent = nullptr);

    const std::string& Zip() const { return zip_; }
    // 0 when no row matched, 1 when exactly one matched (and was taken),
    // otherwise the number of towns offered.
    int Count() const { return count_; }
    // True when the operator has to choose (several towns).
    bool needsChoice() const { return entries_.size() > 1; }

    // Resolves zip, showing the window modally only when there is a choice
    // to make; returns Count().
    static int pick(QWidget* parent, const std::string& zip);

private:
    void ok();

    std::string zip_;
    int count_ = 0;
    std::vector<MatiEntry> entries_;
    QTreeWidget* lsvMati_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
};

}  // namespace momiji::lookups
