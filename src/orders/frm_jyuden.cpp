// frmJyuden: the controls and their layout.
#include "orders/frm_jyuden.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "lookups/cls_zipdb.h"
#include "ui/date_box.h"
#include "ui/text_fields.h"

namespace momiji::orders {

namespace {

// Builds an object name from a base and an index, e.g. indexed("txtCode", 1) gives "txtCode_1";
// the per-tab and per-date widget names below all come from it.
QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

// A boxed red status label that starts hidden; the caller sets its text, and lblNouhin and lblMail
// are left without text here.
QLabel* markLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(76);
    l->setStyleSheet(QStringLiteral("QLabel { color: #b00000; border: 1px solid #b00000; padding: 1px 4px; }"));
    l->hide();
    return l;
}

// Right-aligned sunken label used for every money or weight figure on the screen, so figures line
// up.
QLabel* amountLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(84);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// Builds the screen from top to bottom: header rows, then the fixed-width customer panel beside a
// column holding grid, totals and remarks, then the button row and the message line. The builders
// fill member pointers, dateBoxes_ and cust_, so setTabChain must run after all of them because it
// reads every one of those pointers.
frmJyuden::frmJyuden(QWidget* parent)
    : BaseScreen(QStringLiteral("frmJyuden"), QStringLiteral("受注伝票"), parent) {
    auto* lay = new QVBoxLayout(body());
    lay->setContentsMargins(6, 4, 6, 4);
    lay->setSpacing(4);

    buildHeader(lay);

    auto* main = new QHBoxLayout;
    main->setSpacing(6);
    main->addWidget(buildCustomerPanel(), 0);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(buildGrid(), 1);
    right->addWidget(buildTotals(), 0);
    right->addWidget(buildRemarks(), 0);
    // Stretch 1 gives all extra width to the grid column; the customer panel keeps its fixed 500
    // px.
    main->addLayout(right, 1);
    lay->addLayout(main, 1);

    lay->addWidget(buildButtons());
    // The message line is read-only and takes focus only on a click, so Tab never stops on it, yet
    // it is still registered with the Remark kind.
    txtOutMsg_ = new QLineEdit(body());
    txtOutMsg_->setObjectName(QStringLiteral("txtOutMsg"));
    txtOutMsg_->setReadOnly(true);
    txtOutMsg_->setFocusPolicy(Qt::ClickFocus);
    txtOutMsg_->setStyleSheet(QStringLiteral("QLineEdit { background: #f4f4ec; }"));
    registerField(txtOutMsg_, JyudenField::Remark);
    lay->addWidget(txtOutMsg_);

    setTabChain();
    resize(1270, 760);
}

frmJyuden::~frmJyuden() = default;

// ---------------------------------------------------------------------------

QLineEdit* frmJyuden::lineEdit(const QString& name, QWidget* parent, int tag, int maxBytes) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    if (tag >= 0) ui::fnSetInputKind(f, tag);
    if (maxBytes > 0) ui::fnSetMaxLenB(f, maxBytes);
    return f;
}

QLabel* frmJyuden::caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Records in fields_, keyed by the widget, which kind of field it is and which customer tab it
// belongs to; the date and remark entries are filled directly by dateBox and remarkPage instead.
void frmJyuden::registerField(QWidget* w, JyudenField kind, int tab) {
    FieldInfo info;
    info.kind = kind;
    info.tab = tab;
    fields_.insert(w, info);
}

// Names the box and its parts with the field index (e.g. field 2 gives "txtYy_2", "txtMm_2",
// "txtDd_2"), registers the three text parts as Plain with date set to that field, and stores the
// box in dateBoxes_ at that index. Only the two birthday boxes get a tab, so they count as part of
// customer tab 0 or 1.
ui::DateBox* frmJyuden::dateBox(int field, QWidget* parent) {
    auto* box = new ui::DateBox(parent);
    box->setObjectName(indexed("dateBox", field));
    box->txtYy()->setObjectName(indexed("txtYy", field));
    box->txtMm()->setObjectName(indexed("txtMm", field));
    box->txtDd()->setObjectName(indexed("txtDd", field));
    box->dtpDay()->setObjectName(indexed("dtpDay", field));
    for (QLineEdit* part : {box->txtYy(), box->txtMm(), box->txtDd()}) {
        FieldInfo info;
        info.kind = JyudenField::Plain;
        info.date = field;
        if (field == kDateBirth0) info.tab = 0;
        if (field == kDateBirth1) info.tab = 1;
        fields_.insert(part, info);
    }
    dateBoxes_[static_cast<size_t>(field)] = box;
    // A day picked in the calendar counts as leaving the date.
    connect(box, &ui::DateBox::datePicked, this, [this, field](int) { dateLeft(field); });
    return box;
}

