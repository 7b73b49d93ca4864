/*
 * Base fixture for the search-window tests. SetUp builds a fresh data home and opens database 1,
 * TearDown closes it, and every helper runs its SQL through exec on that same connection, so
 * helpers work only between SetUp and TearDown. The add helpers store rows the way order entry
 * does, deriving the search columns: codes are right-aligned to 12 characters, names and kana lose
 * their spaces, and telephone numbers and goods names lose their hyphens.
 */
#pragma once
// A fresh data1.dat for the search windows, with helpers that add the rows a
// test needs the way order entry stores them (search columns derived).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/str_util.h"
#include "common/text.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::lookups::test {

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
    }
    void TearDown() override { data::fnCloseDB(1); }

    // ASSERT_EQ inside a void helper returns from the helper only, not from the calling test. Any
    // non-empty error string fails the test and prints the SQL that caused it.
    void exec(const std::string& sql, const data::Params& params = {}) {
        data::Recordset rs;
        ASSERT_EQ(data::fnExecSql(rs, sql, 1, params), "") << sql;
    }
    // Only the sysfile row with id 1 is changed, the single settings row the windows read.
    void setMaxLine(int n) { exec("update sysfile set maxline = ? where id = 1", {data::Value(n)}); }

    struct Member {
        std::string code, name, kana, tel, keitai, zip, adr1, adr2, adr3, adr4, mail, kmail, memo;
        int dmflg = 1;
    };
    // code as typed ("12"): stored right-aligned in 12 characters.
    void addMember(const Member& m) {
        // stel and sktel hold the numbers without hyphens: "03-1234-5678" is stored as
        // "0312345678", while tel and keitai keep the text as typed.
        const std::string dashless = fnDelStr(m.tel, "-");
        exec("insert into member (code, name, kana, sname, skana, tel, keitai, stel, sktel, zip,"
             " adr1, adr2, adr3, adr4, mail, kmail, memo, dmflg)"
             " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {data::Value(fnRSet(m.code, 12)), data::Value(m.name), data::Value(m.kana),
              data::Value(fnDelSpace(m.name)), data::Value(fnDelSpace(m.kana)), data::Value(m.tel),
              data::Value(m.keitai), data::Value(dashless), data::Value(fnDelStr(m.keitai, "-")),
              data::Value(m.zip), data::Value(m.adr1), data::Value(m.adr2), data::Value(m.adr3),
              data::Value(m.adr4), data::Value(m.mail), data::Value(m.kmail), data::Value(m.memo),
              data::Value(m.dmflg)});
    }
    // Gives the stored form of a typed code for comparing with query results: "12" becomes ten
    // spaces then "12".
    static std::string code12(const std::string& c) { return fnRSet(c, 12); }

    struct Goods {
        std::string code, name, kana;
        int gkubun = 0, tkubun = 0, zkubun = 0, stop = 0, bunrui = 0;
        int tanka1 = 0, tanka2 = 0, tanka3 = 0;
        std::string unit;
    };
    void addGoods(const Goods& g) {
        // Unlike member names, the goods search columns drop hyphens as well as spaces.
        exec("insert into goods (code, name, kana, sname, skana, unit, tanka1, tanka2, tanka3, bunrui,"
             " gkubun, tkubun, zkubun, stop) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {data::Value(g.code), data::Value(g.name), data::Value(g.kana),
              data::Value(fnDelStr(fnDelSpace(g.name), "-")), data::Value(fnDelStr(fnDelSpace(g.kana), "-")),
              data::Value(g.unit), data::Value(g.tanka1), data::Value(g.tanka2), data::Value(g.tanka3),
              data::Value(g.bunrui), data::Value(g.gkubun), data::Value(g.tkubun), data::Value(g.zkubun),
              data::Value(g.stop)});
    }

    struct Slip {
        int denno = 0;
        int denku = 0;
        int jday = 0, sday = 0, nday = 0;
        std::string mcode, omcode;  // as typed
        int hcode = 0;
        std::string okurino;
        int total = 0;
        int cuketuke = 0;
        std::string otherkbn, otherno;
    };
    void addSlip(const Slip& s) {
        // An empty omcode falls back to mcode, and both are stored right-aligned to 12 characters.
        exec("insert into jyuden (denno, denku, jday, sday, nday, mcode, omcode, hcode, okurino, total,"
             " cuketuke, otherkbn, otherno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {data::Value(s.denno), data::Value(s.denku), data::Value(s.jday), data::Value(s.sday),
              data::Value(s.nday), data::Value(fnRSet(s.mcode, 12)),
              data::Value(fnRSet(s.omcode.empty() ? s.mcode : s.omcode, 12)), data::Value(s.hcode),
              data::Value(s.okurino), data::Value(s.total), data::Value(s.cuketuke),
              data::Value(s.otherkbn), data::Value(s.otherno)});
    }
    // pcode defaults to 1 when a test does not care about the payment kind.
    void addPayment(int denno, int nday, int money, int pcode = 1) {
        exec("insert into inmoney (denno, nday, pcode, money) values (?, ?, ?, ?)",
             {data::Value(denno), data::Value(nday), data::Value(pcode), data::Value(money)});
    }

    ::momiji::test::TempHome home_;
    ::momiji::test::PrompterScope prompts_;
};

}  // namespace momiji::lookups::test
