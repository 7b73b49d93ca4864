#include "common/app_path.h"

#include <cstdlib>
#include <filesystem>

#include "build_paths.h"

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
    const auto dir = exe.parent_path();
    // An installed program (<prefix>/bin beside <prefix>/share/tnmomiji)
    // cannot keep the shop's files in the bin folder: they go to the user's
    // data folder instead.
    if (dir.filename() == "bin" && std::filesystem::is_directory(dir.parent_path() / "share" / "tnmomiji", ec)) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* user = std::getenv("HOME");
        if (xdg && *xdg == '/') return fnJoinPath(xdg, "tnmomiji");
        if (user && *user) return fnJoinPath(fnJoinPath(user, ".local/share"), "tnmomiji");
    }
    return dir.string();
}

std::string fnJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::vector<std::string> fnDataFilePlaces(const std::string& kind, const std::string& name) {
    namespace fs = std::filesystem;
    std::vector<std::string> places{fnJoinPath(fnJoinPath(fnAppPath(), kind), name)};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        places.push_back((dir / kind / name).string());
        places.push_back((dir.parent_path() / "share" / "tnmomiji" / kind / name).string());
    }
    places.push_back(fnJoinPath(fnJoinPath(MOMIJI_INSTALL_DATADIR, kind), name));
    places.push_back(fnJoinPath(fnJoinPath(MOMIJI_SOURCE_DIR, kind), name));
    return places;
}

std::string fnFindDataFile(const std::string& kind, const std::string& name) {
    std::error_code ec;
    for (const std::string& p : fnDataFilePlaces(kind, name))
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

std::string fnIniFile() { return fnJoinPath(fnAppPath(), "kanmido.ini"); }

}  // namespace momiji
