// Delivery zones from the shop to a destination postal code.
#include <gtest/gtest.h>

#include <filesystem>

#include "lookups/cls_zipdb.h"
#include "lookups/zip_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::lookups {
namespace {

using test::execIn;
using test::TempHome;

struct ZoneCase {
    int rcode;
    const char* shop;
    const char* dest;
    int32_t zone;
};

class ZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTest, Zone) {
    const ZoneCase& c = GetParam();
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    test::setShop(home, c.shop, c.rcode);
    clsZipdb z;
    ASSERT_TRUE(z.OpenDb());
    EXPECT_EQ(z.Rcode(), c.rcode);
    EXPECT_EQ(z.HaisouChitai(c.dest), c.zone) << c.shop << " → " << c.dest << " scheme " << c.rcode;
    z.CloseDb();
}

INSTANTIATE_TEST_SUITE_P(
    HaisouChitai, ZoneTest,
    ::testing::Values(
        // size schemes read charge_size, whatever the cities
        ZoneCase{1, "100-0001", "100-0005", 1}, ZoneCase{1, "1000001", "231-0001", 2},
        ZoneCase{2, "1000001", "0600042", 5}, ZoneCase{2, "1000001", "1060032", 1},
        // no zone row for the pair, or destination not in the dictionary
        ZoneCase{1, "1000001", "9000001", -1}, ZoneCase{1, "1000001", "9999999", -1},
        // weight scheme: same city, two wards of one prefecture (also of
        // different cities), a city that is no ward, other prefectures
        ZoneCase{3, "1000001", "1000005", 0}, ZoneCase{3, "1000001", "106-0032", 0},
        ZoneCase{3, "2310001", "2100001", 0}, ZoneCase{3, "1000001", "1900001", 11},
        ZoneCase{3, "2310001", "2500001", 21}, ZoneCase{3, "1000001", "2310001", 12},
        ZoneCase{3, "2310001", "1060032", 22}, ZoneCase{3, "1000001", "0600042", 15},
        ZoneCase{3, "1000001", "9000001", -1},
        // no scheme in force: 0, but an unknown destination is still -1
        ZoneCase{0, "1000001", "2310001", 0}, ZoneCase{4, "1000001", "2310001", 0},
        ZoneCase{-1, "1000001", "0600042", 0}, ZoneCase{0, "1000001", "9999999", -1},
        // the shop's own code is not in the dictionary
        ZoneCase{1, "9999999", "1000005", -2}, ZoneCase{0, "", "9999999", -2}));

TEST(HaisouChitai, ShopMissingFromDictionaryIsRetriedAndOriginIsCached) {
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    test::setShop(home, "1040061", 1);
    clsZipdb z;
    ASSERT_TRUE(z.OpenDb());
    EXPECT_EQ(z.HaisouChitai("2310001"), -2);
    // The shop's code arrives in the dictionary: the next lookup finds it.
    execIn(home.file("zipdb.dat"),
           "insert into zipdb (zip,zipsubno,jis,adr1,adr2,adr3,kana3) values "
           "('1040061',1,13102,'東京都','中央区','銀座','ｷﾞﾝｻﾞ')");
    EXPECT_EQ(z.HaisouChitai("2310001"), 2);
    // Once found, the origin prefecture is kept for the object's life.
    execIn(home.file("zipdb.dat"), "delete from zipdb where zip='1040061'");
    EXPECT_EQ(z.HaisouChitai("0600042"), 5);
}

TEST(HaisouChitai, RcodeCanBeReplaced) {
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    test::setShop(home, "1000001", 1);
    clsZipdb z;
    ASSERT_TRUE(z.OpenDb());
    EXPECT_EQ(z.HaisouChitai("1900001"), 1);
    z.Rcode(3);
    EXPECT_EQ(z.Rcode(), 3);
    EXPECT_EQ(z.HaisouChitai("1900001"), 11);
    EXPECT_EQ(z.HaisouChitai("1000006"), 0);
}

TEST(HaisouChitai, NoYupackRowMeansNoSchemeAndNoShopRowMeansNoOrigin) {
    TempHome home;
    home.initData();
    test::writeZipFixture(home);
    execIn(home.file("data1.dat"), "update sysfile set zip='1000001' where id=1");
    {
        clsZipdb z;  // yupackfile is empty
        ASSERT_TRUE(z.OpenDb());
        EXPECT_EQ(z.Rcode(), 0);
        EXPECT_EQ(z.HaisouChitai("2310001"), 0);
    }
    execIn(home.file("data1.dat"), "delete from sysfile");
    clsZipdb z;
    ASSERT_TRUE(z.OpenDb());
    EXPECT_EQ(z.HaisouChitai("2310001"), -2);
}

TEST(ClsZipdb, OpenDbFailsWithoutTheDictionaryFile) {
    TempHome home;
    home.initData();
    std::filesystem::remove(home.file("zipdb.dat"));
    test::PrompterScope prompts;
    clsZipdb z;
    EXPECT_FALSE(z.OpenDb());
    EXPECT_TRUE(prompts->shown.empty());  // the caller decides what to say
    EXPECT_FALSE(std::filesystem::exists(home.file("zipdb.dat")));
}

}  // namespace
}  // namespace momiji::lookups
