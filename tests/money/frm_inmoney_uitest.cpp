// The payment screen: a slip typed into txtDenno, the grid edited through
// its cell editors, the automatic line, recording, and the order screen
// hearing back.
#include "common/dates.h"
#include "common/globals.h"
#include "money/frm_inmoney.h"
#include "money/money_screen_fixture.h"

namespace momiji::money::test {
namespace {

class InmoneyScreenTest : public MoneyScreenTest {
protected:
    frmInmoney* open() { return show(new frmInmoney); }
    QString cellOf(int row, int col) { return gridCell("fgdMei", row, col); }
};

TEST_F(InmoneyScreenTest, AnUnpaidSlipIsSettledByTheAutomaticLineAndRecorded) {
    frmInmoney* s = open();
    EXPECT_EQ(moneyMask(), "1111-0000-0001");  // on the slip number
    enterNumber("txtDenno", "2");
    ASSERT_EQ(s->entry().state, PayState::New) << shownTexts();
    EXPECT_EQ(label("lblTotal"), "4,510");
    EXPECT_EQ(label("lblZandaka"), "4,510");
    EXPECT_EQ(label("lblDay"), "受注日 2024年02月01日　出荷日 2024年02月02日　入金予定日 2024年03月03日");
    EXPECT_EQ(at<QPushButton>("cmdAutoMoney")->text(), "おまかせ入金");
    EXPECT_EQ(moneyMask(), "1000-1100-0001");  // a new payment: no F8

    QTest::mouseClick(at<QPushButton>("cmdAutoMoney"), Qt::LeftButton);
    settle();
    const int t = todayYmd();
    EXPECT_EQ(cellOf(1, kPayColYy), QString::number(t / 10000));
    EXPECT_EQ(cellOf(1, kPayColMm).toInt(), t / 100 % 100);
    EXPECT_EQ(cellOf(1, kPayColMethod), "代金引換");
    EXPECT_EQ(cellOf(1, kPayColMoney), "4,510");
    EXPECT_EQ(label("lblZandaka"), "0");
    EXPECT_EQ(QApplication::focusWidget(), at<QPushButton>("cmdOk"));

    prompts_->answers = {kAnsYes};
    key(Qt::Key_F5);
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown.back().text, "記録します");
    EXPECT_EQ(scalarText("select group_concat(nday || ':' || pcode || ':' || money) from inmoney where denno = 2"),
              std::to_string(t) + ":2:4510");
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 2 and kubun = 3 and day = ?", {data::Value(t)}), 1);
    // The screen is empty again, ready for the next slip.
    EXPECT_EQ(label("txtDenno"), "");
    EXPECT_EQ(label("lblTotal"), "");
    EXPECT_EQ(QApplication::focusWidget(), at<QLineEdit>("txtDenno"));

    // Loaded again: a correction, F8 available.
    enterNumber("txtDenno", "2");
    EXPECT_EQ(s->entry().state, PayState::Correction);
    EXPECT_EQ(label("lblMode"), "修正");
    EXPECT_EQ(moneyMask(), "1000-1101-0001");
}

TEST_F(InmoneyScreenTest, CellEditorsFillTheRowAndRefuseASecondPaymentOnTheSameDay) {
    open();
    // Enter on the number: the editor lies over row 1's year with today's date.
    enterNumber("txtDenno", "2");
    auto* ed = at<QLineEdit>("txtEdit");
    ASSERT_TRUE(ed->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), ed);
    const int t = todayYmd();
    EXPECT_EQ(ed->text(), QString::number(t / 10000));
    EXPECT_EQ(cellOf(1, kPayColMethod), "代金引換");  // the planned method
    key(Qt::Key_Return);  // month
    key(Qt::Key_Return);  // day
    key(Qt::Key_Return);  // method: the list editor
    auto* cbo = at<QComboBox>("cboEdit");
    ASSERT_EQ(QApplication::focusWidget(), cbo);
    EXPECT_EQ(cbo->currentText(), "代金引換");
    key(Qt::Key_Return);  // amount
    ASSERT_EQ(QApplication::focusWidget(), ed);
    keys("2000");
    key(Qt::Key_Return);  // row 2, year
    EXPECT_EQ(cellOf(1, kPayColMoney), "2,000");
    EXPECT_EQ(label("lblInmoney"), "2,000");
    EXPECT_EQ(label("lblZandaka"), "2,510");

