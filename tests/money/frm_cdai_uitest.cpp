// The customer ledger screens: summary and listing of a customer, the date
// limit, hidden figures without payment management, a row opening this
// program on its slip, the tracking page, and the order screen's history
// window keeping chkRireki.
#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "common/app_path.h"
#include "money/frm_cdai.h"
#include "money/frm_jyuden_cdai.h"
#include "money/money_screen_fixture.h"
#include "money/qt/ledger_grid.h"
#include "ui/date_box.h"

namespace momiji::money::test {
namespace {

class CdaiScreenTest : public MoneyScreenTest {
protected:
    frmCdai* open(const QString& code) {
        auto* s = new frmCdai;
        s->setGstrMcode(code);
        return show(s);
    }
    int rowOfKind(const QString& kind) {
        auto* grid = at<QTableWidget>("msgMei");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, kLedKubun)->text() == kind) return r;
        return -1;
    }
};

TEST_F(CdaiScreenTest, ShowsTheCustomersSlipsAndSummary) {
    open("1");
    EXPECT_EQ(label("txtCode"), "1");
    EXPECT_FALSE(label("lblName").isEmpty());
    EXPECT_TRUE(label("lblAdr").startsWith("〒"));
    EXPECT_EQ(label("lblJcnt"), "1");
    EXPECT_EQ(label("lblJtotal"), "4,730");
    EXPECT_EQ(label("lblHcnt"), "0");
    EXPECT_EQ(label("lblInmoney"), "4,730");
    EXPECT_EQ(label("lblZandaka"), "0");
    auto* grid = at<QTableWidget>("msgMei");
    ASSERT_EQ(grid->rowCount(), 6);  // three lines, tax, total, the payment
    EXPECT_EQ(gridCell("msgMei", 0, kLedDenno), "1");
    EXPECT_EQ(gridCell("msgMei", 3, kLedGname), "　　　　　消費税");
    EXPECT_EQ(gridCell("msgMei", 4, kLedGname), "　　　　　　合計");
    EXPECT_EQ(gridCell("msgMei", 5, kLedKubun), "入金");

    // A date before the slip: nothing listed, the summary still counts it.
    prompts_->shown.clear();
    at<ui::DateBox>("dateBox")->setYmd(20240114);
    emit at<ui::DateBox>("dateBox")->datePicked(20240114);
    settle();
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(prompts_->shown.back().text, "該当データがありません");
    EXPECT_EQ(label("lblJcnt"), "1");
}

TEST_F(CdaiScreenTest, FiguresAreHiddenWithoutPaymentManagement) {
    exec("update sysfile set inmoney = 0 where id = 1");
    open("1");
    EXPECT_EQ(label("lblInmoney"), "***********");
    EXPECT_EQ(label("lblZandaka"), "***********");
    EXPECT_EQ(label("lblJtotal"), "4,730");
}

TEST_F(CdaiScreenTest, ARowOpensItsSlipsScreenAndItsParcelsTrackingPage) {
    exec("update jyuden set hcode = 1 where denno = 1");  // a parcel-post label
    open("1");
    auto* grid = at<QTableWidget>("msgMei");
    const int payment = rowOfKind("入金");
    ASSERT_GE(payment, 0);
    emit grid->cellDoubleClicked(payment, kLedKubun);
    ASSERT_EQ(started(1).size(), 1u);  // one at a time: the programs run on their own
    emit grid->cellDoubleClicked(1, kLedGname);  // an order line: the order screen
    const auto lines = started(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "self.sh 5 1");
    EXPECT_EQ(lines[1], "self.sh 1 1");

    auto* f = qobject_cast<frmCdai*>(money_.data());
    ASSERT_TRUE(f->ledger()->prepareMenu(2));
    f->ledger()->trackAction()->trigger();
    const auto all = started(3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], "opener.sh https://trackings.post.japanpost.jp/service/singleSearch.do?searchKind=S002&"
                      "reqCodeNo1=400123456736");
    // A carrier without the postal tracking page: the menu entry is off.
    exec("update jyuden set hcode = 11 where denno = 1");
    EXPECT_FALSE(f->ledger()->prepareMenu(2));
    EXPECT_FALSE(f->ledger()->trackAction()->isEnabled());
}

TEST_F(CdaiScreenTest, F2StepsToTheNextCustomerAndAnUnknownCodeIsRefused) {
    open("1");
    at<QLineEdit>("txtCode")->setFocus();
    settle();
    EXPECT_EQ(moneyMask(), "1111-0100-0001");
    key(Qt::Key_F2);
    EXPECT_EQ(label("txtCode"), "2");
    EXPECT_EQ(label("lblJtotal"), "4,510");
    prompts_->shown.clear();
    enterNumber("txtCode", "99999");
    ASSERT_FALSE(prompts_->shown.empty());
    EXPECT_EQ(prompts_->shown.back().text, "未登録です");
}

TEST_F(CdaiScreenTest, TheHistoryWindowKeepsChkRirekiAndShowsAChosenSlip) {
    JyudenScreenTest::open(1);
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Rireki, frmJyudenCdai::openFromOrder);
    QTest::mouseClick(child<QPushButton>("cmdRireki"), Qt::LeftButton);
    settle();
    orders::frmJyuden::setFollowUpOpener(orders::FollowUp::Rireki, nullptr);
    frmJyudenCdai* h = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmJyudenCdai*>(w)) h = c;
    ASSERT_NE(h, nullptr) << shownTexts();
    money_ = h;
    EXPECT_EQ(at<QTableWidget>("msgMei")->rowCount(), 6);
    EXPECT_FALSE(at<QCheckBox>("chkRireki")->isChecked());
    at<QCheckBox>("chkRireki")->setChecked(true);
    h->close();
    settle();
    EXPECT_EQ(data::fnGetIniInt("Jyuden", "Rireki", 0, fnIniFile()), 1);
    // The database stays open for the order screen.
    EXPECT_TRUE(data::gcnData && data::gcnData->isOpen());
}

}  // namespace
}  // namespace momiji::money::test
