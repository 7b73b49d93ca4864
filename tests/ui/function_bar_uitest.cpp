// The function-key bar's captions: what each key does on the screen, shown
// under its cap, greyed with a disabled key and following the masks.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "ui/function_bar.h"
#include "ui/qstring_print.h"

namespace momiji::ui {
namespace {

QToolButton* buttonOf(QToolBar* bar, int key) {
    return qobject_cast<QToolButton*>(bar->widgetForAction(functionKeyAction(bar, key)));
}

// The darkest grey level in the lower part of the button, where the caption is.
int darkestCaptionPixel(QToolButton* button) {
    const QImage img = button->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    int darkest = 255;
    for (int y = img.height() * 2 / 3; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) darkest = std::min(darkest, qGray(img.pixel(x, y)));
    return darkest;
}

TEST(FunctionBar, EachKeyShowsTheCaptionOfTheScreensKeyTable) {
    struct Case {
        const char* mask;
        int key;
        const char* caption;  // what shows under the cap
        bool enabled;
    };
    // Order-entry style table: F5 records, F9 opens a master screen.
    static constexpr FunctionKeyCaption kTable[] = {{5, "記録"}, {9, "マスター"}, {7, "使わない"}};
    const Case cases[] = {
        {"1111-1101-1001", 5, "記録", true},      // named by the table
        {"1111-1101-1001", 9, "マスター", true},
        {"1111-1101-1001", 1, "ヘルプ", true},    // not in the table: the usual caption
        {"1111-1101-1001", 12, "終了", true},
        {"1111-1101-1001", 7, "", false},         // off in the mask: no cap, no caption
        {"1111-1101-1001", 10, "", false},        // ... even one the table does not name
    };
    for (const Case& c : cases) {
        QWidget form;
        QToolBar* bar = createFunctionBar(&form);
        fnSetFunctionKey(bar, c.mask, kTable);
        EXPECT_EQ(functionKeyCaption(bar, c.key), QString::fromUtf8(c.caption)) << c.mask << " F" << c.key;
        QToolButton* b = buttonOf(bar, c.key);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text().trimmed(), QString::fromUtf8(c.caption)) << c.mask << " F" << c.key;
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.mask << " F" << c.key;
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
}

TEST(FunctionBar, CaptionsFollowTheMasksAndAreGreyedWithTheirKey) {
    static constexpr FunctionKeyCaption kTable[] = {{5, "記録"}};
    QWidget form;
    form.resize(900, 200);
    QToolBar* bar = createFunctionBar(&form);
    fnSetFunctionKey(bar, "1000-1000-0001", kTable);
    fnToolBarLayout(&form, bar);
    form.show();
    QToolButton* f5 = buttonOf(bar, 5);
    const int enabledInk = darkestCaptionPixel(f5);

    // A mode without F5: the caption stays, greyed with the cap.
    fnFunctionKeyEnabled(bar, "1000-0000-0001");
    EXPECT_FALSE(f5->isEnabled());
    EXPECT_EQ(functionKeyCaption(bar, 5), QString::fromUtf8("記録"));
    const int disabledInk = darkestCaptionPixel(f5);
    EXPECT_GT(disabledInk, enabledInk + 40) << "enabled " << enabledInk << " disabled " << disabledInk;

    // Back on: as dark as before.
    fnFunctionKeyEnabled(bar, "1000-1000-0001");
    EXPECT_TRUE(f5->isEnabled());
    EXPECT_EQ(darkestCaptionPixel(f5), enabledInk);

    // A key off at set-up stays without cap and caption when a mask enables it.
    fnFunctionKeyEnabled(bar, "0000-0010-0000");
    EXPECT_TRUE(functionKeyAction(bar, 7)->isEnabled());
    EXPECT_EQ(functionKeyCaption(bar, 7), "");
}

}  // namespace
}  // namespace momiji::ui
