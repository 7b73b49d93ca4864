// frmJyuden: the follow-up buttons, the order history and what the slip
// asks of the screen (customer list, code dialog, other programs).
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/numbers.h"
#include "common/prompter.h"
#include "common/suite.h"
#include "lookups/frm_popup_member.h"
#include "orders/frm_jyuden.h"
#include "orders/frm_jyuden_mcode_input.h"

namespace momiji::orders {

namespace {

// Turns the models' std::string text into QString for the widgets.
QString q(const std::string& s) { return QString::fromStdString(s); }

// 受注履歴: the ordering customer's slips; Enter or a double-click shows one.
class HistoryDialog : public QDialog {
public:
    HistoryDialog(const std::vector<HistoryRow>& rows, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("frmRireki"));
        setWindowTitle(QStringLiteral("受注履歴"));
        list_ = new QTreeWidget(this);
        list_->setObjectName(QStringLiteral("lsvRireki"));
        list_->setRootIsDecorated(false);
        list_->setHeaderLabels({QStringLiteral("受注番号"), QStringLiteral("区分"), QStringLiteral("受注日"),
                                QStringLiteral("出荷日"), QStringLiteral("受注金額"), QStringLiteral("送り状種類"),
                                QStringLiteral("お問合せ番号")});
        // One list row per history entry, kept in the order orderHistory returned them; a denku of
        // 2 shows 返品 in the second column, and any other value leaves that column blank.
        for (const HistoryRow& r : rows) {
            auto* item = new QTreeWidgetItem(list_);
            item->setText(0, QString::number(r.denno));
            item->setText(1, r.denku == 2 ? QStringLiteral("返品") : QString());
            item->setText(2, q(formatYmd(r.jday)));
            item->setText(3, q(formatYmd(r.sday)));
            item->setText(4, q(formatComma(r.total)));
            item->setText(5, q(r.label));
            item->setText(6, q(r.okurino));
            item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            // The slip number is also stored as item data, so choose reads it back as a number
            // instead of parsing the displayed text.
            item->setData(0, Qt::UserRole, static_cast<qlonglong>(r.denno));
        }
        for (int c = 0; c < 7; ++c) list_->resizeColumnToContents(c);
        // Selecting the first row lets Enter, through the default button, show a slip without a
        // click first; on an empty list no row is current and choose does nothing.
        if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
        auto* ok = new QPushButton(QStringLiteral("表示"), this);
        ok->setObjectName(QStringLiteral("cmdOk"));
        ok->setDefault(true);
        auto* v = new QVBoxLayout(this);
        v->addWidget(list_, 1);
        v->addWidget(ok, 0, Qt::AlignRight);
        resize(720, 360);
        connect(ok, &QPushButton::clicked, this, &HistoryDialog::choose);
        connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
    }
    int64_t chosen() const { return chosen_; }

private:
    // Accepts only when a row is current; with none the dialog stays open and chosen_ stays 0,
    // which cmdRirekiClick treats as no choice.
    void choose() {
        if (QTreeWidgetItem* item = list_->currentItem()) {
            chosen_ = item->data(0, Qt::UserRole).toLongLong();
            accept();
        }
    }
    QTreeWidget* list_ = nullptr;
    int64_t chosen_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// SlipScreen

std::string frmJyuden::chooseCustomer(SearchKind kind, const std::vector<CustomerHit>& hits) {
    return lookups::frmPopupMember::chooseFrom(this, kind, hits);
}

std::string frmJyuden::askCustomerCode(int /*tab*/) { return frmJyudenMcodeInput::ask(this); }

void frmJyuden::startProgram(const std::string& program, const std::vector<std::string>& args) {
    std::string joined;
    // Joins the arguments with single spaces and no leading space: {"a", "b"} gives "a b".
    for (const auto& a : args) joined += (joined.empty() ? "" : " ") + a;
    fnStartSuite(program, joined);
}

// ---------------------------------------------------------------------------
// Follow-up buttons

bool frmJyuden::recordFirst(FollowUp action) {
    // A stored slip goes straight on without being recorded again, even if it was edited since.
    if (slip_.model.stored) return true;
    // The notice comes before record(); the caller continues only when record() returns true.
    prompter().ask(recordFirstNotice(action), MsgButtons::Ok, MsgIcon::Information, kAnsOk);
    return record();
}

void frmJyuden::cmdNouhinClick() {
    // Copies the controls into the model first, so followUpRefusal judges what is on screen.
    collectModel();
    const std::string refusal = followUpRefusal(FollowUp::Nouhin, slip_.model);
    // A non-empty refusal ends the action before anything is recorded or opened.
    if (!refusal.empty()) return showMessage(refusal, MsgIcon::Exclamation);
    if (!recordFirst(FollowUp::Nouhin)) return;
    openFollowUp(FollowUp::Nouhin);
}

void frmJyuden::cmdOkuriClick() {
    collectModel();
    const std::string refusal = followUpRefusal(FollowUp::Okuri, slip_.model);
    if (!refusal.empty()) return showMessage(refusal, MsgIcon::Exclamation);
    if (!recordFirst(FollowUp::Okuri)) return;
    openFollowUp(FollowUp::Okuri);
}

void frmJyuden::cmdYufuriClick() {
    collectModel();
    const std::string refusal = followUpRefusal(FollowUp::Yufuri, slip_.model);
    if (!refusal.empty()) return showMessage(refusal, MsgIcon::Exclamation);
    if (!recordFirst(FollowUp::Yufuri)) return;
    openFollowUp(FollowUp::Yufuri);
}

void frmJyuden::cmdInmoneyClick() {
    // Payments are entered against a recorded slip.
    if (!slip_.model.stored) return;
    openFollowUp(FollowUp::Inmoney);
}

void frmJyuden::cmdHendenClick() {
    // Like cmdInmoneyClick, this does nothing for a slip that is not yet stored.
    if (!slip_.model.stored) return;
    openFollowUp(FollowUp::Henden);
}

void frmJyuden::cmdMailClick() {
    collectModel();
    const std::string refusal = followUpRefusal(FollowUp::Mail, slip_.model);
    if (!refusal.empty()) return showMessage(refusal, MsgIcon::Exclamation);
    // An unstored slip is recorded after the notice; a stored one is recorded again only when
    // hasChanged reports edits, so fnSoushin always gets the number of a recorded slip.
    if (!slip_.model.stored) {
        if (!recordFirst(FollowUp::Mail)) return;
    } else if (slip_.hasChanged()) {
        if (!record()) return;
    }
    fnSoushin(slip_.model.header.denno);
}

void frmJyuden::cmdRirekiClick() {
    collectModel();
    // The history is keyed on the ordering tab's customer code as just collected from the screen.
    const std::string code = slip_.model.customers[kOrderingTab].code;
    if (orderHistoryCount(code) == 0) {
        showMessage("受注履歴がありません", MsgIcon::Information);
        return;
    }
    // The ledger's history window, where it is built; else the plain list.
    if (hasFollowUpOpener(FollowUp::Rireki)) {
        openFollowUp(FollowUp::Rireki);
        return;
    }
    // A nonzero historyOldestFirst_ asks orderHistory for the oldest slips first.
    HistoryDialog dlg(orderHistory(code, historyOldestFirst_ != 0), this);
    // Cancelling, or a chosen number of 0 or less, leaves the current slip on screen.
    if (dlg.exec() != QDialog::Accepted || dlg.chosen() <= 0) return;
    // showStoredSlip runs only when slip_.display reports that the chosen slip was loaded.
    if (slip_.display(dlg.chosen())) showStoredSlip();
}

}  // namespace momiji::orders
