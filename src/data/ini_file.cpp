/*
 * Reads and rewrites a settings file made of [section] headers and key=value lines, matching
 * section and key names without regard to case. load turns the file into a list of lines and
 * records its line-end style and whether it ended with one. read scans that list for the key in a
 * matching section. write changes or adds a single line, then writes the whole list to a file
 * beside the original and renames it over the original.
 */
#include "data/ini_file.h"
#include "common/str_util.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace momiji::data {
namespace {

struct Lines {
    std::vector<std::string> lines;  // without line ends
    std::string eol = "\r\n";        // the file's own line end, CRLF for a new file
    // Whether the last line was followed by a line end, so that write reproduces the file's ending
    // as it was.
    bool finalEol = true;
};

bool load(const std::string& file, Lines& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    // A UTF-8 byte-order mark is dropped before splitting, so it never becomes part of the first
    // line.
    if (all.size() >= 3 && all.compare(0, 3, "\xEF\xBB\xBF") == 0) all.erase(0, 3);
    // CRLF is chosen when any CRLF occurs or when there is no newline at all; only a file with LF
    // and no CRLF keeps "\n". Example: "a\nb\r\n" gives CRLF.
    out.eol = all.find("\r\n") != std::string::npos || all.find('\n') == std::string::npos ? "\r\n" : "\n";
    // An empty file counts as ending with a line end.
    out.finalEol = all.empty() || all.back() == '\n';
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // The CR of a CRLF pair is removed, so lines compare the same in either style.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.lines.push_back(line);
        // A last line without a line end is still kept; a trailing '\n' adds no empty line,
        // because the loop stops when pos reaches the end.
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return true;
}

// The name is the trimmed text between '[' and the first ']'; anything after ']' is ignored, so "[
// kanmido ] ;x" gives "kanmido".
bool sectionName(const std::string& line, std::string& name) {
    std::string t = trimBlanks(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trimBlanks(t.substr(1, close - 1));
    return true;
}

// Lines starting with ';' are comments. The split is at the first '=', so a value may hold '=':
// "path = a=b" gives key "path" and value "a=b".
bool keyOf(const std::string& line, std::string& key, std::string& value) {
    std::string t = trimBlanks(line);
    if (t.empty() || t[0] == ';') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trimBlanks(t.substr(0, eq));
    value = trimBlanks(t.substr(eq + 1));
    return true;
}

}  // namespace

// Lines before any header belong to no section and never match; a section header that appears
// twice is searched each time.
std::optional<std::string> IniFile::read(const std::string& file, const std::string& section,
                                         const std::string& key) {
    Lines l;
    if (!load(file, l)) return std::nullopt;
    bool inSection = false;
    for (const auto& line : l.lines) {
        std::string name;
        if (sectionName(line, name)) {
            inSection = equalsNoCase(name, section);
            continue;
        }
        if (!inSection) continue;
        std::string k, v;
        if (keyOf(line, k, v) && equalsNoCase(k, key)) {
            // A value enclosed in matching quotes is given without them.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return std::nullopt;
}

bool IniFile::write(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
    // A line with an empty section or key could not be read back, so it is refused.
    if (section.empty() || key.empty()) return false;
    Lines l;
    // When the file cannot be read, l stays empty with CRLF and finalEol defaults, so a new file
    // is written.
    load(file, l);  // a missing file is created
    const std::string newLine = key + "=" + value;
    bool inSection = false;
    bool done = false;
    long sectionStart = -1;
    // The last nonblank line of the section, so a new key follows the section's last entry and
    // comes before blank lines that separate it from the next section.
    long lastInSection = -1;
    for (size_t i = 0; i < l.lines.size() && !done; ++i) {
        std::string name;
        if (sectionName(l.lines[i], name)) {
            // Only the first section with the name is searched; any header after it ends the scan.
            if (inSection) break;  // end of our section
            inSection = equalsNoCase(name, section);
            if (inSection) sectionStart = lastInSection = static_cast<long>(i);
            continue;
        }
        if (!inSection) continue;
        if (!trimBlanks(l.lines[i]).empty()) lastInSection = static_cast<long>(i);
        std::string k, v;
        if (keyOf(l.lines[i], k, v) && equalsNoCase(k, key)) {
            // The key keeps its spelling from the file; the rest of the line is rebuilt without
            // its old spacing.
            l.lines[i] = k + "=" + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionStart >= 0) {
            // Example: ["[a]","x=1","","[b]"] with a/y=2 has lastInSection 1, giving
            // ["[a]","x=1","y=2","","[b]"].
            l.lines.insert(l.lines.begin() + lastInSection + 1, newLine);
        } else {
            // A section added at the end makes the file end with a line end, even if the old file
            // did not.
            if (!l.lines.empty() && !l.finalEol) l.finalEol = true;
            l.lines.push_back("[" + section + "]");
            l.lines.push_back(newLine);
        }
    }
    // Write beside the file and rename, so that a crash leaves the old file whole.
    const std::string tmp = file + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            out << l.lines[i];
            // A line end goes after every line but the last, and after the last only when finalEol
            // is set.
            if (i + 1 < l.lines.size() || l.finalEol) out << l.eol;
        }
        out.flush();
        // A failed write removes the temporary file and leaves the original untouched.
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace momiji::data
