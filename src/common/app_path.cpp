#include "common/app_path.h"

#include <cstdlib>
#include <filesystem>

namespace momiji {

std::string fnAppPath() {
    if (const char* home = std::getenv("TNMOMIJI_HOME"); home && *home) {
        std::string h = home;
        while (h.size() > 1 && h.back() == '/') h.pop_back();
        return h;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

std::string fnJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string fnIniFile() { return fnJoinPath(fnAppPath(), "kanmido.ini"); }

}  // namespace momiji