void frmJyuden::buildHeader(QVBoxLayout* lay) {
    QWidget* b = body();

    auto* rowA = new QHBoxLayout;
    rowA->addWidget(caption(QStringLiteral("受注番号"), b));
    // Registered as Denno, unlike the other header fields, so the slip-number box has its own kind
    // in fields_.
    txtDenno_ = lineEdit(QStringLiteral("txtDenno"), b, 6, 8);
    txtDenno_->setAlignment(Qt::AlignRight);
    txtDenno_->setFixedWidth(96);
    registerField(txtDenno_, JyudenField::Denno);
    rowA->addWidget(txtDenno_);
    // Starts showing "新規" (new) before any slip is loaded.
    lblDen_ = new QLabel(QStringLiteral("新規"), b);
    lblDen_->setObjectName(QStringLiteral("lblDen"));
    lblDen_->setAlignment(Qt::AlignCenter);
    lblDen_->setMinimumWidth(56);
    lblDen_->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 2px; }"));
    rowA->addWidget(lblDen_);
    rowA->addSpacing(8);
    rowA->addWidget(caption(QStringLiteral("最終記録"), b));
    // Display only: read-only and NoFocus, so it never takes focus and is not registered.
    txtSdate_ = new QLineEdit(b);
    txtSdate_->setObjectName(QStringLiteral("txtSdate"));
    txtSdate_->setReadOnly(true);
    txtSdate_->setFocusPolicy(Qt::NoFocus);
    txtSdate_->setFixedWidth(150);
    rowA->addWidget(txtSdate_);
    rowA->addSpacing(8);
    chkHenpin_ = new QCheckBox(QStringLiteral("返品"), b);
    chkHenpin_->setObjectName(QStringLiteral("chkHenpin"));
    registerField(chkHenpin_, JyudenField::Plain);
    rowA->addWidget(chkHenpin_);
    lblHenpin_ = new QLabel(QStringLiteral("返品伝票"), b);
    lblHenpin_->setObjectName(QStringLiteral("lblHenpin"));
    lblHenpin_->setStyleSheet(QStringLiteral("QLabel { background: #c00000; color: white; font-weight: bold; padding: 2px 6px; }"));
    lblHenpin_->hide();
    rowA->addWidget(lblHenpin_);
    rowA->addSpacing(12);
    lblOther_ = new QLabel(b);
    lblOther_->setObjectName(QStringLiteral("lblOther"));
    rowA->addWidget(lblOther_);
    rowA->addStretch(1);
    // The four marks sit at the right end of the first row, after the stretch, and all start
    // hidden.
    lblNouhin_ = markLabel("lblNouhin", b);
    lblOkuri_ = markLabel("lblOkuri", b);
    lblOkuri_->setText(QStringLiteral("送状印"));
    lblYufuri_ = markLabel("lblYufuri", b);
    lblYufuri_->setText(QStringLiteral("振替印"));
    lblMail_ = markLabel("lblMail", b);
    for (QLabel* m : {lblNouhin_, lblOkuri_, lblYufuri_, lblMail_}) rowA->addWidget(m);
    lay->addLayout(rowA);

    auto* rowB = new QHBoxLayout;
    // Each entry adds a caption and its DateBox; this order sets their left-to-right order and
    // matches the order setTabChain uses.
    const std::pair<int, const char*> dates[] = {
        {kDateOrder, "受注日"}, {kDateShip, "出荷日(売上日)"}, {kDateDue, "入金予定日"}, {kDateReturn, "返品日"}};
    for (const auto& [field, text] : dates) {
        rowB->addWidget(caption(QString::fromUtf8(text), b));
        rowB->addWidget(dateBox(field, b));
        rowB->addSpacing(10);
    }
    rowB->addStretch(1);
    lay->addLayout(rowB);

    auto* rowC = new QHBoxLayout;
    rowC->addWidget(caption(QStringLiteral("受注方法"), b));
    cboJcode_ = new QComboBox(b);
    cboJcode_->setObjectName(QStringLiteral("cboJcode"));
    cboJcode_->setMinimumWidth(150);
    registerField(cboJcode_, JyudenField::Plain);
    rowC->addWidget(cboJcode_);
    rowC->addSpacing(10);
    rowC->addWidget(caption(QStringLiteral("入金方法"), b));
    cboPcode_ = new QComboBox(b);
    cboPcode_->setObjectName(QStringLiteral("cboPcode"));
    cboPcode_->setMinimumWidth(190);
    registerField(cboPcode_, JyudenField::Plain);
    rowC->addWidget(cboPcode_);
    rowC->addSpacing(10);
    rowC->addWidget(caption(QStringLiteral("広告媒体"), b));
    txtBaitai_ = lineEdit(QStringLiteral("txtBaitai"), b, 6, 9);
    txtBaitai_->setAlignment(Qt::AlignRight);
    txtBaitai_->setFixedWidth(70);
    registerField(txtBaitai_, JyudenField::Baitai);
    rowC->addWidget(txtBaitai_);
    lblBaiName_ = new QLabel(b);
    lblBaiName_->setObjectName(QStringLiteral("lblBaiName"));
    lblBaiName_->setMinimumWidth(160);
    lblBaiName_->setFrameShape(QFrame::StyledPanel);
    rowC->addWidget(lblBaiName_);
    rowC->addStretch(1);
    lay->addLayout(rowC);

    // activated and clicked fire only on user action, not when code sets the combo or box, so
    // loading a slip into these controls does not run the handlers.
    connect(cboPcode_, &QComboBox::activated, this, [this](int) { paymentMethodChosen(); });
    connect(chkHenpin_, &QCheckBox::clicked, this, [this](bool on) { henpinToggled(on); });
}

// Fixed at 500 px: the search line, the two customer tabs, and the balance and payment amounts
// under them.
QWidget* frmJyuden::buildCustomerPanel() {
    auto* panel = new QWidget(body());
    panel->setObjectName(QStringLiteral("fraMember"));
    panel->setFixedWidth(500);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);

    auto* search = new QHBoxLayout;
    search->addWidget(caption(QStringLiteral("検索条件"), panel));
    txtSearch_ = lineEdit(QStringLiteral("txtSearch"), panel, -1, 60);
    txtSearch_->setToolTip(QStringLiteral("電話番号・顧客コード・カナ・メールアドレス・氏名で検索します"));
    registerField(txtSearch_, JyudenField::Search);
    search->addWidget(txtSearch_, 1);
    lblMode_ = new QLabel(panel);
    lblMode_->setObjectName(QStringLiteral("lblMode"));
    lblMode_->setAlignment(Qt::AlignCenter);
    lblMode_->setMinimumWidth(48);
    lblMode_->setFrameShape(QFrame::StyledPanel);
    search->addWidget(lblMode_);
    v->addLayout(search);

    sstMember_ = new QTabWidget(panel);
    sstMember_->setObjectName(QStringLiteral("sstMember"));
    // Keeps the tab headers out of keyboard focus, so Tab moves between fields, not pages.
    sstMember_->tabBar()->setFocusPolicy(Qt::NoFocus);
    // Page 0 fills cust_[0] and page 1 fills cust_[1]; the same indices are the tab numbers stored
    // in fields_.
    sstMember_->addTab(buildCustomerTab(0), QStringLiteral("受注先"));
    sstMember_->addTab(buildCustomerTab(1), QStringLiteral("送り先"));
    v->addWidget(sstMember_, 0);

    auto* balance = new QHBoxLayout;
    balance->addWidget(caption(QStringLiteral("今日現在残高"), panel));
    lblZandaka_ = amountLabel(QStringLiteral("lblZandaka"), panel);
    balance->addWidget(lblZandaka_);
    balance->addSpacing(12);
    balance->addWidget(caption(QStringLiteral("入金額"), panel));
    lblNyukin_ = amountLabel(QStringLiteral("lblNyukin"), panel);
    balance->addWidget(lblNyukin_);
    balance->addStretch(1);
    v->addLayout(balance);
    v->addStretch(1);
    return panel;
}

