/*
 * Turns suite program names into commands and starts them: a name is looked up in the "Suite"
 * section of the settings file, its value becomes a program plus leading arguments, the call's own
 * blank-separated arguments are appended, and fnShellExe starts the result without a shell. An
 * unconfigured name falls back to the file of that name in the program folder, and this program to
 * its own executable. fnTrackingUrl builds a percent-encoded query URL that fnOpenTracking passes
 * to the configured opener.
 */
#include "common/suite.h"

#include <filesystem>

#include "common/app_path.h"
#include "common/shell.h"
#include "data/db.h"

namespace momiji {
namespace {

std::string setting(const std::string& key, const std::string& def) {
    return data::fnGetIniString(kSuiteSection, key, def, fnIniFile());
}

// Blank-separated words; double quotes group blanks and are removed.
std::vector<std::string> splitWords(const std::string& text) {
    // Example: "/opt/my app/run" -q 7, with the path in double quotes, gives "/opt/my app/run",
    // "-q" and "7"; a pair of quotes with nothing inside still yields one empty word because have
    // is set.
    std::vector<std::string> words;
    std::string cur;
    bool inQuote = false, have = false;
    for (char c : text) {
        if (c == '"') {
            inQuote = !inQuote;
            have = true;
        } else if ((c == ' ' || c == '\t') && !inQuote) {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) words.push_back(cur);
    return words;
}

// A configured command: the whole value when it names a file (the settings
// file strips quotes around a whole value), else its words.
std::vector<std::string> commandOf(const std::string& configured) {
    std::error_code ec;
    // A value naming an existing file is taken whole, so an unquoted path containing blanks is not
    // split.
    if (!configured.empty() && std::filesystem::is_regular_file(configured, ec)) return {configured};
    return splitWords(configured);
}

bool startCommand(std::vector<std::string> command, const std::string& args) {
    // An empty command still goes through fnShellExe so that the failure message is shown.
    if (command.empty()) return fnShellExe("", {});
    const std::string program = command.front();
    command.erase(command.begin());
    for (auto& a : splitWords(args)) command.push_back(std::move(a));
    return fnShellExe(program, command);
}

std::string selfExecutable() {
    std::error_code ec;
    // /proc/self/exe names this process's executable; on an error the result is empty.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

}  // namespace

std::vector<std::string> fnSuiteCommand(const std::string& program) {
    std::vector<std::string> command = commandOf(setting(program, ""));
    if (!command.empty()) return command;
    return {fnJoinPath(fnAppPath(), program)};
}

bool fnStartSuite(const std::string& program, const std::string& args) {
    return startCommand(fnSuiteCommand(program), args);
}

bool fnKihonset(const std::string& screen) { return fnStartSuite(kKihonset, screen); }

bool fnSoushin(int64_t denno) { return fnStartSuite(kSoushin, "3 " + std::to_string(denno) + " 1"); }

bool fnLb008(int hcode, int firstDay, int lastDay, int64_t firstDenno, int64_t lastDenno, bool rePrint) {
    return fnStartSuite(kLb008, "1 " + std::to_string(hcode) + " " + std::to_string(firstDay) + " " +
                                    std::to_string(lastDay) + " " + std::to_string(firstDenno) + " " +
                                    std::to_string(lastDenno) + " " + (rePrint ? "1" : "0"));
}

bool fnStartSelf(int screen, int64_t denno) {
    std::vector<std::string> command = commandOf(setting("self", ""));
    if (command.empty()) command = {selfExecutable()};
    return startCommand(command, std::to_string(screen) + " " + std::to_string(denno));
}

std::string fnTrackingUrl(const std::string& okurino) {
    // Trailing slashes of the base are dropped below so that it joins the path with a single
    // slash.
    std::string base = setting("TrackingUrl", "https://trackings.post.japanpost.jp");
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string number;
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : okurino) {
        if (c == '-' || c == ' ') continue;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            number += static_cast<char>(c);
        } else {
            number += '%';
            // Example: "1234-5678 #1" becomes "12345678%231"; as c is unsigned char, a byte above
            // 127 also gives two hex digits.
            number += hex[c >> 4];
            number += hex[c & 15];
        }
    }
    return base + "/service/singleSearch.do?searchKind=S002&reqCodeNo1=" + number;
}

bool fnOpenTracking(const std::string& okurino) {
    std::vector<std::string> opener = commandOf(setting("UrlOpener", "xdg-open"));
    if (opener.empty()) opener = {"xdg-open"};
    const std::string program = opener.front();
    opener.erase(opener.begin());
    // The URL goes last, after any leading arguments of the configured opener.
    opener.push_back(fnTrackingUrl(okurino));
    return fnShellExe(program, opener);
}

}  // namespace momiji
