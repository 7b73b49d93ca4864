/*
 * Runs the import's customer-duplicate dialog. The candidate customers fill a list, the read
 * customer is rendered as label-per-line text, and the text of the current candidate is repeated
 * below the list. Each button, a double-click on a row and F12 all go through choose(), which
 * records a DuplicateAnswer (the choice, plus the selected candidate's code for the two choices
 * that need one) and closes the dialog. PopupDuplicateChooser builds the dialog, runs it modally
 * and returns that answer. Escape and the window's close button go through reject() instead, which
 * leaves a default-constructed answer.
 */
#include "import/frm_popup_jyu_read.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/str_util.h"

namespace momiji::importer {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Joins label+value pairs with one pair per line, in the order given; an empty value still yields
// its label, so the line count is always the item count.
QString lines(const std::vector<std::pair<const char*, std::string>>& items) {
    QStringList out;
    for (const auto& [label, value] : items) out << QString::fromUtf8(label) + qs(value);
    return out.join('\n');
}
}  // namespace

// The code is deliberately the first line: the constructor drops exactly that line for the read
// customer with section('\n', 1), so reordering these items would drop a different field there.
QString frmPopupJyuRead::candidateText(const orders::CustomerHit& h) {
    return lines({{"顧客ｺｰﾄﾞ：", trimBlanks(h.code)},
                  {"氏名　　：", h.name},
                  {"〒　　　：", h.zip},
                  {"住所１　：", h.adr1},
                  {"住所２　：", h.adr2},
                  {"住所３　：", h.adr3},
                  {"住所４　：", h.adr4},
                  {"電話番号：", h.tel},
                  {"携帯　　：", h.keitai},
                  {"ＰＣﾒｰﾙ ：", h.mail},
                  {"携帯ﾒｰﾙ ：", h.kmail}});
}

// candidates is copied into candidates_ and the list rows are built from it in the same order, so
// a row index of lvwMember_ is also an index into candidates_; showSelected() and choose() rely on
// that.
frmPopupJyuRead::frmPopupJyuRead(int tab, const orders::CustomerPanel& read,
                                 const std::vector<orders::CustomerHit>& candidates, QWidget* parent)
    : QDialog(parent), candidates_(candidates) {
    setObjectName("frmPopupJyuRead");
    setWindowTitle(tab == orders::kOrderingTab ? QStringLiteral("顧客の重複（受注先）")
                                               : QStringLiteral("顧客の重複（送り先）"));
    setModal(true);

    lvwMember_ = new QTreeWidget(this);
    lvwMember_->setObjectName("lvwMember");
    lvwMember_->setRootIsDecorated(false);
    lvwMember_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwMember_->setHeaderLabels({QStringLiteral("顧客コード"), QStringLiteral("氏名"), QStringLiteral("郵便番号"),
                                 QStringLiteral("住所１"), QStringLiteral("住所２"), QStringLiteral("住所３"),
                                 QStringLiteral("住所４"), QStringLiteral("電話"), QStringLiteral("携帯"),
                                 QStringLiteral("ＰＣメール"), QStringLiteral("携帯メール")});
    for (const auto& h : candidates_) {
        auto* item = new QTreeWidgetItem(lvwMember_);
        const std::string cells[] = {trimBlanks(h.code), h.name, h.zip, h.adr1, h.adr2, h.adr3,
                                     h.adr4, h.tel, h.keitai, h.mail, h.kmail};
        // 11 is the count of cells above and of header labels; adding a column means changing all
        // three together.
        for (int c = 0; c < 11; ++c) item->setText(c, qs(cells[c]));
    }
    lvwMember_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Keeps the bottom label and the two selection-dependent buttons in step with the current row.
    connect(lvwMember_, &QTreeWidget::currentItemChanged, this, [this] { showSelected(); });
    connect(lvwMember_, &QTreeWidget::itemDoubleClicked, this, [this] { choose(DuplicateChoice::UseSelected); });

    auto* readCaption = new QLabel(QStringLiteral("読み込み顧客情報"), this);
    txtRead_ = new QPlainTextEdit(this);
    txtRead_->setObjectName("txtRead");
    txtRead_->setReadOnly(true);
    // The read panel is copied into a CustomerHit only so the same formatter is reused; its code
    // stays empty.
    orders::CustomerHit r;
    r.name = read.name;
    r.zip = read.zip;
    r.adr1 = read.adr1;
    r.adr2 = read.adr2;
    r.adr3 = read.adr3;
    r.adr4 = read.adr4;
    r.tel = read.tel;
    r.keitai = read.keitai;
    r.mail = read.mail;
    r.kmail = read.kmail;
    // section('\n', 1) keeps everything from the second line on, i.e. all but the empty code line.
    txtRead_->setPlainText(candidateText(r).section('\n', 1));  // a read customer has no code yet

    lblSelect_ = new QLabel(this);
    lblSelect_->setObjectName("lblSelect");
    lblSelect_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdSelect_ = new QPushButton(QStringLiteral("選択した顧客で受注伝票を作成"), this);
    cmdSelect_->setObjectName("cmdSelect");
    cmdOverwrite_ = new QPushButton(QStringLiteral("上記の顧客に顧客データを上書き"), this);
    cmdOverwrite_->setObjectName("cmdOverwrite");
    cmdNew_ = new QPushButton(QStringLiteral("顧客新規作成"), this);
    cmdNew_->setObjectName("cmdNew");
    cmdStop_ = new QPushButton(QStringLiteral("F12 処理中止"), this);
    cmdStop_->setObjectName("cmdStop");
    connect(cmdSelect_, &QPushButton::clicked, this, [this] { choose(DuplicateChoice::UseSelected); });
    connect(cmdOverwrite_, &QPushButton::clicked, this, [this] { choose(DuplicateChoice::Overwrite); });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { choose(DuplicateChoice::CreateNew); });
    connect(cmdStop_, &QPushButton::clicked, this, [this] { choose(DuplicateChoice::Stop); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(lvwMember_, 0, 0, 2, 1);
    grid->addWidget(readCaption, 0, 1);
    grid->addWidget(txtRead_, 1, 1);
    grid->addWidget(lblSelect_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSelect_, cmdOverwrite_, cmdNew_, cmdStop_}) buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    resize(1000, 420);

    // Making the first row current before showSelected() means that with at least one candidate
    // both selection buttons start enabled; with none, the label is empty and they stay disabled.
    if (lvwMember_->topLevelItemCount() > 0) lvwMember_->setCurrentItem(lvwMember_->topLevelItem(0));
    showSelected();
}

