/*
 * Runs the tracking-number screen: a date and slip range with a carrier, a search that fills
 * `list_`, a batch input of a label run, one-row edits from a context menu, and a CSV export.
 * `cmdFindClick` copies the range fields into a `ToibanSelection` and hands it to `list_.search`.
 * `showList` then rebuilds the tree view so that top-level item i always shows `list_.rows()[i]`,
 * and `showRow` and `currentRow` rely on that match. The input dialogs come from frm_toiban_input,
 * and the save dialog comes from `ui_`.
 */
#include "printing/frm_toiban.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/shell.h"
#include "lookups/qt/popup_screen.h"
#include "printing/frm_toiban_input.h"

namespace momiji::printing {

namespace {
constexpr const char* kKeys = "1000-0100-0001";
constexpr const char* kCaption = "お問合わせ番号入力";
constexpr const char* kFindCaption = "検索";
}  // namespace

frmToiban::frmToiban(std::unique_ptr<qt::PrintUi> ui, QWidget* parent)
    : BaseScreen(QStringLiteral("frmToiban"), QString::fromUtf8(kCaption), parent), ui_(std::move(ui)), list_(kCaption) {
    // An injected `PrintUi` is kept; otherwise `makePrintUi` supplies the one whose `saveFile`
    // `lblUrlClick` uses.
    if (!ui_) ui_ = qt::makePrintUi();
    QWidget* b = body();
    auto* box = new QVBoxLayout(b);
    auto* grid = new QGridLayout;
    // `range_` lays its own fields into the grid from row 0; the checkbox and the button row go at
    // rows 3 and 4 below them.
    range_.build(b, grid, 0);
    chkDen_ = new QCheckBox(QStringLiteral("お問合わせ番号入力済みの伝票"), b);
    chkDen_->setObjectName(QStringLiteral("chkDen"));
    grid->addWidget(chkDen_, 3, 1, 1, 3);
    cmdFind_ = new QPushButton(QString::fromUtf8(kFindCaption), b);
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    cmdInput_ = new QPushButton(QStringLiteral("お問合わせ番号一括入力"), b);
    cmdInput_->setObjectName(QStringLiteral("cmdInput"));
    lblUrl_ = new QLabel(QStringLiteral("<a href=\"csv\">お問合わせCSVデータ出力</a>"), b);
    lblUrl_->setObjectName(QStringLiteral("lblUrl"));
    lblUrl_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFind_);
    buttons->addWidget(cmdInput_);
    buttons->addStretch();
    buttons->addWidget(lblUrl_);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // Only column 4 stretches, so the fields in columns 0 to 3 keep their natural width when the
    // window widens.
    grid->setColumnStretch(4, 1);
    box->addLayout(grid);

    listView_ = lookups::createListView(b);
    lookups::setListColumns(listView_, toibanColumns());
    listView_->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(listView_, 1);

    mnuPopUp_ = new QMenu(this);
    mnuPopUp_->setObjectName(QStringLiteral("mnuPopUp"));
    // The order of these entries fixes the index passed to `mnuPopUpSubClick`: 0 opens the number
    // input, 1 clears the number.
    const char* entries[] = {"お問合わせ番号入力", "お問合わせ番号クリア"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = mnuPopUp_->addAction(QString::fromUtf8(entries[i]));
        a->setObjectName(QStringLiteral("mnuPopUpSub_%1").arg(i));
        // `i` is captured by value, so each action keeps its own index after the loop ends.
        connect(a, &QAction::triggered, this, [this, i] { mnuPopUpSubClick(i); });
    }
    // A right-click on empty space shows no menu. On a row, that row is made current first,
    // because `mnuPopUpSubClick` acts on `currentRow()`, not on the clicked position.
    connect(listView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = listView_->itemAt(pos);
        if (!item) return;
        listView_->setCurrentItem(item);
        mnuPopUp_->popup(listView_->viewport()->mapToGlobal(pos));
    });

    connectCommand(cmdFind_, [this] { cmdFindClick(); });
    connectCommand(cmdInput_, [this] { cmdInputClick(); });
    connect(lblUrl_, &QLabel::linkActivated, this, [this] {
        // The export runs only when `completeFieldEdit` returns true.
        if (completeFieldEdit()) lblUrlClick();
    });
    resize(1000, 640);
}

frmToiban::~frmToiban() = default;

QWidget* frmToiban::fromCommandLine() {
    // The screen has no parent and is set up by `load()` before the caller receives it.
    auto* s = new frmToiban;
    s->load();
    return s;
}

void frmToiban::formLoad() {
    setFunctionKeys(kKeys);
    range_.setDays(todayYmd());
    // The lower slip number is padded with blanks to eight characters, the width of the upper
    // bound 99999999.
    range_.txtDenno[0]->setText(QStringLiteral("       1"));
    range_.txtDenno[1]->setText(QStringLiteral("99999999"));
    range_.cboHaisou->clear();
    // Each carrier's code is stored as item data; `cmdFindClick` reads it back with
    // `currentData().toInt()` as the `hcode` of the search.
    for (const CodeName& c : fnLoadToibanCarriers()) range_.cboHaisou->addItem(QString::fromStdString(c.name), c.code);
    if (range_.cboHaisou->count() > 0) range_.cboHaisou->setCurrentIndex(0);
}

