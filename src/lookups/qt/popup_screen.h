#pragma once
// The base of the search windows: a screen of the widget kit shown as a
// modal window over the screen that opened it, and the result list
// "ListView" they all have.
#include <QString>
#include <string>
#include <vector>

#include "lookups/lookup_list.h"
#include "ui/base_screen.h"

class QEventLoop;
class QTreeWidget;
class QTreeWidgetItem;

namespace momiji::lookups {

class PopupScreen : public ui::BaseScreen {
    Q_OBJECT
public:
    PopupScreen(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Shows the window modally and returns when it has closed.
    void exec();

protected:
    // The opening screen's connection stays open.
    void closeDatabases() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    QEventLoop* loop_ = nullptr;
};

// A list view named "ListView": whole rows selected, one at a time.
QTreeWidget* createListView(QWidget* parent);
void setListColumns(QTreeWidget* list, const std::vector<std::string>& captions);
// Replaces the rows with those of a search: an empty result shows the single
// row "ﾃﾞｰﾀなし", which cannot be picked.  The first row is made current.
void fillListView(QTreeWidget* list, const LookupResult& result);
// The keys of a row; empty for the "ﾃﾞｰﾀなし" row or no row.
std::vector<std::string> listRowKeys(const QTreeWidgetItem* item);

}  // namespace momiji::lookups
