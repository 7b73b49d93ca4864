// The settings file.  The input is the file as a shop's editor may have left
// it; a section and key are taken from its first lines, read, then written
// and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/ini_file.h"
#include "fuzz_support.h"

using momiji::data::IniFile;
using momiji::fuzz::check;

namespace {

bool plainName(const std::string& s) {
    if (s.empty() || s.front() == ' ' || s.back() == ' ' || s.front() == '\t' || s.back() == '\t') return false;
    if (s.front() == ';') return false;
    return s.find_first_of("[]=\r\n\"'") == std::string::npos;
}

std::string lineOf(const std::string& text, size_t n) {
    size_t b = 0;
    for (size_t i = 0; i < n && b != std::string::npos; ++i) {
        b = text.find('\n', b);
        if (b != std::string::npos) ++b;
    }
    if (b == std::string::npos || b >= text.size()) return {};
    return text.substr(b, text.find('\n', b) - b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = momiji::fuzz::scratchPath("settings.ini");
    momiji::fuzz::writeFile(path, text);

    // Names from the file itself reach its sections and keys.
    std::string section = lineOf(text, 0), key = lineOf(text, 1);
    if (section.size() > 2 && section.front() == '[') section = section.substr(1, section.find(']') - 1);
    key = key.substr(0, key.find('='));
    (void)IniFile::read(path, section, key);
    (void)IniFile::read(path, "kanmido", "dbmode");

    // What is written is what is read back, whatever else the file holds.
    const std::string value = "v" + std::to_string(size) + " x";
    if (plainName(section) && plainName(key)) {
        check(IniFile::write(path, section, key, value), "write failed");
        const auto back = IniFile::read(path, section, key);
        check(back && *back == value, "written value not read back", section + "/" + key);
    }
    check(IniFile::write(path, "fuzz", "key", value), "write failed");
    const auto back = IniFile::read(path, "fuzz", "key");
    check(back && *back == value, "written value not read back", "fuzz/key");
    return 0;
}