    // Row 2 starts with today too; its day becomes another one.
    const int other = t % 100 == 1 ? 2 : 1;
    key(Qt::Key_Return);  // month
    key(Qt::Key_Return);  // day
    keys(QString::number(other));
    key(Qt::Key_Return);  // method
    EXPECT_EQ(cellOf(2, kPayColDd).trimmed(), QString::number(other));
    // Row 1's day made the same as row 2's is refused at once.
    key(Qt::Key_Escape);
    at<QTableWidget>("fgdMei")->setFocus();
    settle();
    emit at<QTableWidget>("fgdMei")->cellClicked(1, kPayColDd);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), ed);
    prompts_->shown.clear();
    keys(QString::number(other));
    key(Qt::Key_Return);
    ASSERT_FALSE(prompts_->shown.empty()) << shownTexts();
    EXPECT_EQ(prompts_->shown.back().text, "同一入金日の指定があります");
    EXPECT_EQ(QApplication::focusWidget(), ed);  // still on the day
    EXPECT_EQ(cellOf(1, kPayColDd).trimmed().toInt(), t % 100);

    // Esc leaves the cell; Delete on the grid empties the row after "行削".
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_FALSE(ed->isVisible());
    at<QTableWidget>("fgdMei")->setCurrentCell(1, kPayColMoney);
    prompts_->answers = {kAnsYes};
    key(Qt::Key_Delete);
    EXPECT_EQ(prompts_->shown.back().text, "この行を削除します");
    EXPECT_EQ(cellOf(1, kPayColMoney), "");
    EXPECT_EQ(label("lblZandaka"), "4,510");
}

TEST_F(InmoneyScreenTest, RefusedSlipsLeaveTheScreenEmpty) {
    frmInmoney* s = open();
    enterNumber("txtDenno", "3");  // prepaid: may be paid before shipping
    EXPECT_EQ(s->entry().state, PayState::New) << shownTexts();
    exec("update jyuden set pcode = 1 where denno = 3");
    prompts_->shown.clear();
    enterNumber("txtDenno", "1");
    enterNumber("txtDenno", "3");
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown.back().text, "出荷されていないので入金処理が出来ません");
    EXPECT_EQ(s->entry().state, PayState::Empty);
    EXPECT_EQ(label("lblTotal"), "");
    EXPECT_FALSE(at<QPushButton>("cmdOk")->isEnabled());
}

TEST_F(InmoneyScreenTest, DeletingAllPaymentsOfAPaidSlip) {
    open();
    enterNumber("txtDenno", "1");
    EXPECT_EQ(cellOf(1, kPayColMoney), "4,730");
    EXPECT_EQ(label("lblSdate"), "最終入金処理 2024/02/01 09:30:00");
    prompts_->answers = {kAnsYes};
    at<QPushButton>("cmdOk")->setFocus();
    key(Qt::Key_F8);
    EXPECT_EQ(prompts_->shown.back().text, "削除します");
    EXPECT_EQ(scalar("select count(*) from inmoney where denno = 1"), 0);
    EXPECT_EQ(scalar("select count(*) from cdai where denno = 1 and kubun = 3"), 0);
}

TEST_F(InmoneyScreenTest, TheOrderScreensButtonOpensItAndHearsBack) {
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Inmoney, frmInmoney::openFromOrder);
    gblnJyudenOpen = kTrue;
    JyudenScreenTest::open(2);
    ASSERT_TRUE(child<QPushButton>("cmdInmoney")->isEnabled());
    QTest::mouseClick(child<QPushButton>("cmdInmoney"), Qt::LeftButton);
    settle();
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Inmoney, nullptr);
    auto* pay = qobject_cast<frmInmoney*>(QApplication::activeModalWidget());
    ASSERT_NE(pay, nullptr);
    money_ = pay;
    EXPECT_EQ(pay->Denno(), 2);
    EXPECT_EQ(label("txtDenno"), "2");
    EXPECT_EQ(label("lblTotal"), "4,510");
    EXPECT_FALSE(screen_->InmoneyOk());

    pay->cmdAutoMoneyClick();
    prompts_->answers = {kAnsYes};
    pay->cmdOkClick();
    settle();
    EXPECT_EQ(scalar("select sum(money) from inmoney where denno = 2"), 4510);
    EXPECT_TRUE(screen_->InmoneyOk());
    EXPECT_EQ(text("lblNyukin"), "4,510");
}

}  // namespace
}  // namespace momiji::money::test
