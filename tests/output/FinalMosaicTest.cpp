// The final picture: the tile pipeline's effects at chosen pixels, drawing order, cells that are
// not drawn, and the same picture for every number of threads.

#include "EveryInstructionSet.h"
#include "OutputFixtures.h"

#include "output/DrawModes.h"
#include "output/FinalMosaic.h"
#include "output/ProjectPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

// The background the final view leaves wherever no tile is drawn; empty areas are compared to it
// with tolerance 0.
const QColor Grout(0xA9, 0xA9, 0xA9);

QImage DrawFinal(DrawWorld& world, double scale = 1.0) {
    ImageTarget target;
    const IoResult r = Draw_ToImage(world.inputs(), dmFinal, target, scale);
    // On failure the draw's message is printed, and the bitmap is still returned for the pixel
    // checks.
    EXPECT_TRUE(r) << r.message.toStdString();
    return target.bitmap();
}

// A photo with four coloured quadrants: red top left, green top right, blue bottom left, yellow
// bottom right.
QImage Quadrants(int side) {
    return Painted(side, side, [](QPainter& p, QSize s) {
        // Half the width, so for an even side such as 64 each quadrant is exactly 32 pixels
        // square.
        const int h = s.width() / 2;
        p.fillRect(0, 0, h, h, QColor(255, 0, 0));
        p.fillRect(h, 0, h, h, QColor(0, 255, 0));
        p.fillRect(0, h, h, h, QColor(0, 0, 255));
        p.fillRect(h, h, h, h, QColor(255, 255, 0));
    });
}

TEST(FinalPicture, EmptyLibraryDrawsOnlyTheBackground) {
    DrawWorld world;
    world.grid(3, 2, 20);
    world.cell(0, 0).TileID = 0; // names a tile the library does not have
    ImageTarget target;
    ASSERT_TRUE(Draw_ToImage(world.inputs(), dmFinal, target, 1.0));
    const QImage picture = target.bitmap();
    // Three 20-pixel columns and two rows give 60 by 40; every pixel must be grout, since tile 0
    // does not exist.
    ASSERT_EQ(picture.size(), QSize(60, 40));
    EXPECT_EQ(CountDifferent(picture, Solid(60, 40, Grout), 0), 0);
}

TEST(FinalPicture, CellsWithoutTileBeyondLibraryOrDisabledAreNotDrawn) {
    DrawWorld world;
    world.grid(4, 1, 20);
    world.plainTiles();
    world.addSolidTile(200, 30, 30);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).TileID = -1;
    world.cell(2, 0).TileID = 1; // beyond the library's one tile
    world.cell(3, 0).TileID = 0;
    world.cell(3, 0).enable = false;
    const QImage picture = DrawFinal(world);
    EXPECT_COLOR_NEAR(PixelAt(picture, 10, 10), QColor(200, 30, 30), 1);
    // Cells span x 0 to 20, 20 to 40 and so on; centres 30, 50 and 70 are the no-tile,
    // out-of-library and disabled cells.
    for (int x : {30, 50, 70}) EXPECT_COLOR_NEAR(PixelAt(picture, x, 10), Grout, 0) << x;
}

TEST(FinalPicture, UnturnedGridCellIsStretchedIntoItsRectangle) {
    DrawWorld world;
    world.grid(2, 1, 40, 10); // cells 0-40 and 50-90, grout between
    world.plainTiles();
    world.addTile(Quadrants(64), 128, 128, 64);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).TileID = 0;
    world.cell(1, 0).Rotate = 0.009; // below the threshold: drawn as unturned
    const QImage picture = DrawFinal(world);
    for (int left : {0, 50}) {
        // The rectangular shape covers the whole rectangle, corners included.
        EXPECT_COLOR_NEAR(PixelAt(picture, left + 1, 1), QColor(255, 0, 0), 3);
        EXPECT_COLOR_NEAR(PixelAt(picture, left + 38, 1), QColor(0, 255, 0), 3);
        EXPECT_COLOR_NEAR(PixelAt(picture, left + 1, 38), QColor(0, 0, 255), 3);
        EXPECT_COLOR_NEAR(PixelAt(picture, left + 38, 38), QColor(255, 255, 0), 3);
    }
    // x 45 falls in the 10-pixel gap between the cells at 40 and 50.
    EXPECT_COLOR_NEAR(PixelAt(picture, 45, 20), Grout, 0);
}

