#pragma once
#include <string>

namespace momiji {

// The program folder: $TNMOMIJI_HOME when set, else the executable's folder.
// No trailing separator.
std::string fnAppPath();

// Full path of the suite's settings file "kanmido.ini" in the program folder.
std::string fnIniFile();

// Joins a folder and a file name with one separator.
std::string fnJoinPath(const std::string& folder, const std::string& name);

}  // namespace momiji
