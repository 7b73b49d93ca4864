#pragma once
// A data1.dat with the slips the carrier-label tests print: a consignee with
// a hyphenated postal code and no phone but a mobile one, an ordering
// customer, the shop's sender data and account, goods and time slots.
#include <gtest/gtest.h>

#include <string>

#include "note_fixture.h"

namespace momiji::printing::test {

// "ABC" and twenty full-width characters: 43 bytes.  Cut at 38 bytes the
// 18th full-width character (bytes 38-39) straddles the cut; at 40 bytes the
// 19th (bytes 40-41).
inline const std::string kLongMemo = "ABC" + [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "あ";
    return s;
}();
inline std::string memoCut(int fullWidth) {
    std::string s = "ABC";
    for (int i = 0; i < fullWidth; ++i) s += "あ";
    return s;
}

// "X" and 25 full-width characters (51 bytes): cut at 40 → "X" + 19 (39 bytes).
inline const std::string kLongGoods = "X" + [] {
    std::string s;
    for (int i = 0; i < 25; ++i) s += "茶";
    return s;
}();
inline std::string goodsCut() {
    std::string s = "X";
    for (int i = 0; i < 19; ++i) s += "茶";
    return s;
}

class OkuriData : public NoteData {
protected:
    void SetUp() override {
        NoteData::SetUp();
        exec("update sysfile set name='もみじ商店', zip='600-8001', adr1='京都府京都市下京区', adr2='四条通１番地',"
             " adr3='', adr4='もみじビル', tel='075-123-4567', acount1='1234', acount2='5', acount3='67890',"
             " kanyu='モミジショウテン', mdsdcode='K-77' where id=1");
        addCustomer("4", "佐藤　一郎", 1, "123-4567", "北海道札幌市中央区", "北一条西１－１", "", "090-9999-0000", "");
        exec("update member set adr3='札幌ビル', adr4='３０１号' where code=?", {data::Value(code12("4"))});
        exec("insert into goods (code, name, unit, gkubun) values ('G9', ?, '箱', 0), ('GX', '非表示', '', 1)",
             {data::Value(kLongGoods)});
        exec("insert into hktime (code, hkcode, hkname) values (1, 2, '12時～14時'), (2, 2, '午後'),"
             " (1, 1, '午前中'), (2, 1, '午前')");
    }

    // Slip 501 (not a gift) and 502 (a gift, ordering customer "2") to "4".
    void addLabelSlips(int hcode) {
        for (int64_t denno : {int64_t{501}, int64_t{502}}) {
            exec("insert into jyuden (denno, denku, jday, sday, haiday, htime, mcode, omcode, hcode, total, taxtotal,"
                 " utax, memo, obikou2, chilled, gift, kakitome, rcode, saizu, hakosaizu, flnama, flkoware)"
                 " values (?, 0, 20241201, 20241203, 20241205, 2, ?, ?, ?, 123, 11, 11, ?,"
                 " '摘要の一行目です。', 1, ?, 0, 1, 6000, 80, 1, 1)",
                 {data::Value(denno), data::Value(code12("2")), data::Value(code12("4")),
                  data::Value(int64_t{hcode}), data::Value(kLongMemo), data::Value(int64_t{denno == 502 ? 1 : 0})});
            addLine(denno, 1, "G9", "", 1, 1000);
            addLine(denno, 2, "xZa9s8d7f6Zx", "手書きの品", 1, 500);
        }
    }
};

}  // namespace momiji::printing::test
