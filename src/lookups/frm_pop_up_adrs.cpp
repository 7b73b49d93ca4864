/*
 * A modal address-dictionary dialog with a prefecture/city tree on the left and a list on the
 * right. formLoad fills the prefectures, and cities are added to a node by addCities only when it
 * is expanded or reached from the list. A change of tree node starts a 250 ms single-shot timer,
 * and only when it fires does fillList show cities (for a prefecture) or towns (for a city).
 * fillList leaves listKind_, listNode_, ken_, city_ and jis_ for ok, which writes the AdrsPick
 * values from the current town row. pick builds the dialog, places it at a postal code through
 * showZip, and runs it.
 */
#include "lookups/frm_pop_up_adrs.h"

#include <QButtonGroup>
#include <cstdlib>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/prompter.h"
#include "common/str_util.h"
#include "lookups/zipdb.h"

namespace momiji::lookups {

namespace {

// kKeyRole and kZipRole have the same value, but the first is used only on tree nodes and the
// second only on list rows, so they never meet on one item.
constexpr int kKeyRole = Qt::UserRole;       // "K0", "S13101"
constexpr int kTagRole = Qt::UserRole + 1;   // prefecture number / municipality code
constexpr int kZipRole = Qt::UserRole;       // list rows: postal code or municipality code
constexpr int kTownRole = Qt::UserRole + 1;  // list rows: town

QString q(const std::string& s) { return QString::fromStdString(s); }

bool isPrefecture(const QTreeWidgetItem* node) { return node && !node->parent(); }

}  // namespace

frmPopUpAdrs::frmPopUpAdrs(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPopUpAdrs");
    setWindowTitle(QStringLiteral("住所辞書"));

    trvAdrs_ = new QTreeWidget(this);
    trvAdrs_->setObjectName("trvAdrs");
    trvAdrs_->setHeaderHidden(true);
    trvAdrs_->setColumnCount(1);

    lblAdrs_ = new QLabel(this);
    lblAdrs_->setObjectName("lblAdrs");

    lsvAdrs_ = new QTreeWidget(this);
    lsvAdrs_->setObjectName("lsvAdrs");
    lsvAdrs_->setRootIsDecorated(false);
    lsvAdrs_->setUniformRowHeights(true);
    lsvAdrs_->setAllColumnsShowFocus(true);
    lsvAdrs_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter take Enter and Escape on the list before the list or dialog sees them.
    lsvAdrs_->installEventFilter(this);

    auto* group = new QButtonGroup(this);
    static const char* const captions[2] = {"郵便番号順", "カナ順"};
    for (int i = 0; i < 2; ++i) {
        optKubun_[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        optKubun_[i]->setObjectName(QStringLiteral("optKubun_%1").arg(i));
        group->addButton(optKubun_[i], i);
    }
    optKubun_[0]->setChecked(true);

    cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel_->setObjectName("cmdCancel");
    // Enter belongs to the tree and the list, never to a button by default.
    cmdOk_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);

    tmrRead_ = new QTimer(this);
    tmrRead_->setObjectName("tmrRead");
    tmrRead_->setSingleShot(true);
    // The pause after the last tree move before the list is read.
    tmrRead_->setInterval(250);

    auto* right = new QVBoxLayout;
    right->addWidget(lblAdrs_);
    right->addWidget(lsvAdrs_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(optKubun_[0]);
    buttons->addWidget(optKubun_[1]);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    right->addLayout(buttons);
    auto* box = new QHBoxLayout(this);
    box->addWidget(trvAdrs_, 2);
    box->addLayout(right, 5);
    resize(760, 480);

    connect(trvAdrs_, &QTreeWidget::itemExpanded, this, &frmPopUpAdrs::nodeExpanded);
    // Arguments are dropped; timerFired reads whichever node is current when it fires.
    connect(trvAdrs_, &QTreeWidget::currentItemChanged, this, [this] { nodeChanged(); });
    connect(tmrRead_, &QTimer::timeout, this, &frmPopUpAdrs::timerFired);
    connect(lsvAdrs_, &QTreeWidget::itemDoubleClicked, this, [this] { listActivated(); });
    // idToggled fires for the button turned off and for the one turned on. Acting only on checked
    // fills the list once, and only a town list depends on the order.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && listKind_ == ListKind::Towns) fillList(listNode_);
    });
    connect(cmdOk_, &QPushButton::clicked, this, &frmPopUpAdrs::ok);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, after every widget and connection exists.
    formLoad();
}