TEST(FinalPicture, AdjacentSquareCellsAtFractionalSizesLeaveNoGroutLine) {
    for (const double cap : {33.3, 25.7, 10.45}) {
        DrawWorld world;
        world.grid(20, 20, cap); // gap 0: every cell meets its neighbours
        world.plainTiles();
        world.options.GroutColor = 0xFFFF00FF; // magenta shows wherever a line is left
        world.addSolidTile(240, 240, 240);
        world.project->forEachCell([](TCell& c) { c.TileID = 0; });
        const QImage picture = DrawFinal(world);
        ASSERT_FALSE(picture.isNull());
        // Any pixel more than 2 off the tile's grey counts, so even a faint magenta seam between
        // cells fails.
        EXPECT_EQ(CountDifferent(
                      picture, Solid(picture.width(), picture.height(), QColor(240, 240, 240)), 2),
                  0)
            << "cap " << cap;
    }
}

TEST(FinalPicture, AGapBelowAPixelShowsBetweenEveryTwoCells) {
    DrawWorld world;
    world.grid(20, 1, 33.3, 0.5);
    world.plainTiles();
    world.options.GroutColor = 0xFFFF00FF;
    world.addSolidTile(240, 240, 240);
    world.project->forEachCell([](TCell& c) { c.TileID = 0; });
    const QImage picture = DrawFinal(world);
    ASSERT_FALSE(picture.isNull());
    // Along the middle row, every gap between two cells is a run of tinted pixels.
    const int y = picture.height() / 2;
    // A tile pixel is one within 2 of the tile's grey in every channel; gap pixels come out tinted
    // toward the magenta grout.
    const auto tile = [&](int x) {
        const QColor c = PixelAt(picture, x, y);
        return std::abs(c.red() - 240) <= 2 && std::abs(c.green() - 240) <= 2 &&
               std::abs(c.blue() - 240) <= 2;
    };
    // Non-tile pixels at the picture's left and right edges are skipped so they are not counted as
    // gaps.
    int first = 0, last = picture.width() - 1;
    while (first < last && !tile(first)) ++first;
    while (last > first && !tile(last)) --last;
    int gaps = 0;
    // Each step from a tile pixel to a non-tile one starts a gap; 20 cells in a row have 19 gaps
    // between them.
    for (int x = first + 1; x <= last; ++x) gaps += tile(x - 1) && !tile(x);
    EXPECT_EQ(gaps, 19);
}

TEST(FinalPicture, TurnedCellIsRotatedClockwiseAboutItsCentre) {
    DrawWorld world;
    world.grid(1, 1, 40);
    world.plainTiles();
    world.addTile(Quadrants(64), 128, 128, 64);
    world.cell(0, 0).TileID = 0;
    // A quarter turn; positive angles turn clockwise on screen, as the checks below show.
    world.cell(0, 0).Rotate = std::numbers::pi / 2;
    QImage picture = DrawFinal(world);
    // A quarter turn clockwise: top left red goes to the top right, bottom left blue to the top
    // left.
    EXPECT_COLOR_NEAR(PixelAt(picture, 30, 10), QColor(255, 0, 0), 3);
    EXPECT_COLOR_NEAR(PixelAt(picture, 10, 10), QColor(0, 0, 255), 3);
    EXPECT_COLOR_NEAR(PixelAt(picture, 30, 30), QColor(0, 255, 0), 3);

    // An eighth turn either way leaves the corners of the cell to the grout: a turn below zero
    // is a turn too.
    for (double turn : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
        world.cell(0, 0).Rotate = turn;
        picture = DrawFinal(world);
        EXPECT_COLOR_NEAR(PixelAt(picture, 1, 1), Grout, 0) << turn;
        EXPECT_COLOR_NEAR(PixelAt(picture, 38, 38), Grout, 0) << turn;
        EXPECT_NE(PixelAt(picture, 20, 2), Grout) << turn;
    }
}

