#pragma once
// A stand-in for the desktop's handler (xdg-open) first in PATH while the
// scope lives: it writes the page it was given into a file the test reads.
#include <string>

namespace momiji::test {

class HelpOpenerScope {
public:
    HelpOpenerScope();
    ~HelpOpenerScope();
    HelpOpenerScope(const HelpOpenerScope&) = delete;
    HelpOpenerScope& operator=(const HelpOpenerScope&) = delete;

    // The argument the handler was started with; "" when it was not started
    // within a few seconds.
    std::string waitForOpened() const;

private:
    std::string dir_;
    std::string oldPath_;
};

}  // namespace momiji::test