// Fills cust_[tab] and lays it out on a four-column grid of caption, field, caption, field, with
// columns 1 and 3 taking the spare width. Every field name ends in the tab number, e.g. "txtTel_1"
// on the second tab.
QWidget* frmJyuden::buildCustomerTab(int tab) {
    auto* page = new QWidget;
    page->setObjectName(indexed("pageMember", tab));
    // The detail toggle lambda below captures this reference, so it relies on the cust_ element
    // keeping its address for the screen's lifetime.
    CustomerWidgets& c = cust_[static_cast<size_t>(tab)];
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 6, 6, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    c.code = lineEdit(indexed("txtCode", tab), page, 6, 12);
    c.kana = lineEdit(indexed("txtKana", tab), page, 5, 40);
    c.name = lineEdit(indexed("txtName", tab), page, -1, 40);
    c.tel = lineEdit(indexed("txtTel", tab), page, 1, 15);
    c.keitai = lineEdit(indexed("txtKeitai", tab), page, 1, 15);
    c.fax = lineEdit(indexed("txtFax", tab), page, 1, 15);
    c.zip = lineEdit(indexed("txtZip", tab), page, 1, 8);
    c.zip->setToolTip(QStringLiteral("郵便番号を入力すると住所を表示します（Ｆ４：住所辞書）"));
    for (int i = 0; i < 4; ++i)
        c.adr[static_cast<size_t>(i)] = lineEdit(QStringLiteral("txtAdr%1_%2").arg(i + 1).arg(tab), page, -1, 50);
    // Kept hidden with no byte limit; it is neither registered in fields_ nor placed in the tab
    // chain.
    c.cbar = lineEdit(indexed("txtCbar", tab), page, -1, 0);
    c.cbar->hide();
    c.area = new QLabel(page);
    c.area->setObjectName(indexed("lblArea", tab));
    c.area->setFrameShape(QFrame::StyledPanel);
    c.inmoneyMember = new QLabel(QStringLiteral("入金管理"), page);
    c.inmoneyMember->setObjectName(indexed("lblInmoneyMember", tab));
    c.inmoneyMember->setStyleSheet(QStringLiteral("QLabel { color: white; background: #2e7d32; padding: 1px 6px; }"));
    c.inmoneyMember->hide();
    c.code->setAlignment(Qt::AlignRight);
    ui::fnImeKana(c.name, c.kana);

    // Phone, fax and name fields are Plain; only the zip box is registered as Zip.
    for (QLineEdit* f : {c.code, c.kana, c.name, c.tel, c.keitai, c.fax})
        registerField(f, JyudenField::Plain, tab);
    registerField(c.zip, JyudenField::Zip, tab);
    for (QLineEdit* f : c.adr) registerField(f, JyudenField::Plain, tab);

    // Rows used: 0–3 for code through zip, 4–7 for the four addresses, 8 for the detail toggle, 9
    // for the detail part, and row 10 takes the spare height.
    int r = 0;
    g->addWidget(caption(QStringLiteral("ｺｰﾄﾞ"), page), r, 0);
    g->addWidget(c.code, r, 1);
    g->addWidget(caption(QStringLiteral("ｶﾅ"), page), r, 2);
    g->addWidget(c.kana, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("氏名"), page), r, 0);
    // The name spans columns 1 to 3, since it has no second field beside it.
    g->addWidget(c.name, r, 1, 1, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("電話"), page), r, 0);
    g->addWidget(c.tel, r, 1);
    g->addWidget(caption(QStringLiteral("携帯"), page), r, 2);
    g->addWidget(c.keitai, r, 3);
    ++r;
    g->addWidget(caption(QStringLiteral("FAX"), page), r, 0);
    g->addWidget(c.fax, r, 1);
    g->addWidget(caption(QStringLiteral("〒"), page), r, 2);
    auto* zipRow = new QHBoxLayout;
    c.zip->setFixedWidth(80);
    zipRow->addWidget(c.zip);
    zipRow->addWidget(c.area, 1);
    g->addLayout(zipRow, r, 3);
    for (int i = 0; i < 4; ++i) {
        ++r;
        g->addWidget(caption(QStringLiteral("住所%1").arg(i + 1), page), r, 0);
        g->addWidget(c.adr[static_cast<size_t>(i)], r, 1, 1, 3);
    }
    ++r;
    auto* toggleRow = new QHBoxLayout;
    c.detail = new QToolButton(page);
    c.detail->setObjectName(indexed("cmdDetail", tab));
    c.detail->setText(QStringLiteral("詳細"));
    c.detail->setCheckable(true);
    // The detail part starts open. toggled fires only on a change, so the checked state, the down
    // arrow and the visible part must agree from the start.
    c.detail->setChecked(true);
    c.detail->setArrowType(Qt::DownArrow);
    c.detail->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    c.detail->setFocusPolicy(Qt::NoFocus);
    toggleRow->addWidget(c.detail);
    toggleRow->addStretch(1);
    toggleRow->addWidget(c.inmoneyMember);
    g->addLayout(toggleRow, r, 0, 1, 4);

    // The detail part: mail, birthday, sex, price level, DM, memo.
    ++r;
    c.detailPart = new QWidget(page);
    c.detailPart->setObjectName(indexed("fraDetail", tab));
    auto* d = new QGridLayout(c.detailPart);
    d->setContentsMargins(0, 0, 0, 0);
    d->setHorizontalSpacing(4);
    d->setVerticalSpacing(3);
    d->setColumnStretch(1, 1);
    d->setColumnStretch(3, 1);
    // Mail names use tab * 2 and tab * 2 + 1, so tab 0 gets txtEmail_0 and txtEmail_1 and tab 1
    // gets txtEmail_2 and txtEmail_3.
    c.mail = lineEdit(indexed("txtEmail", tab * 2), c.detailPart, 4, 60);
    c.kmail = lineEdit(indexed("txtEmail", tab * 2 + 1), c.detailPart, 4, 60);
    d->addWidget(caption(QStringLiteral("PCﾒｰﾙ"), c.detailPart), 0, 0);
    d->addWidget(c.mail, 0, 1);
    d->addWidget(caption(QStringLiteral("携帯ﾒｰﾙ"), c.detailPart), 0, 2);
    d->addWidget(c.kmail, 0, 3);

    d->addWidget(caption(QStringLiteral("誕生日"), c.detailPart), 1, 0);
    auto* birthRow = new QHBoxLayout;
    // Each tab gets its own birthday field index, which dateBox uses to tag the parts with that
    // tab.
    c.birth = dateBox(tab == 0 ? kDateBirth0 : kDateBirth1, c.detailPart);
    birthRow->addWidget(c.birth);
    c.nenrei = new QLabel(c.detailPart);
    c.nenrei->setObjectName(indexed("lblNenrei", tab));
    c.nenrei->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.nenrei->setMinimumWidth(40);
    birthRow->addWidget(c.nenrei);
    d->addLayout(birthRow, 1, 1);
    d->addWidget(caption(QStringLiteral("性別"), c.detailPart), 1, 2);
    auto* sexRow = new QHBoxLayout;
    c.sexGroup = new QButtonGroup(c.detailPart);
    static const char* const sexes[3] = {"男性", "女性", "法人"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(sexes[i]), c.detailPart);
        // The index tab * 3 + i keeps names unique across tabs: tab 1 gives optSex_3 to optSex_5.
        o->setObjectName(indexed("optSex", tab * 3 + i));
        c.sex[static_cast<size_t>(i)] = o;
        // Button ids run 1 to 3, not 0 to 2; the price-level group below uses the same scheme and
        // its id goes straight to setPriceLevel.
        c.sexGroup->addButton(o, i + 1);
        sexRow->addWidget(o);
        registerField(o, JyudenField::Plain, tab);
    }
    sexRow->addStretch(1);
    d->addLayout(sexRow, 1, 3);

    d->addWidget(caption(QStringLiteral("単価"), c.detailPart), 2, 0);
    auto* tankaRow = new QHBoxLayout;
    c.tankaGroup = new QButtonGroup(c.detailPart);
    static const char* const levels[3] = {"単価１", "単価２", "単価３"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(levels[i]), c.detailPart);
        o->setObjectName(indexed("optTanka", tab * 3 + i));
        c.tanka[static_cast<size_t>(i)] = o;
        c.tankaGroup->addButton(o, i + 1);
        tankaRow->addWidget(o);
        registerField(o, JyudenField::Plain, tab);
    }
    tankaRow->addStretch(1);
    d->addLayout(tankaRow, 2, 1);
    c.dm = new QCheckBox(QStringLiteral("ＤＭ送付"), c.detailPart);
    c.dm->setObjectName(indexed("chkDM", tab));
    registerField(c.dm, JyudenField::Plain, tab);
    d->addWidget(c.dm, 2, 3);

    c.bikou = lineEdit(indexed("txtBikou", tab), c.detailPart, -1, 100);
    d->addWidget(caption(QStringLiteral("備考"), c.detailPart), 3, 0);
    d->addWidget(c.bikou, 3, 1, 1, 3);
    for (QLineEdit* f : {c.mail, c.kmail, c.bikou}) registerField(f, JyudenField::Plain, tab);
    g->addWidget(c.detailPart, r, 0, 1, 4);
    // The row after the detail part takes the spare height, so the fields stay at the top when the
    // part is closed.
    g->setRowStretch(r + 1, 1);

    // Closing the detail part hides it and turns the arrow to the right; opening it does the
    // reverse.
    connect(c.detail, &QToolButton::toggled, this, [&c](bool open) {
        c.detailPart->setVisible(open);
        c.detail->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    // Only the ordering customer's price level changes the line prices; a level chosen on the
    // delivery tab leaves lines_ untouched.
    connect(c.tankaGroup, &QButtonGroup::idClicked, this, [this, tab](int level) {
        if (tab == kOrderingTab) lines_.setPriceLevel(level);
    });
    return page;
}

QWidget* frmJyuden::buildGrid() {
    // Column 0 holds the row number, so there are kLineCols data columns after it. Direct cell
    // editing is switched off; entry goes through the floating txtEdit_ instead.
    fgdMei_ = new QTableWidget(kLineRows, kLineCols + 1, body());
    fgdMei_->setObjectName(QStringLiteral("fgdMei"));
    fgdMei_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgdMei_->setSelectionMode(QAbstractItemView::SingleSelection);
    fgdMei_->setSelectionBehavior(QAbstractItemView::SelectItems);
    fgdMei_->setTabKeyNavigation(false);
    fgdMei_->verticalHeader()->hide();
    fgdMei_->verticalHeader()->setDefaultSectionSize(22);
    fgdMei_->horizontalHeader()->setHighlightSections(false);
    fgdMei_->setContextMenuPolicy(Qt::ActionsContextMenu);
    QStringList captions;
    for (int col = 0; col <= kLineCols; ++col) captions << QString::fromUtf8(lineCaption(col));
    fgdMei_->setHorizontalHeaderLabels(captions);
    // One width per column, row-number column first; column 2 gets width 0 so it takes no space.
    static const int widths[kLineCols + 1] = {28, 104, 0,  230, 26, 44, 56, 80, 88, 28,
                                              74, 74,  74, 84, 84, 84, 64, 84, 64, 160};
    for (int col = 0; col <= kLineCols; ++col) fgdMei_->setColumnWidth(col, widths[col]);
    // Row numbers are 1-based in the label but stored at row - 1. Every cell gets an item here, so
    // later code can set text on any cell without creating one.
    for (int row = 1; row <= kLineRows; ++row) {
        auto* item = new QTableWidgetItem(QString::number(row));
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(palette().button());
        fgdMei_->setItem(row - 1, 0, item);
        for (int col = 1; col <= kLineCols; ++col) fgdMei_->setItem(row - 1, col, new QTableWidgetItem);
    }
    // 22 * 6 + 26 = 158 px: six rows at the 22 px row height plus room for the header.
    fgdMei_->setMinimumHeight(22 * 6 + 26);
    registerField(fgdMei_, JyudenField::GridCode);

    // The floating edit box: only its cell is ever edited.
    txtEdit_ = new QLineEdit(fgdMei_->viewport());
    // Parented to the viewport, so it is placed in the same coordinates as the cells and is
    // registered with the grid's GridCode kind.
    txtEdit_->setObjectName(QStringLiteral("txtEdit"));
    txtEdit_->setFrame(false);
    txtEdit_->setStyleSheet(QStringLiteral("QLineEdit { background: #fffbd6; border: 1px solid #1f4e79; }"));
    txtEdit_->hide();
    registerField(txtEdit_, JyudenField::GridCode);

    // With ActionsContextMenu these actions show on a right-click over the grid; the key names in
    // the text are labels only, since no shortcut is set here.
    auto* insertRowAction = new QAction(QStringLiteral("行挿入 (Insert)"), fgdMei_);
    insertRowAction->setObjectName(QStringLiteral("mnuInsertRow"));
    connect(insertRowAction, &QAction::triggered, this, [this] { insertGridRow(); });
    auto* deleteRowAction = new QAction(QStringLiteral("行削除 (Ctrl+Delete)"), fgdMei_);
    deleteRowAction->setObjectName(QStringLiteral("mnuDeleteRow"));
    connect(deleteRowAction, &QAction::triggered, this, [this] { deleteGridRow(); });
    fgdMei_->addAction(insertRowAction);
    fgdMei_->addAction(deleteRowAction);

    // cellClicked gives a 0-based row, and moveEditor is given row + 1 to match the 1-based row
    // numbering; the column is passed as is.
    connect(fgdMei_, &QTableWidget::cellClicked, this, [this](int r, int c) { moveEditor(r + 1, c); });
    return fgdMei_;
}

QWidget* frmJyuden::buildTotals() {
    auto* box = new QWidget(body());
    box->setObjectName(QStringLiteral("fraTotal"));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    struct Cell {
        int index, row, col;
        const char* text;
    };
    // The first number is the index in lblTotal_ and the label name, not the screen position: e.g.
    // index 11 sits at row 1, column 4 and index 6, the grand total, at row 1, column 8. Each
    // caption goes in col and its amount in col + 1.
    const Cell cells[] = {
        {0, 0, 0, "商品合計"}, {1, 0, 2, "送料"},   {2, 0, 4, "手数料"}, {3, 0, 6, "値引き"},
        {4, 1, 0, "外税対象額"}, {5, 1, 2, "外税"}, {11, 1, 4, "内税対象額"}, {7, 1, 6, "内税"}, {6, 1, 8, "合計金額"},
    };
    for (const Cell& c : cells) {
        g->addWidget(caption(QString::fromUtf8(c.text), box), c.row, c.col);
        QLabel* l = amountLabel(indexed("lblTotal", c.index), box);
        lblTotal_[static_cast<size_t>(c.index)] = l;
        g->addWidget(l, c.row, c.col + 1);
    }
    // Index 6 is the 合計金額 cell, made wider and bold.
    QLabel* total = lblTotal_[6];
    total->setMinimumWidth(110);
    total->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 15px; color: #1f4e79; }"));
    // The weight sits at the end of row 0, above the grand total.
    g->addWidget(caption(QStringLiteral("総重量(g)"), box), 0, 8);
    lblWeight_ = amountLabel(QStringLiteral("lblWeight"), box);
    g->addWidget(lblWeight_, 0, 9);
    // Column 10 takes the spare width, so the amounts stay packed to the left.
    g->setColumnStretch(10, 1);
    return box;
}

QWidget* frmJyuden::buildRemarks() {
    sstBikou_ = new QTabWidget(body());
    sstBikou_->setObjectName(QStringLiteral("sstBikou"));
    sstBikou_->tabBar()->setFocusPolicy(Qt::NoFocus);

    // Builds one remark page with two lines named e.g. txtDbikou_0 and txtDbikou_1, stores them in
    // the given array, and registers them as Remark with the given RemarkKind. It returns the grid
    // as well, so a caller can add rows 2 and beyond; row 3 takes the spare height.
    auto remarkPage = [this](const char* name, std::array<QLineEdit*, 2>& fields, RemarkKind kind,
                             const char* pageName) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(pageName));
        auto* g = new QGridLayout(page);
        g->setContentsMargins(6, 6, 6, 6);
        for (int i = 0; i < 2; ++i) {
            QLineEdit* f = lineEdit(indexed(name, i), page, -1, 60);
            f->setToolTip(QStringLiteral("Ｆ４：備考一覧"));
            fields[static_cast<size_t>(i)] = f;
            FieldInfo info;
            info.kind = JyudenField::Remark;
            info.remark = kind;
            fields_.insert(f, info);
            g->addWidget(caption(QStringLiteral("%1行目").arg(i + 1), page), i, 0);
            g->addWidget(f, i, 1);
        }
        g->setColumnStretch(1, 1);
        g->setRowStretch(3, 1);
        return std::make_pair(page, g);
    };

    auto [order, orderGrid] = remarkPage("txtDbikou", txtDbikou_, RemarkKind::Order, "pageDbikou");
    (void)orderGrid;
    sstBikou_->addTab(order, QStringLiteral("受注備考"));

    auto [note, noteGrid] = remarkPage("txtNbikou", txtNbikou_, RemarkKind::Note, "pageNbikou");
    // The two choices are plain check boxes, so both or neither may be checked.
    auto* which = new QGroupBox(QStringLiteral("納品書印刷を選択"), note);
    which->setObjectName(QStringLiteral("fraNouhin"));
    auto* wl = new QHBoxLayout(which);
    chkNouhin_[0] = new QCheckBox(QStringLiteral("納品書兼請求書"), which);
    chkNouhin_[1] = new QCheckBox(QStringLiteral("納品書"), which);
    for (int i = 0; i < 2; ++i) {
        chkNouhin_[static_cast<size_t>(i)]->setObjectName(indexed("chkNouhin", i));
        registerField(chkNouhin_[static_cast<size_t>(i)], JyudenField::Plain);
        wl->addWidget(chkNouhin_[static_cast<size_t>(i)]);
    }
    wl->addStretch(1);
    // Row 2 of the note page, spanning both columns, below the two remark lines.
    noteGrid->addWidget(which, 2, 0, 1, 2);
    sstBikou_->addTab(note, QStringLiteral("納品書"));

    auto [label, labelGrid] = remarkPage("txtObikou", txtObikou_, RemarkKind::Label, "pageObikou");
    (void)labelGrid;
    sstBikou_->addTab(label, QStringLiteral("送り状備考"));

    sstBikou_->addTab(buildDeliveryTab(), QStringLiteral("配達設定"));
    return sstBikou_;
}

