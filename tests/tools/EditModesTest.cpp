/*
 * Checks RouteViewClick against a table of select mode, pen mode, hit cell and pen tile, and says
 * which handler gets a click on the main view.
 */
#include "tools/EditModes.h"

#include <gtest/gtest.h>

namespace {

TEST(EditModes, ClicksGoToThePickerFirstThenToThePenWithATile) {
    struct Case {
        bool select, pen;
        CellHit hit;
        int penTile;
        ViewClickTarget expected;
    };
    using T = ViewClickTarget;
    // The table shows that select mode goes to the Picker even when the pen is on. An X of -1
    // reaches neither handler, while a Y of -1 is still a cell. A pen tile of -1 leaves the click
    // unrouted.
    const Case cases[] = {
        {true, false, {2, 3}, 0, T::Picker},  {true, true, {2, 3}, 4, T::Picker},
        {false, true, {2, 3}, 4, T::Pen},     {false, true, {7, -1}, 0, T::Pen},
        {false, true, {2, 3}, -1, T::None},   {false, false, {2, 3}, 4, T::None},
        {true, true, {-1, -1}, 4, T::None},   {false, true, {-1, -1}, 4, T::None},
        {true, false, {0, -1}, 0, T::Picker},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteViewClick(c.select, c.pen, c.hit, c.penTile), c.expected)
            << c.select << c.pen << " " << c.hit.X << "," << c.hit.Y << " " << c.penTile;
}

} // namespace