void frmToiban::showEvent(QShowEvent* event) {
    BaseScreen::showEvent(event);
    // `activated_` limits the no-carrier warning to the first show, so hiding and re-showing the
    // screen does not repeat it.
    if (activated_) return;
    activated_ = true;
    if (range_.cboHaisou->count() == 0)
        QTimer::singleShot(0, this, [] { showMessage(kToibanNoCarrier, MsgIcon::Exclamation); });
}

void frmToiban::functionKey(int key) {
    switch (key) {
    case 1: fnOpenHelp("toiban.html"); break;
    case 6:
        // Key 6 discards the search result only when the operator answers yes; any other answer
        // leaves the list as it is.
        if (fnMsg("ｷｬﾝｾﾙ") != kAnsYes) return;
        list_.clear();
        showList();
        range_.cboHaisou->setFocus();
        break;
    case 12: close(); break;
    default: break;
    }
}

void frmToiban::showRow(size_t i) {
    // A missing item means the view and `list_` are out of step, and the row is skipped rather
    // than indexing past the view.
    QTreeWidgetItem* item = listView_->topLevelItem(static_cast<int>(i));
    if (!item) return;
    const auto cells = fnToibanCells(list_.rows()[i]);
    // Cell c of `fnToibanCells` goes to column c, so its order must follow `toibanColumns()`.
    for (size_t c = 0; c < cells.size(); ++c) item->setText(static_cast<int>(c), QString::fromStdString(cells[c]));
}

void frmToiban::showList() {
    listView_->clear();
    QList<QTreeWidgetItem*> items;
    // Empty items are added in one call and then filled through `showRow`, the same path a
    // single-row update uses.
    for (size_t i = 0; i < list_.rows().size(); ++i) items.append(new QTreeWidgetItem);
    listView_->addTopLevelItems(items);
    for (size_t i = 0; i < list_.rows().size(); ++i) showRow(i);
    // Selecting the first row gives `currentRow()` a valid index right after a search.
    if (!items.isEmpty()) listView_->setCurrentItem(items.front());
}

int frmToiban::currentRow() const {
    QTreeWidgetItem* item = listView_->currentItem();
    // Returns -1 when nothing is selected, which `mnuPopUpSubClick` treats as no row.
    return item ? listView_->indexOfTopLevelItem(item) : -1;
}

void frmToiban::cmdFindClick() {
    if (range_.cboHaisou->count() == 0) {
        showMessage(kToibanNoCarrier, MsgIcon::Exclamation);
        return;
    }
    // When `range_.check()` fails, no search runs and the previous list stays shown.
    if (!range_.check()) return;
    ToibanSelection sel;
    sel.day1 = range_.day(0);
    sel.day2 = range_.day(1);
    sel.denno1 = range_.denno(0);
    sel.denno2 = range_.denno(1);
    sel.hcode = range_.cboHaisou->currentData().toInt();
    sel.withNumber = chkDen_->isChecked();
    list_.search(sel);
    showList();
}

void frmToiban::cmdInputClick() {
    if (list_.empty()) {
        // An empty list means no search has been run or none matched, so the operator is pointed
        // to the search button.
        showMessage(std::string("印刷を開始するには、「") + kFindCaption + "」ボタンをクリックして、対象伝票を検索します",
                    MsgIcon::Information);
        return;
    }
    // The dialog calls `list_.checkRun` with the typed pair, and a false answer keeps the dialog
    // open for another pair.
    frmOkurijoNo2 dlg([this](const std::string& first, const std::string& last) { return list_.checkRun(first, last); },
                      this);
    dlg.exec();
    // An empty `First()` means the dialog closed without an accepted pair; the list is left
    // untouched.
    if (dlg.First().empty()) return;
    list_.fillRun(dlg.First());
    // The list is redrawn before `storeRun`, so the filled numbers are visible while it runs.
    showList();
    // The numbers now feed the CSV file; stored in the slips only when confirmed.
    if (list_.storeRun()) showList();
}

void frmToiban::mnuPopUpSubClick(int index) {
    const int row = currentRow();
    // The upper bound check keeps a stale selection from indexing past `list_`.
    if (row < 0 || static_cast<size_t>(row) >= list_.rows().size()) return;
    const auto i = static_cast<size_t>(row);
    if (index == 0) {
        frmOkurijoNo3 dlg(list_.rows()[i].okurino, this);
        dlg.exec();
        // Closing the number dialog without a number leaves the row unchanged. Clearing is only
        // possible through entry 1.
        if (!dlg.accepted()) return;
        list_.setNumber(i, dlg.Number());
    } else {
        list_.clearNumber(i);
    }
    // Only the edited row is redrawn, and the selection stays where it was.
    showRow(i);
}

void frmToiban::lblUrlClick() {
    // Nothing happens when there is nothing to export or the save dialog returns no path.
    if (list_.empty()) return;
    const std::string path = ui_->saveFile(this, kToibanCsvTitle, kToibanCsvFilter);
    if (path.empty()) return;
    list_.exportCsv(path, fnCsvCharset(kToibanSection));
}

}  // namespace momiji::printing