QWidget* frmJyuden::buildDeliveryTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageHaisou"));
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(3);

    // Makes a check box on the delivery page and registers it as Plain.
    auto check = [this, page](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, page);
        c->setObjectName(QLatin1String(name));
        registerField(c, JyudenField::Plain);
        return c;
    };

    auto* r0 = new QHBoxLayout;
    r0->addWidget(caption(QStringLiteral("送り状種類"), page));
    cboHaisou_ = new QComboBox(page);
    cboHaisou_->setObjectName(QStringLiteral("cboHaisou"));
    cboHaisou_->setMinimumWidth(260);
    registerField(cboHaisou_, JyudenField::Plain);
    r0->addWidget(cboHaisou_);
    r0->addSpacing(8);
    r0->addWidget(caption(QStringLiteral("お問合せ番号"), page));
    // Registered as Okuri, so the tracking-number box has its own kind in fields_.
    txtOkuri_ = lineEdit(QStringLiteral("txtOkuri"), page, 1, 14);
    txtOkuri_->setFixedWidth(130);
    registerField(txtOkuri_, JyudenField::Okuri);
    r0->addWidget(txtOkuri_);
    r0->addSpacing(8);
    chkGift_ = check("chkGift", QStringLiteral("ギフト"));
    chkGift_->setToolTip(QStringLiteral("送り状の送り主を受注顧客にします"));
    r0->addWidget(chkGift_);
    r0->addStretch(1);
    v->addLayout(r0);

    auto* r1 = new QHBoxLayout;
    r1->addWidget(caption(QStringLiteral("配達指定日"), page));
    r1->addWidget(dateBox(kDateDelivery, page));
    r1->addSpacing(8);
    r1->addWidget(caption(QStringLiteral("配達時間"), page));
    txtHktime_ = lineEdit(QStringLiteral("txtHktime"), page, 6, 2);
    txtHktime_->setFixedWidth(36);
    txtHktime_->setAlignment(Qt::AlignRight);
    registerField(txtHktime_, JyudenField::Hktime);
    r1->addWidget(txtHktime_);
    lblTime_ = new QLabel(page);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    lblTime_->setMinimumWidth(120);
    lblTime_->setFrameShape(QFrame::StyledPanel);
    r1->addWidget(lblTime_);
    r1->addSpacing(8);
    r1->addWidget(caption(QStringLiteral("出荷完了日"), page));
    r1->addWidget(dateBox(kDateDone, page));
    r1->addSpacing(8);
    r1->addWidget(caption(QStringLiteral("カード有効期限"), page));
    r1->addWidget(dateBox(kDateCard, page));
    r1->addStretch(1);
    v->addLayout(r1);

    auto* r2 = new QHBoxLayout;
    chkCold_[0] = check("chkCold_0", QStringLiteral("冷蔵"));
    chkCold_[1] = check("chkCold_1", QStringLiteral("冷凍"));
    chkChilledYubin_[0] = check("chkChilledYubin_0", QStringLiteral("チルド(冷蔵)"));
    chkChilledYubin_[1] = check("chkChilledYubin_1", QStringLiteral("チルド(冷凍)"));
    chkSokutatu_ = check("chkSokutatu", QStringLiteral("速達"));
    chkKakitome_ = check("chkKakitome", QStringLiteral("書留"));
    r2->addWidget(caption(QStringLiteral("温度"), page));
    for (QCheckBox* c : {chkCold_[0], chkCold_[1], chkChilledYubin_[0], chkChilledYubin_[1]}) r2->addWidget(c);
    r2->addSpacing(12);
    r2->addWidget(chkSokutatu_);
    r2->addWidget(chkKakitome_);
    r2->addStretch(1);
    v->addLayout(r2);

    auto* r3 = new QHBoxLayout;
    r3->addWidget(caption(QStringLiteral("取扱"), page));
    // Order must match kinds below, since index i pairs each check box with its HandlingMark.
    static const std::pair<const char*, const char*> marks[6] = {
        {"chkNama", "なまもの"}, {"chkKoware", "こわれもの"}, {"chkBin", "ビン類"},
        {"chkSakasama", "逆さま厳禁"}, {"chkMoti", "持込"}, {"chkDou", "同一"}};
    for (size_t i = 0; i < 6; ++i) {
        chkMarks_[i] = check(marks[i].first, QString::fromUtf8(marks[i].second));
        r3->addWidget(chkMarks_[i]);
    }
    r3->addStretch(1);
    v->addLayout(r3);

    auto* r4 = new QHBoxLayout;
    lblRcode_ = new QLabel(page);
    lblRcode_->setObjectName(QStringLiteral("lblRcode"));
    lblRcode_->setMinimumWidth(90);
    lblRcode_->setFrameShape(QFrame::StyledPanel);
    r4->addWidget(lblRcode_);
    r4->addSpacing(8);
    r4->addWidget(caption(QStringLiteral("地帯"), page));
    for (int i = 0; i < 2; ++i) {
        auto* a = new QComboBox(page);
        a->setObjectName(indexed("cboArea", i));
        a->setMinimumWidth(100);
        // Each combo item carries its code as item data, and the displayed text is only the name.
        for (const CodeName& e : DeliveryModel::areaEntries(i)) a->addItem(QString::fromStdString(e.name), e.code);
        registerField(a, JyudenField::Plain);
        cboArea_[static_cast<size_t>(i)] = a;
        r4->addWidget(a);
    }
    r4->addSpacing(8);
    lblSize_ = new QLabel(QStringLiteral("サイズ"), page);
    lblSize_->setObjectName(QStringLiteral("lblSize"));
    r4->addWidget(lblSize_);
    cboSize_ = new QComboBox(page);
    cboSize_->setObjectName(QStringLiteral("cboSize"));
    for (const CodeName& e : DeliveryModel::sizeEntries()) cboSize_->addItem(QString::fromStdString(e.name), e.code);
    registerField(cboSize_, JyudenField::Plain);
    r4->addWidget(cboSize_);
    r4->addSpacing(8);
    r4->addWidget(caption(QStringLiteral("重量"), page));
    cboWeight_ = new QComboBox(page);
    cboWeight_->setObjectName(QStringLiteral("cboWeight"));
    for (const CodeName& e : DeliveryModel::weightEntries())
        cboWeight_->addItem(QString::fromStdString(e.name), e.code);
    registerField(cboWeight_, JyudenField::Plain);
    r4->addWidget(cboWeight_);
    r4->addStretch(1);
    v->addLayout(r4);
    v->addStretch(1);

    // Cold, chilled, express, registered and zone changes update delivery_ and then redraw through
    // showDelivery; handling marks, size and weight only update delivery_.
    connect(cboHaisou_, &QComboBox::activated, this, [this](int) { labelKindChosen(); });
    for (int i = 0; i < 2; ++i) {
        connect(chkCold_[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
            delivery_.setColdBox(i, on);
            showDelivery();
        });
        connect(chkChilledYubin_[static_cast<size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
            delivery_.setChilledYubinBox(i, on);
            showDelivery();
        });
        connect(cboArea_[static_cast<size_t>(i)], &QComboBox::activated, this, [this, i](int) {
            delivery_.setZone(comboData(cboArea_[static_cast<size_t>(i)]));
            showDelivery();
        });
    }
    connect(chkSokutatu_, &QCheckBox::clicked, this, [this](bool on) {
        delivery_.setExpress(on);
        showDelivery();
    });
    connect(chkKakitome_, &QCheckBox::clicked, this, [this](bool on) {
        delivery_.setRegistered(on);
        showDelivery();
    });
    // Same order as marks above, so chkMarks_[i] and kinds[i] name the same mark.
    static const HandlingMark kinds[6] = {HandlingMark::Nama, HandlingMark::Koware, HandlingMark::Bin,
                                          HandlingMark::Sakasama, HandlingMark::Moti, HandlingMark::Dou};
    for (size_t i = 0; i < 6; ++i) {
        const HandlingMark m = kinds[i];
        connect(chkMarks_[i], &QCheckBox::clicked, this, [this, m](bool on) { delivery_.setMark(m, on); });
    }
    connect(cboSize_, &QComboBox::activated, this, [this](int) { delivery_.setSize(comboData(cboSize_)); });
    connect(cboWeight_, &QComboBox::activated, this,
            [this](int) { delivery_.setWeightClass(comboData(cboWeight_)); });
    return page;
}

