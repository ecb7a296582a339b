// Where a tool window appears: beside its owner where there is room, centred on it where there
// is none, where the user put it last while that is still on the screen, and never over the
// owner's menu bar.

#include "base/WindowPlace.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ToolWindowPosition, BesideOrCentredOnTheOwnerOrWhereItWasAndNeverOverTheMenuBar) {
    const QRect screen(0, 0, 1600, 1000);
    const QRect owner(300, 100, 800, 600);
    const QRect menuBar(300, 130, 800, 24); // under the owner's title bar
    const QSize size(300, 400);
    struct Case {
        const char* what;
        QRect owner;
        std::optional<QPoint> remembered;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", owner, std::nullopt, {1100, 100}},
        {"room on the left only", QRect(500, 100, 900, 600), std::nullopt, {200, 100}},
        {"no room beside: centred", QRect(100, 100, 1400, 800), std::nullopt, {650, 300}},
        {"remembered on the screen", owner, QPoint(40, 500), {40, 500}},
        {"remembered partly off the screen: pulled in", owner, QPoint(1500, 900), {1300, 600}},
        {"remembered on a screen that is gone", owner, QPoint(3000, 100), {1100, 100}},
        {"remembered over the menu bar: just below it", owner, QPoint(400, 120), {400, 154}},
    };
    for (const Case& c : cases) {
        const QRect bar = c.owner == owner ? menuBar : QRect(c.owner.left(), 130, 1, 24);
        EXPECT_EQ(ToolWindowPosition({c.owner, bar, screen}, size, c.remembered), c.expected)
            << c.what;
    }
}

TEST(ToolWindowPosition, AWindowCentredOnASmallOwnerMovesBelowItsMenuBar) {
    const QRect owner(200, 200, 200, 200);
    const QRect menuBar(200, 230, 200, 24);
    const QPoint placed =
        ToolWindowPosition({owner, menuBar, QRect(0, 0, 600, 500)}, QSize(500, 300), {});
    EXPECT_EQ(placed, QPoint(50, 254));
    EXPECT_FALSE(QRect(placed, QSize(500, 300)).intersects(menuBar));
}

TEST(ToolWindowPosition, AnOwnerWithoutMenuBarLeavesTheCentredPlace) {
    const QRect owner(0, 0, 600, 500);
    EXPECT_EQ(ToolWindowPosition({owner, QRect(), owner}, QSize(200, 100), {}), QPoint(200, 200));
}
