// The colour range chart: counting classes and the two chart styles.

#include "OutputFixtures.h"

#include "output/ColorRange.h"

#include <gtest/gtest.h>

namespace {

int Total(const TColorRange& range) {
    int sum = 0;
    for (const auto& hue : range.hsvCount)
        for (const auto& sat : hue)
            for (int n : sat) sum += n;
    return sum;
}

TEST(ColorRangeCount, LibraryTilesFallIntoTheirClasses) {
    DrawWorld world;
    TTilelib& lib = *world.library;
    const auto add = [&](int r, int g, int b) {
        lib.items[lib.Count] = TTileItem{};
        lib.items[lib.Count].ICinfo = UniformInfo(r, g, b);
        ++lib.Count;
    };
    add(255, 0, 0);
    add(255, 0, 0);
    add(128, 128, 128);        // grey: hue 0, saturation 0, value 50
    add(0, 0, 255);            // hue 240: class 40
    add(60, 90, 90);           // hue 180, s 33.3, v 35.3: classes 30, 0, 1
    lib.ItemEnable[1] = false; // counted all the same

    const TColorRange range = CountLibraryColors(lib);
    EXPECT_EQ(Total(range), 5);
    EXPECT_EQ(range.hsvCount[0][2][2], 2);
    EXPECT_EQ(range.hsvCount[0][0][1], 1);
    EXPECT_EQ(range.hsvCount[40][2][2], 1);
    EXPECT_EQ(range.hsvCount[30][0][1], 1);
    EXPECT_EQ(range.hueCount[0], 3);
    EXPECT_EQ(range.hueCount[40], 1);
    EXPECT_EQ(range.hueCount[30], 1);
    EXPECT_EQ(range.hueCount[60], 0);
}

TEST(ColorRangeCount, ProjectCountsGridAndRingCellsOfTheLayoutOnly) {
    DrawWorld grid;
    grid.grid(3, 2, 10);
    grid.project->forEachCell([](TCell& c) { c.ICinfo = UniformInfo(0, 255, 0); });
    grid.cell(0, 0).enable = false;                            // counted whatever its state
    grid.project->Cells[2][0].ICinfo = UniformInfo(255, 0, 0); // beyond the layout's rows
    const TColorRange range = CountProjectColors(*grid.project);
    EXPECT_EQ(Total(range), 6);
    EXPECT_EQ(range.hsvCount[20][2][2], 6); // hue 120

    DrawWorld rings;
    rings.rings(2, 30, 30, 10);
    rings.project->forEachCell([](TCell& c) { c.ICinfo = UniformInfo(0, 0, 255); });
    EXPECT_EQ(CountProjectColors(*rings.project).hueCount[40], rings.project->cfg.AddonTilesCount);
}

// The pure hue of class 0 as the charts draw it: HSVtoRGB(0, 99, 99).
const QColor PureRed(252, 2, 2);

TEST(ColorRangeChart, ThreeWheelsMarkPureRedOnTheBrightWheelAtAngleZero) {
    TColorRange range{};
    QImage empty;
    DrawColorRange(empty, range, ColorRangeThreeWheels);
    ASSERT_EQ(empty.size(), QSize(1080, 360));

    CountColor(range, 0xFFFF0000);
    QImage chart;
    DrawColorRange(chart, range, ColorRangeThreeWheels);
    // The large dot at distance 160 from the left wheel's centre (180, 180), pointing right.
    EXPECT_COLOR_NEAR(PixelAt(chart, 340, 180), PureRed, 3);
    EXPECT_COLOR_NEAR(PixelAt(empty, 340, 180), QColor(Qt::white), 0);
    // The ring of pure hues is on every wheel, also of an empty histogram.
    for (int centre : {180, 540, 900})
        EXPECT_COLOR_NEAR(PixelAt(empty, centre + 175, 180), PureRed, 3);
    // A red dot of another class (the darker wheels, the other tracks) is not there.
    EXPECT_COLOR_NEAR(PixelAt(chart, 540 + 160, 180), QColor(Qt::white), 0);
    EXPECT_COLOR_NEAR(PixelAt(chart, 180 + 120, 180), QColor(Qt::white), 0);
    EXPECT_EQ(CountDifferent(chart, empty, 0) > 100, true);
}

TEST(ColorRangeChart, OneWheelMarksHuesAtDistance160) {
    TColorRange range{};
    CountColor(range, 0xFFFF0000);
    CountColor(range, 0xFF0000FF); // hue 240: angle 240 degrees, clockwise on screen
    QImage chart;
    DrawColorRange(chart, range, ColorRangeOneWheel);
    ASSERT_EQ(chart.size(), QSize(360, 360));
    EXPECT_COLOR_NEAR(PixelAt(chart, 340, 180), PureRed, 3);
    const double a = 240 * std::numbers::pi / 180;
    const QColor blue = PixelAt(chart, int(std::lround(180 + 160 * std::cos(a))),
                                int(std::lround(180 + 160 * std::sin(a))));
    EXPECT_GT(blue.blue(), 200);
    EXPECT_LT(blue.red(), 40);
    // Green (hue 120) was not counted.
    const double g = 120 * std::numbers::pi / 180;
    EXPECT_COLOR_NEAR(PixelAt(chart, int(std::lround(180 + 160 * std::cos(g))),
                              int(std::lround(180 + 160 * std::sin(g)))),
                      QColor(Qt::white), 0);
}

TEST(ColorRangeChart, OtherStyleLeavesTheBitmapAlone) {
    QImage bitmap = Solid(7, 5, Qt::green);
    DrawColorRange(bitmap, TColorRange{}, 15);
    EXPECT_EQ(bitmap.size(), QSize(7, 5));
    EXPECT_COLOR_NEAR(PixelAt(bitmap, 3, 3), QColor(Qt::green), 0);
}

} // namespace
