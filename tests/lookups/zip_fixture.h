#pragma once
// A small postal-code dictionary with zone tables, written into the zipdb.dat
// of a test's program folder, and the shop settings of its data1.dat.
#include <gtest/gtest.h>

#include <string>

#include "data/engine.h"
#include "support/temp_home.h"

namespace momiji::test {

inline void execIn(const std::string& file, const std::string& sql, const data::Params& params = {}) {
    auto c = data::makeConnection("");
    std::string err;
    ASSERT_TRUE(c->open("provider=SQLite;Data Source=" + file + ";", err)) << err;
    ASSERT_TRUE(data::execSimple(*c, sql, params, &err)) << err << "\n" << sql;
}

// Rows: zip, zipsubno, jis, adr1, adr2, adr3, kana3.
inline void writeZipFixture(const TempHome& home) {
    const std::string f = home.file("zipdb.dat");
    execIn(f, "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values "
              "('0600000',1,1101,'北海道','札幌市中央区','以下に掲載がない場合','ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ'),"
              "('0600042',1,1101,'北海道','札幌市中央区','大通西','ｵｵﾄﾞｵﾘﾆｼ'),"
              "('0010010',1,1102,'北海道','札幌市北区','北十条西','ｷﾀ10ｼﾞｮｳﾆｼ'),"
              "('1000000',1,13101,'東京都','千代田区','以下に掲載がない場合','ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ'),"
              "('1000001',1,13101,'東京都','千代田区','千代田','ﾁﾖﾀﾞ'),"
              "('1000005',1,13101,'東京都','千代田区','丸の内','ﾏﾙﾉｳﾁ'),"
              "('1000006',1,13101,'東京都','千代田区','有楽町','ﾕｳﾗｸﾁｮｳ'),"
              "('1000006',2,13101,'東京都','千代田区','日比谷公園のとなりのとても長い名前の町域','ﾋﾋﾞﾔ'),"
              "('1000006',3,13101,'東京都','千代田区','丸の内','ﾏﾙﾉｳﾁ'),"
              "('1000011',1,13101,'東京都','千代田区','内幸町','ｳﾁｻｲﾜｲﾁｮｳ'),"
              "('1060032',1,13103,'東京都','港区','六本木','ﾛｯﾎﾟﾝｷﾞ'),"
              "('1900001',1,13202,'東京都','立川市','曙町','ｱｹﾎﾞﾉﾁｮｳ'),"
              "('2310001',1,14104,'神奈川県','横浜市中区','新港','ｼﾝｺｳ'),"
              "('2100001',1,14131,'神奈川県','川崎市川崎区','本町','ﾎﾝﾁｮｳ'),"
              "('2500001',1,14206,'神奈川県','小田原市','扇町','ｵｳｷﾞﾁｮｳ'),"
              "('9000001',1,47201,'沖縄県','那覇市','港町','ﾐﾅﾄﾏﾁ')");
    // Zones of the fixture only (origin Tokyo 13 and Kanagawa 14).
    execIn(f, "insert into charge_size (mno,ono,chno) values (13,13,1),(13,14,2),(13,1,5),(14,14,1),(14,13,2)");
    execIn(f, "insert into charge_weight (mno,ono,chno) values (13,13,11),(13,14,12),(13,1,15),(14,14,21),(14,13,22)");
}

// The shop's postal code and the rate scheme in data1.dat.
inline void setShop(const TempHome& home, const std::string& zip, int rcode) {
    const std::string f = home.file("data1.dat");
    execIn(f, "update sysfile set zip=? where id=1", {data::Value(zip)});
    execIn(f, "delete from yupackfile");
    execIn(f, "insert into yupackfile (id,rcode_now) values (1,?)", {data::Value(rcode)});
}

}  // namespace momiji::test
