/*
 * Finds goods by code, kana, name, classification or by ranked words from a goods name, and
 * returns the code and second key of the row picked. choose() hands the caller's values to the
 * setters before exec(). formLoad uses options_ for the caption, and when a name was given it
 * starts a search after the window is shown. Picking a row stores its first two keys in pick_ and
 * closes the window. An application-wide focus hook enables the classification keys F2 to F4 only
 * while txtBunrui holds the focus, and shows the classification name on leaving it.
 */
#include "lookups/frm_popup_goods.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/text.h"
#include "lookups/frm_popup.h"
#include "lookups/popup_list.h"
#include "ui/text_fields.h"

namespace momiji::lookups {

namespace {

// kMaskAll and kMaskBunrui are the same string. The keys are set up on load, but are enabled only
// while txtBunrui has the focus.
constexpr const char* kMaskAll = "0111-0000-0001";     // set-up: the keys the window uses
constexpr const char* kMaskBunrui = "0111-0000-0001";  // in txtBunrui: next, previous, list
constexpr const char* kMaskOther = "0000-0000-0001";
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {{2, "次分類"}, {3, "前分類"}, {4, "分類一覧"}};

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

frmPopupGoods::frmPopupGoods(QWidget* parent)
    : PopupScreen(QStringLiteral("frmPopupGoods"), u("商品一覧"), parent) {
    auto* box = new QVBoxLayout(body());
    auto* grid = new QGridLayout;
    // setBuddy ties each caption to its field, so the caption's shortcut moves the focus there.
    auto field = [&](QLineEdit*& f, const char* name, const char* caption, const char* tip, int row) {
        f = new QLineEdit(body());
        f->setObjectName(QLatin1String(name));
        if (tip) f->setToolTip(u(tip));
        auto* label = new QLabel(u(caption), body());
        label->setBuddy(f);
        grid->addWidget(label, row, 0);
        grid->addWidget(f, row, 1);
    };
    field(txtCode_, "txtCode", "コード", nullptr, 0);
    chkCodeIn_ = new QCheckBox(u("コードを含む商品"), body());
    chkCodeIn_->setObjectName(QStringLiteral("chkCodeIn"));
    grid->addWidget(chkCodeIn_, 0, 2);
    field(txtKana_, "txtKana", "フリガナ", "カナで検索します", 1);
    field(txtName_, "txtName", "名称", "名称で検索します", 2);
    field(txtBunrui_, "txtBunrui", "分類", "商品分類を指定します", 3);
    lblBunrui_ = new QLabel(body());
    lblBunrui_->setObjectName(QStringLiteral("lblBunrui"));
    grid->addWidget(lblBunrui_, 3, 2);
    chkStop_ = new QCheckBox(u("中止商品も検索対象"), body());
    chkStop_->setObjectName(QStringLiteral("chkStop"));
    grid->addWidget(chkStop_, 4, 1);
    cmdFind_ = new QPushButton(u("検索"), body());
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind_, 4, 2);
    grid->setColumnStretch(1, 1);
    box->addLayout(grid);

    ui::fnSetMaxLenB(txtCode_, 12);
    ui::fnSetInputKind(txtKana_, 5);
    ui::fnSetInputKind(txtBunrui_, 6);
    ui::fnSetMaxLenB(txtBunrui_, 4);

    // Hidden except while rank() runs.
    lblWait_ = new QLabel(u("商品名称で検索中・・・\nしばらくお待ちください。"), body());
    lblWait_->setObjectName(QStringLiteral("lblWait"));
    lblWait_->hide();
    box->addWidget(lblWait_);
    lblMsg_ = new QLabel(body());
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    box->addWidget(lblMsg_);

    ListView_ = createListView(body());
    setListColumns(ListView_, goodsColumns());
    box->addWidget(ListView_, 1);
    resize(960, 560);

