#pragma once
// Slips recorded through the order slip on a fresh data1.dat, ready for
// payments, returns and the ledger.
#include <string>

#include "common/dates.h"
#include "money/payment_entry.h"
#include "money/return_entry.h"
#include "orders/slip_fixture.h"

namespace momiji::money::test {

class MoneyTest : public orders::test::SlipTest {
protected:
    void SetUp() override {
        SlipTest::SetUp();
        exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
             "(1, 5, '返金', 7, 0, 0), (1, 7, '自動入金', 0, 0, 0), (1, 10, '前払い振込', 8, 0, 0)");
        manage(true);
    }

    // Payment management of the shop (sysfile.inmoney).
    void manage(bool on) {
        exec("update sysfile set inmoney = ? where id = 1", {data::Value(on ? 1 : 0)});
        slip_.loadSettings();
    }

    // Records an order slip of `total` yen (three G1 and a shipping line).
    // An empty code makes a new customer and receives its code.
    int64_t orderSlip(std::string& code, int jday, int sday, int64_t total, int pcode = 1) {
        slip_.clear();
        fillValidSlip();
        if (!code.empty()) {
            slip_.model.customers[orders::kOrderingTab] = orders::CustomerPanel{};
            EXPECT_TRUE(slip_.enterCustomerCode(orders::kOrderingTab, code));
        }
        orders::SlipHeader& h = slip_.model.header;
        h.jday = jday;
        h.sday = sday;
        h.pcode = pcode;
        h.hcode = 99;
        slip_.model.totals.total = total;
        prompts_->shown.clear();
        const orders::RecordOutcome r = slip_.record();
        EXPECT_EQ(r.status, orders::RecordStatus::Saved) << joined();
        code = slip_.model.customers[orders::kOrderingTab].code;
        prompts_->shown.clear();
        return slip_.model.header.denno;
    }

    // Records payments (date, method code, amount) on the payment entry,
    // every question answered Yes.
    bool pay(int64_t denno, const std::vector<std::tuple<int, int, int64_t>>& rows) {
        PaymentEntry e;
        e.open();
        if (e.load(denno) != PayLoad::Shown) return false;
        for (int r = 1; r <= kPayRows; ++r) e.clearRow(r);
        int r = 0;
        for (const auto& [ymd, pcode, money] : rows) {
            ++r;
            fill(e, r, ymd, e.methodName(pcode), money);
        }
        prompts_->answers = {kAnsYes, kAnsYes, kAnsYes};
        const bool ok = e.record();
        prompts_->answers.clear();
        return ok;
    }

    static void fill(PaymentEntry& e, int row, int ymd, const std::string& method, int64_t money) {
        EXPECT_TRUE(e.setCell(row, kPayColYy, std::to_string(ymd / 10000)));
        EXPECT_TRUE(e.setCell(row, kPayColMm, std::to_string(ymd / 100 % 100)));
        EXPECT_TRUE(e.setCell(row, kPayColDd, std::to_string(ymd % 100)));
        EXPECT_TRUE(e.setCell(row, kPayColMethod, method));
        EXPECT_TRUE(e.setCell(row, kPayColMoney, std::to_string(money)));
    }

    // Records a return dated hday, every question answered Yes.
    bool returnSlip(int64_t denno, int hday) {
        ReturnEntry e;
        e.open();
        if (!e.load(denno)) return false;
        prompts_->answers = {kAnsYes, kAnsYes, kAnsYes};
        const bool ok = e.record(hday);
        prompts_->answers.clear();
        return ok;
    }

    // Every row of the slip's payments, ledger and stock, as text: what a
    // recording that fails must leave untouched.
    std::string moneyRows(int64_t denno) {
        std::string s;
        auto dump = [&](const std::string& sql) {
            data::QueryResult r;
            std::string err;
            EXPECT_TRUE(data::gcnData->execute(sql, {data::Value(static_cast<long long>(denno))}, r, err)) << err;
            for (const auto& row : r.rows) {
                for (const auto& v : row) s += v.toText() + ",";
                s += "\n";
            }
            s += "--\n";
        };
        dump("select denno,nday,pcode,money,inflag,bikou,sdate from inmoney where denno = ? order by nday");
        dump("select mcode,day,kubun,denno,line from cdai where denno = ? order by kubun,day,line");
        dump("select gcode,day,denno,line,kubun,suu from gdai where denno = ? order by kubun,day,line");
        dump("select denku,hday,sdatehen,total from jyuden where denno = ?");
        return s;
    }

    static int today() { return todayYmd(); }
    static int daysFrom(int ymd, int days) { return fnAddMonthDay(ymd, 0, days, false); }
    static int yearsFrom(int ymd, int years) { return fnAddMonthDay(ymd, years * 12, 0, false); }
};

}  // namespace momiji::money::test
