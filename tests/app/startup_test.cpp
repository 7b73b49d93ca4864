/*
 * Checks how fnGetCommand splits a launch line: it returns the number of words and leaves the
 * words in gstrCmd, with blanks as separators and at most eleven words kept.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "common/globals.h"

namespace momiji::app {
namespace {

struct SplitCase {
    const char* line;
    int count;
    std::vector<std::string> words;
};

TEST(FnGetCommand, SplitsWordsAsTheLauncherWritesThem) {
    // Thirteen words give a count of 11 and only the first eleven are kept.
    const SplitCase cases[] = {
        {"", 0, {}},
        {"1", 1, {"1"}},
        {"5 123", 2, {"5", "123"}},
        {"5   123  ", 2, {"5", "123"}},   // runs of blanks are one separator
        {" 1", 2, {"", "1"}},             // a leading blank gives an empty first word
        {"8 \\TPRODOWN", 2, {"8", "\\TPRODOWN"}},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13", 11, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so the previous case's words cannot satisfy the comparison.
        gstrCmd.clear();
        EXPECT_EQ(fnGetCommand(c.line), c.count) << c.line;
        // An empty line is checked by its count alone.
        if (c.count > 0) {
            EXPECT_EQ(gstrCmd, c.words) << c.line;
        }
    }
}

}  // namespace
}  // namespace momiji::app
