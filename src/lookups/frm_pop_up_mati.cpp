/*
 * Resolves one postal code to its towns and sets the shared address-pick result from one of them.
 * The constructor empties the result, reads the towns, and then does one of two things: it takes a
 * single town at once, or it fills lsvMati with one row per entry in the order read. ok() maps the
 * current row back to entries_ by its position, so the rows and entries_ must keep the same order.
 * pick() runs the window only when there is a choice to make.
 */
#include "lookups/frm_pop_up_mati.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "lookups/zipdb.h"

namespace momiji::lookups {

frmPopUpMati::frmPopUpMati(const std::string& zip, QWidget* parent) : QDialog(parent), zip_(zip) {
    setObjectName("frmPopUpMati");
    setWindowTitle(QStringLiteral("町名選択"));

    lsvMati_ = new QTreeWidget(this);
    lsvMati_->setObjectName("lsvMati");
    lsvMati_->setColumnCount(1);
    lsvMati_->setHeaderLabels({QStringLiteral("町名")});
    lsvMati_->setRootIsDecorated(false);
    lsvMati_->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName("cmdOk");
    cmdOk_->setDefault(true);
    auto* box = new QVBoxLayout(this);
    box->addWidget(lsvMati_, 1);
    box->addWidget(cmdOk_, 0, Qt::AlignRight);
    resize(360, 300);
    connect(cmdOk_, &QPushButton::clicked, this, &frmPopUpMati::ok);
    connect(lsvMati_, &QTreeWidget::itemDoubleClicked, this, &frmPopUpMati::ok);

    // Emptied before the read, so no match or a window closed without "OK" leaves no pick from an
    // earlier call.
    clearAdrsPick();
    entries_ = loadMati(zip);
    // No town: count_ stays 0 and the list stays empty.
    if (entries_.empty()) return;
    if (entries_.size() == 1) {
        setAdrsPick(entries_.front());
        count_ = 1;
        return;
    }
    count_ = static_cast<int>(entries_.size());
    for (const auto& e : entries_) new QTreeWidgetItem(lsvMati_, QStringList{QString::fromStdString(e.town)});
    lsvMati_->setCurrentItem(lsvMati_->topLevelItem(0));
}

void frmPopUpMati::ok() {
    // The row itself, not the first row of the same name: one postal code
    // may cover one town name in two municipalities.
    const int i = lsvMati_->indexOfTopLevelItem(lsvMati_->currentItem());
    // A list with no current row gives index -1 and nothing is taken.
    if (i < 0 || i >= static_cast<int>(entries_.size())) return;
    setAdrsPick(entries_[static_cast<size_t>(i)]);
    accept();
}

int frmPopUpMati::pick(QWidget* parent, const std::string& zip) {
    frmPopUpMati dlg(zip, parent);
    // Count() is the number of towns offered even when the window is closed without "OK"; the pick
    // result then stays empty.
    if (dlg.needsChoice()) dlg.exec();
    return dlg.Count();
}

}  // namespace momiji::lookups
