/*
 * Builds a fresh data file for each printing test. SetUp creates the file in a temporary home,
 * opens database 1 and fills in classification rows, three customers and three goods; TearDown
 * closes the database. Tests then add order slips with addSlip, which also inserts two goods lines
 * through addLine. A slip from addSlip therefore starts with 3 × 1000 plus 1 × 800 and a stored
 * total of 4180, which includes 380 tax. Customer codes pass through code12 before they are
 * stored, so the padded mcode and omcode of a slip match member codes, and tests script prompt
 * answers through prompts_.
 */
#pragma once
// A data1.dat with a few customers, goods and order slips for the delivery
// note and transfer slip tests.
#include <gtest/gtest.h>

#include <string>

#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/sql_helpers.h"
#include "support/temp_home.h"

namespace momiji::printing::test {

// A customer code as stored: 12 characters, right-aligned.
inline std::string code12(const std::string& c) { return std::string(12 - c.size(), ' ') + c; }

class NoteData : public ::testing::Test {
protected:
    void SetUp() override {
        // The data file is created before fnOpenDB(1) opens it; if the open fails, ASSERT_TRUE
        // ends SetUp there and no rows are inserted.
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        // The note tests read the kubun 3 rows through fnLoadCarrierList and the kubun 5 rows
        // through fnLoadNoteKinds; the jun of 0 and the kind with code 1 let those tests check
        // ordering and leaving out.
        exec("insert into bunrui (kubun, code, name, jun) values "
             "(1, 1, '郵便振替', 1), (1, 2, '代金引換', 2), (1, 7, 'ポイント払い', 3), (1, 12, '後払い（他社）', 4),"
             "(3, 1, 'ゆうパック', 1), (3, 11, 'ヤマト', 2), (3, 13, '佐川', 3), (3, 20, '旧便', 0),"
             "(5, 0, '納品書', 1), (5, 3, '納品書（金額なし）', 2), (5, 5, 'CSV出力', 3), (5, 1, '使わない', 4)");
        addCustomer("1", "山田　太郎", 1, "100-0005", "東京都千代田区", "丸の内１－２－３", "03-1234-5678", "", "taro@example.jp");
        // Customer 2 has no phone but has a mobile number, and its sex value is 3; the note tests
        // expect the mobile number in txtJtel and 御中 instead of 様.
        addCustomer("2", "株式会社もみじ商店", 3, "600-8001", "京都府京都市下京区", "四条通１番地", "", "090-2222-3333", "");
        addCustomer("3", "鈴木　花子", 2, "530-0001", "大阪府大阪市北区", "梅田２－２", "06-1111-2222", "", "");
        exec("insert into goods (code, name, unit) values ('G1', 'りんご', '箱'), ('G2', 'みかん', '袋'),"
             "('S1', '送料', '')");
    }
    void TearDown() override { data::fnCloseDB(1); }

    static void exec(const std::string& sql, const data::Params& p = {}) { momiji::test::sqlExec(sql, p); }
    static int64_t scalar(const std::string& sql) { return momiji::test::sqlInt(sql); }

    // Stores the code padded by code12 and always leaves adr3 and adr4 empty; the notes choose the
    // honorific from sex, where 3 gives 御中 and 1 or 2 give 様 in the note tests.
    static void addCustomer(const std::string& code, const std::string& name, int sex, const std::string& zip,
                            const std::string& adr1, const std::string& adr2, const std::string& tel,
                            const std::string& keitai, const std::string& mail) {
        exec("insert into member (code, name, sex, zip, adr1, adr2, adr3, adr4, tel, keitai, mail) "
             "values (?, ?, ?, ?, ?, ?, '', '', ?, ?, ?)",
             {data::Value(code12(code)), data::Value(name), data::Value(int64_t{sex}), data::Value(zip),
              data::Value(adr1), data::Value(adr2), data::Value(tel), data::Value(keitai), data::Value(mail)});
    }

    // A slip of orderer mcode sent to omcode, asking for both note kinds.
    static void addSlip(int64_t denno, const std::string& mcode, const std::string& omcode, int pcode, int sday,
                        int hcode = 11, int64_t total = 4180) {
        // jday is sday minus one and nday is sday plus 14, by plain integer arithmetic: sday
        // 20240305 gives jday 20240304, which notes print as 2024/03/04. sout and nout are both 1,
        // so the slip is a target for both note kinds, and the memo columns carry fixed texts that
        // the tests look for.
        exec("insert into jyuden (denno, denku, jday, sday, nday, mcode, omcode, pcode, hcode, total, taxtotal, "
             "sout, nout, memo2, nbikou2, memo3, memo, otherno) values (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 380, 1, 1, "
             "'のし付き', '午前着希望', '常連様', 'ワレモノ', 'R-0001')",
             {data::Value(denno), data::Value(int64_t{sday - 1}), data::Value(int64_t{sday}),
              data::Value(int64_t{sday + 14}), data::Value(code12(mcode)), data::Value(code12(omcode)),
              data::Value(int64_t{pcode}), data::Value(int64_t{hcode}), data::Value(total)});
        // The two lines total 3000 + 800 = 3800, which with the fixed tax of 380 makes the default
        // total of 4180; a caller that passes another total makes the stored total differ from the
        // lines.
        addLine(denno, 1, "G1", "", 3, 1000);
        addLine(denno, 2, "S1", "", 1, 800);
    }
    static void addLine(int64_t denno, int line, const std::string& gcode, const std::string& zgname, int64_t suu,
                        int64_t tanka) {
        // total is stored as suu × tanka, so a negative tanka gives a negative line amount.
        exec("insert into jyumei (denno, line, gcode, zgname, suu, tanka, total) values (?, ?, ?, ?, ?, ?, ?)",
             {data::Value(denno), data::Value(int64_t{line}), data::Value(gcode), data::Value(zgname),
              data::Value(suu), data::Value(tanka), data::Value(suu * tanka)});
    }

    momiji::test::TempHome home_;
    momiji::test::PrompterScope prompts_;
};

}  // namespace momiji::printing::test
