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
    if (ec) {
        auto cwd = std::filesystem::current_path(ec);
        return ec ? std::string(".") : cwd.string();
    }
    return exe.parent_path().string();
}

PathKind fnPathKind(const std::string& path, std::error_code* out) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (out) *out = ec;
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
    return "使えません (" + ec.message() + ")";
}

std::string fnJoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string fnIniFile() { return fnJoinPath(fnAppPath(), "kanmido.ini"); }

}  // namespace momiji
