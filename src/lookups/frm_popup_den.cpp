/*
 * Finds order slips by the conditions typed in the window and returns the number of the one
 * picked. The constructor builds the condition fields, the result list and its row menu. formLoad
 * reads DenSettings, which give the customer-code input kind, the label kinds and the row cap.
 * find() gathers the fields into a DenSearch and fills the list from searchDen. A pick by Enter,
 * double-click or menu parses the row's first key into denno_ and closes; choose() returns it. An
 * application-wide focus hook shows customer names and switches the enabled function keys.
 */
#include "lookups/frm_popup_den.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/prompter.h"
#include "common/str_util.h"
#include "lookups/frm_popup_member.h"
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::lookups {

namespace {

// kMaskAll and kMaskCode are the same string. kMaskAll sets the keys up with their captions on
// load, and focusMoved enables kMaskCode in a customer-code field and kMaskOther everywhere else.
constexpr const char* kMaskAll = "0001-0000-0001";
constexpr const char* kMaskCode = "0001-0000-0001";  // customer-code fields: the customer search
constexpr const char* kMaskOther = "0000-0000-0001";
constexpr ui::FunctionKeyCaption kKeyCaptions[] = {{4, "顧客検索"}};

QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

frmPopupDen::frmPopupDen(QWidget* parent)
    : PopupScreen(QStringLiteral("frmPopupDen"), u("受注伝票一覧"), parent) {
    auto* box = new QVBoxLayout(body());
    auto* grid = new QGridLayout;
    // Each caption and its field share one grid row: the field's addWidget call advances row.
    int row = 0;
    auto label = [&](const char* caption, int r, int c) { grid->addWidget(new QLabel(u(caption), body()), r, c); };
    auto line = [&](const QString& name) {
        auto* f = new QLineEdit(body());
        f->setObjectName(name);
        return f;
    };

    label("受注番号", row, 0);
    txtDenno_ = line(QStringLiteral("txtDenno"));
    ui::fnSetInputKind(txtDenno_, 6);
    ui::fnSetMaxLenB(txtDenno_, 8);
    grid->addWidget(txtDenno_, row++, 1);

    // The order matters: fields() reads dates_[0] as the order date, dates_[1] as the shipping
    // date and dates_[2] as either.
    static const char* const dateCaptions[3] = {"受注日", "出荷日", "受注日か出荷日"};
    for (int i = 0; i < 3; ++i) {
        label(dateCaptions[i], row, 0);
        dates_[i] = new ui::DateBox(body());
        // The index suffix gives each box and its sub-fields a distinct object name.
        dates_[i]->setObjectName(QStringLiteral("DateBox_%1").arg(i));
        dates_[i]->txtYy()->setObjectName(QStringLiteral("txtYy_%1").arg(i));
        dates_[i]->txtMm()->setObjectName(QStringLiteral("txtMm_%1").arg(i));
        dates_[i]->txtDd()->setObjectName(QStringLiteral("txtDd_%1").arg(i));
        dates_[i]->dtpDay()->setObjectName(QStringLiteral("DTPicker_%1").arg(i));
        grid->addWidget(dates_[i], row, 1);
        label("以降", row++, 2);
    }

    static const char* const codeCaptions[2] = {"受注先", "送り先"};
    for (int i = 0; i < 2; ++i) {
        label(codeCaptions[i], row, 0);
        txtCode_[i] = line(QStringLiteral("txtCode_%1").arg(i));
        ui::fnSetMaxLenB(txtCode_[i], 12);
        grid->addWidget(txtCode_[i], row, 1);
        lblName_[i] = new QLabel(body());
        lblName_[i]->setObjectName(QStringLiteral("lblName_%1").arg(i));
        grid->addWidget(lblName_[i], row++, 2, 1, 2);
    }

    label("送り状種類", row, 0);
    cboHaisou_ = new QComboBox(body());
    cboHaisou_->setObjectName(QStringLiteral("cboHaisou"));
    grid->addWidget(cboHaisou_, row++, 1);

    label("お問合わせ番号", row, 0);
    txtOkuri_ = line(QStringLiteral("txtOkuri"));
    ui::fnSetInputKind(txtOkuri_, 1);
    ui::fnSetMaxLenB(txtOkuri_, 14);
    grid->addWidget(txtOkuri_, row++, 1);

    label("カード受付番号", row, 0);
    txtUketuke_ = line(QStringLiteral("txtUketuke"));
    ui::fnSetInputKind(txtUketuke_, 6);
    ui::fnSetMaxLenB(txtUketuke_, 10);
    grid->addWidget(txtUketuke_, row++, 1);

    label("受注金額", row, 0);
    auto* money = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        txtMoney_[i] = line(QStringLiteral("txtMoney_%1").arg(i));
        ui::fnSetInputKind(txtMoney_[i], 0);
        ui::fnSetMaxLenB(txtMoney_[i], 11);
        money->addWidget(txtMoney_[i]);
        // The "～" sits only after the first field, so the two fields read as a from-to amount
        // range.
        if (i == 0) money->addWidget(new QLabel(u("～"), body()));
    }
    grid->addLayout(money, row++, 1);

    label("外部システム", row, 0);
    cboOsysKey_ = new QComboBox(body());
    cboOsysKey_->setObjectName(QStringLiteral("cboOsysKey"));
    // Combo positions must match OsysKey values: fields() casts the index directly, and
    // osysChanged treats position 0 as no system.
    for (const auto& e : osysKeyEntries()) cboOsysKey_->addItem(QString::fromStdString(e));
    grid->addWidget(cboOsysKey_, row, 1);
    txtOsysMemo_ = line(QStringLiteral("txtOsysMemo"));
    txtOsysMemo_->setToolTip(u("外部システムの注文番号"));
    grid->addWidget(txtOsysMemo_, row++, 2, 1, 2);

    cmdFind_ = new QPushButton(u("検索"), body());
    cmdFind_->setObjectName(QStringLiteral("cmdFind"));
    grid->addWidget(cmdFind_, row, 3);
    grid->setColumnStretch(2, 1);
    box->addLayout(grid);

    ListView_ = createListView(body());
    setListColumns(ListView_, denColumns());
    ListView_->setContextMenuPolicy(Qt::CustomContextMenu);
    box->addWidget(ListView_, 1);

    mnuPopUp_ = new QMenu(this);
    mnuPopUp_->setObjectName(QStringLiteral("mnuPopUp"));
    QAction* select = mnuPopUp_->addAction(u("この伝票を選択"));
    select->setObjectName(QStringLiteral("mnuSelect"));
    // The menu acts on the current item, which the right-click handler below sets to the clicked
    // row.
    connect(select, &QAction::triggered, this, [this] { pickRow(ListView_->currentItem()); });
    connect(ListView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = ListView_->itemAt(pos);
        // A right-click on empty space or on a row without keys shows no menu and keeps the
        // current row.
        if (listRowKeys(item).empty()) return;
        ListView_->setCurrentItem(item);
        mnuPopUp_->popup(ListView_->viewport()->mapToGlobal(pos));
    });

    resize(1000, 640);
    connect(cmdFind_, &QPushButton::clicked, this, &frmPopupDen::find);
    connect(ListView_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { pickRow(item); });
    connect(cboOsysKey_, &QComboBox::currentIndexChanged, this, &frmPopupDen::osysChanged);
    // The hook fires for focus changes anywhere in the application; the destructor removes it.
    connect(qApp, &QApplication::focusChanged, this, &frmPopupDen::focusMoved);
}