QWidget* frmJyuden::buildButtons() {
    auto* box = new QWidget(body());
    box->setObjectName(QStringLiteral("fraButtons"));
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    // autoDefault is off, so Enter in a field does not press the button that last had focus.
    auto button = [box](const char* name, const QString& text) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumWidth(84);
        return b;
    };
    cmdNouhin_ = button("cmdNouhin", QStringLiteral("納品書"));
    cmdOkuri_ = button("cmdOkuri", QStringLiteral("送り状"));
    cmdYufuri_ = button("cmdYufuri", QStringLiteral("払込取扱票"));
    cmdInmoney_ = button("cmdInmoney", QStringLiteral("入金"));
    cmdHenden_ = button("cmdHenden", QStringLiteral("返品"));
    cmdMail_ = button("cmdMail", QStringLiteral("メール"));
    cmdRireki_ = button("cmdRireki", QStringLiteral("履歴"));
    // The six action buttons share the FollowUp kind; 履歴 has its own Rireki kind, and 記録 and キャンセル
    // are Plain.
    for (QPushButton* b : {cmdNouhin_, cmdOkuri_, cmdYufuri_, cmdInmoney_, cmdHenden_, cmdMail_}) {
        registerField(b, JyudenField::FollowUp);
        h->addWidget(b);
    }
    registerField(cmdRireki_, JyudenField::Rireki);
    h->addWidget(cmdRireki_);
    h->addStretch(1);
    cmdOk_ = button("cmdOk", QStringLiteral("記録"));
    cmdOk_->setMinimumWidth(110);
    cmdOk_->setStyleSheet(QStringLiteral("QPushButton { font-weight: bold; }"));
    cmdCancel_ = button("cmdCancel", QStringLiteral("キャンセル"));
    registerField(cmdOk_, JyudenField::Plain);
    registerField(cmdCancel_, JyudenField::Plain);
    h->addWidget(cmdOk_);
    h->addWidget(cmdCancel_);

    connectCommand(cmdNouhin_, [this] { cmdNouhinClick(); });
    connectCommand(cmdOkuri_, [this] { cmdOkuriClick(); });
    connectCommand(cmdYufuri_, [this] { cmdYufuriClick(); });
    connectCommand(cmdInmoney_, [this] { cmdInmoneyClick(); });
    connectCommand(cmdHenden_, [this] { cmdHendenClick(); });
    connectCommand(cmdMail_, [this] { cmdMailClick(); });
    connectCommand(cmdRireki_, [this] { cmdRirekiClick(); });
    connectCommand(cmdOk_, [this] { record(); });
    connectCommand(cmdCancel_, [this] { cancel(); }, false);
    return box;
}

