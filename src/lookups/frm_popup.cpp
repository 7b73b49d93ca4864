/*
 * Shows one code list, chosen by kind and sub-kind, and hands the picked row's keys back through
 * clsPopup. fnSetPopup stores the keys and builds a frmPopup. prepare() sets its caption, columns
 * and rows, capped by readPopupMaxLine(), and fnSetPopup runs the window modally only when the
 * kind has a list. pickRow records the row's keys and closes. fnSetPopup then copies up to three
 * of them into key_.
 */
#include "lookups/frm_popup.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace momiji::lookups {

namespace {
constexpr const char* kMask = "0000-0000-0001";
}

frmPopup::frmPopup(QWidget* parent) : PopupScreen(QStringLiteral("frmPopup"), QString(), parent) {
    auto* box = new QVBoxLayout(body());
    ListView_ = createListView(body());
    box->addWidget(ListView_, 1);
    connect(ListView_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { pickRow(item); });
    resize(460, 420);
}

bool frmPopup::prepare(int kind, int subKind, const PopupKeys& keys) {
    PopupListSpec spec;
    if (!popupListSpec(kind, subKind, spec)) return false;
    setWindowTitle(QString::fromStdString(spec.caption));
    setListColumns(ListView_, spec.columns);
    fillListView(ListView_, loadPopupList(kind, subKind, keys, readPopupMaxLine()));
    return true;
}

void frmPopup::formLoad() {
    setFunctionKeys(kMask);
    ListView_->setFocus();
}

void frmPopup::pickRow(const QTreeWidgetItem* item) {
    const auto keys = listRowKeys(item);
    // A row without keys is ignored and the window stays open.
    if (keys.empty()) return;
    chosen_ = true;
    keys_ = keys;
    close();
}

void frmPopup::formKeyDown(int& key, Qt::KeyboardModifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && focusWidget() == ListView_) {
        // The key is passed by reference; zeroing it leaves the caller no Enter to act on after
        // the pick.
        key = 0;
        pickRow(ListView_->currentItem());
    }
}

void frmPopup::functionKey(int key) {
    if (key == 12) close();
}

bool clsPopup::fnSetPopup(int kind, int subKind, const std::string& start, const std::string& key2,
                          const std::string& key3) {
    key_[0] = start;
    key_[1] = key2;
    key_[2] = key3;
    frmPopup w(parent_);
    const bool ok = w.prepare(kind, subKind, {start, key2, key3});
    // When prepare() fails the window is never shown, chosen() stays false and all three keys come
    // back empty.
    if (ok) w.exec();
    for (int i = 0; i < 3; ++i) {
        const auto& keys = w.chosenKeys();
        // The start values stored above are overwritten in every case. For example, a pick with
        // keys {"A01", "x"} gives IdxKey "A01", IdxKey2 "x" and IdxKey3 empty.
        key_[i] = w.chosen() && i < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(i)] : std::string();
    }
    return w.chosen();
}

}  // namespace momiji::lookups