void frmPopupDen::formLoad() {
    setFunctionKeys(kMaskAll, kKeyCaptions);
    // Every key of kMaskAll is set up, but only those in kMaskOther are enabled until the focus
    // reaches a customer-code field.
    enableFunctionKeys(kMaskOther);
    settings_ = readDenSettings();
    // The code input kind depends on settings_, which are read only here, not in the constructor.
    for (auto* code : txtCode_) ui::fnSetInputKind(code, settings_.codeInputKind());
    cboHaisou_->clear();
    // The blank first entry carries 0, so fields() yields hcode 0 when no label kind is chosen.
    cboHaisou_->addItem(QString(), 0);  // no label-kind condition
    for (const auto& k : denLabelKinds(settings_.rnou)) cboHaisou_->addItem(QString::fromStdString(k.name), k.code);
    // The items were added before the signal was connected, so the memo's read-only state is set
    // here for the starting index.
    osysChanged();
    txtDenno_->setFocus();
}

DenSearch frmPopupDen::fields() const {
    DenSearch s;
    s.denno = txtDenno_->text().toStdString();
    s.jdayFrom = dates_[0]->ymd();
    s.sdayFrom = dates_[1]->ymd();
    s.eitherFrom = dates_[2]->ymd();
    s.mcode = txtCode_[0]->text().toStdString();
    s.omcode = txtCode_[1]->text().toStdString();
    s.hcode = cboHaisou_->currentData().toInt();
    s.okurino = txtOkuri_->text().toStdString();
    s.uketuke = txtUketuke_->text().toStdString();
    s.moneyFrom = txtMoney_[0]->text().toStdString();
    s.moneyTo = txtMoney_[1]->text().toStdString();
    // A combo with no current item (-1) counts as position 0.
    s.osys = static_cast<OsysKey>(cboOsysKey_->currentIndex() < 0 ? 0 : cboOsysKey_->currentIndex());
    s.osysMemo = txtOsysMemo_->text().toStdString();
    return s;
}

