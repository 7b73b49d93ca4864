/*
 * Puts a shell script named xdg-open in a fresh temporary directory ahead of PATH for the object's
 * lifetime. The script records its first argument in xdg-open.out, which waitForOpened polls for.
 * The destructor restores the saved PATH and removes the directory.
 */
#include "support/help_opener.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace momiji::test {

namespace fs = std::filesystem;

HelpOpenerScope::HelpOpenerScope() {
    std::string tmpl = (fs::temp_directory_path() / "tnmomiji-opener.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    const std::string opener = dir_ + "/xdg-open";
    {
        std::ofstream f(opener);
        // Writing to .tmp and then renaming means the .out file only appears once complete.
        f << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
    }
    ::chmod(opener.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
}

HelpOpenerScope::~HelpOpenerScope() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string HelpOpenerScope::waitForOpened() const {
    const std::string out = dir_ + "/xdg-open.out";
    // Polls every 20 ms up to 250 times, about five seconds; if the file never appears, the stream
    // stays empty and "" is returned.
    for (int i = 0; i < 250 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace momiji::test
