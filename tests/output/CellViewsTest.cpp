// The cell view modes: fills, tile numbers and their colours, priorities, ranges.

#include "OutputFixtures.h"

#include "output/CellLoops.h"
#include "output/DrawModes.h"
#include "output/ProjectPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixels of the rectangle (inclusive of left/top, exclusive of right/bottom) that are near white
// and near black.
struct Tally {
    int white = 0;
    int black = 0;
};
// Counts pixels in area (both edges inclusive, since QRect's right() and bottom() are the last
// pixel) whose every channel is above 220 (white) or below 35 (black); a pixel can be neither. The
// area must lie inside the picture, as rows and columns are read unchecked. For example QRect(61,
// 0, 59, 60) covers x 61 to 119 and y 0 to 59, 59 * 60 = 3540 pixels.
Tally TallyExtremes(const QImage& picture, QRect area) {
    // Converting first lets every row be read as 32-bit QRgb values whatever format the drawing
    // code produced.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Tally t;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220) ++t.white;
            if (qRed(p) < 35 && qGreen(p) < 35 && qBlue(p) < 35) ++t.black;
        }
    }
    return t;
}

// Draws the world's project in mode at scale 1 into a white picture.
QImage Draw(DrawWorld& world, int mode) {
    ImageTarget target;
    // A failed draw is recorded as a test failure, but the bitmap is still returned so the pixel
    // checks run and report too.
    EXPECT_TRUE(Draw_ToImage(world.inputs(), mode, target, 1.0));
    return target.bitmap();
}

// The inside of a cell of a 60-pixel grid, clear of its outline.
QRect Inside(int x, int y) {
    // Cell (x, y) spans x * 60 to x * 60 + 60; a 4-pixel inset on each side leaves 52 pixels, so
    // Inside(1, 0) is x 64 to 115, y 4 to 55.
    return QRect(x * 60 + 4, y * 60 + 4, 52, 52);
}

struct TextCase {
    int mode;
    int sourceGrey; // r = g = b of the source colour: the average
    // Whether the number is expected in white (more than 20 white pixels, no black) or in black.
    bool whiteText;
};

class TileNumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TileNumberText, ColourFollowsSourceBrightnessOnlyOverAFill) {
    const TextCase c = GetParam();
    DrawWorld world;
    world.grid(1, 1, 60);
    // A large number size gives the digits enough pixels to pass the more-than-20 checks.
    world.idTextSize = 40;
    world.addSolidTile(255, 0, 0); // a red fill shows either text colour
    world.cell(0, 0).TileID = 0;
    world.cell(0, 0).ICinfo = UniformInfo(c.sourceGrey, c.sourceGrey, c.sourceGrey);

    const Tally t = TallyExtremes(Draw(world, c.mode), Inside(0, 0));
    if (c.whiteText) {
        EXPECT_GT(t.white, 20);
        EXPECT_EQ(t.black, 0);
    } else {
        EXPECT_GT(t.black, 20);
        // White pixels are only ruled out in the colour mode; the outline mode is checked for
        // black text alone.
        if (c.mode == dmTileIdColor) {
            EXPECT_EQ(t.white, 0);
        }
    }
}

// Grey 128 gives white and 129 black, so in the colour mode an average of 128 or less means white
// text; the outline mode writes black even at 0 and 128, where the colour mode would write white.
INSTANTIATE_TEST_SUITE_P(Cases, TileNumberText,
                         ::testing::Values(TextCase{dmTileIdColor, 128, true},
                                           TextCase{dmTileIdColor, 129, false},
                                           TextCase{dmTileIdColor, 0, true},
                                           TextCase{dmTileIdOutline, 0, false},
                                           TextCase{dmTileIdOutline, 128, false}));

TEST(TileNumberText, AverageOfUnequalChannelsDecides) {
    // (130 + 130 + 124) / 3 = 128: white, although two channels are above 128.
    DrawWorld world;
    world.grid(1, 1, 60);
    world.idTextSize = 40;
    world.addSolidTile(255, 0, 0);
    world.cell(0, 0).TileID = 0;
    // Average (130 + 130 + 124) / 3 = 128, on the white side of the boundary set by the 128 and
    // 129 cases above.
    world.cell(0, 0).ICinfo = UniformInfo(130, 130, 124);
    EXPECT_GT(TallyExtremes(Draw(world, dmTileIdColor), Inside(0, 0)).white, 20);
}

