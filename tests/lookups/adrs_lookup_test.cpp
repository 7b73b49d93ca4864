// What the address windows read from the dictionary, and its connection.
#include <gtest/gtest.h>

#include <filesystem>

#include "lookups/adrs_lookup.h"
#include "lookups/zip_fixture.h"
#include "lookups/zipdb.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::lookups {
namespace {

using test::TempHome;

// Fixture: writes the small zip dictionary into a fresh home and opens it; TearDown closes it so
// every test starts from a fresh connection.
class AdrsLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        test::writeZipFixture(home_);
        ASSERT_TRUE(fnOpenZipdb());
    }
    void TearDown() override { fnCloseZipdb(); }
    TempHome home_;
};

// Flattens entries to "zip town" strings so whole lists can be compared at once.
std::vector<std::string> towns(const std::vector<TownEntry>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t.zip + " " + t.town);
    return out;
}

TEST_F(AdrsLookupTest, PrefecturesInCodeOrderWithTheirNumbers) {
    std::vector<PrefEntry> prefs;
    std::string err;
    // The fixture holds four prefectures; the list follows their numbers 1, 13, 14 and 47.
    ASSERT_TRUE(loadPrefectures(prefs, err)) << err;
    ASSERT_EQ(prefs.size(), 4u);
    EXPECT_EQ(prefs[0].name, "北海道");
    EXPECT_EQ(prefs[0].number, 1);
    EXPECT_EQ(prefs[1].name, "東京都");
    EXPECT_EQ(prefs[1].number, 13);
    EXPECT_EQ(prefs[2].name, "神奈川県");
    EXPECT_EQ(prefs[3].name, "沖縄県");
    EXPECT_EQ(prefs[3].number, 47);
}

TEST_F(AdrsLookupTest, MoreThan47PrefecturesIsAnError) {
    // Adds 45 prefectures, each with its own name 県p, postal code 88 followed by 10000+p (p=1
    // gives 8810001) and jis p*1000+201.
    for (int p = 1; p <= 45; ++p)
        test::execIn(home_.file("zipdb.dat"),
                     "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values (?,1,?,?,'市','町','ﾏﾁ')",
                     {data::Value("88" + std::to_string(10000 + p)), data::Value(p * 1000 + 201),
                      data::Value("県" + std::to_string(p))});
    std::vector<PrefEntry> prefs;
    std::string err;
    // More than 47 prefectures are refused: the error mentions 47 and the list is left empty.
    EXPECT_FALSE(loadPrefectures(prefs, err));  // 4 + 45 = 49
    EXPECT_NE(err.find("47"), std::string::npos);
    EXPECT_TRUE(prefs.empty());
}

TEST_F(AdrsLookupTest, CitiesOfOnePrefecture) {
    // Cities of prefecture 13 with their jis codes; a prefecture absent from the fixture gives an
    // empty list.
    auto cities = loadCities(13);
    ASSERT_EQ(cities.size(), 3u);
    EXPECT_EQ(cities[0].name, "千代田区");
    EXPECT_EQ(cities[0].jis, 13101);
    EXPECT_EQ(cities[1].name, "港区");
    EXPECT_EQ(cities[2].name, "立川市");
    EXPECT_TRUE(loadCities(2).empty());
}

TEST_F(AdrsLookupTest, TownsInBothOrders) {
    // Both orders return the same seven rows; only their order changes, and the row for the area's
    // general code comes first in both.
    EXPECT_EQ(towns(loadTowns(13101, TownOrder::Zip)),
              (std::vector<std::string>{"1000000 以下に掲載がない場合", "1000001 千代田", "1000005 丸の内",
                                        "1000006 日比谷公園のとなりのとても長い名前の町域", "1000006 丸の内",
                                        "1000006 有楽町", "1000011 内幸町"}));
    EXPECT_EQ(towns(loadTowns(13101, TownOrder::Kana)),
              (std::vector<std::string>{"1000000 以下に掲載がない場合", "1000011 内幸町", "1000001 千代田",
                                        "1000006 日比谷公園のとなりのとても長い名前の町域", "1000005 丸の内",
                                        "1000006 丸の内", "1000006 有楽町"}));
}