    connect(cmdFind_, &QPushButton::clicked, this, &frmPopupGoods::find);
    connect(ListView_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { pickRow(item); });
    connect(qApp, &QApplication::focusChanged, this, &frmPopupGoods::focusMoved);
}

void frmPopupGoods::formLoad() {
    setWindowTitle(QString::fromStdString(goodsCaption(options_)));
    setFunctionKeys(kMaskAll, kKeyCaptions);
    enableFunctionKeys(kMaskOther);
    settings_ = readGoodsSettings();
    ui::fnSetInputKind(txtCode_, settings_.codeInputKind());
    txtCode_->setFocus();
    // A name from the caller is searched once the window is on screen.
    if (!trimBlanksWide(pstrGname_).empty()) QTimer::singleShot(0, this, &frmPopupGoods::startWithName);
}

void frmPopupGoods::startWithName() {
    // With fromJyuden 1 the name goes into txtName and through the normal search as free text;
    // otherwise its words drive the ranking search.
    if (fromJyuden_ == 1) {
        txtName_->setText(QString::fromStdString(pstrGname_));
        find();
    } else {
        rank(pstrGname_);
    }
}

void frmPopupGoods::find() {
    GoodsSearch s;
    s.code = txtCode_->text().toStdString();
    s.codeInside = chkCodeIn_->isChecked();
    s.kana = txtKana_->text().toStdString();
    s.name = txtName_->text().toStdString();
    s.bunrui = txtBunrui_->text().toStdString();
    s.includeStopped = chkStop_->isChecked();
    GoodsOptions o = options_;
    // freeText is set only on the copy, so options_ itself never changes.
    o.freeText = fromJyuden_ == 1;
    const LookupResult result = searchGoods(s, o, settings_.maxline);
    fillListView(ListView_, result);
    if (!result.noData()) ListView_->setFocus();
}

void frmPopupGoods::rank(const std::string& goodsName) {
    const std::vector<std::string> words = rankingWords(goodsName);
    lblMsg_->setText(QString::fromStdString(rankingWordsText(words)));
    lblWait_->show();
    // The repaint and fnDoEvents get the wait label drawn before rankGoods blocks; it is hidden
    // again once the rows are back.
    lblWait_->repaint();
    fnDoEvents();
    const LookupResult result = rankGoods(words, settings_.maxline);
    lblWait_->hide();
    fillListView(ListView_, result);
    if (!result.noData()) ListView_->setFocus();
}

void frmPopupGoods::focusMoved(QWidget* from, QWidget* to) {
    if (from == txtBunrui_) showClassification();
    if (to && to->window() == this) enableFunctionKeys(to == txtBunrui_ ? kMaskBunrui : kMaskOther);
}

void frmPopupGoods::showClassification() {
    const std::string text = trimBlanksWide(txtBunrui_->text().toStdString());
    // Blank text, after trimming, clears the label without a lookup. Otherwise the fnVal value is
    // passed through toWhole with the int bounds before the int cast.
    lblBunrui_->setText(text.empty() ? QString()
                                     : QString::fromStdString(classificationName(static_cast<int>(toWhole(fnVal(text), INT32_MIN, INT32_MAX)))));
}

void frmPopupGoods::stepClassification(bool forward) {
    const auto next = lookups::stepClassification(static_cast<int>(toWhole(fnVal(txtBunrui_->text().toStdString()), INT32_MIN, INT32_MAX)), forward);
    // When there is no next or previous classification, the field and label stay as they were.
    if (!next) return;
    txtBunrui_->setText(QString::number(next->code));
    lblBunrui_->setText(QString::fromStdString(next->name));
    keyDownHelper().fnKeyClear();
    // The whole code is selected, so the next typed code replaces it.
    txtBunrui_->selectAll();
}

void frmPopupGoods::pickRow(const QTreeWidgetItem* item) {
    const auto keys = listRowKeys(item);
    // Rows with fewer than two keys are ignored, since pick_ takes both keys[0] and keys[1].
    if (keys.size() < 2) return;
    pick_ = {true, keys[0], keys[1]};
    close();
}

void frmPopupGoods::formKeyDown(int& key, Qt::KeyboardModifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && focusWidget() == ListView_) {
        key = 0;
        pickRow(ListView_->currentItem());
    }
}

void frmPopupGoods::functionKey(int key) {
    // F2 to F4 act only while txtBunrui holds the focus.
    const bool inBunrui = focusWidget() == txtBunrui_;
    switch (key) {
    case 2:
        if (inBunrui) stepClassification(true);
        break;
    case 3:
        if (inBunrui) stepClassification(false);
        break;
    case 4:
        if (inBunrui) {
            clsPopup list(this);
            // Sub-kind 4 of the classification list. On a pick, IdxKey is written as the code and
            // IdxKey2 is shown as the name.
            if (list.fnSetPopup(kPopupBunrui, 4, txtBunrui_->text().toStdString())) {
                txtBunrui_->setText(QString::fromStdString(list.IdxKey()));
                lblBunrui_->setText(QString::fromStdString(list.IdxKey2()));
                keyDownHelper().fnKeyClear();
            }
        }
        break;
    case 12: close(); break;
    default: break;
    }
}

GoodsPick frmPopupGoods::choose(QWidget* parent, int gbun, int fromJyuden, const std::string& gname,
                                bool zaikoOnly) {
    frmPopupGoods w(parent);
    w.setGbun(gbun);
    w.setFromJyuden(fromJyuden);
    w.setPstrGname(gname);
    w.setZaikoOnly(zaikoOnly);
    w.exec();
    // Returns what pickRow stored, or pick_ as it was first set when the window closed without a
    // pick.
    return w.picked();
}

// The application-wide focus signal must not reach a window that is
// half destroyed (its fields lose focus while they go).
frmPopupGoods::~frmPopupGoods() { disconnect(qApp, nullptr, this, nullptr); }

}  // namespace momiji::lookups