TEST(FinalPicture, CellsTooLargeToPrepareAreRefusedWithAMessage) {
    DrawWorld world;
    world.grid(1, 1, 40);
    world.addSolidTile(1, 2, 3);
    world.cell(0, 0).TileID = 0;
    world.project->cfg.CellWdPx = 5000; // 20000 pixels a side when supersampled
    QImage picture = Solid(40, 40, Grout);
    // The picture is drawn into directly, so it must still be all grout after the refusal.
    const IoResult r = Draw_FinalMosaic(world.inputs(), picture, 1.0);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_COLOR_NEAR(PixelAt(picture, 20, 20), Grout, 0);
}

TEST(FinalPicture, RoundCellIsCutToItsShapeAndGroutShowsAroundIt) {
    DrawWorld world;
    // The pattern's only group gets an elliptic shape before the grid is laid out.
    world.project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
    world.grid(1, 1, 40);
    world.plainTiles();
    world.addSolidTile(20, 120, 220);
    world.cell(0, 0).TileID = 0;
    const QImage picture = DrawFinal(world);
    EXPECT_COLOR_NEAR(PixelAt(picture, 20, 20), QColor(20, 120, 220), 1);
    // (20, 2) is on the ellipse's vertical axis just inside its top, while the corners lie outside
    // it.
    EXPECT_COLOR_NEAR(PixelAt(picture, 20, 2), QColor(20, 120, 220), 1);
    EXPECT_COLOR_NEAR(PixelAt(picture, 1, 1), Grout, 0);
    EXPECT_COLOR_NEAR(PixelAt(picture, 38, 38), Grout, 0);
}

struct ToneCase {
    double colorAdjust;
    double alphaBlend;
    QColor expected;
};

class TileToningCase : public ::testing::TestWithParam<ToneCase> {};

// The checks run once under each instruction set the processor supports, so every version must
// give the same toning.
TEST_P(TileToningCase, ShiftAndBlendCountOnlyAbove005) {
    const ToneCase c = GetParam();
    DrawWorld world;
    world.grid(1, 1, 40);
    world.options.ColorAdjust = c.colorAdjust;
    world.options.AlphaBlend = c.alphaBlend;
    world.addSolidTile(100, 100, 100);
    world.cell(0, 0).TileID = 0;
    // The tile is grey 100; the expected values below blend it toward blue (0, 0, 255).
    world.cell(0, 0).ICinfo = UniformInfo(200, 100, 0); // the source picture is pure blue
    ForEveryInstructionSet(
        [&] { EXPECT_COLOR_NEAR(PixelAt(DrawFinal(world), 20, 20), c.expected, 2); });
}

INSTANTIATE_TEST_SUITE_P(Cases, TileToningCase,
                         ::testing::Values(ToneCase{0.05, 0.05, QColor(100, 100, 100)},
                                           // d = Trunc(0.25 * (cell - tile)) = (25, 0, -25)
                                           ToneCase{0.25, 0.05, QColor(125, 100, 75)},
                                           // 0.8 of the tile and 0.2 of the blue source picture
                                           ToneCase{0.05, 0.2, QColor(80, 80, 131)},
                                           ToneCase{0.25, 0.2, QColor(100, 80, 111)}));

