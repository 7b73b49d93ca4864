/*
 * Gives each test its own program folder. The constructor creates a temporary directory and points
 * TNMOMIJI_HOME at it, remembering any earlier value. The destructor closes both numbered
 * databases, restores the variable and deletes the folder. write() and read() move whole files as
 * raw bytes, and initData() fills the folder through the same routine the admin command uses.
 */
#include "support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/admin.h"
#include "data/db.h"

namespace momiji::test {

TempHome::TempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tnmomiji-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (const char* h = std::getenv("TNMOMIJI_HOME")) {
        hadHome_ = true;
        oldHome_ = h;
    }
    ::setenv("TNMOMIJI_HOME", path_.c_str(), 1);
}

TempHome::~TempHome() {
    // Databases are closed before the folder holding their files is removed.
    data::fnCloseDB(1);
    data::fnCloseDB(3);
    if (hadHome_) ::setenv("TNMOMIJI_HOME", oldHome_.c_str(), 1);
    else ::unsetenv("TNMOMIJI_HOME");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempHome::write(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string TempHome::read(const std::string& name) const {
    // A file that does not exist reads as an empty string.
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TempHome::initData() const {
    std::string msg;
    // Failure throws with initDataFolder's message, which ends the test.
    if (!app::initDataFolder(path_, msg)) throw std::runtime_error(msg);
}

}  // namespace momiji::test