void frmPopupDen::find() {
    const LookupResult result = searchDen(fields(), settings_.maxline);
    fillListView(ListView_, result);
    // An empty result leaves the focus in the condition fields.
    if (!result.noData()) ListView_->setFocus();
}

void frmPopupDen::osysChanged() {
    // No external system: the order number means nothing and is not typed.
    const bool none = cboOsysKey_->currentIndex() <= 0;
    if (none) txtOsysMemo_->clear();
    txtOsysMemo_->setReadOnly(none);
}

void frmPopupDen::focusMoved(QWidget* from, QWidget* to) {
    // A customer name is refreshed when the focus leaves its code field, not on each keystroke.
    for (int i = 0; i < 2; ++i)
        if (from == txtCode_[i]) showCustomerName(i);
    // Focus moving into another window leaves this window's enabled keys as they were.
    if (to && to->window() == this)
        enableFunctionKeys(to == txtCode_[0] || to == txtCode_[1] ? kMaskCode : kMaskOther);
}

void frmPopupDen::showCustomerName(int i) {
    // The typed text passes through denCustomerCode before the name is looked up.
    lblName_[i]->setText(QString::fromStdString(denCustomerName(denCustomerCode(txtCode_[i]->text().toStdString()))));
}

void frmPopupDen::pickRow(const QTreeWidgetItem* item) {
    const auto keys = listRowKeys(item);
    if (keys.empty()) return;
    // The first key is the slip number, read as a 64-bit integer; until a pick, Denno() stays 0.
    denno_ = std::stoll(keys[0]);
    close();
}

void frmPopupDen::formKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    QWidget* f = focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && f == ListView_) {
        key = 0;
        pickRow(ListView_->currentItem());
        return;
    }
    // A character typed into the order number while no system is chosen.
    const bool typing = key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis &&
                        !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    // On top of the read-only state from osysChanged, the key is swallowed and a message says
    // nothing can be typed while "指定なし" is chosen.
    if (typing && f == txtOsysMemo_ && cboOsysKey_->currentIndex() <= 0) {
        key = 0;
        prompter().ask("「指定なし」の時は入力できません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk);
    }
}

void frmPopupDen::functionKey(int key) {
    if (key == 4) {
        for (int i = 0; i < 2; ++i) {
            // Only the code field holding the focus gets the customer search; F4 anywhere else
            // does nothing.
            if (focusWidget() != txtCode_[i]) continue;
            const std::string code = frmPopupMember::pick(this);
            // An empty code means the search closed without a pick, and the field stays as it was.
            if (!code.empty()) {
                txtCode_[i]->setText(QString::fromStdString(trimBlanks(code)));
                keyDownHelper().fnKeyClear();
                // The focus stays in the field, so focusMoved would not refresh the name; it is
                // refreshed here.
                showCustomerName(i);
            }
        }
    } else if (key == 12) {
        close();
    }
}

int64_t frmPopupDen::choose(QWidget* parent) {
    frmPopupDen w(parent);
    // A window closed with F12 or without a pick returns 0.
    w.exec();
    return w.Denno();
}

// The application-wide focus signal must not reach a window that is
// half destroyed (its fields lose focus while they go).
frmPopupDen::~frmPopupDen() { disconnect(qApp, nullptr, this, nullptr); }

}  // namespace momiji::lookups
