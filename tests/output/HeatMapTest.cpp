// The heat map's colours, its drawing and legend, the order of "Next worst cell", and the
// as-built view.

#include "OutputFixtures.h"

#include "output/DrawModes.h"
#include "output/HeatMap.h"
#include "output/ProjectPicture.h"

#include <gtest/gtest.h>

namespace {

// Draws mode at scale 1.0 into an ImageTarget, fails the test with the returned message on error,
// and returns the bitmap.
QImage drawView(DrawWorld& world, int mode) {
    ImageTarget target;
    const IoResult r = Draw_ToImage(world.inputs(), mode, target, 1.0);
    EXPECT_TRUE(r) << r.message.toStdString();
    return target.bitmap();
}

} // namespace

TEST(HeatMap, ColoursFollowTheScale) {
    struct Case {
        double error;
        QColor colour;
    };
    // Errors below 0 give the colour of 0, and errors above the top give the colour of 20. 2.5
    // lies midway between the 0 and 5 colours: (26 + 145) / 2 = 85.5 rounds to 86, (152 + 207) / 2
    // = 179.5 rounds to 180, and (80 + 96) / 2 = 88.
    const Case cases[] = {
        {-1, QColor(26, 152, 80)}, {0, QColor(26, 152, 80)},    {2.5, QColor(86, 180, 88)},
        {5, QColor(145, 207, 96)}, {10, QColor(254, 224, 139)}, {17.5, QColor(234, 95, 64)},
        {20, QColor(215, 48, 39)}, {100, QColor(215, 48, 39)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QColor::fromRgba(HeatColor(c.error)), c.colour) << c.error;
}

TEST(HeatMap, EachCellShowsTheColourOfItsOwnError) {
    // Left cell: black source under a white cap (error 100); right cell: white on white (0).
    DrawWorld world;
    world.grid(2, 1, 40);
    world.plainTiles();
    // White grout matches the white cap, so the only gap left is between cap and source.
    world.options.GroutColor = 0xFFFFFFFF;
    world.mainImage =
        Painted(world.mainImage.width(), world.mainImage.height(), [](QPainter& p, QSize s) {
            p.fillRect(QRect({}, s), Qt::white);
            p.fillRect(0, 0, s.width() / 2, s.height(), Qt::black);
        });
    world.addSolidTile(255, 255, 255);
    world.project->forEachCell([](TCell& c) { c.TileID = 0; });
    const QImage heat = drawView(world, dmHeatMap);
    // (20, 20) and (60, 20) are the centres of the left and right 40-pixel cells.
    EXPECT_COLOR_NEAR(PixelAt(heat, 20, 20), QColor::fromRgba(HeatColor(100)), 1);
    EXPECT_COLOR_NEAR(PixelAt(heat, 60, 20), QColor::fromRgba(HeatColor(0)), 1);

    const QImage withLegend = WithHeatLegend(heat);
    EXPECT_EQ(withLegend.width(), heat.width());
    // The legend is added below the map; the map keeps its place at the top, as the next check
    // shows.
    EXPECT_EQ(withLegend.height(), heat.height() + HeatLegend(heat.width()).height());
    EXPECT_COLOR_NEAR(PixelAt(withLegend, 20, 20), QColor::fromRgba(HeatColor(100)), 1);
}

TEST(HeatMap, TheLegendBarRunsThroughTheColoursOfTheScale) {
    const int width = 432; // a bar of 400 pixels between margins of 16
    const QImage legend = HeatLegend(width);
    ASSERT_EQ(legend.width(), width);
    for (const double error : {0.5, 2.5, 5.0, 10.0, 15.0, 17.5, 19.5}) {
        // x is the bar's left margin of 16 plus the error's share of the 400-pixel bar; row 27 is
        // sampled, and a tolerance of 4 absorbs rounding to whole pixels.
        const int x = 16 + qRound(400 * error / HeatScaleTop);
        EXPECT_COLOR_NEAR(PixelAt(legend, x, 27), QColor::fromRgba(HeatColor(error)), 4) << error;
    }
}

TEST(HeatMap, NextWorstCellWalksTheErrorsDownAndStartsAgain) {
    // By error the order is 9, 9, 5, 3, 1, that is (1,0), (2,0), (7,-1), (0,0), (0,1).
    const std::vector<CellScore> cells = {
        {{0, 0}, 0, 3}, {{1, 0}, 0, 9}, {{2, 0}, 0, 9}, {{0, 1}, 0, 1}, {{7, -1}, 0, 5}};
    struct Step {
        std::optional<CellHit> from;
        CellHit to;
    };
    // No starting cell, or one that is not in the list such as (5, 5), starts at the worst cell.
    // After the least error, the walk wraps back to the worst.
    const Step steps[] = {{std::nullopt, {1, 0}},   {CellHit{1, 0}, {2, 0}},
                          {CellHit{2, 0}, {7, -1}}, {CellHit{7, -1}, {0, 0}},
                          {CellHit{0, 0}, {0, 1}},  {CellHit{0, 1}, {1, 0}},
                          {CellHit{5, 5}, {1, 0}}};
    for (const Step& s : steps) {
        const auto next = NextWorstCell(cells, s.from);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, s.to);
    }
    // An empty list has no next cell.
    EXPECT_FALSE(NextWorstCell({}, std::nullopt));
}

// One ellipse cell of 40 pixels with a red tile, and blue for its source colour.
TEST(AsBuiltView, ShowsTheCapsUntintedOnGrout) {
    DrawWorld world;
    world.project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
    world.grid(1, 1, 40);
    world.addSolidTile(200, 40, 40);
    world.cell(0, 0).TileID = 0;
    world.cell(0, 0).ICinfo = UniformInfo(0, 0, 255);
    // At 0.25, shift and blend move the final colour away from the tile's red.
    world.options.ColorAdjust = 0.25;
    world.options.AlphaBlend = 0.25;
    world.options.MainImageBackground = true; // the source picture is blue
    const QImage final = drawView(world, dmFinal);
    const QImage built = drawView(world, dmAsBuilt);
    EXPECT_FALSE(Near(PixelAt(final, 20, 20), QColor(200, 40, 40), 10)) << "tinted and blended";
    // In the final view, the corner at (1, 1) shows the blue source picture, since
    // MainImageBackground is on.
    EXPECT_COLOR_NEAR(PixelAt(final, 1, 1), QColor(0, 0, 255), 2);
    EXPECT_COLOR_NEAR(PixelAt(built, 20, 20), QColor(200, 40, 40), 1);
    // The as-built view leaves the tile untouched and fills the corner with the grout colour
    // exactly.
    EXPECT_COLOR_NEAR(PixelAt(built, 1, 1), QColor::fromRgba(world.options.GroutColor), 0);
}
