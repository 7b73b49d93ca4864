/*
 * Finds the program folder, the places of shipped data files and the settings file, and classifies
 * paths without throwing. fnAppPath is the root that fnDataFilePlaces, fnFindDataFile and
 * fnIniFile build on, so setting TNMOMIJI_HOME moves all of them. fnJoinPath is the single way
 * folders and names are joined here. fnPathKind and fnPathProblem work as a pair: the error code
 * the first one reports is what the second turns into operator text.
 */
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
    // When /proc/self/exe cannot be read, the current folder is used instead, and "." when even
    // that fails.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        auto cwd = std::filesystem::current_path(ec);
        return ec ? std::string(".") : cwd.string();
    }
    const auto dir = exe.parent_path();
    // An installed program (<prefix>/bin beside <prefix>/share/tnmomiji)
    // cannot keep the shop's files in the bin folder: they go to the user's
    // data folder instead.
    if (dir.filename() == "bin" && std::filesystem::is_directory(dir.parent_path() / "share" / "tnmomiji", ec)) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* user = std::getenv("HOME");
        // XDG_DATA_HOME counts only when it is absolute. A relative or empty value falls to HOME,
        // and with neither set the executable's folder is used.
        if (xdg && *xdg == '/') return fnJoinPath(xdg, "tnmomiji");
        if (user && *user) return fnJoinPath(fnJoinPath(user, ".local/share"), "tnmomiji");
    }
    return dir.string();
}

PathKind fnPathKind(const std::string& path, std::error_code* out) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (out) *out = ec;
    // For a path that does not exist, status reports not_found and sets ec. This check comes
    // before the ec check so that such a path is Missing, not Unreachable.
    if (st.type() == std::filesystem::file_type::not_found) {
        if (out) out->clear();
        return PathKind::Missing;
    }
    if (ec) {
        // A file where a folder of the path should be: nothing is there.
        if (ec == std::errc::not_a_directory || ec == std::errc::no_such_file_or_directory) {
            if (out) out->clear();
            return PathKind::Missing;
        }
        return PathKind::Unreachable;
    }
    if (std::filesystem::is_regular_file(st)) return PathKind::File;
    if (std::filesystem::is_directory(st)) return PathKind::Folder;
    // Sockets, devices, pipes and the like come out as Other.
    return PathKind::Other;
}

std::string fnPathProblem(const std::error_code& ec) {
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return "アクセス権がありません";
    if (ec == std::errc::filename_too_long) return "名前が長すぎます";
    if (ec == std::errc::too_many_symbolic_link_levels) return "シンボリックリンクが循環しています";
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return "見つかりません";
    if (ec == std::errc::read_only_file_system) return "読み取り専用のファイルシステムです";
    if (ec == std::errc::no_space_on_device) return "ディスクに空きがありません";
    // Codes not listed above keep the system's own message in parentheses.
    return "使えません (" + ec.message() + ")";
}

// For example, ("", "a") gives "a", ("/x/", "a") gives "/x/a" and ("/x", "a") gives "/x/a".
std::string fnJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::vector<std::string> fnDataFilePlaces(const std::string& kind, const std::string& name) {
    namespace fs = std::filesystem;
    // Entries may repeat, for example when the program folder is the executable's folder.
    // fnFindDataFile then only checks the same file twice.
    std::vector<std::string> places{fnJoinPath(fnJoinPath(fnAppPath(), kind), name)};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        places.push_back((dir / kind / name).string());
        places.push_back((dir.parent_path() / "share" / "tnmomiji" / kind / name).string());
    }
    // Both of these folders come from build_paths.h.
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
