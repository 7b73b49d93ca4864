// The help pages: F1 on every screen of the launch modes opens that screen's
// page through the desktop's handler, and every link of the pages leads to a
// file that exists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/demo_data.h"
#include "app/startup.h"
#include "build_paths.h"
#include "common/app_path.h"
#include "data/db.h"
#include "printing/print_ui_fixture.h"
#include "support/help_opener.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "ui/base_screen.h"

namespace momiji::app {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, which the
// ASSERT on the index relies on.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Five fixed rounds of event processing let posted work such as showing or deleting a screen run;
// it does not wait for any condition.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(HelpPages, F1OnEveryScreenOpensItsOwnPage) {
    test::TempHome home;
    home.initData();
    // Database 1 is opened and filled with the demo shop so that each screen opens on real rows;
    // it is closed at the end of the test.
    ASSERT_TRUE(data::fnOpenDB(1));
    std::string msg;
    ASSERT_TRUE(fillDemoShop(*data::gcnData, msg)) << msg;
    // The delivery-note screen's first-use reminder is not what is tested.
    data::fnPutIniString("PrintNouhin", "Msg", "1", fnIniFile());
    // Nor is the import screen's first-activation settings dialog.
    data::fnPutIniString("JyuRead", "JyuReadOk", "1", fnIniFile());
    // The prompter and print fixtures stay active for the whole loop, and the print log writes
    // into the temporary home.
    test::PrompterScope prompts;
    auto log = std::make_shared<printing::test::PrintLog>();
    log->folder = home.path();
    printing::test::PrintUiScope printUi(log);

    ScreenRegistry registry;
    registerScreens(registry);
    int screens = 0;
    // Launch modes 1 to 9 are tried and those without a factory are skipped; screens counts the
    // ones found, so the test fails if none are registered.
    for (int mode = 1; mode <= 9; ++mode) {
        const ScreenFactory* factory = registry.find(std::to_string(mode));
        if (!factory) continue;
        ++screens;
        // qobject_cast gives null when the factory's object is not a BaseScreen, which the ASSERT
        // catches before any use.
        auto* screen = qobject_cast<ui::BaseScreen*>((*factory)());
        ASSERT_NE(screen, nullptr) << "mode " << mode;
        screen->show();
        settle();
        test::HelpOpenerScope opener;
        screen->sendKey(Qt::Key_F1);
        const fs::path page = opener.waitForOpened();
        EXPECT_TRUE(fs::is_regular_file(page)) << "mode " << mode << ": " << page;
        // The opened page must sit directly in a folder named help.
        EXPECT_EQ(page.parent_path().filename(), "help") << "mode " << mode;
        // The page is the screen's own: its heading is the screen's title.
        const std::string heading = "<h1>" + screen->windowTitle().trimmed().toStdString() + "</h1>";
        EXPECT_NE(readAll(page).find(heading), std::string::npos) << "mode " << mode << ": " << page;
        // The screen is deleted and events are settled before the next mode, so each screen is
        // gone before the next one is shown.
        delete screen;
        settle();
    }
    EXPECT_GT(screens, 0);
    data::fnCloseDB(1);
}

TEST(HelpPages, EveryLinkLeadsToAFileAndTheIndexListsEveryPage) {
    const fs::path dir = fs::path(MOMIJI_SOURCE_DIR) / "help";
    const std::string index = readAll(dir / "index.html");
    ASSERT_FALSE(index.empty());
    // Captures the double-quoted value of an href or src attribute, with blanks allowed around
    // '='; single-quoted or unquoted values are not matched.
    const QRegularExpression link(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        const QString text = QString::fromStdString(readAll(entry.path()));
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"ja\">"))) << entry.path();
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << entry.path();
        auto it = link.globalMatch(text);
        while (it.hasNext()) {
            QString target = it.next().captured(1);
            // Only local targets are checked; http, https and mailto links are skipped.
            if (target.startsWith(QStringLiteral("http:")) || target.startsWith(QStringLiteral("https:")) ||
                target.startsWith(QStringLiteral("mailto:")))
                continue;
            // Keeps the part before the first '#': "a.html#x" becomes "a.html", while "#top"
            // becomes empty and is skipped.
            target = target.section(QLatin1Char('#'), 0, 0);
            if (target.isEmpty()) continue;  // a place on the same page
            // Targets are resolved relative to the help folder itself.
            EXPECT_TRUE(fs::is_regular_file(dir / target.toStdString()))
                << entry.path().filename() << " links to " << target.toStdString();
        }
        const std::string name = entry.path().filename().string();
        // Every page except the index must be linked from the index by the exact text href="name".
        if (name != "index.html")
            EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos) << "the index lacks " << name;
    }
    // More than one page means the index plus at least one other page.
    EXPECT_GT(pages, 1);
}

}  // namespace
}  // namespace momiji::app