TEST_F(AdrsLookupTest, TownListStopsAtTheFirstEmptyReading) {
    // An extra row with an empty reading: the zip-order list ends just before it, and in kana
    // order it sorts first, so that list is empty.
    test::execIn(home_.file("zipdb.dat"), "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values "
                                          "('1000003',1,13101,'東京都','千代田区','一ツ橋','')");
    EXPECT_EQ(towns(loadTowns(13101, TownOrder::Zip)),
              (std::vector<std::string>{"1000000 以下に掲載がない場合", "1000001 千代田"}));
    EXPECT_TRUE(loadTowns(13101, TownOrder::Kana).empty());  // the empty reading sorts first
}

TEST_F(AdrsLookupTest, TownsOfOnePostalCode) {
    // The hyphenated form is accepted, and each row gives back the zip with its hyphen and the jis
    // code as text.
    auto rows = loadMati("100-0006");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].zip, "100-0006");
    EXPECT_EQ(rows[0].jis, "13101");
    EXPECT_EQ(rows[0].ken, "東京都");
    EXPECT_EQ(rows[0].city, "千代田区");
    EXPECT_EQ(rows[0].town, "有楽町");
    EXPECT_EQ(rows[1].town, "日比谷公園のとなりのとても長い名前の町域");
    EXPECT_EQ(rows[2].town, "丸の内");
    // Surrounding spaces are trimmed, and jis stays a five-character string, so 01101 keeps its
    // leading zero.
    ASSERT_EQ(loadMati(" 0600042 ").size(), 1u);
    EXPECT_EQ(loadMati("0600042")[0].jis, "01101");
    EXPECT_TRUE(loadMati("9999999").empty());
    // The postal code is a value, never part of the statement.
    EXPECT_TRUE(loadMati("1000006' or '1'='1").empty());
}

TEST(AdrsPick, TownOfAGeneralCodeIsEmptyAndLongTownsAreCut) {
    // The general code's placeholder town gives an empty town, with or without the hyphen; a limit
    // of 16 cuts the long town to its first 16 characters, and 0 leaves it whole.
    EXPECT_EQ(pickedTown("1000000", "以下に掲載がない場合", 16), "");
    EXPECT_EQ(pickedTown("100-0000", "以下に掲載がない場合", 0), "");
    EXPECT_EQ(pickedTown("1000006", "日比谷公園のとなりのとても長い名前の町域", 16), "日比谷公園のとなりのとても長い名");
    EXPECT_EQ(pickedTown("1000006", "日比谷公園のとなりのとても長い名前の町域", 0),
              "日比谷公園のとなりのとても長い名前の町域");
    EXPECT_EQ(pickedTown("1000005", "丸の内", 16), "丸の内");
}

// A missing dictionary gives one 接続失敗 message with an OK button, and lookups then return false or
// empty lists instead of failing.
TEST(ZipdbConnection, MissingDictionaryShowsConnectFailureAndGoesOn) {
    TempHome home;
    home.initData();
    std::filesystem::remove(home.file("zipdb.dat"));
    test::PrompterScope prompts;
    EXPECT_FALSE(fnOpenZipdb());
    ASSERT_EQ(prompts->texts(), std::vector<std::string>{"接続失敗"});
    EXPECT_EQ(prompts->shown[0].buttons, MsgButtons::Ok);
    // Lookups find nothing rather than failing hard.
    std::vector<PrefEntry> prefs;
    std::string err;
    EXPECT_FALSE(loadPrefectures(prefs, err));
    EXPECT_TRUE(loadMati("1000005").empty());
    fnCloseZipdb();
    // After closing, the global connection gcnZipdb is null.
    EXPECT_FALSE(gcnZipdb);
}

TEST(ZipdbConnection, DictionaryIsAlwaysBesideTheProgram) {
    TempHome home;
    home.initData();
    // Mode 1 moves data1.dat elsewhere; the dictionary stays in the program folder.
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpath=/nonexistent\n");
    test::PrompterScope prompts;
    ASSERT_TRUE(fnOpenZipdb());
    EXPECT_EQ(gcnZipdb->path(), home.file("zipdb.dat"));
    fnCloseZipdb();
}

}  // namespace
}  // namespace momiji::lookups
