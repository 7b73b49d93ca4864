#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/shell.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

namespace fs = std::filesystem;

// A program that writes each of its arguments on a line of "<itself>.out".
std::string writeArgRecorder(const test::TempHome& home, const std::string& name) {
    home.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    const std::string path = home.file(name);
    ::chmod(path.c_str(), 0755);
    return path;
}

// The started program runs on its own; wait for what it leaves behind.
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FnShellExe, StartsARealProgramWithoutAShell) {
    test::TempHome home;
    test::PrompterScope prompts;
    EXPECT_TRUE(fnShellExe("/bin/true", {"a b", "x; touch " + home.file("pwned")}));
    EXPECT_TRUE(fnShellExe("true", {"1 2", "&& false"}));   // looked up in PATH
    EXPECT_TRUE(prompts->shown.empty());
}

TEST(FnShellExe, PassesEveryArgumentAsItStands) {
    test::TempHome home;
    test::PrompterScope prompts;
    const std::string prog = writeArgRecorder(home, "kihonset.exe");
    const std::string marker = home.file("pwned");
    const std::vector<std::string> args = {"7 1", "a;touch " + marker, "$(touch " + marker + ")",
                                           "'quoted'", "山田 太郎", ""};
    ASSERT_TRUE(fnShellExe(prog, args));
    EXPECT_EQ(waitForFile(prog + ".out"),
              "7 1\na;touch " + marker + "\n$(touch " + marker + ")\n'quoted'\n山田 太郎\n\n");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(prompts->shown.empty());
}

TEST(FnShellExe, ShowsTheLoadErrorWhenTheProgramCannotStart) {
    test::TempHome home;
    home.write("notexec.exe", "#!/bin/sh\n");   // present but not executable
    const struct {
        std::string program;
        std::string reason;
    } cases[] = {
        {home.file("kihonset.exe"), home.file("kihonset.exe") + ": No such file or directory"},
        {"no-such-program-of-the-suite", "no-such-program-of-the-suite: No such file or directory"},
        {home.file("notexec.exe"), home.file("notexec.exe") + ": Permission denied"},
    };
    for (const auto& c : cases) {
        test::PrompterScope prompts;
        EXPECT_FALSE(fnShellExe(c.program, {"6"})) << c.program;
        ASSERT_EQ(prompts->shown.size(), 1u) << c.program;
        EXPECT_EQ(prompts->shown[0].text, "プログラムの呼び出しエラーです\n" + c.reason);
        EXPECT_EQ(prompts->shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(prompts->shown[0].title, "ＴＮもみじまる");
    }
}

TEST(FnOpenHelp, HandsThePageToTheDesktopHandlerOrNamesItsPath) {
    test::TempHome home;
    test::PrompterScope prompts;
    // The program folder's own copy of a page comes first.
    fs::create_directories(home.file("help"));
    home.write("help/jyuden.html", "<html></html>\n");
    // A stand-in for the desktop's handler, found first in PATH.
    fs::create_directories(home.file("bin"));
    const std::string opener = writeArgRecorder(home, "bin/xdg-open");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (home.file("bin") + ":" + oldPath).c_str(), 1);
    const bool ok = fnOpenHelp("jyuden.html");
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(waitForFile(opener + ".out"), home.file("help/jyuden.html") + "\n");
    EXPECT_TRUE(prompts->shown.empty());

    // No handler: the message names the page so that it can be opened by hand.
    ::setenv("PATH", home.file("nothing").c_str(), 1);
    EXPECT_FALSE(fnOpenHelp("jyuden.html"));
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "ヘルプを開くプログラムがありません\n次のファイルをブラウザで開いてください\n" +
                                          home.file("help/jyuden.html"));

    // A page that exists nowhere is named where it was looked for first.
    EXPECT_FALSE(fnOpenHelp("nosuch.html"));
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[1].text, "ヘルプのページが見つかりません\n" + home.file("help/nosuch.html"));
}

}  // namespace
}  // namespace momiji
