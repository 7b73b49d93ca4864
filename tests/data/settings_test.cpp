// The settings file and the connection text.
#include <gtest/gtest.h>

#include "common/app_path.h"
#include "data/db.h"
#include "data/ini_file.h"
#include "support/temp_home.h"

namespace momiji::data {
namespace {

using test::TempHome;

TEST(IniFile, ReadsLikeThePrivateProfileFunctions) {
    TempHome home;
    home.write("kanmido.ini",
               "; comment\r\n[KANMIDO]\r\nDbMode = 1 \r\ndbpath=\"/srv/shop\"\r\n"
               "[Jyuden]\r\nJyuTyuu=7abc\r\nRireki=\r\nneg=-12\r\n");
    const std::string f = fnIniFile();
    EXPECT_EQ(fnGetIniInt("kanmido", "dbmode", 0, f), 1);          // case-insensitive, trimmed
    EXPECT_EQ(fnGetIniString("Kanmido", "DBPATH", "x", f), "/srv/shop");  // quotes removed
    EXPECT_EQ(fnGetIniInt("jyuden", "jyutyuu", 0, f), 7);          // leading digits only
    EXPECT_EQ(fnGetIniInt("jyuden", "neg", 0, f), -12);
    EXPECT_EQ(fnGetIniInt("jyuden", "rireki", 5, f), 0);           // present but empty: not the default
    EXPECT_EQ(fnGetIniInt("jyuden", "okurisaki", 5, f), 5);        // absent: the default
    EXPECT_EQ(fnGetIniString("JyuRead", "Gcode1", "S99999999999", f), "S99999999999");
    EXPECT_EQ(fnGetIniString("Jyuden", "Rireki", "dflt", f), "");

    std::string buf;
    EXPECT_EQ(fnGetIniString("kanmido", "dbpath", "", buf, 5, f), 4);  // size counts the terminator
    EXPECT_EQ(buf, "/srv");
}

TEST(IniFile, WritesInPlaceAndKeepsEveryOtherLine) {
    TempHome home;
    const std::string original =
        "; shop settings\r\n[kanmido]\r\ndbmode=0\r\n\r\n[Jyuden]\r\nJyuTyuu=1\r\nRireki=0\r\n\r\n[Other]\r\nx=1\r\n";
    home.write("kanmido.ini", original);
    const std::string f = fnIniFile();
    ASSERT_NE(fnPutIniString("jyuden", "rireki", "1", f), 0);   // existing key, other case
    ASSERT_NE(fnPutIniString("Jyuden", "OkuriSaki", "2", f), 0);  // new key, end of its section
    ASSERT_NE(fnPutIniString("PrintOkuri", "Ninusi", "3", f), 0);  // new section at the end
    EXPECT_EQ(home.read("kanmido.ini"),
              "; shop settings\r\n[kanmido]\r\ndbmode=0\r\n\r\n[Jyuden]\r\nJyuTyuu=1\r\nRireki=1\r\nOkuriSaki=2\r\n"
              "\r\n[Other]\r\nx=1\r\n[PrintOkuri]\r\nNinusi=3\r\n");
    EXPECT_EQ(fnGetIniInt("PRINTOKURI", "NINUSI", 0, f), 3);
}

TEST(IniFile, MissingFileGivesDefaultsAndIsCreatedOnWrite) {
    TempHome home;
    const std::string f = fnIniFile();
    EXPECT_EQ(fnGetDbMode(), 0);
    EXPECT_EQ(fnGetIniString("kanmido", "dbpath", fnAppPath(), f), home.path());
    ASSERT_NE(fnPutIniString("JyuRead", "JyuReadOk", "1", f), 0);
    EXPECT_EQ(fnGetIniInt("JyuRead", "JyuReadOk", 0, f), 1);
}

TEST(ConnectString, FollowsTheDatabaseMode) {
    TempHome home;
    // dbmode absent: mode 0, database beside the program.
    EXPECT_EQ(fnGetConnectString(fnGetDbMode(), "data1.dat"),
              "provider=SQLite;Data Source=" + home.path() + "/data1.dat;Jet OLEDB:Database Password=RivMorrow");
    // The dictionary has no password.
    EXPECT_EQ(fnGetConnectString(0, "zipdb.dat"), "provider=SQLite;Data Source=" + home.path() + "/zipdb.dat;");
    // Mode 1 without dbpath: the program folder.
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpassword=other\n");
    EXPECT_EQ(fnGetDbMode(), 1);
    EXPECT_EQ(fnGetConnectString(1, "data1.dat"),
              "provider=SQLite;Data Source=" + home.path() + "/data1.dat;Jet OLEDB:Database Password=other");
    // Mode 1 with dbpath (a trailing separator is dropped).
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpath=/srv/shop/\n");
    EXPECT_EQ(fnGetConnectString(1, "data1.dat").substr(0, 48),
              "provider=SQLite;Data Source=/srv/shop/data1.dat;");
    // Other modes: no connection text; out-of-range modes count as such.
    home.write("kanmido.ini", "[kanmido]\ndbmode=2\n");
    EXPECT_EQ(fnGetConnectString(fnGetDbMode(), "data1.dat"), "");
    home.write("kanmido.ini", "[kanmido]\ndbmode=300\n");
    EXPECT_EQ(fnGetDbMode(), 255);
    // Numbers beyond the int range are out of range, never wrapped round to
    // a valid mode (4294967297 = 2^32 + 1 would wrap to 1).
    for (const char* mode : {"4294967297", "-4294967295", "99999999999999999999999"}) {
        home.write("kanmido.ini", std::string("[kanmido]\ndbmode=") + mode + "\n");
        EXPECT_EQ(fnGetDbMode(), 255) << mode;
        EXPECT_EQ(fnGetConnectString(fnGetDbMode(), "data1.dat"), "") << mode;
    }
    home.write("kanmido.ini", "[kanmido]\nbig=2147483647\nsmall=-2147483648\n");
    EXPECT_EQ(fnGetIniInt("kanmido", "big", 0, fnIniFile()), 2147483647);
    EXPECT_EQ(fnGetIniInt("kanmido", "small", 0, fnIniFile()), -2147483647 - 1);
}

TEST(Retry, AllowsTenRepeats) {
    int count = 0, repeats = 0;
    while (fnRetry(count)) ++repeats;
    EXPECT_EQ(repeats, 10);
    EXPECT_EQ(count, 11);
}

}  // namespace
}  // namespace momiji::data