void frmPopupJyuRead::showSelected() {
    // indexOfTopLevelItem gives -1 when there is no current item; the size check keeps the index
    // inside candidates_.
    const int row = lvwMember_->currentItem() ? lvwMember_->indexOfTopLevelItem(lvwMember_->currentItem()) : -1;
    const bool any = row >= 0 && static_cast<size_t>(row) < candidates_.size();
    lblSelect_->setText(any ? candidateText(candidates_[static_cast<size_t>(row)]) : QString());
    cmdSelect_->setEnabled(any);
    cmdOverwrite_->setEnabled(any);
}

void frmPopupJyuRead::choose(DuplicateChoice choice) {
    // Resetting first ensures no code from an earlier call survives into this answer.
    answer_ = {};
    answer_.choice = choice;
    if (choice == DuplicateChoice::UseSelected || choice == DuplicateChoice::Overwrite) {
        const int row = lvwMember_->currentItem() ? lvwMember_->indexOfTopLevelItem(lvwMember_->currentItem()) : -1;
        // Without a valid row the dialog is not closed; the answer then holds the choice with an
        // empty code.
        if (row < 0 || static_cast<size_t>(row) >= candidates_.size()) return;
        answer_.code = candidates_[static_cast<size_t>(row)].code;
    }
    // Only Stop closes as Rejected; callers read answer() rather than the exec() result.
    done(choice == DuplicateChoice::Stop ? QDialog::Rejected : QDialog::Accepted);
}

void frmPopupJyuRead::keyPressEvent(QKeyEvent* event) {
    // F12 is handled before the base class so it acts like the Stop button; every other key,
    // Escape included, goes on to QDialog.
    if (event->key() == Qt::Key_F12) {
        choose(DuplicateChoice::Stop);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window's close button stop the run like F12: nothing of the
// row has been written yet.
void frmPopupJyuRead::reject() {
    answer_ = {};
    QDialog::reject();
}

DuplicateAnswer PopupDuplicateChooser::chooseDuplicate(int tab, const orders::CustomerPanel& read,
                                                       const std::vector<orders::CustomerHit>& candidates) {
    // exec() blocks until the dialog closes; the answer is returned by value before the stack
    // dialog is destroyed.
    frmPopupJyuRead dlg(tab, read, candidates, parent_);
    dlg.exec();
    return dlg.answer();
}

}  // namespace momiji::importer
