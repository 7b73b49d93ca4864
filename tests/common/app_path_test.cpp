// Where shipped files (layouts, help pages) are found: the program folder
// first, then beside the executable and the installed share folder, then the
// source tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "build_paths.h"
#include "common/app_path.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

namespace fs = std::filesystem;

TEST(FnFindDataFile, TheProgramFolderComesBeforeTheInstalledAndSourceCopies) {
    test::TempHome home;
    const std::string source = std::string(MOMIJI_SOURCE_DIR) + "/layouts/rptNouhinA4.rpt";
    ASSERT_TRUE(fs::exists(source));
    // Nothing in the program folder: the source tree's copy.
    EXPECT_EQ(fnFindDataFile("layouts", "rptNouhinA4.rpt"), source);
    // A shop's own copy in the program folder wins.
    fs::create_directories(home.file("layouts"));
    home.write("layouts/rptNouhinA4.rpt", "shop's own\n");
    EXPECT_EQ(fnFindDataFile("layouts", "rptNouhinA4.rpt"), home.file("layouts/rptNouhinA4.rpt"));
    // A folder of that name is no file.
    fs::create_directories(home.file("help/index.html"));
    EXPECT_NE(fnFindDataFile("help", "index.html"), home.file("help/index.html"));
    EXPECT_EQ(fnFindDataFile("layouts", "noSuchLayout.rpt"), "");
}

TEST(FnDataFilePlaces, ExecutableFolderThenItsShareFolderThenPrefixThenSource) {
    test::TempHome home;
    const fs::path exeDir = fs::read_symlink("/proc/self/exe").parent_path();
    const std::vector<std::string> expected = {
        home.file("help/index.html"),
        (exeDir / "help/index.html").string(),
        (exeDir.parent_path() / "share/tnmomiji/help/index.html").string(),
        std::string(MOMIJI_INSTALL_DATADIR) + "/help/index.html",
        std::string(MOMIJI_SOURCE_DIR) + "/help/index.html",
    };
    EXPECT_EQ(fnDataFilePlaces("help", "index.html"), expected);
}

}  // namespace
}  // namespace momiji