// Lists the widgets in Tab order and links each to the next: header, both customer tabs in full,
// the header dates, combos, grid and edit box, remarks, delivery settings, then 記録, キャンセル and the
// action buttons. Widgets left out of the list keep Qt's default order.
void frmJyuden::setTabChain() {
    std::vector<QWidget*> chain = {txtDenno_, chkHenpin_, txtSearch_};
    for (const CustomerWidgets& c : cust_) {
        // The casts give the initializer list one element type, since the fields mix line edits of
        // one type only after conversion.
        for (QWidget* w : {static_cast<QWidget*>(c.code), static_cast<QWidget*>(c.kana),
                           static_cast<QWidget*>(c.name), static_cast<QWidget*>(c.tel),
                           static_cast<QWidget*>(c.keitai), static_cast<QWidget*>(c.fax),
                           static_cast<QWidget*>(c.zip)})
            chain.push_back(w);
        for (QLineEdit* a : c.adr) chain.push_back(a);
        chain.push_back(c.mail);
        chain.push_back(c.kmail);
        chain.push_back(c.birth->txtYy());
        chain.push_back(c.birth->txtMm());
        chain.push_back(c.birth->txtDd());
        for (QRadioButton* o : c.sex) chain.push_back(o);
        for (QRadioButton* o : c.tanka) chain.push_back(o);
        chain.push_back(c.dm);
        chain.push_back(c.bikou);
    }
    // Only the four header dates go here; the delivery and done dates are added later in the
    // delivery part of the chain.
    for (int field : {kDateOrder, kDateShip, kDateDue, kDateReturn}) {
        ui::DateBox* d = dateBoxes_[static_cast<size_t>(field)];
        chain.push_back(d->txtYy());
        chain.push_back(d->txtMm());
        chain.push_back(d->txtDd());
    }
    chain.push_back(cboJcode_);
    chain.push_back(cboPcode_);
    chain.push_back(txtBaitai_);
    chain.push_back(fgdMei_);
    chain.push_back(txtEdit_);
    for (QLineEdit* f : txtDbikou_) chain.push_back(f);
    for (QLineEdit* f : txtNbikou_) chain.push_back(f);
    for (QCheckBox* c : chkNouhin_) chain.push_back(c);
    for (QLineEdit* f : txtObikou_) chain.push_back(f);
    chain.push_back(cboHaisou_);
    chain.push_back(txtOkuri_);
    chain.push_back(chkGift_);
    for (int field : {kDateDelivery}) {
        ui::DateBox* d = dateBoxes_[static_cast<size_t>(field)];
        chain.push_back(d->txtYy());
        chain.push_back(d->txtMm());
        chain.push_back(d->txtDd());
    }
    chain.push_back(txtHktime_);
    {
        ui::DateBox* d = dateBoxes_[kDateDone];
        chain.push_back(d->txtYy());
        chain.push_back(d->txtMm());
        chain.push_back(d->txtDd());
    }
    for (QCheckBox* c : chkCold_) chain.push_back(c);
    for (QCheckBox* c : chkChilledYubin_) chain.push_back(c);
    chain.push_back(chkSokutatu_);
    chain.push_back(chkKakitome_);
    for (QCheckBox* c : chkMarks_) chain.push_back(c);
    for (QComboBox* a : cboArea_) chain.push_back(a);
    chain.push_back(cboSize_);
    chain.push_back(cboWeight_);
    chain.push_back(cmdOk_);
    chain.push_back(cmdCancel_);
    for (QPushButton* b : {cmdNouhin_, cmdOkuri_, cmdYufuri_, cmdInmoney_, cmdHenden_, cmdMail_, cmdRireki_})
        chain.push_back(b);
    // Pairwise linking, e.g. txtDenno_ to chkHenpin_ to txtSearch_; the last button is not linked
    // back to the first.
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace momiji::orders
