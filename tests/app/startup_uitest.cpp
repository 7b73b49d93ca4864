// Launch dispatch with screens registered the way the program registers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "app/startup.h"
#include "common/globals.h"
#include "data/db.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"

namespace momiji::app {
namespace {

// One launch to try: the first word of the command line and the values the three global flags must
// hold afterwards, written as kTrue or kFalse.
struct Launch {
    std::string number;
    int fromJyuden, jyudenOpen, fromJyuRead;
};

// Each round gets a fresh registry, so the only factory is the one for that launch's number. The
// factory records the second command word and the connection state at the moment it is called,
// which shows that startScreen splits the line and opens the database before it builds the screen.
TEST(StartScreen, OpensTheScreenOfTheFirstWordAndSetsTheFlags) {
    test::TempHome home;
    home.initData();
    test::PrompterScope prompts;
    const Launch launches[] = {
        {"1", kTrue, kTrue, kFalse},
        {"5", kFalse, kFalse, kFalse},
        {"8", kFalse, kFalse, kTrue},
    };
    for (const auto& l : launches) {
        ScreenRegistry registry;
        std::string seenSlip;
        bool dbOpenWhenCreated = false;
        registry.add(l.number, [&]() -> QWidget* {
            // gintCmdCnt is checked before gstrCmd[1] is read, so a line of one word leaves
            // seenSlip empty and the comparison below fails instead of reading past the words.
            seenSlip = gintCmdCnt > 1 ? gstrCmd[1] : "";
            dbOpenWhenCreated = data::gcnData && data::gcnData->isOpen();
            auto* w = new QWidget;
            // With this attribute, close() followed by processEvents destroys the widget, so the
            // loop never deletes it itself.
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        QWidget* screen = startScreen(l.number + " 123", registry);
        ASSERT_NE(screen, nullptr) << l.number;
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(seenSlip, "123");
        EXPECT_TRUE(dbOpenWhenCreated);
        EXPECT_EQ(gblnFromJyuden, l.fromJyuden) << l.number;
        EXPECT_EQ(gblnJyudenOpen, l.jyudenOpen) << l.number;
        EXPECT_EQ(gblnFromJyuRead, l.fromJyuRead) << l.number;
        // The widget is closed and the connection is shut at the end of each round, so the next
        // launch has to open the database again for dbOpenWhenCreated to become true.
        screen->close();
        QApplication::processEvents();
        data::fnCloseDB(1);
    }
    EXPECT_TRUE(prompts->shown.empty());
}

// The first word must equal a registered key exactly: "10" and "01" are not "1", and a line that
// starts with a blank is refused too. A refusal shows no message, never calls the factory and
// leaves the database closed.
TEST(StartScreen, EndsAtOnceWithoutAScreen) {
    test::TempHome home;
    home.initData();
    test::PrompterScope prompts;
    ScreenRegistry registry;
    int created = 0;
    registry.add("1", [&]() -> QWidget* {
        ++created;
        return nullptr;
    });
    for (const char* line : {"", " 1", "10", "x", "2", "01"}) {
        EXPECT_EQ(startScreen(line, registry), nullptr) << line;
    }
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(prompts->shown.empty());  // silently
    // No match means no connection, so the key lookup happens before the database is opened.
    EXPECT_FALSE(data::gcnData && data::gcnData->isOpen());
}

// Without initData the data file is absent. startScreen then shows a single message, sets the
// optional failed flag and never calls the factory.
TEST(StartScreen, EndsAfterOneMessageWhenTheDatabaseCannotBeUsed) {
    test::TempHome home;  // no data1.dat
    test::PrompterScope prompts;
    ScreenRegistry registry;
    int created = 0;
    registry.add("7", [&]() -> QWidget* {
        ++created;
        return new QWidget;
    });
    bool failed = false;
    EXPECT_EQ(startScreen("7", registry, &failed), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(created, 0);  // no screen without its database
    ASSERT_EQ(prompts->shown.size(), 1u);
    // The message names the missing file by its full path in the temporary home.
    EXPECT_NE(prompts->shown[0].text.find(home.file("data1.dat")), std::string::npos) << prompts->shown[0].text;
    EXPECT_FALSE(data::gcnData && data::gcnData->isOpen());
}

}  // namespace
}  // namespace momiji::app
