#include "app/startup.h"

#include <QApplication>
#include <QTimer>
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include "common/globals.h"
#include "data/db.h"
#include "ui/platform.h"
#include "ui/qt_prompter.h"

namespace momiji::app {

int fnGetCommand(const std::string& commandLine) {
    if (commandLine.empty()) return 0;
    constexpr int kSlots = 11;
    std::string rest = commandLine;
    auto trim = [](const std::string& s) {
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos) return std::string();
        size_t e = s.find_last_not_of(' ');
        return s.substr(b, e - b + 1);
    };
    int i = 0;
    for (; i < kSlots; ++i) {
        gstrCmd.resize(static_cast<size_t>(i) + 1);
        size_t blank = rest.find(' ');
        if (blank == std::string::npos) break;
        gstrCmd[static_cast<size_t>(i)] = rest.substr(0, blank);
        rest = trim(rest.substr(blank + 1));
        if (i == kSlots - 1) return kSlots;  // the eleventh slot is the last; later words are dropped
    }
    gstrCmd[static_cast<size_t>(i)] = rest;
    return i + 1;
}

std::string commandLineOf(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

const ScreenFactory* ScreenRegistry::find(const std::string& number) const {
    auto it = factories_.find(number);
    return it == factories_.end() ? nullptr : &it->second;
}

QWidget* startScreen(const std::string& commandLine, const ScreenRegistry& registry, bool* failed) {
    if (failed) *failed = false;
    gstrCmd.clear();
    gintCmdCnt = static_cast<int16_t>(fnGetCommand(commandLine));
    if (gintCmdCnt == 0) return nullptr;

    // A screen without its database can do nothing: the operator has been
    // told which file and why, and the program ends.
    if (!data::fnOpenDB(1)) {
        data::fnCloseDB(1);
        if (failed) *failed = true;
        return nullptr;
    }
    gbytDbMode = data::fnGetDbMode();

    gblnFromJyuden = kFalse;
    gblnJyudenOpen = kFalse;
    gblnFromJyuRead = kFalse;

    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const std::string& word = gstrCmd[0];
    for (const char* n : kNumbers) {
        if (word != n) continue;
        const ScreenFactory* factory = registry.find(n);
        if (!factory) break;
        if (word == "1") gblnFromJyuden = gblnJyudenOpen = kTrue;
        if (word == "8") gblnFromJyuRead = kTrue;
        QWidget* screen = (*factory)();
        if (!screen) break;
        screen->show();
        return screen;
    }
    data::fnCloseDB(1);
    return nullptr;
}

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("ＴＮもみじまる"));
    // Without a display (offscreen, minimal) nobody could close a box: the
    // start-up messages go to standard error, where the launcher's log has them.
    const QString platform = QGuiApplication::platformName();
    const bool headless = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    momiji::setPrompter(headless ? nullptr : std::make_shared<ui::QtPrompter>());
    ui::installUiHooks();
    data::setClipboardHook([](const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
    });
    data::setExitHook([](int code) { std::exit(code); });

    ScreenRegistry registry;
    registerScreens(registry);
    bool failed = false;
    if (!startScreen(commandLineOf(argc, argv), registry, &failed)) return failed ? 1 : 0;
    momiji::setPrompter(std::make_shared<ui::QtPrompter>());
    // For measuring the start: the program ends once its first screen has
    // been shown and the events of showing it are handled.
    if (qEnvironmentVariableIsSet("TNMOMIJI_EXIT_WHEN_SHOWN")) QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return QApplication::exec();
}

}  // namespace momiji::app
