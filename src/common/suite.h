#pragma once
// Calls to the suite's other programs and to the parcel-tracking page.  The
// programs keep their suite names ("kihonset.exe", "soushin.exe",
// "Lb008.exe"); on this system each name stands for a command configured in
// kanmido.ini, section "Suite" (e.g. kihonset.exe=/opt/kanmido/bin/kihonset),
// and otherwise for the file of that name in the program folder.  Nothing is
// waited for and nothing is read back.
#include <cstdint>
#include <string>
#include <vector>

namespace momiji {

inline constexpr const char* kSuiteSection = "Suite";
inline constexpr const char* kKihonset = "kihonset.exe";
inline constexpr const char* kSoushin = "soushin.exe";
inline constexpr const char* kLb008 = "Lb008.exe";

// The command (program and leading arguments) that runs a suite program.
// A configured value is split at blanks; double quotes group a path with blanks.
std::vector<std::string> fnSuiteCommand(const std::string& program);

// Starts a suite program with its blank-separated arguments ("7 1" is two
// arguments), without a shell.  A failure shows "msgExeLoadErr".
bool fnStartSuite(const std::string& program, const std::string& args);

// The master-maintenance program on one of its screens ("1", "7 1", "13", ...).
bool fnKihonset(const std::string& screen);
// The mail-sending program for a slip: "3 " + slip + " 1".
bool fnSoushin(int64_t denno);
// The Yu-Pack label program: "1", carrier code, first and last date
// (yyyymmdd), first and last slip number, reprint 1 or 0.
bool fnLb008(int hcode, int firstDay, int lastDay, int64_t firstDenno, int64_t lastDenno, bool rePrint);
// This program again on a screen with a slip ("1 ", "5 " or "6 " + slip).
// The command is this executable unless "self" is configured in "Suite".
bool fnStartSelf(int screen, int64_t denno);

// The tracking page of a parcel: the configured base ("TrackingUrl" in
// "Suite", default the postal operator's site) + the query with the number,
// hyphens removed and anything but letters and digits percent-encoded.
std::string fnTrackingUrl(const std::string& okurino);
// Opens it with the desktop's URL handler ("UrlOpener" in "Suite", default
// xdg-open).
bool fnOpenTracking(const std::string& okurino);

}  // namespace momiji
