/*
 * Provides the base of the search windows and helpers for their result list. PopupScreen::exec
 * makes the window application-modal and blocks in a local event loop, which closeEvent ends once
 * a close is accepted. createListView, setListColumns and fillListView build and fill the list.
 * Each row's keys are stored as a string list in column 0's user role, and listRowKeys reads them
 * back from the picked item.
 */
#include "lookups/qt/popup_screen.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

namespace momiji::lookups {

namespace {

constexpr int kKeysRole = Qt::UserRole;

// Numbers and amounts ("1,100", "-8,000") stand right-aligned.
bool looksNumeric(const std::string& text) {
    if (text.empty()) return false;
    // An optional leading minus is allowed, but a lone "-" is rejected. "1,100" and "-8,000" pass,
    // while "1.5" does not.
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if ((text[i] < '0' || text[i] > '9') && text[i] != ',') return false;
    return true;
}

}  // namespace

PopupScreen::PopupScreen(const QString& name, const QString& caption, QWidget* parent)
    : ui::BaseScreen(name, caption, parent) {
    // A window of its own above the opener; the opener keeps the object.
    setWindowFlags(Qt::Dialog);
    // The window is not deleted on close, so after exec returns the opener can still read what was
    // picked.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PopupScreen::exec() {
    // A second exec while one is already running returns at once.
    if (loop_) return;
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    // closeEvent is the only thing that ends the loop, so the loop runs only if the window is
    // still visible; otherwise it would never return.
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    // Cleared so that a later close does not call quit on a loop that no longer exists.
    loop_ = nullptr;
}

void PopupScreen::closeEvent(QCloseEvent* event) {
    ui::BaseScreen::closeEvent(event);
    // A close that the base screen refuses leaves the window open and the loop running.
    if (event->isAccepted() && loop_) loop_->quit();
}

QTreeWidget* createListView(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("ListView"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    return list;
}

void setListColumns(QTreeWidget* list, const std::vector<std::string>& captions) {
    QStringList labels;
    for (const auto& c : captions) labels << QString::fromStdString(c);
    list->setColumnCount(static_cast<int>(labels.size()));
    list->setHeaderLabels(labels);
}

void fillListView(QTreeWidget* list, const LookupResult& result) {
    list->clear();
    if (result.noData()) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::fromUtf8(kNoDataText));
        // Enabled but not selectable, and it carries no keys, so listRowKeys returns nothing for
        // it.
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(result.rows.size()));
    for (const auto& row : result.rows) {
        auto* item = new QTreeWidgetItem;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const int col = static_cast<int>(c);
            item->setText(col, QString::fromStdString(row.cells[c]));
            if (looksNumeric(row.cells[c])) item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        }
        QStringList keys;
        for (const auto& k : row.keys) keys << QString::fromStdString(k);
        item->setData(0, kKeysRole, keys);
        items << item;
    }
    list->addTopLevelItems(items);
    list->setCurrentItem(items.front());
    // Columns are sized after all rows are in, so each width fits the widest cell.
    for (int c = 0; c < list->columnCount(); ++c) list->resizeColumnToContents(c);
}

std::vector<std::string> listRowKeys(const QTreeWidgetItem* item) {
    std::vector<std::string> keys;
    if (!item) return keys;
    const QVariant v = item->data(0, kKeysRole);
    // The "no data" row was given no keys, so its variant is invalid and the result stays empty.
    if (!v.isValid()) return keys;
    for (const QString& k : v.toStringList()) keys.push_back(k.toStdString());
    return keys;
}

}  // namespace momiji::lookups