TEST(FinalPicture, HigherTileIndexLiesOnTopWhereCellsOverlap) {
    DrawWorld world;
    // The second cell starts at x 20, so x 20 to 40 is covered by both cells and (30, 20) lies in
    // that overlap.
    world.grid(2, 1, 40, -20); // the second cell overlaps half of the first
    world.plainTiles();
    world.addSolidTile(250, 0, 0);
    world.addSolidTile(0, 0, 250);
    world.cell(0, 0).TileID = 1;
    world.cell(1, 0).TileID = 0;
    EXPECT_COLOR_NEAR(PixelAt(DrawFinal(world), 30, 20), QColor(0, 0, 250), 1);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).TileID = 1;
    // Blue tile 1 wins in both orders, so the overlap is settled by tile index, not by the cells'
    // order.
    EXPECT_COLOR_NEAR(PixelAt(DrawFinal(world), 30, 20), QColor(0, 0, 250), 1);
}

TEST(FinalPicture, SourcePictureAsBackgroundShowsBetweenRoundTiles) {
    DrawWorld world;
    world.rings(1, 60, 40, 40);
    world.plainTiles();
    world.options.MainImageBackground = true;
    world.mainImage = Solid(80, 80, QColor(10, 200, 10));
    world.addSolidTile(200, 10, 10);
    for (int i = 0; i < world.project->cfg.AddonTilesCount; ++i)
        world.project->AddonTiles[i].TileID = 0;
    const QImage picture = DrawFinal(world);
    const TPointF c = world.project->AddonTiles[0].CellCenterReal;
    // The first ring cell's centre shows its tile.
    EXPECT_COLOR_NEAR(PixelAt(picture, int(c.X), int(c.Y)), QColor(200, 10, 10), 1);
    EXPECT_COLOR_NEAR(PixelAt(picture, 80, 80), QColor(10, 200, 10), 1); // the rings' middle

    world.options.MainImageBackground = false;
    // With the option off the same spot shows grout.
    EXPECT_COLOR_NEAR(PixelAt(DrawFinal(world), 80, 80), Grout, 0);
}

TEST(FinalPicture, UnreadablePhotoStopsAfterTheTilesBeforeIt) {
    DrawWorld world;
    world.grid(2, 1, 20);
    world.plainTiles();
    world.addSolidTile(200, 0, 0);
    world.addSolidTile(0, 0, 200);
    QFile::remove(world.library->GetFullName(1));
    // Cell 0 at x 0 to 20 uses the unreadable tile 1, and cell 1 at x 20 to 40 uses tile 0.
    world.cell(0, 0).TileID = 1;
    world.cell(1, 0).TileID = 0;
    ImageTarget target;
    const IoResult r = Draw_ToImage(world.inputs(), dmFinal, target, 1.0);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.message.contains(QStringLiteral("tile1.png"))) << r.message.toStdString();
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 30, 10), QColor(200, 0, 0), 1);
    // Tile 0's cell is already drawn when tile 1 fails, but tile 1's cell stays grout.
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 10, 10), Grout, 0);
}

TEST(FinalPicture, TilePicturesFarLargerThanTheTilesOrWithoutANameAreRefusedNamingThem) {
    struct Case {
        const char* name;
        QSize photo;
        const char* says;
    };
    const Case cases[] = {
        {"tile0.png", {8000, 8000}, "8000 x 8000"},
        {"tile0.png", {161, 40}, "161 x 40"},
        {"", {40, 40}, "Tile 0 of the library"},
    };
    for (const Case& c : cases) {
        DrawWorld world;
        world.grid(1, 1, 40);
        world.library->cfg.widthPx = world.library->cfg.heightPx = 40;
        QImage photo(c.photo, QImage::Format_Mono);
        photo.fill(0);
        world.addTile(photo, 0, 0, 0);
        world.library->items[0].name.assign(c.name);
        world.cell(0, 0).TileID = 0;
        ImageTarget target;
        const IoResult r = Draw_ToImage(world.inputs(), dmFinal, target, 1.0);
        EXPECT_FALSE(r) << c.says;
        EXPECT_TRUE(r.message.contains(QLatin1String(c.says))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QLatin1String(c.name))) << r.message.toStdString();
        // The message names the tile by file or index and never mentions a directory.
        EXPECT_FALSE(r.message.contains(QLatin1String("directory"))) << r.message.toStdString();
    }
}

