#pragma once
// Starting other programs and opening documents with the desktop's handler.
#include <string>
#include <vector>

namespace momiji {

// Window styles callers may ask for; the desktop decides how a started
// program's window appears, so they are accepted and not acted on.
enum ShowStyle : int { kShowHide = 0, kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3 };

// Starts program with the given arguments, each passed as it stands (no
// shell, no splitting, no quoting), and goes on without waiting.  A program
// without "/" is looked up in PATH.  On failure shows "msgExeLoadErr" with
// the reason and returns false.
bool fnShellExe(const std::string& program, const std::vector<std::string>& args,
                int windowStyle = kShowNormal);

// Same, reporting the reason of a failure in err instead of showing it.
bool startDetached(const std::string& program, const std::vector<std::string>& args,
                   std::string& err);

// Opens an HTML help page (or any document) with the desktop's handler
// (xdg-open).  A relative file name is a page of the help folder, found as
// fnFindDataFile("help", file) finds it.  A missing page or a missing
// handler is told in a message that names the page's path.
bool fnOpenHelp(const std::string& file);

}  // namespace momiji