void frmPopUpAdrs::formLoad() {
    std::vector<PrefEntry> prefs;
    std::string err;
    // On failure, loaded_ stays false, so pick returns false without showing the dialog.
    if (!loadPrefectures(prefs, err)) {
        prompter().ask(err, MsgButtons::Ok, MsgIcon::Critical, kAnsOk);
        return;
    }
    for (size_t n = 0; n < prefs.size(); ++n) {
        auto* node = new QTreeWidgetItem(trvAdrs_, QStringList{q(prefs[n].name)});
        // The key is K plus the position in the list, not the prefecture number, which goes in
        // kTagRole.
        node->setData(0, kKeyRole, QStringLiteral("K%1").arg(n));
        node->setData(0, kTagRole, prefs[n].number);
        // Shows the expand arrow before any city node exists, since cities are added on first
        // expansion.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    setTownControls(false);
    if (trvAdrs_->topLevelItemCount() > 0) {
        trvAdrs_->setCurrentItem(trvAdrs_->topLevelItem(0));
        // setCurrentItem has just started the timer through nodeChanged; stopping it avoids a
        // second fill after this immediate one.
        tmrRead_->stop();
        fillList(trvAdrs_->topLevelItem(0));
    }
    loaded_ = true;
}

void frmPopUpAdrs::addCities(QTreeWidgetItem* prefNode) {
    // Only top-level nodes are filled, and only once: existing children mean the cities are
    // already there.
    if (!isPrefecture(prefNode) || prefNode->childCount() > 0) return;
    for (const auto& c : loadCities(prefNode->data(0, kTagRole).toInt())) {
        auto* node = new QTreeWidgetItem(prefNode, QStringList{q(c.name)});
        node->setData(0, kKeyRole, QStringLiteral("S%1").arg(c.jis));
        node->setData(0, kTagRole, static_cast<qlonglong>(c.jis));
    }
    // A prefecture with no cities loses the arrow that ShowIndicator put there.
    if (prefNode->childCount() == 0) prefNode->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void frmPopUpAdrs::nodeExpanded(QTreeWidgetItem* node) { addCities(node); }

void frmPopUpAdrs::nodeChanged() {
    // The list follows only when the user pauses, so that travelling the
    // tree with the arrow keys does not read every city on the way.
    tmrRead_->start();
}

void frmPopUpAdrs::timerFired() {
    tmrRead_->stop();
    fillList(trvAdrs_->currentItem());
}

void frmPopUpAdrs::fillList(QTreeWidgetItem* node) {
    lsvAdrs_->clear();
    listNode_ = node;
    // A null node empties the list and turns the town controls off, so ok does nothing.
    if (!node) {
        listKind_ = ListKind::None;
        setTownControls(false);
        return;
    }
    if (isPrefecture(node)) {
        lsvAdrs_->setColumnCount(2);
        lsvAdrs_->setHeaderLabels({QStringLiteral("市区郡町村"), QStringLiteral("JIS")});
        for (const auto& c : loadCities(node->data(0, kTagRole).toInt())) {
            auto* row = new QTreeWidgetItem(lsvAdrs_, QStringList{q(c.name), q(formatJis(c.jis))});
            // City rows keep their municipality code under kZipRole; listActivated builds the tree
            // key from it.
            row->setData(0, kZipRole, static_cast<qlonglong>(c.jis));
        }
        listKind_ = ListKind::Cities;
        ken_ = node->text(0).toStdString();
        city_.clear();
        jis_.clear();
    } else {
        lsvAdrs_->setColumnCount(3);
        lsvAdrs_->setHeaderLabels({QStringLiteral("ｶﾅ"), QStringLiteral("町・大字"), QStringLiteral("郵便番号")});
        // The order is read at fill time, so the radio-button handler only needs to fill again.
        const auto order = optKubun_[0]->isChecked() ? TownOrder::Zip : TownOrder::Kana;
        for (const auto& t : loadTowns(node->data(0, kTagRole).toLongLong(), order)) {
            auto* row = new QTreeWidgetItem(lsvAdrs_, QStringList{q(t.kana), q(t.town), q(formatZip(t.zip))});
            row->setData(0, kZipRole, q(t.zip));
            row->setData(0, kTownRole, q(t.town));
        }
        listKind_ = ListKind::Towns;
        // The node's path "prefecture\city" split at the first "\".
        const std::string path = (node->parent()->text(0) + "\\" + node->text(0)).toStdString();
        const size_t sep = path.find('\\');
        ken_ = path.substr(0, sep);
        city_ = path.substr(sep + 1);
        // jis_ is the city node's code in formatJis form, which ok passes on unchanged.
        jis_ = formatJis(node->data(0, kTagRole).toLongLong());
    }
    lblAdrs_->setText(q(trimBlanks(ken_) + city_));
    for (int c = 0; c < lsvAdrs_->columnCount(); ++c) lsvAdrs_->resizeColumnToContents(c);
    // The first row is made current so Enter or OK acts at once without a click.
    if (lsvAdrs_->topLevelItemCount() > 0) lsvAdrs_->setCurrentItem(lsvAdrs_->topLevelItem(0));
    setTownControls(listKind_ == ListKind::Towns);
}

void frmPopUpAdrs::setTownControls(bool enabled) {
    cmdOk_->setEnabled(enabled);
    optKubun_[0]->setEnabled(enabled);
    optKubun_[1]->setEnabled(enabled);
}

void frmPopUpAdrs::listActivated() {
    // In a town list, activation is the same as OK.
    if (listKind_ == ListKind::Towns) {
        ok();
        return;
    }
    if (listKind_ != ListKind::Cities || !listNode_ || !lsvAdrs_->currentItem()) return;
    // A city of the list: its node under the current prefecture.
    QTreeWidgetItem* pref = listNode_;
    addCities(pref);
    pref->setExpanded(true);
    // Built like the keys addCities gives its nodes ("S" plus the code), so the match finds the
    // city node.
    const QString key = QStringLiteral("S%1").arg(lsvAdrs_->currentItem()->data(0, kZipRole).toLongLong());
    for (int i = 0; i < pref->childCount(); ++i) {
        QTreeWidgetItem* city = pref->child(i);
        if (city->data(0, kKeyRole).toString() != key) continue;
        trvAdrs_->setCurrentItem(city);
        tmrRead_->stop();  // filled at once below
        city->setExpanded(true);
        fillList(city);
        return;
    }
}

void frmPopUpAdrs::listEscape() {
    // From a town list, Escape goes back to the prefecture's city list; otherwise it folds the
    // current node and hands focus to the tree.
    if (listKind_ == ListKind::Towns && listNode_ && listNode_->parent()) {
        QTreeWidgetItem* pref = listNode_->parent();
        trvAdrs_->setCurrentItem(pref);
        tmrRead_->stop();
        fillList(pref);
        return;
    }
    if (QTreeWidgetItem* node = trvAdrs_->currentItem()) node->setExpanded(false);
    trvAdrs_->setFocus();
}

bool frmPopUpAdrs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lsvAdrs_ && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            listActivated();
            // The key is consumed here, so it never reaches the list or the dialog's own key
            // handling.
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            listEscape();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPopUpAdrs::ok() {
    if (listKind_ != ListKind::Towns) return;
    QTreeWidgetItem* row = lsvAdrs_->currentItem();
    if (!row) return;
    const std::string zip = row->data(0, kZipRole).toString().toStdString();
    // The list holds the bare code; the pick keeps its formatted form.
    AdrsPickZip = formatZip(zip);
    // The town is cut to 16 characters, and a code ending in "00" gives an empty town.
    AdrsPickTown = pickedTown(zip, row->data(0, kTownRole).toString().toStdString(), 16);
    AdrsPickKen = ken_;
    AdrsPickCity = city_;
    AdrsPickJis = jis_;
    accept();
}

// Needs a non-empty code that has dictionary rows. The first row picks the prefecture (for
// example, jis 34101 → 34) and the city by name. The towns are then filled at once, and the row
// with the same code and town is selected.
bool frmPopUpAdrs::showZip(const std::string& zip) {
    const std::vector<MatiEntry> rows = zip.empty() ? std::vector<MatiEntry>{} : loadMati(zip);
    if (rows.empty()) return false;
    const MatiEntry& e = rows.front();
    const long long jis = std::atoll(e.jis.c_str());
    QTreeWidgetItem* pref = nullptr;
    for (int i = 0; i < trvAdrs_->topLevelItemCount() && !pref; ++i)
        if (trvAdrs_->topLevelItem(i)->data(0, kTagRole).toInt() == jis / 1000) pref = trvAdrs_->topLevelItem(i);
    if (!pref) return false;
    // The city nodes may not exist yet, so they are added before searching them.
    addCities(pref);
    pref->setExpanded(true);
    // The city node carries the smallest code of its name.
    QTreeWidgetItem* city = nullptr;
    for (int i = 0; i < pref->childCount() && !city; ++i)
        if (pref->child(i)->text(0) == q(e.city)) city = pref->child(i);
    if (!city) return false;
    trvAdrs_->setCurrentItem(city);
    tmrRead_->stop();  // filled at once below
    fillList(city);
    // Compared in zipKey form, the same form loadMati queried with.
    const QString code = q(zipKey(zip));
    for (int i = 0; i < lsvAdrs_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lsvAdrs_->topLevelItem(i);
        if (row->data(0, kZipRole).toString() == code && row->data(0, kTownRole).toString() == q(e.town)) {
            lsvAdrs_->setCurrentItem(row);
            lsvAdrs_->scrollToItem(row);
            break;
        }
    }
    // The list gets focus even when no row matched, so Enter acts on the first town.
    lsvAdrs_->setFocus();
    return true;
}

bool frmPopUpAdrs::pick(QWidget* parent, const std::string& zip) {
    frmPopUpAdrs dlg(parent);
    if (!dlg.loaded()) return false;
    // The result of showZip is ignored; when it fails, the dialog opens as formLoad left it.
    dlg.showZip(zip);
    return dlg.exec() == QDialog::Accepted;
}

}  // namespace momiji::lookups