TEST(FinalPicture, OneCellRedrawsOnlyThatCellOverThePicture) {
    DrawWorld world;
    world.grid(2, 1, 40);
    world.plainTiles();
    world.addSolidTile(200, 0, 0);
    world.addSolidTile(0, 200, 0);
    world.cell(0, 0).TileID = 0;
    world.cell(1, 0).TileID = 0;
    // Both cells first get the red tile 0.
    QImage picture = DrawFinal(world);
    world.cell(1, 0).TileID = 1;
    world.cell(1, 0).Rotate = std::numbers::pi / 3;
    // Only the second cell is redrawn, now with tile 1 turned by a third of pi, over the existing
    // picture.
    ASSERT_TRUE(Draw_FinalMosaic_OneCell(world.inputs(), picture, world.cell(1, 0), 1.0));
    EXPECT_COLOR_NEAR(PixelAt(picture, 20, 20), QColor(200, 0, 0), 1);
    EXPECT_COLOR_NEAR(PixelAt(picture, 60, 20), QColor(0, 200, 0), 1);
    // The old tile stays where the turned new one leaves the cell's corner free.
    EXPECT_COLOR_NEAR(PixelAt(picture, 41, 1), QColor(200, 0, 0), 1);
}

// A busy little project: several shapes in the pattern, turned and unturned cells, tiles with
// detail, overlapping rings of cells, colour shift and blend on.
void BusyWorld(DrawWorld& world) {
    TpatternCfg& pattern = world.project->patterncfg;
    pattern.HorzGroupCount = 2;
    pattern.VertGroupCount = 2;
    pattern.CellGroup[0][0].CellShape = Shape::Ellipse;
    pattern.CellGroup[0][1].CellShape = Shape::HexagonPointUp;
    pattern.CellGroup[1][0].CellShape = Shape::Rect;
    pattern.CellGroup[1][1].CellShape = Shape::Ellipse; // a shape twice in the group
    // Nine columns and seven rows of 24-pixel cells with a 1-pixel gap.
    world.grid(9, 7, 24, 1);
    world.mainImage =
        Painted(world.mainImage.width(), world.mainImage.height(), [](QPainter& p, QSize s) {
            QLinearGradient g(0, 0, s.width(), s.height());
            g.setColorAt(0, QColor(250, 40, 10));
            g.setColorAt(1, QColor(10, 40, 250));
            p.fillRect(QRect(QPoint(), s), g);
        });
    // Seven tiles of widths 30 to 72 in steps of 7, each with white lines so scaling and turning
    // change the result.
    for (int t = 0; t < 7; ++t) {
        const QColor c = QColor::fromHsv(t * 50, 200, 220);
        world.addTile(Painted(30 + t * 7, 30,
                              [c](QPainter& p, QSize s) {
                                  p.fillRect(QRect(QPoint(), s), c);
                                  p.setPen(QPen(Qt::white, 3));
                                  p.drawLine(0, 0, s.width(), s.height());
                                  p.drawEllipse(QRect(QPoint(), s).adjusted(4, 4, -4, -4));
                              }),
                      c.red(), c.green(), c.blue());
    }
    int n = 0;
    world.project->forEachCell([&](TCell& cell) {
        cell.TileID = (n * 5) % 8; // 7 is beyond the library
        // Turns of 0, pi / 3 and 2 pi / 3 in turn over the cells.
        cell.Rotate = (n % 3) * std::numbers::pi / 3;
        cell.ICinfo = UniformInfo((n * 37) % 256, (n * 91) % 256, (n * 13) % 256);
        ++n;
    });
}

