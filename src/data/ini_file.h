#pragma once
// The suite's settings file, read and written with the semantics of the
// Windows private-profile functions: sections and keys match without regard
// to case, a missing key gives the caller's default, and a write changes only
// the one line (or adds it) and leaves every other line as it was.
#include <optional>
#include <string>

namespace momiji::data {

class IniFile {
public:
    // Value of key in section; nullopt when the file, section or key is absent.
    static std::optional<std::string> read(const std::string& file, const std::string& section,
                                           const std::string& key);
    // Writes key=value into section (created at the end when absent).
    static bool write(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value);
};

}  // namespace momiji::data
