// The maintenance command's demo shop and CSV loader, run as the command
// runs them, on real data folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/admin.h"
#include "app/master_load.h"
#include "common/cp932.h"
#include "data/engine.h"
#include "data/schema.h"
#include "support/temp_home.h"

namespace momiji::app {
namespace {

using data::QueryResult;
using data::Value;
using test::TempHome;

// Exit code and both output streams of one run of the maintenance command.
struct AdminRun {
    int rc;
    std::string out, err;
};

// Runs runAdmin in this process, with string streams in place of the console.
AdminRun admin(std::vector<std::string> args) {
    std::ostringstream out, err;
    int rc = runAdmin(args, out, err);
    return {rc, out.str(), err.str()};
}

class DataFolder {
public:
    // A fresh initialised data folder and an open connection to its data1.dat; a failed open is
    // recorded with ADD_FAILURE and the test goes on.
    DataFolder() {
        home_.initData();
        std::string err;
        c_ = data::makeConnection("");
        if (!c_->open("provider=SQLite;Data Source=" + home_.file("data1.dat"), err)) ADD_FAILURE() << err;
    }
    const TempHome& home() const { return home_; }
    data::Connection& db() { return *c_; }

    // A failed query records a failure and returns no rows instead of stopping the test.
    std::vector<std::vector<Value>> rows(const std::string& sql, const data::Params& p = {}) {
        QueryResult r;
        std::string err;
        if (!c_->execute(sql, p, r, err)) ADD_FAILURE() << sql << ": " << err;
        return r.rows;
    }
    // First column of the first row as an integer, or -1 with no row; count(*) always yields a
    // row, so -1 there means the query failed.
    int64_t number(const std::string& sql, const data::Params& p = {}) {
        auto r = rows(sql, p);
        return r.empty() || r[0].empty() ? -1 : r[0][0].toInt();
    }
    // Every row of a table as text, in rowid order, for comparing two loads.
    std::string dump(const std::string& table) {
        std::string s;
        // Comparing in rowid order makes two dumps equal only when the rows were stored in the
        // same order as well.
        for (const auto& row : rows("select * from " + table + " order by rowid")) {
            for (const auto& v : row) s += v.toText() + "|";
            s += "\n";
        }
        return s;
    }

private:
    TempHome home_;
    std::shared_ptr<data::Connection> c_;
};

// Removes every occurrence; e.g. without("03-1234-5678", "-") gives "0312345678".
std::string without(std::string s, const std::string& what) {
    for (size_t p; (p = s.find(what)) != std::string::npos;) s.erase(p, what.size());
    return s;
}

// Tracking numbers end in the remainder of the preceding digits divided by 7.
bool checkDigitOk(const std::string& number) {
    // e.g. "1234564": 123456 % 7 is 4 (7 × 17636 = 123452), which matches the last digit; stoll
    // throws on text that is not a number.
    if (number.size() < 2) return false;
    return std::stoll(number.substr(0, number.size() - 1)) % 7 == number.back() - '0';
}

// ---- demo -------------------------------------------------------------------

TEST(AdminDemo, FillsAFreshFolderWithACoherentShop) {
    // Each test works on its own fresh folder, so the demo meets an empty shop.
    DataFolder f;
    AdminRun r = admin({"demo"});
    ASSERT_EQ(r.rc, 0) << r.err;

    // Settings the screens read from the one sysfile row.
    auto sys = f.rows("select maxline, mno, gno, hasuu, calc, hsite, ysite, maesite, inmoney, zaiko, name, zip,"
                      " sokuno, eokuno, dsokuno, deokuno, mdsokuno, mdeokuno, acount1, acount2, acount3, kanyu"
                      " from sysfile");
    // Exactly one settings row; expected holds the first ten columns, maxline through zaiko, in
    // the order selected.
    ASSERT_EQ(sys.size(), 1u);
    const int64_t expected[] = {500, 1, 0, 0, 0, 1, 30, 7, 1, 1};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(sys[0][i].toInt(), expected[i]) << i;
    // name and zip only need to be filled.
    EXPECT_FALSE(sys[0][10].toText().empty());
    EXPECT_FALSE(sys[0][11].toText().empty());
    // Columns 12..17, sokuno through mdeokuno, each carry a valid check digit.
    for (size_t i = 12; i < 18; ++i) EXPECT_TRUE(checkDigitOk(sys[0][i].toText())) << sys[0][i].toText();
    // acount1..acount3 and kanyu only need to be filled.
    for (size_t i = 18; i < 22; ++i) EXPECT_FALSE(sys[0][i].toText().empty()) << i;

    // Label kinds 1..23 and 99, each with offsets and an existing delivery-time table.
    EXPECT_EQ(f.number("select count(*) from bunrui where kubun = 3 and (code between 1 and 23 or code = 99)"), 24);
    // No label kind except 99 lacks its kubun 0 offset row.
    EXPECT_EQ(f.number("select count(*) from bunrui b where kubun = 3 and code <> 99 and not exists"
                       " (select 1 from offset o where o.kubun = 0 and o.code = b.code)"),
              0);
    // Each label kind's flag2 names an existing hktime row.
    EXPECT_EQ(f.number("select count(*) from bunrui b where kubun = 3 and code <> 99 and not exists"
                       " (select 1 from hktime h where h.code = b.flag2)"),
              0);
    EXPECT_EQ(f.number("select count(*) from offset where kubun = 2 and code = 1"), 1);

    // Payment methods with fixed meaning; 10-12 ship after payment.
    for (int code : {2, 4, 5, 6, 7, 10, 11, 12})
        EXPECT_EQ(f.number("select count(*) from bunrui where kubun = 1 and code = ?", {Value(code)}), 1) << code;
    // Three payment methods carry flag 1, and none of them has a code below 10.
    EXPECT_EQ(f.number("select count(*) from bunrui where kubun = 1 and flag = 1"), 3);
    EXPECT_EQ(f.number("select min(code) from bunrui where kubun = 1 and flag = 1"), 10);
    // More than three kubun 0 entries with a positive jun, and at least one kubun 4 entry.
    EXPECT_GT(f.number("select count(*) from bunrui where kubun = 0 and jun > 0"), 3);
    EXPECT_GT(f.number("select count(*) from bunrui where kubun = 4"), 0);

    // Tax rate on dates around each change, read as the tax routine reads it.
    const std::pair<int, int> rates[] = {{19890401, 3}, {19970331, 3}, {19970401, 5}, {20140401, 8},
                                         {20190930, 8}, {20191001, 10}, {20240101, 10}};
    // Takes the newest rate dated on or before the day: 19970331 still gives 3, 19970401 gives 5.
    for (auto [date, rate] : rates)
        EXPECT_EQ(f.number("select rate from taxrate where date <= ? order by date desc", {Value(date)}), rate) << date;
    // No rate is dated before the first one, 19890401.
    EXPECT_TRUE(f.rows("select rate from taxrate where date <= 19890331").empty());

    // The shipping, fee and discount goods of the import settings.
    const std::pair<const char*, int> special[] = {{"S99999999999", 1}, {"T99999999999", 2}, {"N99999999999", 3}};
    for (auto [code, kind] : special)
        EXPECT_EQ(f.number("select gkubun from goods where code = ?", {Value(code)}), kind) << code;
    // At least eight ordinary goods whose three price tiers strictly fall.
    EXPECT_GE(f.number("select count(*) from goods where gkubun = 0 and tanka1 > tanka2 and tanka2 > tanka3"), 8);

    // Customers: codes right-aligned in 12, search columns derived, one company.
    auto members = f.rows("select code, tel, keitai, name, kana, stel, sktel, sname, skana, sex from member");
    // Each customer row is checked below; the demo must make at least eight.
    ASSERT_GE(members.size(), 8u);
    for (const auto& m : members) {
        const std::string code = m[0].toText();
        // Codes are right-aligned to 12 characters, so none ends in a blank; customer 1 is eleven
        // spaces and "1".
        EXPECT_EQ(code.size(), 12u);
        EXPECT_NE(code.back(), ' ');
        // Search columns drop hyphens from both phones, and half- and full-width spaces from name
        // and kana.
        EXPECT_EQ(m[5].toText(), without(m[1].toText(), "-")) << code;
        EXPECT_EQ(m[6].toText(), without(m[2].toText(), "-")) << code;
        EXPECT_EQ(m[7].toText(), without(without(m[3].toText(), " "), "　")) << code;
        EXPECT_EQ(m[8].toText(), without(without(m[4].toText(), " "), "　")) << code;
    }
    // Exactly one member row has sex 3.
    EXPECT_EQ(f.number("select count(*) from member where sex = 3"), 1);
    // Found as the order screen's phone search finds them.
    EXPECT_EQ(f.number("select count(*) from member where stel = ? or sktel = ?",
                       {Value("09012345678"), Value("09012345678")}),
              1);

    // Slips: totals, lines, ledger and stock rows agree.
    EXPECT_EQ(f.number("select count(*) from jyuden d where total <>"
                       " (select sum(total) from jyumei m where m.denno = d.denno) + stax"),
              0);
    // Taxable and untaxed totals split the lines by taxkbn 0 and 1; coalesce makes a slip without
    // lines of one kind compare against 0, and taxtotal must be stax plus utax.
    EXPECT_EQ(f.number("select count(*) from jyuden d where ttotal <>"
                       " (select coalesce(sum(total), 0) from jyumei m where m.denno = d.denno and taxkbn = 0)"
                       " or uttotal <>"
                       " (select coalesce(sum(total), 0) from jyumei m where m.denno = d.denno and taxkbn = 1)"
                       " or taxtotal <> stax + utax"),
              0);
    // Each line's amounts add up, and its total is quantity times unit price.
    EXPECT_EQ(f.number("select count(*) from jyumei where tinmoney + taxmoney <> toutmoney"
                       " or total <> suu * tanka"),
              0);
    // No line refers to goods that do not exist.
    EXPECT_EQ(f.number("select count(*) from jyumei m where not exists (select 1 from goods g where g.code = m.gcode)"),
              0);
    // Each slip's mcode and omcode name existing members, and its hcode and pcode existing label
    // kind and payment method.
    EXPECT_EQ(f.number("select count(*) from jyuden d where not exists (select 1 from member m where m.code = d.mcode)"
                       " or not exists (select 1 from member m where m.code = d.omcode)"
                       " or not exists (select 1 from bunrui b where b.kubun = 3 and b.code = d.hcode)"
                       " or not exists (select 1 from bunrui b where b.kubun = 1 and b.code = d.pcode)"),
              0);
    // Each line has its kubun 0 cdai row with the same slip and line.
    EXPECT_EQ(f.number("select count(*) from jyumei m where not exists (select 1 from cdai c where c.denno = m.denno"
                       " and c.line = m.line and c.kubun = 0)"),
              0);
    // gdai rows of kubun 1 belong to slips with a non-zero sday and carry that same day.
    EXPECT_EQ(f.number("select count(*) from gdai g, jyuden d where g.denno = d.denno and g.kubun = 1 and"
                       " (d.sday = 0 or g.day <> d.sday)"),
              0);
    // Every tracking number set on a slip passes the same check-digit rule.
    for (const auto& row : f.rows("select okurino from jyuden where okurino <> ''"))
        EXPECT_TRUE(checkDigitOk(row[0].toText())) << row[0].toText();

    // The ledger balance of the paid customer is 0, as the order screen computes it.
    const Value c1("           1");
    // Customer 1's sales, counted through the line-1, kubun 0 ledger rows so that each slip counts
    // once.
    const int64_t sales = f.number("select sum(jyuden.total) from cdai,jyuden where cdai.mcode = ? and"
                                   " cdai.denno = jyuden.denno and cdai.kubun = 0 and cdai.line = 1",
                                   {c1});
    // Payments are joined on slip and day through the kubun 3 ledger rows.
    const int64_t paid = f.number("select sum(inmoney.money) from cdai,inmoney where cdai.mcode = ? and"
                                  " cdai.denno = inmoney.denno and cdai.day = inmoney.nday and cdai.kubun = 3",
                                  {c1});
    EXPECT_GT(sales, 0);
    // Sold and paid are equal and above 0: the balance is 0.
    EXPECT_EQ(sales, paid);

    // Single rows the printing screens read.
    EXPECT_EQ(f.number("SELECT rcode_now FROM yupackfile WHERE ID = 1"), 1);
    // One haisou row and one nouhin row, both with key 1.
    EXPECT_EQ(f.number("select count(*) from haisou where code = 1"), 1);
    EXPECT_EQ(f.number("select count(*) from nouhin where id = 1"), 1);
    // Counts payment methods with no nouhin2 row of kubun 0 and none of kubun 1; 0 means each has
    // at least one.
    EXPECT_EQ(f.number("select count(*) from bunrui b where kubun = 1 and not exists"
                       " (select 1 from nouhin2 n where n.code = b.code and n.kubun = 0)"
                       " and not exists (select 1 from nouhin2 n where n.code = b.code and n.kubun = 1)"),
              0);
    // At least one baitai row exists.
    EXPECT_GT(f.number("select count(*) from baitai"), 0);
}

// Each seed alone, a customer, a slip or a goods row, must make the demo refuse the folder.
TEST(AdminDemo, RefusesAFolderThatHoldsAShopsData) {
    const char* seeds[] = {
        "insert into member (code, name) values ('           1', '既存の顧客')",
        "insert into jyuden (denno) values (1)",
        "insert into goods (code, name) values ('A1', '既存の商品')",
    };
    // A fresh folder per seed, so each seed is the only data present.
    for (const char* seed : seeds) {
        DataFolder f;
        std::string err;
        ASSERT_TRUE(data::execSimple(f.db(), seed, {}, &err)) << err;
        AdminRun r = admin({"demo"});
        EXPECT_EQ(r.rc, 1) << seed;
        // The error message contains 既に ("already").
        EXPECT_NE(r.err.find("既に"), std::string::npos) << r.err;
        // None of the demo was written: no bunrui rows, no tax rates, no shop name in sysfile row
        // 1.
        EXPECT_EQ(f.number("select count(*) from bunrui"), 0) << seed;
        EXPECT_EQ(f.number("select count(*) from taxrate"), 0) << seed;
        EXPECT_TRUE(f.rows("select name from sysfile where id = 1 and name <> ''").empty()) << seed;
    }
}

// A second demo run fails and leaves the data of the first.
TEST(AdminDemo, RunsOnlyOnce) {
    DataFolder f;
    ASSERT_EQ(admin({"demo"}).rc, 0);
    // Snapshot of three of the demo's tables, compared after the refused second run.
    const std::string before = f.dump("member") + f.dump("jyuden") + f.dump("bunrui");
    AdminRun again = admin({"demo"});
    EXPECT_EQ(again.rc, 1);
    EXPECT_EQ(f.dump("member") + f.dump("jyuden") + f.dump("bunrui"), before);
}

// A TempHome without initData holds no database; the error must mention init.
TEST(AdminDemo, NeedsAnInitialisedFolder) {
    TempHome home;
    AdminRun r = admin({"demo"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("init"), std::string::npos) << r.err;
}

// ---- CSV parsing ------------------------------------------------------------

TEST(ParseCsv, SplitsQuotedFieldsAndNamesTheirLines) {
    struct Case {
        const char* text;
        std::vector<std::pair<int, std::vector<std::string>>> records;
    };
    const Case cases[] = {
        {"a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},                       // no final line break
        {"a,b\n\n1,2\n\n", {{1, {"a", "b"}}, {3, {"1", "2"}}}},                 // blank lines skipped
        {"a,b\n\"x,y\",\"say \"\"hi\"\"\"\n", {{1, {"a", "b"}}, {2, {"x,y", "say \"hi\""}}}},
        {"a,b\n\"two\nlines\",z\n3,4\n", {{1, {"a", "b"}}, {2, {"two\nlines", "z"}}, {4, {"3", "4"}}}},
        {"a,b,c\n1,,\n", {{1, {"a", "b", "c"}}, {2, {"1", "", ""}}}},            // empty fields
        {"a,b\n\"\",\" \"\n", {{1, {"a", "b"}}, {2, {"", " "}}}},
        {"a\n  padded  \n", {{1, {"a"}}, {2, {"  padded  "}}}},                  // blanks are kept
        {"a,b\nit's,x\"y\n", {{1, {"a", "b"}}, {2, {"it's", "x\"y"}}}},          // a quote inside a plain field
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> recs;
        std::string err;
        // Every case must parse, with the count, lines and fields of its records as listed.
        ASSERT_TRUE(parseCsv(c.text, recs, err)) << c.text << ": " << err;
        ASSERT_EQ(recs.size(), c.records.size()) << c.text;
        for (size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(recs[i].line, c.records[i].first) << c.text;
            EXPECT_EQ(recs[i].fields, c.records[i].second) << c.text;
        }
    }
}

// A failed parse names, as "N 行目" ("line N"), the line where the bad record starts.
TEST(ParseCsv, RefusesBrokenQuoting) {
    const std::pair<const char*, const char*> cases[] = {
        {"a,b\n1,2\n\"open,3\n4,5\n", "3 行目"},   // never closed: named by the line it starts on
        {"a,b\n\"x\"y,2\n", "2 行目"},             // text after the closing quote
    };
    for (auto [text, line] : cases) {
        std::vector<CsvRecord> recs;
        std::string err;
        EXPECT_FALSE(parseCsv(text, recs, err)) << text;
        EXPECT_NE(err.find(line), std::string::npos) << err;
    }
}

// ---- loading ------------------------------------------------------------------

const char* const kGoodsCsv =
    "code,name,kana,unit,tanka1,tanka2,tanka3,stanka,gkubun,tkubun\r\n"
    "A001,もみじ饅頭 ～こしあん～,ﾓﾐｼﾞﾏﾝｼﾞｭｳ,箱,1080,972,864,420.5,0,1\r\n"
    "A002,\"詰合せ①, 大\",ﾂﾒｱﾜｾ,箱,3240,,2592,1250.25,0,1\r\n"
    "B001,送料,ｿｳﾘｮｳ,,880,880,880,0,1,1\r\n";

// The same rows in UTF-8, UTF-8 with a byte-order mark and code page 932 must load to identical
// table contents.
TEST(AdminLoad, Utf8AndShiftJisFilesLoadTheSameRows) {
    DataFolder f;
    const std::string sjis = toCp932(kGoodsCsv);
    // The text must differ as CP932 bytes, or the Shift JIS case would test nothing new.
    ASSERT_NE(sjis, kGoodsCsv);
    const std::pair<const char*, std::string> files[] = {
        {"goods-utf8.csv", kGoodsCsv},
        {"goods-bom.csv", std::string("\xEF\xBB\xBF") + kGoodsCsv},
        {"goods-sjis.csv", sjis},
    };
    std::string first;
    for (const auto& [name, bytes] : files) {
        f.home().write(name, bytes);
        AdminRun r = admin({"load", "goods", f.home().file(name)});
        ASSERT_EQ(r.rc, 0) << name << ": " << r.err;
        // The run reports 3 loaded rows ("3 件").
        EXPECT_NE(r.out.find("3 件"), std::string::npos) << r.out;
        const std::string rows = f.dump("goods");
        if (first.empty()) first = rows;
        EXPECT_EQ(rows, first) << name;
        std::string err;
        // The table is emptied between files, so each load starts from the same empty table.
        ASSERT_TRUE(data::execSimple(f.db(), "delete from goods", {}, &err)) << err;
    }
    // The values themselves: text as written, empty number 0, decimals kept.
    EXPECT_NE(first.find("A001|もみじ饅頭 ～こしあん～|ﾓﾐｼﾞﾏﾝｼﾞｭｳ|"), std::string::npos) << first;
    EXPECT_NE(first.find("A002|詰合せ①, 大|ﾂﾒｱﾜｾ|"), std::string::npos) << first;
    // A002's empty tanka2 is stored as 0.
    EXPECT_NE(first.find("|3240|0|2592|"), std::string::npos) << first;
    // Decimal prices such as 1250.25 keep their fractions.
    EXPECT_NE(first.find("|1250.25|"), std::string::npos) << first;
}

// Any bad row makes the whole load fail: the table keeps the row it had and the error names the
// bad line.
TEST(AdminLoad, ABadRowLeavesTheTableAsItWasAndNamesItsLine) {
    const char* header = "kubun,code,name,jun\n";
    struct Case {
        const char* what;
        std::string rows;  // after the header (line 1)
        const char* line;
    };
    const Case cases[] = {
        {"field count", "0,1,電話,1\n0,2,FAX\n0,3,はがき,3\n", "3 行目"},
        {"text in a number column", "0,1,電話,1\n0,2,FAX,2\n0,x3,はがき,3\n", "4 行目"},
        {"decimal in a whole-number column", "0,1,電話,1.5\n", "2 行目"},
        {"key twice in the file", "0,1,電話,1\n0,2,FAX,2\n0,3,はがき,3\n0,2,メール,4\n", "5 行目"},
        {"key already in the table", "0,1,電話,1\n3,11,既にある,1\n", "3 行目"},
        {"line numbers count the breaks inside quotes", "0,1,\"二行の\n名前\",1\n0,2,FAX,z\n", "4 行目"},
        {"quote never closed", "0,1,電話,1\n0,2,\"FAX,2\n", "3 行目"},
    };
    for (const auto& c : cases) {
        DataFolder f;
        std::string err;
        // A row with key (3, 11) already in the table, for the "key already in the table" case.
        ASSERT_TRUE(data::execSimple(f.db(), "insert into bunrui (kubun, code, name, jun) values (3, 11, 'ヤマト', 1)",
                                     {}, &err))
            << err;
        const std::string before = f.dump("bunrui");
        f.home().write("bunrui.csv", header + c.rows);
        AdminRun r = admin({"load", "bunrui", f.home().file("bunrui.csv")});
        EXPECT_EQ(r.rc, 1) << c.what;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << c.what << "\n" << r.err;
        // A failed load leaves the table as dumped before and prints nothing to stdout.
        EXPECT_EQ(f.dump("bunrui"), before) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
    }
}

TEST(AdminLoad, RefusesTablesAndColumnsTheDatabaseDoesNotHave) {
    struct Case {
        const char* table;
        const char* header;
    };
    // Unknown tables, internal ones (tnm_schema, sqlite_master), names with SQL in them, and
    // unknown, repeated or empty columns.
    const Case cases[] = {
        {"nosuchtable", "code,name"},
        {"baitai; drop table member", "code,name"},
        {"tnm_schema", "kind,version"},
        {"sqlite_master", "name"},
        {"baitai", "code,nosuchcolumn"},
        {"baitai", "code,\"name\" ; drop table member; --"},
        {"baitai", "code,name,name"},
        {"baitai", "code,"},
    };
    for (const auto& c : cases) {
        DataFolder f;
        f.home().write("in.csv", std::string(c.header) + "\n1,2\n");
        AdminRun r = admin({"load", c.table, f.home().file("in.csv")});
        EXPECT_EQ(r.rc, 1) << c.table << " / " << c.header;
        EXPECT_FALSE(r.err.empty());
        // Nothing was inserted, member still exists, and the schema version is still the last
        // migration's.
        EXPECT_EQ(f.number("select count(*) from baitai"), 0) << c.table;
        EXPECT_EQ(f.number("select count(*) from sqlite_master where name = 'member'"), 1) << c.table;
        EXPECT_EQ(f.number("select version from tnm_schema"), data::mainMigrations().back().version) << c.table;
    }
}

// Table and column names are matched regardless of case, and blanks around header names are
// ignored.
TEST(AdminLoad, TableAndColumnNamesMatchWithoutCase) {
    DataFolder f;
    f.home().write("in.csv", "CODE, Name \n1,新聞広告\n");
    AdminRun r = admin({"load", "BAITAI", f.home().file("in.csv")});
    ASSERT_EQ(r.rc, 0) << r.err;
    // Both columns of the one baitai row, each followed by "|" from dump.
    EXPECT_EQ(f.dump("baitai"), "1|新聞広告|\n");
}

// Quotes, semicolons and comment signs are stored as plain text and run no SQL.
TEST(AdminLoad, AValueWithQuotesAndSqlSignsRoundTrips) {
    DataFolder f;
    const std::string tricky = "O'Brien \"特製\"; drop table goods; -- ' or '1'='1";
    std::string csv = "code,name,memo\n7,\"";
    // Doubles each quote, as CSV requires inside a quoted field.
    for (char ch : tricky) csv += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    // The memo field is the bare text "--".
    csv += "\",--\n";
    f.home().write("memo.csv", csv);
    AdminRun r = admin({"load", "webmemo", f.home().file("memo.csv")});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto rows = f.rows("select name, memo from webmemo where code = 7");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toText(), tricky);
    EXPECT_EQ(rows[0][1].toText(), "--");
    // The goods table still exists after the load.
    EXPECT_EQ(f.number("select count(*) from sqlite_master where name = 'goods'"), 1);
}

// Loaded customers get the same code width and search columns as the demo's.
TEST(AdminLoad, CustomersGetTheirCodeWidthAndSearchColumns) {
    DataFolder f;
    f.home().write("member.csv",
                   "code,name,kana,tel,keitai\n"
                   "15,山田　花子,ﾔﾏﾀﾞ ﾊﾅｺ,03-1234-5678,090-1111-2222\n"
                   "   16,Smith John,ｽﾐｽ ｼﾞｮﾝ,,\n");
    AdminRun r = admin({"load", "member", f.home().file("member.csv")});
    ASSERT_EQ(r.rc, 0) << r.err;
    auto rows = f.rows("select code, stel, sktel, sname, skana from member order by code");
    ASSERT_EQ(rows.size(), 2u);
    // Codes with or without leading blanks are right-aligned to 12 characters.
    EXPECT_EQ(rows[0][0].toText(), "          15");
    EXPECT_EQ(rows[0][1].toText(), "0312345678");
    EXPECT_EQ(rows[0][2].toText(), "09011112222");
    EXPECT_EQ(rows[0][3].toText(), "山田花子");
    EXPECT_EQ(rows[0][4].toText(), "ﾔﾏﾀﾞﾊﾅｺ");
    EXPECT_EQ(rows[1][0].toText(), "          16");
    // The half-width space in "Smith John" is dropped too.
    EXPECT_EQ(rows[1][3].toText(), "SmithJohn");
    // The phone search of the order screen finds the loaded customer.
    EXPECT_EQ(f.number("select count(*) from member where stel = ? or sktel = ?",
                       {Value("09011112222"), Value("09011112222")}),
              1);
}

// A search column given in the file is stored as written and not derived from name.
TEST(AdminLoad, SearchColumnsGivenInTheFileAreKept) {
    DataFolder f;
    f.home().write("member.csv", "code,name,sname\n1,山田 太郎,やまだたろう\n");
    ASSERT_EQ(admin({"load", "member", f.home().file("member.csv")}).rc, 0);
    // "やまだたろう" comes from the file and is not the name with its blank removed.
    EXPECT_EQ(f.rows("select sname from member")[0][0].toText(), "やまだたろう");
}

TEST(AdminLoad, AMissingFileOrUnreadableTextIsReported) {
    DataFolder f;
    AdminRun missing = admin({"load", "baitai", f.home().file("none.csv")});
    EXPECT_EQ(missing.rc, 1);
    // The error names the missing file.
    EXPECT_NE(missing.err.find("none.csv"), std::string::npos) << missing.err;

    // 0x81 0x20 is no character of code page 932 and no UTF-8.
    f.home().write("bad.csv", "code,name\n1,ok\n2,\x81\x20x\n");
    AdminRun bad = admin({"load", "baitai", f.home().file("bad.csv")});
    EXPECT_EQ(bad.rc, 1);
    EXPECT_NE(bad.err.find("3 行目"), std::string::npos) << bad.err;
    EXPECT_EQ(f.number("select count(*) from baitai"), 0);
}

}  // namespace
}  // namespace momiji::app