TEST(FinalPicture, EveryThreadCountAndCacheSettingDrawsTheSameBytes) {
    DrawWorld world;
    BusyWorld(world);
    // The reference is drawn with one thread and no caches; every other setting must match it byte
    // for byte.
    world.speed = {1, false};
    const QImage reference = DrawFinal(world, 1.5);
    // Not a picture of grout alone.
    EXPECT_GT(CountDifferent(reference, Solid(reference.width(), reference.height(), Grout), 0),
              reference.width() * reference.height() / 2);
    for (FinalPictureSpeed speed :
         {FinalPictureSpeed{1, true}, FinalPictureSpeed{2, true}, FinalPictureSpeed{3, false},
          FinalPictureSpeed{4, true}, FinalPictureSpeed{0, true}}) {
        world.speed = speed;
        const QImage picture = DrawFinal(world, 1.5);
        ASSERT_EQ(picture.format(), reference.format());
        ASSERT_EQ(picture.size(), reference.size());
        EXPECT_EQ(0, std::memcmp(picture.constBits(), reference.constBits(),
                                 std::size_t(reference.sizeInBytes())))
            << "threads " << speed.threads << " caches " << speed.caches;
    }
}

// The colour shift, the blend and the cut in the version of every instruction set the processor
// has give the bytes of the baseline version.
TEST(FinalPicture, EveryInstructionSetDrawsTheSameBytes) {
    DrawWorld world;
    BusyWorld(world);
    world.options.ColorAdjust = 0.3;
    world.options.AlphaBlend = 0.4;
    // The instruction set in use is saved and restored after drawing the baseline reference, so
    // the later passes start from the usual setting.
    const InstructionSet before = ActiveInstructionSet();
    UseInstructionSet(InstructionSet::Baseline);
    const QImage reference = DrawFinal(world, 1.5);
    UseInstructionSet(before);
    ForEveryInstructionSet([&] {
        const QImage picture = DrawFinal(world, 1.5);
        ASSERT_EQ(picture.format(), reference.format());
        ASSERT_EQ(picture.size(), reference.size());
        EXPECT_EQ(0, std::memcmp(picture.constBits(), reference.constBits(),
                                 std::size_t(reference.sizeInBytes())));
    });
}

TEST(FinalPicture, ScreenScaleDrawsTheSameMosaicAtMorePixels) {
    DrawWorld world;
    world.grid(2, 1, 20);
    world.plainTiles();
    world.addTile(Quadrants(40), 128, 128, 64);
    world.cell(0, 0).TileID = 0;
    // A screen scale of 2 is given to the target and a scale of 1 to the draw.
    ImageTarget target(QSizeF(), 2.0);
    ASSERT_TRUE(Draw_ToImage(world.inputs(), dmFinal, target, 1.0));
    // The logical size stays 40 by 20 while the bitmap has twice as many pixels each way.
    EXPECT_EQ(target.size(), QSizeF(40, 20));
    const QImage& picture = target.bitmap();
    ASSERT_EQ(picture.size(), QSize(80, 40));
    // Device pixels (2, 2) and (37, 37) are logical (1, 1) and (18.5, 18.5), the red and yellow
    // quadrants of the first cell.
    EXPECT_COLOR_NEAR(PixelAt(picture, 2, 2), QColor(255, 0, 0), 3);
    EXPECT_COLOR_NEAR(PixelAt(picture, 37, 37), QColor(255, 255, 0), 3);
    // Device (60, 20) is logical (30, 10) in the second cell, which has no tile.
    EXPECT_COLOR_NEAR(PixelAt(picture, 60, 20), Grout, 0);
    // The whole mosaic is drawn in one drawing, not one per scale.
    EXPECT_EQ(target.drawings(), 1);
}

} // namespace
