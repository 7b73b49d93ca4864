#pragma once
#include <string>
#include <system_error>
#include <vector>

namespace momiji {

// The program folder: $TNMOMIJI_HOME when set; for an installed program
// (the executable in <prefix>/bin beside <prefix>/share/tnmomiji) the
// user's data folder ($XDG_DATA_HOME/tnmomiji, else ~/.local/share/tnmomiji);
// else the executable's folder.
// No trailing separator.
std::string fnAppPath();

// Where a file the program ships (a layout, a help page) is looked for, in
// this order: the program folder, the executable's folder, the installed
// share folder beside it (<prefix>/share/tnmomiji when the executable is in
// <prefix>/bin, so an unpacked package finds its own), the share folder of
// the configured install prefix, the source tree.  Each entry is
// folder/kind/name.
std::vector<std::string> fnDataFilePlaces(const std::string& kind, const std::string& name);

// The first of fnDataFilePlaces that is a file; "" when none is.
std::string fnFindDataFile(const std::string& kind, const std::string& name);

// Full path of the suite's settings file "kanmido.ini" in the program folder.
std::string fnIniFile();

// Joins a folder and a file name with one separator.
std::string fnJoinPath(const std::string& folder, const std::string& name);

// What is at a path, found without throwing: a path from the settings file,
// the command line or a dropped file may be unreadable, too long or loop
// through symbolic links.  ec receives the reason of Unreachable.
enum class PathKind { Missing, File, Folder, Other, Unreachable };
PathKind fnPathKind(const std::string& path, std::error_code* ec = nullptr);
inline bool fnPathExists(const std::string& path) {
    const PathKind k = fnPathKind(path);
    return k != PathKind::Missing && k != PathKind::Unreachable;
}
// The reason of a failed file-system call, in the operator's words.
std::string fnPathProblem(const std::error_code& ec);

}  // namespace momiji
