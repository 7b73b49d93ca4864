/*
 * Lists the order slips of one customer, whose member code is given to the constructor. formLoad
 * reads the payment settings from Sysfile and the customer's row from member. It shows the name
 * and either the ledger balance or kHiddenFigure, as ledgerShowsPayments decides. listSlips fills
 * LedgerGrid from listLedger, in the order chosen by chkRireki_, and a row opened in the grid is
 * passed on as slipChosen, which openFromOrder turns into displaySlip on the order screen. The
 * order choice is read from the ini file on load and written back on unload.
 */
#include "money/frm_jyuden_cdai.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>

#include "common/app_path.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "common/shell.h"
#include "common/str_util.h"
#include "data/db.h"
#include "money/qt/ledger_grid.h"

namespace momiji::money {

namespace {
// The only key set, passed to setFunctionKeys in formLoad.
constexpr const char* kKeys = "1000-0000-0001";
// The listing of the companion has no date limit.
constexpr int kNoLimit = 99999999;
}  // namespace

frmJyudenCdai::frmJyudenCdai(const std::string& mcode, QWidget* parent)
    : BaseScreen(QStringLiteral("frmJyudenCdai"), QStringLiteral("受注履歴"), parent), mcode_(mcode) {
    QWidget* b = body();
    auto* grid = new QGridLayout(b);
    lblName_ = new QLabel(b);
    lblName_->setObjectName(QStringLiteral("lblName"));
    grid->addWidget(lblName_, 0, 0);
    chkRireki_ = new QCheckBox(QStringLiteral("古い伝票から表示"), b);
    chkRireki_->setObjectName(QStringLiteral("chkRireki"));
    grid->addWidget(chkRireki_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("残高"), b), 0, 2, Qt::AlignRight);
    lblZandaka_ = new QLabel(b);
    lblZandaka_->setObjectName(QStringLiteral("lblZandaka"));
    lblZandaka_->setFrameShape(QFrame::Panel);
    lblZandaka_->setFrameShadow(QFrame::Sunken);
    lblZandaka_->setMinimumWidth(110);
    lblZandaka_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblZandaka_, 0, 3);
    grid_ = new LedgerGrid(b);
    grid->addWidget(grid_->table(), 1, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    // Changing the order lists the slips again.
    connect(chkRireki_, &QCheckBox::toggled, this, [this] { listSlips(); });
    // The grid's second argument is not used; only the slip number is passed on.
    connect(grid_, &LedgerGrid::rowOpened, this, [this](qlonglong denno, int) { emit slipChosen(denno); });
    resize(1000, 420);
}

frmJyudenCdai::~frmJyudenCdai() = default;

// Unlike the payment screen, this listing is not modal. The QPointer skips displaySlip once the
// order screen has been destroyed.
void frmJyudenCdai::openFromOrder(orders::frmJyuden& screen, const orders::frmJyuden::FollowUpRequest& r) {
    auto* s = new frmJyudenCdai(r.mcode);
    s->load();
    QPointer<orders::frmJyuden> order(&screen);
    connect(s, &frmJyudenCdai::slipChosen, &screen, [order](qlonglong denno) {
        if (order) order->displaySlip(denno);
    });
    s->show();
}

void frmJyudenCdai::formLoad() {
    setFunctionKeys(kKeys);
    data::Recordset rs;
    // If Sysfile has no row with Id 1, settings_ keeps its defaults.
    data::fnOpenRs(rs, "SELECT inmoney,maxline FROM Sysfile WHERE Id = 1", false, 1);
    if (!rs.eof()) {
        settings_.inmoney = static_cast<int>(rs.integer("inmoney"));
        settings_.maxline = static_cast<int>(rs.integer("maxline"));
    }
    LedgerCustomer c;
    data::Recordset mem;
    data::fnOpenRs(mem, "select inmoney,name from member where code = ?", false, 1, {data::Value(mcode_)});
    // Without a member row, the customer keeps its default payment setting and the name label
    // stays empty.
    if (!mem.eof()) {
        c.inmoney = static_cast<int>(mem.integer("inmoney"));
        lblName_->setText(QString::fromStdString(trimBlanks(mcode_) + "　" + mem.text("name")));
    }
    const bool managed = ledgerShowsPayments(settings_, c);
    lblZandaka_->setText(managed ? QString::fromStdString(formatComma(summarizeLedger(mcode_).balance))
                                 : QString::fromUtf8(kHiddenFigure));
    {
        // The blocker keeps the checkbox's toggled signal from listing the slips here, so
        // listSlips below runs only once.
        const QSignalBlocker block(chkRireki_);
        chkRireki_->setChecked(data::fnGetIniInt("Jyuden", "Rireki", 0, fnIniFile()) != 0);
    }
    listSlips();
}

void frmJyudenCdai::formUnload() {
    // Stores 1 or 0, which formLoad reads back as the order choice.
    data::fnPutIniString("Jyuden", "Rireki", chkRireki_->isChecked() ? "1" : "0", fnIniFile());
}

void frmJyudenCdai::listSlips() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every slip is listed, up to settings_.maxline rows; MaxLines reports that the cap was
    // reached.
    LedgerListing listing = listLedger(mcode_, kNoLimit, settings_.maxline);
    grid_->show(std::move(listing.rows), chkRireki_->isChecked());
    QApplication::restoreOverrideCursor();
    // The message comes after the wait cursor is restored, so the dialog does not appear under a
    // busy cursor.
    if (listing.status == LedgerStatus::MaxLines) fnMsg("最大行");
}

void frmJyudenCdai::functionKey(int key) {
    // Key 1 opens the help page and key 12 closes; other keys do nothing.
    if (key == 1) fnOpenHelp("cdai.html");
    if (key == 12) close();
}

}  // namespace momiji::money