// Cell centres are at x 30, 90 and 150: a tile, no tile (-1), and tile 1, which is past the end of
// a one-tile library.
TEST(TileColorView, CellWithoutTileOrBeyondLibraryShowsOnlyItsOutline) {
    DrawWorld world;
    world.grid(3, 1, 60);
    world.addSolidTile(0, 200, 0);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).TileID = -1;
    world.cell(2, 0).TileID = 1; // the library has one tile
    const QImage picture = Draw(world, dmTileColor);
    // Tolerance 0: the tile-colour view fills the cell with exactly the tile's colour.
    EXPECT_COLOR_NEAR(PixelAt(picture, 30, 30), QColor(0, 200, 0), 0);
    EXPECT_COLOR_NEAR(PixelAt(picture, 90, 30), QColor(Qt::white), 0);
    EXPECT_COLOR_NEAR(PixelAt(picture, 150, 30), QColor(Qt::white), 0);
    // The outline is there (its top edge).
    EXPECT_LT(PixelAt(picture, 150, 0).lightness(), 200);
}

// The disabled second cell must leave no fill and no outline of its own.
TEST(SourceColorView, DisabledCellIsSkipped) {
    DrawWorld world;
    world.grid(2, 1, 60);
    world.cell(0, 0).ICinfo = UniformInfo(10, 100, 200);
    world.cell(1, 0).ICinfo = UniformInfo(10, 100, 200);
    world.cell(1, 0).enable = false;
    const QImage picture = Draw(world, dmSourceColor);
    EXPECT_COLOR_NEAR(PixelAt(picture, 30, 30), QColor(10, 100, 200), 0);
    // Right of the first cell's outline all stays white.
    EXPECT_EQ(TallyExtremes(picture, QRect(61, 0, 59, 60)).white, 59 * 60);
}

TEST(PhotoView, EmptyGridCellShowsSourceColourAndTileCellItsPhoto) {
    DrawWorld world;
    world.grid(2, 1, 60);
    // The 40-pixel photo is red on its left half and blue on its right half.
    world.addTile(Painted(40, 40,
                          [](QPainter& p, QSize) {
                              p.fillRect(0, 0, 20, 40, QColor(255, 0, 0));
                              p.fillRect(20, 0, 20, 40, QColor(0, 0, 255));
                          }),
                  128, 0, 128);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).ICinfo = UniformInfo(50, 60, 70);
    const QImage picture = Draw(world, dmTilePhoto);
    // x 5 and x 55 of a 60-pixel cell fall in the left and right halves of the photo, so it is
    // stretched over the whole cell.
    EXPECT_COLOR_NEAR(PixelAt(picture, 5, 30), QColor(255, 0, 0), 2);
    EXPECT_COLOR_NEAR(PixelAt(picture, 55, 30), QColor(0, 0, 255), 2);
    // The second cell gets no tile, so the photo view paints its source colour exactly.
    EXPECT_COLOR_NEAR(PixelAt(picture, 90, 30), QColor(50, 60, 70), 0);
}

TEST(PhotoView, UnreadablePhotoFailsNamingTheFile) {
    DrawWorld world;
    world.grid(1, 1, 60);
    world.addSolidTile(1, 2, 3);
    // Deleting tile 0's file makes the photo unreadable; the draw must then fail with a message
    // naming the file.
    QFile::remove(world.library->GetFullName(0));
    world.cell(0, 0).TileID = 0;
    ImageTarget target;
    const IoResult r = Draw_ToImage(world.inputs(), dmTilePhoto, target, 1.0);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains(QStringLiteral("tile0.png"))) << r.message.toStdString();
}

