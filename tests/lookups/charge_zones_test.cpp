// Zone tables: the shop's own chart from CSV, and the demo's sample.
#include <gtest/gtest.h>

#include <sstream>

#include "app/admin.h"
#include "lookups/charge_zones.h"
#include "lookups/cls_zipdb.h"
#include "lookups/zip_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::lookups {
namespace {

using test::TempHome;

// Opens the dictionary file directly, with its own SQLite connection, and renders each row as
// "mno,ono,chno" ordered by mno then ono. Failures are reported through EXPECT and give an empty
// or short vector.
std::vector<std::string> zoneRows(const TempHome& home, const std::string& table) {
    auto c = data::makeConnection("");
    std::string err;
    EXPECT_TRUE(c->open("provider=SQLite;Data Source=" + home.file("zipdb.dat") + ";", err)) << err;
    data::QueryResult r;
    EXPECT_TRUE(c->execute("select mno,ono,chno from " + table + " order by mno,ono", {}, r, err)) << err;
    std::vector<std::string> out;
    for (const auto& v : r.rows) out.push_back(v[0].toText() + "," + v[1].toText() + "," + v[2].toText());
    return out;
}

TEST(ZoneLoad, ReplacesTheTableAndTheLookupUsesIt) {
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    test::setShop(home, "1000001", 1);
    ZoneLoadReport report;
    // The CSV starts with a UTF-8 byte-order mark, uses CRLF line ends, has a blank line and names
    // ono before mno. Columns are matched by header, so "14,13,6" is stored as mno 13, ono 14,
    // chno 6.
    ASSERT_TRUE(loadZoneTable(home.file("zipdb.dat"), "charge_size",
                              "\xEF\xBB\xBFono,mno,chno\r\n14,13,6\r\n\r\n47,13,9\r\n13,13,0\r\n", report))
        << (report.errors.empty() ? "" : report.errors[0]);
    EXPECT_EQ(report.loaded, 3);
    // replaced counts the rows deleted before loading.
    EXPECT_EQ(report.replaced, 5);  // the fixture's rows
    EXPECT_EQ(zoneRows(home, "charge_size"), (std::vector<std::string>{"13,13,0", "13,14,6", "13,47,9"}));
    EXPECT_EQ(zoneRows(home, "charge_weight").size(), 5u);  // the other table is untouched

    clsZipdb z;
    ASSERT_TRUE(z.OpenDb());
    // The shop's prefecture is 13, so the expected zones come straight from the loaded rows for
    // ono 14 and 47. The pair for the third destination is gone, giving -1.
    EXPECT_EQ(z.HaisouChitai("2310001"), 6);
    EXPECT_EQ(z.HaisouChitai("9000001"), 9);
    EXPECT_EQ(z.HaisouChitai("0600042"), -1);  // no longer in the table
}

struct BadCsv {
    const char* csv;
    const char* error;  // part of the first error
};

class ZoneLoadRejects : public ::testing::TestWithParam<BadCsv> {};

TEST_P(ZoneLoadRejects, AndLeavesTheTable) {
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    const auto before = zoneRows(home, "charge_weight");
    ZoneLoadReport report;
    // The load is all or nothing: a rejected CSV loads zero rows and leaves the table exactly as
    // before.
    EXPECT_FALSE(loadZoneTable(home.file("zipdb.dat"), "charge_weight", GetParam().csv, report));
    ASSERT_FALSE(report.errors.empty());
    EXPECT_NE(report.errors[0].find(GetParam().error), std::string::npos) << report.errors[0];
    EXPECT_EQ(report.loaded, 0);
    EXPECT_EQ(zoneRows(home, "charge_weight"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, ZoneLoadRejects,
    ::testing::Values(BadCsv{"mno,ono\n13,14\n", "chno"}, BadCsv{"mno,ono,chno,memo\n13,14,1,x\n", "memo"},
                      BadCsv{"mno,ono,chno\n13,14,1\n13,48,1\n", "3 行目"},
                      BadCsv{"mno,ono,chno\n0,14,1\n", "mno"}, BadCsv{"mno,ono,chno\n13,14,-1\n", "chno"},
                      BadCsv{"mno,ono,chno\n13,14,二\n", "chno"},
                      BadCsv{"mno,ono,chno\n13,14,1\n13,14,2\n", "二つ"},
                      BadCsv{"mno,ono,chno\n13,14\n", "足りません"}, BadCsv{"mno,ono,chno\n", "行がありません"},
                      BadCsv{"", "見出し"}));

TEST(ZoneLoad, OnlyTheTwoZoneTables) {
    TempHome home;
    home.initData();
    ZoneLoadReport report;
    EXPECT_FALSE(loadZoneTable(home.file("zipdb.dat"), "zipdb", "mno,ono,chno\n1,1,1\n", report));
    EXPECT_FALSE(isZoneTable("zipdb"));
    // The table name is checked without regard to case.
    EXPECT_TRUE(isZoneTable("CHARGE_SIZE"));
}

TEST(SampleZones, FilledOnlyIntoEmptyTablesAndReplacedByTheShopsChart) {
    TempHome home;
    home.initData();
    std::string err;
    ASSERT_TRUE(fillSampleZones(home.file("zipdb.dat"), err)) << err;
    auto size = zoneRows(home, "charge_size");
    ASSERT_EQ(size.size(), 47u);
    // The sample has one row per prefecture, mno 1 to 47, so index 33 is prefecture 34's own row.
    EXPECT_EQ(size[33], "34,34,0");
    EXPECT_EQ(zoneRows(home, "charge_weight").size(), 47u);
    EXPECT_FALSE(fillSampleZones(home.file("zipdb.dat"), err));
    // A second fill returns false with an empty error: nothing was done, but nothing failed.
    EXPECT_TRUE(err.empty());

    // The shop's chart replaces the sample whole.
    ZoneLoadReport report;
    ASSERT_TRUE(loadZoneTable(home.file("zipdb.dat"), "charge_size", "mno,ono,chno\n34,34,0\n34,13,3\n", report));
    // The whole 47-row sample is deleted before the two new rows are written.
    EXPECT_EQ(report.replaced, 47);
    EXPECT_EQ(zoneRows(home, "charge_size"), (std::vector<std::string>{"34,13,3", "34,34,0"}));
    // A table that holds rows is never overwritten by the sample.
    EXPECT_FALSE(fillSampleZones(home.file("zipdb.dat"), err));
    EXPECT_EQ(zoneRows(home, "charge_size").size(), 2u);
}

TEST(AdminCommand, LoadOfAZoneTableGoesToTheDictionaryAndDemoSaysItsZonesAreASample) {
    TempHome home;
    test::PrompterScope prompts;
    std::ostringstream out, err;
    ASSERT_EQ(app::runAdmin({"--home", home.path(), "init"}, out, err), 0) << err.str();
    ASSERT_EQ(app::runAdmin({"--home", home.path(), "demo"}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("サンプル"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("日本郵便の地帯表ではありません"), std::string::npos);

    home.write("zones.csv", "mno,ono,chno\n34,34,0\n34,27,2\n");
    std::ostringstream out2, err2;
    ASSERT_EQ(app::runAdmin({"--home", home.path(), "load", "charge_size", home.file("zones.csv")}, out2, err2), 0)
        << err2.str();
    EXPECT_NE(out2.str().find("2 件を charge_size に読み込みました"), std::string::npos) << out2.str();
    EXPECT_EQ(zoneRows(home, "charge_size"), (std::vector<std::string>{"34,27,2", "34,34,0"}));

    home.write("bad.csv", "mno,ono,chno\n34,99,2\n");
    std::ostringstream out3, err3;
    // Prefecture 99 is rejected, so the command exits 1, says nothing was changed, and the earlier
    // two rows stay.
    EXPECT_EQ(app::runAdmin({"--home", home.path(), "load", "charge_size", home.file("bad.csv")}, out3, err3), 1);
    EXPECT_NE(err3.str().find("変更していません"), std::string::npos);
    EXPECT_EQ(zoneRows(home, "charge_size").size(), 2u);
}

}  // namespace
}  // namespace momiji::lookups
