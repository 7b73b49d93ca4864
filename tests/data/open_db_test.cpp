// Opening the main database: modes, missing files, messages.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/db.h"
#include "data/schema.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::data {
namespace {

using test::PrompterScope;
using test::TempHome;

// With no kanmido.ini written, data1.dat is opened from the home folder. fnCloseDB(1) must then
// reset gcnData to empty.
TEST(OpenDb, ModeZeroOpensTheFileBesideTheProgram) {
    TempHome home;
    home.initData();
    PrompterScope prompts;
    EXPECT_TRUE(fnOpenDB(1));
    ASSERT_TRUE(gcnData && gcnData->isOpen());
    EXPECT_EQ(gcnData->path(), home.file("data1.dat"));
    EXPECT_TRUE(prompts->shown.empty());
    fnCloseDB(1);
    EXPECT_FALSE(gcnData);
}

// "記録しました" must survive a power cut: every commit is synced (FULL),
// not only at checkpoints as under NORMAL.
TEST(OpenDb, CommitsReachTheDiskBeforeTheyAreReported) {
    TempHome home;
    home.initData();
    PrompterScope prompts;
    ASSERT_TRUE(fnOpenDB(1));
    QueryResult r;
    std::string err;
    // SQLite reports synchronous as a number, where 2 means FULL.
    ASSERT_TRUE(gcnData->execute("PRAGMA synchronous", {}, r, err)) << err;
    EXPECT_EQ(r.rows.at(0).at(0).toInt(), 2);  // FULL
    ASSERT_TRUE(gcnData->execute("PRAGMA journal_mode", {}, r, err)) << err;
    EXPECT_EQ(r.rows.at(0).at(0).toText(), "wal");
    fnCloseDB(1);
}

TEST(OpenDb, ModeOneUsesDbpath) {
    TempHome home;
    TempHome shared;  // another folder holding the shop's database
    shared.initData();
    // dbmode=1 takes the folder from dbpath and looks for data1.dat there.
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpath=" + shared.path() + "\n");
    PrompterScope prompts;
    ASSERT_TRUE(fnOpenDB(1));
    EXPECT_EQ(gcnData->path(), shared.file("data1.dat"));
    fnCloseDB(1);
}

TEST(OpenDb, MissingFileIsNeverCreated) {
    TempHome home;
    home.write("kanmido.ini", "[kanmido]\ndbmode=1\ndbpath=" + home.path() + "/typo\n");
    PrompterScope prompts;
    // The dbpath names a folder that does not exist. Opening fails with exactly one critical
    // message that names the full file path, and the file must not appear afterwards.
    EXPECT_FALSE(fnOpenDB(1));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompts->shown[0].title, kAppTitle);
    EXPECT_NE(prompts->shown[0].text.find(home.path() + "/typo/data1.dat"), std::string::npos);
    EXPECT_EQ(prompts->shown[0].text.find("RivMorrow"), std::string::npos);  // never the password
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/typo/data1.dat"));
}

TEST(OpenDb, OtherModeHasNoConnection) {
    TempHome home;
    home.initData();
    home.write("kanmido.ini", "[kanmido]\ndbmode=2\n");
    PrompterScope prompts;
    // A mode other than 0 or 1 gives one critical message and no connection.
    EXPECT_FALSE(fnOpenDB(1));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(prompts->shown[0].text.empty());
}

TEST(OpenDb, UnknownKindIsAParameterErrorThatEndsTheProgram) {
    TempHome home;
    home.initData();
    PrompterScope prompts;
    int exitCode = -1;
    // The hook records the exit code instead of ending the process, and it is reset to nullptr
    // right after the call.
    setExitHook([&](int code) { exitCode = code; });
    // Kind 2 is rejected as a parameter error, which sends exit code 1 to the hook.
    EXPECT_FALSE(fnOpenDB(2));
    setExitHook(nullptr);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "fnOpenDB パラメータエラー");
    EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Critical);
}

TEST(OpenDb, NotADatabaseFails) {
    TempHome home;
    home.write("data1.dat", "this is no database file, only text that happens to be here.");
    PrompterScope prompts;
    // A file that exists but is not a database gives exactly one message and no open connection.
    EXPECT_FALSE(fnOpenDB(1));
    EXPECT_EQ(prompts->shown.size(), 1u);
}

TEST(Schema, NewFilesCarryTheirKindAndNewestVersion) {
    TempHome home;
    home.initData();
    auto c = makeConnection("");
    std::string err;
    // The connection is opened with a string naming the provider and the path, and both the main
    // file and zipdb.dat must report the last version in their migration lists.
    ASSERT_TRUE(c->open("provider=SQLite;Data Source=" + home.file("data1.dat"), err)) << err;
    EXPECT_EQ(schemaVersion(*c), mainMigrations().back().version);
    QueryResult r;
    // sysfile holds a single row whose id is 1 in the main data file.
    ASSERT_TRUE(c->execute("select id from sysfile", {}, r, err)) << err;
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    ASSERT_TRUE(c->open("provider=SQLite;Data Source=" + home.file("zipdb.dat"), err)) << err;
    EXPECT_EQ(schemaVersion(*c), zipdbMigrations().back().version);
}

}  // namespace
}  // namespace momiji::data
