// Suite programs and the tracking page: configured commands, the default in
// the program folder, the arguments each call passes, and the URL.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/suite.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji {
namespace {

namespace fs = std::filesystem;

// A program that writes each argument on a line of "<itself>.out".
std::string recorder(const std::string& path) {
    // Creates the folder first, because one test places the recorder under a folder whose name
    // holds a space.
    fs::create_directories(fs::path(path).parent_path());
    // Writing to a temporary name and then renaming means the .out file appears whole, so argsOf
    // never reads half a file.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

// Waits up to 500 × 20 ms, about ten seconds, for the started program's output. If the file never
// appears, the result is the empty string and the comparison fails.
std::string argsOf(const std::string& prog) {
    const std::string out = prog + ".out";
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    // Removing the output makes the next call to the same program wait for a fresh run instead of
    // reading the previous one.
    fs::remove(out);
    return ss.str();
}

class Suite : public ::testing::Test {
protected:
    test::TempHome home;
    test::PrompterScope prompts;
};

TEST_F(Suite, ProgramsInTheProgramFolderGetTheirScreenArguments) {
    const std::string kihon = recorder(home.file("kihonset.exe"));
    const std::string soushin = recorder(home.file("soushin.exe"));
    const std::string lb = recorder(home.file("Lb008.exe"));
    struct Case {
        std::function<bool()> call;
        std::string prog, args;
    };
    // The expected arguments show each call's shape. fnKihonset splits its text at spaces,
    // fnSoushin puts 3 before the number and 1 after it, and fnLb008 puts 1 first and passes its
    // flag as 0 or 1.
    const Case cases[] = {
        {[] { return fnKihonset("7 1"); }, kihon, "7\n1\n"},
        {[] { return fnKihonset("13"); }, kihon, "13\n"},
        {[] { return fnSoushin(12345678); }, soushin, "3\n12345678\n1\n"},
        {[] { return fnLb008(9, 20240301, 20240331, 1, 99999999, false); }, lb, "1\n9\n20240301\n20240331\n1\n99999999\n0\n"},
        {[] { return fnLb008(10, 20240305, 20240305, 77, 77, true); }, lb, "1\n10\n20240305\n20240305\n77\n77\n1\n"},
    };
    // Each case waits for and removes its own output before the next one runs, which matters
    // because the two fnLb008 cases share one program.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.call());
        EXPECT_EQ(argsOf(c.prog), c.args);
    }
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(Suite, ConfiguredCommandTakesThePlaceOfTheProgramName) {
    const std::string prog = recorder(home.file("suite bin/kihonset"));
    // The configured value is a quoted path that may hold a space, followed by extra arguments.
    // Those arguments come before the ones each call adds.
    home.write("kanmido.ini", "[Suite]\nkihonset.exe=\"" + prog + "\" --screen\nself=\"" + prog + "\"\n");
    EXPECT_EQ(fnSuiteCommand("kihonset.exe"), (std::vector<std::string>{prog, "--screen"}));
    ASSERT_TRUE(fnKihonset("6"));
    EXPECT_EQ(argsOf(prog), "--screen\n6\n");
    // fnStartSelf is looked up under the key self, whose configured command has no extra
    // arguments.
    ASSERT_TRUE(fnStartSelf(5, 4711));
    EXPECT_EQ(argsOf(prog), "5\n4711\n");
    // Unconfigured names stay in the program folder.
    EXPECT_EQ(fnSuiteCommand("soushin.exe"), std::vector<std::string>{home.file("soushin.exe")});
}

TEST_F(Suite, MissingProgramShowsTheCallError) {
    EXPECT_FALSE(fnKihonset("1"));
    ASSERT_EQ(prompts->shown.size(), 1u);
    // rfind at position 0 checks that the message starts with the call-error line, whatever reason
    // follows it.
    EXPECT_EQ(prompts->shown[0].text.rfind("プログラムの呼び出しエラーです", 0), 0u) << prompts->shown[0].text;
}

TEST_F(Suite, TrackingPageUrlCarriesTheNumberOnly) {
    // Without configuration the default page is used, and the hyphens are dropped so that only
    // digits reach the query.
    EXPECT_EQ(fnTrackingUrl("1234-5678-9012"),
              "https://trackings.post.japanpost.jp/service/singleSearch.do?searchKind=S002&reqCodeNo1=123456789012");
    // A configured TrackingUrl replaces the start of the address, and the fixed path and query
    // follow it.
    home.write("kanmido.ini", "[Suite]\nTrackingUrl=http://127.0.0.1:8080/\n");
    EXPECT_EQ(fnTrackingUrl("1234-5678-9012"),
              "http://127.0.0.1:8080/service/singleSearch.do?searchKind=S002&reqCodeNo1=123456789012");
    // Whatever else a number holds cannot add to the query.
    EXPECT_EQ(fnTrackingUrl("12&x=1#"),
              "http://127.0.0.1:8080/service/singleSearch.do?searchKind=S002&reqCodeNo1=12%26x%3D1%23");
}

TEST_F(Suite, TrackingPageOpensThroughTheUrlHandler) {
    const std::string opener = recorder(home.file("opener"));
    // UrlOpener names the program that receives the URL as its only argument. With no TrackingUrl
    // configured, the default page is what it gets.
    home.write("kanmido.ini", "[Suite]\nUrlOpener=" + opener + "\n");
    ASSERT_TRUE(fnOpenTracking("4001-2345-6736"));
    EXPECT_EQ(argsOf(opener),
              "https://trackings.post.japanpost.jp/service/singleSearch.do?searchKind=S002&reqCodeNo1=400123456736\n");
}

}  // namespace
}  // namespace momiji
