// The program itself, started as the launcher starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "build_paths.h"
#include "support/temp_home.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun runProgram(const std::vector<std::string>& args) {
    std::vector<std::string> all = {std::string(MOMIJI_BINARY_DIR) + "/tnmomiji"};
    all.insert(all.end(), args.begin(), args.end());
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    ProgramRun r;
    std::array<char, 512> buf;
    ssize_t n;
    while ((n = read(fds[0], buf.data(), buf.size())) > 0) r.output.append(buf.data(), static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Program, EndsSilentlyOnAnUnknownLaunch) {
    momiji::test::TempHome home;
    home.initData();
    const std::vector<std::vector<std::string>> lines = {{}, {""}, {" 1"}, {"10"}, {"abc", "5"}, {"0"}};
    for (const auto& args : lines) {
        ProgramRun r = runProgram(args);
        EXPECT_EQ(r.status, 0) << (args.empty() ? "(none)" : args[0]);
        // Qt may warn about the offscreen platform; the program itself says nothing.
        EXPECT_EQ(r.output.find("ＴＮもみじまる"), std::string::npos) << r.output;
    }
}

}  // namespace
