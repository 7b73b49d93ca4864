#pragma once
// A fresh data1.dat with the master rows an order slip needs, and a ready
// slip that passes every check.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/dates.h"
#include "data/db.h"
#include "orders/order_slip.h"
#include "support/sql_helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::orders::test {

// The screen parts a slip asks for, answered from the test.
class TestScreen : public SlipScreen {
public:
    std::string chosenCode;                 // answer of the customer list
    std::vector<SearchKind> listedKinds;    // kinds the list was shown for
    std::vector<std::vector<CustomerHit>> listedHits;
    std::deque<std::string> typedCodes;     // answers of the code dialog
    std::vector<std::string> started;       // programs started, "name arg…"

    std::string chooseCustomer(SearchKind kind, const std::vector<CustomerHit>& hits) override {
        listedKinds.push_back(kind);
        listedHits.push_back(hits);
        return chosenCode;
    }
    std::string askCustomerCode(int) override {
        if (typedCodes.empty()) return {};
        std::string c = typedCodes.front();
        typedCodes.pop_front();
        return c;
    }
    void startProgram(const std::string& program, const std::vector<std::string>& args) override {
        std::string s = program;
        for (const auto& a : args) s += " " + a;
        started.push_back(s);
    }
};

class SlipTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        // Dates are not derived (0 days) unless a test asks: derived dates in
        // another year would bring the year announcements.
        exec("update sysfile set mno = 1, inmoney = 0, zaiko = 0, hsite = 0, ysite = 0, maesite = 0 where id = 1");
        // Order methods, payment methods (flag 1 = ships after payment), label kinds.
        exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
             "(0, 1, '電話', 1, 0, 0), (0, 8, 'メール', 2, 0, 0),"
             "(1, 1, '銀行振込', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0), (1, 3, '前払い', 3, 1, 0),"
             "(1, 4, 'カード', 4, 0, 0), (1, 6, 'コンビニ', 5, 0, 0), (1, 9, '後払い', 6, 0, 0),"
             "(3, 1, 'ゆうパック', 1, 0, 1), (3, 4, 'ゆうパック代引', 2, 0, 1), (3, 6, 'まとめ送金', 3, 0, 1),"
             "(3, 9, 'クール', 4, 0, 2), (3, 13, 'メール便', 5, 0, 2), (3, 99, 'なし', 6, 0, 0)");
        exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (2, 1, '午前中'), (2, 2, '14-16時')");
        exec("insert into baitai (code, name) values (5, '新聞')");
        exec("insert into goods (code, name, unit, gkubun, tkubun, zkubun, ntanka1, tanka1, weight) values "
             "('G1', 'りんご', '箱', 0, 0, 0, 1000, 1080, 500),"
             "('G2', 'みかん', '袋', 0, 0, 1, 500, 540, 300),"
             "('S1', '送料', '', 1, 0, 1, 800, 864, 0)");
        slip_.loadSettings();
    }
    void TearDown() override { data::fnCloseDB(1); }

    static void exec(const std::string& sql, const data::Params& params = {}) { momiji::test::sqlExec(sql, params); }
    static int64_t scalar(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlInt(sql, params);
    }
    static std::string text(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlText(sql, params);
    }

    static OrderLine line(const std::string& gcode, int64_t suu, int64_t tanka) {
        OrderLine l;
        l.gcode = gcode;
        l.suu = suu;
        l.tanka = tanka;
        l.total = suu * tanka;
        l.taxkbn = TaxKind::Added;
        l.tintanka = tanka;
        l.touttanka = tanka + tanka / 10;
        l.taxtanka = tanka / 10;
        l.tinmoney = l.total;
        l.toutmoney = suu * l.touttanka;
        l.taxmoney = l.toutmoney - l.total;
        return l;
    }

    // A new slip for a new customer that every check lets through.
    void fillValidSlip() {
        SlipModel& m = slip_.model;
        CustomerPanel& c = m.customers[kOrderingTab];
        c.name = "山田　太郎";
        c.kana = "ﾔﾏﾀﾞ ﾀﾛｳ";
        c.tel = "03-1234-5678";
        c.keitai = "090-1111-2222";
        c.zip = "100-0005";
        c.adr1 = "東京都千代田区";
        c.adr2 = "丸の内１丁目２番地３号";
        c.sex = 1;
        c.tlevel = 1;
        c.dm = true;
        SlipHeader& h = m.header;
        h.jday = todayYmd();
        h.sday = todayYmd();
        h.jcode = 1;
        h.pcode = 1;
        h.hcode = 13;
        h.memo3 = "お急ぎ";
        m.rows = {line("G1", 3, 1000), OrderLine{}, line("S1", 1, 800)};
        m.totals.total = 3 * 1100 + 880;
        m.totals.stax = 380;
        m.totals.ttotal = 3800;
        m.totals.gtotalzn = 3000;
        m.totals.souryouzn = 800;
        m.totals.taxtotal = 380;
    }

    // Records the valid slip with every question answered by its default.
    int64_t recordValidSlip() {
        fillValidSlip();
        const RecordOutcome r = slip_.record();
        EXPECT_EQ(r.status, RecordStatus::Saved) << joined();
        return slip_.model.header.denno;
    }

    std::string joined() {
        std::string s;
        for (const auto& t : prompts_->texts()) s += "[" + t + "]\n";
        return s;
    }

    momiji::test::TempHome home_;
    momiji::test::PrompterScope prompts_;
    TestScreen screen_;
    OrderSlip slip_{&screen_};
};

}  // namespace momiji::orders::test