// A cell filled at opacity a with colour c over white.
QColor OverWhite(QColor c, double a) {
    // Alpha blend over white, rounded to the nearest integer: for a = 0.75 and v = 40, 30 + 63.75
    // = 93.75 gives 94.
    const auto mix = [a](int v) { return int(std::lround(a * v + (1 - a) * 255)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Four cells with the same source colour hold priority levels 0 to 3.
TEST(PriorityViews, LevelsFadeAndNoFillIsBlankOrCrossedOut) {
    DrawWorld world;
    world.grid(4, 1, 60);
    const QColor source(40, 80, 160);
    for (int x = 0; x < 4; ++x) {
        world.cell(x, 0).ICinfo = UniformInfo(source.red(), source.green(), source.blue());
        world.cell(x, 0).PriLevel = x;
    }

    // In the colour view level n is filled at opacity 1 - 0.25 * n: 1, 0.75, 0.5 and 0.25. The
    // pixel 8 below each cell's top is sampled, well above the level-3 cross through the centre.
    const QImage colour = Draw(world, dmPriorityColor);
    for (int level = 0; level < 4; ++level)
        EXPECT_COLOR_NEAR(PixelAt(colour, level * 60 + 30, 8), OverWhite(source, 1 - 0.25 * level),
                          2)
            << "level " << level;
    // Only the "No Fill" cell is crossed: its centre lies on both diagonals.
    EXPECT_LT(PixelAt(colour, 3 * 60 + 30, 30).lightness(), 160);
    // The level-2 centre shows only its faded fill, so the cross belongs to level 3 alone.
    EXPECT_COLOR_NEAR(PixelAt(colour, 2 * 60 + 30, 30), OverWhite(source, 0.5), 2);

    const QImage number = Draw(world, dmPriorityNumber);
    // In the number view level 0 is filled with the plain source colour.
    EXPECT_COLOR_NEAR(PixelAt(number, 8, 8), source, 0);
    // In the number view the level-3 cell, right of its left outline, stays entirely white: 59 *
    // 60 pixels.
    EXPECT_EQ(TallyExtremes(number, QRect(3 * 60 + 1, 0, 59, 60)).white, 59 * 60);
    // Dark source colour: the level is written in white.
    EXPECT_GT(TallyExtremes(number, Inside(1, 0)).white, 20);
}

TEST(PriorityViews, DisabledCellDrawsNothing) {
    DrawWorld world;
    world.grid(1, 1, 60);
    world.cell(0, 0).enable = false;
    // Neither priority view draws fill or outline for a disabled cell: all 60 * 60 pixels stay
    // white.
    for (int mode : {dmPriorityNumber, dmPriorityColor})
        EXPECT_EQ(TallyExtremes(Draw(world, mode), QRect(0, 0, 60, 60)).white, 60 * 60);
}

TEST(RoundCells, SquareCircleLooksTheSameAtEveryRotationAndOvalTurns) {
    DrawWorld world;
    world.rings(1, 60, 40, 40);
    // At least one ring cell is needed; every cell but the first is then disabled so only one
    // shape is drawn.
    ASSERT_GT(world.project->cfg.AddonTilesCount, 0);
    TCell& cell = world.project->AddonTiles[0];
    for (int i = 1; i < world.project->cfg.AddonTilesCount; ++i)
        world.project->AddonTiles[i].enable = false;
    cell.ICinfo = UniformInfo(0, 0, 0);
    const QImage straight = Draw(world, dmSourceColor);
    cell.Rotate = 1.0;
    // The same up to the rounding of the outline's corners.
    EXPECT_EQ(CountDifferent(Draw(world, dmSourceColor), straight, 40), 0);

    // An oval twice as wide as high, turned a quarter, stands upright.
    const TPointF c = cell.CellCenterReal;
    // The rectangle is 40 wide and 20 high, so c.X + 15 lies inside the flat oval (half width 20).
    cell.CellRectReal = {c.X - 20, c.Y - 10, c.X + 20, c.Y + 10};
    cell.Rotate = 0;
    const QImage flat = Draw(world, dmSourceColor);
    EXPECT_LT(PixelAt(flat, int(c.X + 15), int(c.Y)).lightness(), 50);
    cell.Rotate = std::numbers::pi / 2;
    const QImage upright = Draw(world, dmSourceColor);
    // After a quarter turn the half width is 10, so c.X + 15 lies outside and c.Y + 15 inside
    // (half height 20).
    EXPECT_GT(PixelAt(upright, int(c.X + 15), int(c.Y)).lightness(), 200);
    EXPECT_LT(PixelAt(upright, int(c.X), int(c.Y + 15)).lightness(), 50);
}

TEST(AllCells, ProgressPerRowAndRingCellsInStepsStoppingWhenCancelled) {
    DrawWorld world;
    // Four rows of 10-pixel cells, 20 by 40 pixels in all, matching the picture below.
    world.grid(2, 4, 10);
    std::vector<int> reports;
    const Progress record([&](int p, const QString&) { reports.push_back(p); });
    QImage picture(20, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&picture);
    ASSERT_TRUE(Draw_Allcell(world.inputs(), canvas, dmEdge, 1.0, record));
    // One report per row before it is drawn, at row * 100 / 4: 0, 25, 50, 75.
    EXPECT_EQ(reports, (std::vector<int>{0, 25, 50, 75}));

    DrawWorld rings;
    rings.rings(1, 30, 10, 5); // 37 cells: fewer than 100, one report each
    reports.clear();
    ASSERT_TRUE(Draw_Allcell(rings.inputs(), canvas, dmEdge, 1.0, record));
    // With fewer than 100 ring cells every cell gets its own report.
    EXPECT_EQ(int(reports.size()), rings.project->cfg.AddonTilesCount);

    CancelRequest cancel;
    reports.clear();
    const Progress stopAfterTwo(
        [&](int p, const QString&) {
            reports.push_back(p);
            // Cancelling inside the second report must keep the third row from starting.
            if (reports.size() == 2) cancel.request();
        },
        cancel);
    const IoResult stopped = Draw_Allcell(world.inputs(), canvas, dmEdge, 1.0, stopAfterTwo);
    EXPECT_TRUE(stopped.cancelled);
    // The call returns a cancelled result, and only the two reports made before cancelling are
    // recorded.
    EXPECT_EQ(reports, (std::vector<int>{0, 25}));
}

TEST(CellsByRange, MovesTheRangeToTheOriginAndFramesIt) {
    DrawWorld world;
    // A 3 by 3 grid of 20-pixel cells, all green but the red centre cell, which spans 20 to 40 in
    // both directions.
    world.grid(3, 3, 20);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) world.cell(x, y).ICinfo = UniformInfo(0, 150, 0);
    world.cell(1, 1).ICinfo = UniformInfo(200, 0, 0);

    for (int mode : {dmSourceColor, dmPriorityColor}) {
        // Level 0 is full opacity, so the priority colour view paints the exact source colour like
        // the source colour view.
        world.cell(1, 1).PriLevel = 0;
        QImage page(40, 40, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        {
            QPainter canvas(&page);
            ASSERT_TRUE(Draw_CellsByRange(world.inputs(), canvas, {20, 20, 40, 40}, mode, 1.0));
        }
        // The range {20, 20, 40, 40} is moved to the origin, so the centre cell's red lands at
        // (10, 10).
        EXPECT_COLOR_NEAR(PixelAt(page, 10, 10), QColor(200, 0, 0), 0) << "mode " << mode;
        // Cells that only share an edge with the range stay out.
        EXPECT_COLOR_NEAR(PixelAt(page, 30, 10), QColor(Qt::white), 0) << "mode " << mode;
        EXPECT_COLOR_NEAR(PixelAt(page, 10, 30), QColor(Qt::white), 0) << "mode " << mode;
    }

    // A mode outside the table draws only the frame, scaled with the range.
    QImage page(60, 60, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        QPainter canvas(&page);
        // At scale 2 the 20-pixel range becomes 40 pixels, so the frame's left and right edges
        // fall at x 0 and x 40, leaving x 20 inside and x 50 outside white.
        ASSERT_TRUE(Draw_CellsByRange(world.inputs(), canvas, {20, 20, 40, 40}, 99, 2.0));
    }
    EXPECT_COLOR_NEAR(PixelAt(page, 20, 20), QColor(Qt::white), 0);
    EXPECT_LT(PixelAt(page, 0, 20).lightness(), 128);
    EXPECT_LT(PixelAt(page, 40, 20).lightness(), 128);
    EXPECT_COLOR_NEAR(PixelAt(page, 50, 20), QColor(Qt::white), 0);
}

TEST(CellsByRange, PhotoViewIsMovedWithTheRangeToo) {
    DrawWorld world;
    // Three 20-pixel cells in a row; only the third, at 40 to 60, gets a tile.
    world.grid(3, 1, 20);
    world.addSolidTile(250, 200, 0);
    world.cell(2, 0).TileID = 0;
    QImage page(20, 20, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        QPainter canvas(&page);
        ASSERT_TRUE(Draw_CellsByRange(world.inputs(), canvas, {40, 0, 60, 20}, dmTilePhoto, 1.0));
    }
    // The range starting at x 40 is moved to the origin, so the third cell's photo fills the
    // 20-pixel page.
    EXPECT_COLOR_NEAR(PixelAt(page, 10, 10), QColor(250, 200, 0), 1);
}

TEST(CellsBoundary, HoldsEveryCellInPixels) {
    DrawWorld world;
    world.grid(3, 2, 50, 0.5);
    const TRectF b = Cells_boundary_PX(*world.project);
    // Three 50-pixel cells with two 0.5 gaps give 151 across; two rows with one gap give 100.5
    // down.
    EXPECT_FLOAT_EQ(b.Left, 0);
    EXPECT_FLOAT_EQ(b.Top, 0);
    EXPECT_FLOAT_EQ(b.Right, 151);
    EXPECT_FLOAT_EQ(b.Bottom, 100.5);

    DrawWorld empty;
    // A project without cells yields a rectangle of zero width and height.
    const TRectF none = Cells_boundary_PX(*empty.project);
    EXPECT_FLOAT_EQ(none.width(), 0);
    EXPECT_FLOAT_EQ(none.height(), 0);
}

} // namespace
