#pragma once
// Start-up: split the command line, open the main database, read the
// database mode and open the one screen the first word names.
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace momiji::app {

// Splits the command line into gstrCmd (at most eleven slots; words beyond
// the eleventh are ignored) and returns the word count.  Runs of blanks
// count as one separator; a blank at the very start gives an empty first word.
int fnGetCommand(const std::string& commandLine);

// The command line as one text: the program's arguments joined by blanks.
std::string commandLineOf(int argc, char** argv);

// A screen's factory: creates the screen's single instance (a top-level
// widget that deletes itself on close), loaded and ready to show.
using ScreenFactory = std::function<QWidget*()>;

class ScreenRegistry {
public:
    void add(const std::string& number, ScreenFactory factory) { factories_[number] = std::move(factory); }
    const ScreenFactory* find(const std::string& number) const;

private:
    std::map<std::string, ScreenFactory> factories_;
};

// Every built screen registers itself here (screens.cpp).
void registerScreens(ScreenRegistry& registry);

// Steps 1-6 of start-up.  Returns the screen shown, or nullptr when the
// program is to end at once (empty command line, unknown first word, a screen
// not built, or a database that cannot be used: then *failed is set).
QWidget* startScreen(const std::string& commandLine, const ScreenRegistry& registry, bool* failed = nullptr);

// The whole program: Qt set-up, start-up, event loop.  Returns the exit status.
int Main(int argc, char** argv);

}  // namespace momiji::app
