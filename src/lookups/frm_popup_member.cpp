/*
 * Builds the customer lookup window in two modes: the search window, whose fields feed
 * searchMembers through fields() and find(), and a hit list that the constructor fills once from
 * the order screen's hits, with no search fields and hitMode_ set. Both modes share one list. A
 * double-click, or Enter while the list has focus, runs pickRow, which stores the row's first two
 * keys in code_ and name_ and closes the window. pick and chooseFrom open the window modally and
 * return Code() afterwards, which stays "" when no row was picked. formLoad reads the settings
 * only in search mode, and find uses the settings_ it read.
 */
#include "lookups/frm_popup_member.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/text_fields.h"

namespace momiji::lookups {

namespace {

// Passed to setFunctionKeys in formLoad; functionKey acts only on key 12.
constexpr const char* kMask = "0000-0000-0001";

// Captions and tooltips are UTF-8 literals, so each goes through fromUtf8, while object names use
// QLatin1String or QStringLiteral.
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

frmPopupMember::frmPopupMember(QWidget* parent)
    : PopupScreen(QStringLiteral("frmPopupMember"), u("顧客一覧"), parent) {
    // In hit mode build(false) never creates the search fields, so their pointers stay null there;
    // formLoad and find return early in that mode.
    build(true);
}

// The rows are filled here, before exec, rather than in formLoad. Columns come from
// memberHitColumns for this kind, each hit becomes one row through memberHitRow, and no row cap
// applies.
frmPopupMember::frmPopupMember(orders::SearchKind kind, const std::vector<orders::CustomerHit>& hits,
                               QWidget* parent)
    : PopupScreen(QStringLiteral("frmPopupMember"), u("顧客一覧"), parent), hitMode_(true) {
    build(false);
    setListColumns(ListView_, memberHitColumns(kind));
    LookupResult result;
    for (const auto& hit : hits) result.rows.push_back(memberHitRow(kind, hit));
    fillListView(ListView_, result);
}

void frmPopupMember::build(bool searchFields) {
    auto* box = new QVBoxLayout(body());
    if (searchFields) {
        auto* grid = new QGridLayout;
        // Each field puts its label in grid column col*2 and the edit in col*2+1, so one grid row
        // holds two label/edit pairs; txtTel_ at (0,1) takes grid columns 2 and 3. The buddy ties
        // the label's mnemonic to the edit.
        auto field = [&](QLineEdit*& f, const char* name, const char* caption, const char* tip, int row,
                         int col) {
            f = new QLineEdit(body());
            f->setObjectName(QLatin1String(name));
            f->setToolTip(u(tip));
            auto* label = new QLabel(u(caption), body());
            label->setBuddy(f);
            grid->addWidget(label, row, col * 2);
            grid->addWidget(f, row, col * 2 + 1);
        };
        field(txtCode_, "txtCode", "コード", "顧客コードで検索します", 0, 0);
        field(txtTel_, "txtTel", "電話番号", "電話/携帯", 0, 1);
        field(txtKana_, "txtKana", "カナ", "カナで検索します", 1, 0);
        field(txtName_, "txtName", "氏名", "氏名で検索します", 1, 1);
        field(txtAdr_, "txtAdr", "住所", "住所で検索します", 2, 0);
        field(txtZip_, "txtZip", "郵便番号", "郵便番号で検索します", 2, 1);
        field(txtMail_, "txtMail", "メール", "メールアドレスで検索します", 3, 0);
        field(txtMemo_, "txtMemo", "備考", "備考で検索します", 3, 1);
        // These limits are fixed; the code field's input kind is set again in formLoad from the
        // settings.
        ui::fnSetMaxLenB(txtCode_, 12);
        ui::fnSetInputKind(txtTel_, 1);
        ui::fnSetMaxLenB(txtTel_, 15);
        ui::fnSetInputKind(txtKana_, 5);
        ui::fnSetInputKind(txtZip_, 1);
        ui::fnSetMaxLenB(txtZip_, 8);
        ui::fnSetInputKind(txtMail_, 4);
        cmdFind_ = new QPushButton(u("検索"), body());
        cmdFind_->setObjectName(QStringLiteral("cmdFind"));
        // The button goes in grid column 4, just right of the second pair (columns 2 and 3) on the
        // last field row.
        grid->addWidget(cmdFind_, 3, 4);
        connect(cmdFind_, &QPushButton::clicked, this, &frmPopupMember::find);
        box->addLayout(grid);
    }
    ListView_ = createListView(body());
    setListColumns(ListView_, memberColumns());
    box->addWidget(ListView_, 1);
    connect(ListView_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { pickRow(item); });
    // The hit list has no fields above it, so it opens at 480 by 360 instead of 900 by 520.
    resize(searchFields ? 900 : 480, searchFields ? 520 : 360);
}

void frmPopupMember::formLoad() {
    setFunctionKeys(kMask);
    // Hit mode needs neither settings nor fields, so focus goes straight to the filled list and
    // Enter picks its current row.
    if (hitMode_) {
        ListView_->setFocus();
        return;
    }
    settings_ = readMemberSettings();
    ui::fnSetInputKind(txtCode_, settings_.codeInputKind());
    txtCode_->setFocus();
}

MemberSearch frmPopupMember::fields() const {
    MemberSearch s;
    s.code = txtCode_->text().toStdString();
    s.tel = txtTel_->text().toStdString();
    s.kana = txtKana_->text().toStdString();
    s.name = txtName_->text().toStdString();
    s.adr = txtAdr_->text().toStdString();
    s.zip = txtZip_->text().toStdString();
    s.mail = txtMail_->text().toStdString();
    s.memo = txtMemo_->text().toStdString();
    return s;
}

void frmPopupMember::find() {
    if (hitMode_) return;
    const LookupResult result = searchMembers(fields(), settings_.maxline);
    fillListView(ListView_, result);
    // Focus moves to the list only when rows were found, so that Enter then picks; with no rows
    // focus stays where it was.
    if (!result.noData()) ListView_->setFocus();
}

void frmPopupMember::pickRow(const QTreeWidgetItem* item) {
    const auto keys = listRowKeys(item);
    // A row with no keys picks nothing and the window stays open; with only one key name_ is left
    // empty.
    if (keys.empty()) return;
    code_ = keys[0];
    name_ = keys.size() > 1 ? keys[1] : std::string();
    close();
}

void frmPopupMember::formKeyDown(int& key, Qt::KeyboardModifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter picks only while the list has focus; key is set to 0 so the press counts as handled.
    if (enter && focusWidget() == ListView_) {
        key = 0;
        pickRow(ListView_->currentItem());
    }
}

void frmPopupMember::functionKey(int key) {
    // Only F12 is handled. It closes without touching code_, so the caller gets "" unless a row
    // was picked.
    if (key == 12) close();
}

// exec blocks until the window closes; the window is a local, so its code is returned by value
// before the window is destroyed.
std::string frmPopupMember::pick(QWidget* parent) {
    frmPopupMember w(parent);
    w.exec();
    return w.Code();
}

std::string frmPopupMember::chooseFrom(QWidget* parent, orders::SearchKind kind,
                                       const std::vector<orders::CustomerHit>& hits) {
    frmPopupMember w(kind, hits, parent);
    w.exec();
    return w.Code();
}

}  // namespace momiji::lookups
