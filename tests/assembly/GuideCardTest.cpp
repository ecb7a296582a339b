/*
 * Tests the guide-card output, from file names, option limits and overview geometry to where a
 * tile's indicator circles fall, how one card is drawn, and writing a folder of cards. Writing is
 * checked for skipped tiles, fixed seeds, unsaved projects, failures and cancelling. CardWorld
 * builds a 4 x 2 grid, recounts each tile's UseCount from its cells and makes an overview from a
 * grey 400 x 200 picture. Writing tests run WriteGuideCards or PosCard_Output into temporary
 * folders and compare the file names left there.
 */
#include "assembly/AssemblyFixtures.h"
#include "base/ShortText.h"
#include "engine/Random.h"
#include "output/assembly/GuideCardOutput.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 2 grid of 10-pixel cells (a mosaic of 40 x 20 pixels) with its overview from a plain
// picture of the mosaic's aspect.
struct CardWorld : ::testing::Test {
    DrawWorld world;
    CardOverview overview;
    PosCardOptions options;

    // UseCount is cleared before counting, so each count comes only from the grid; cells holding
    // -1 add to no tile.
    template <typename TileOf> void make(int tiles, TileOf&& tileOf) {
        FillGrid(world, 4, 2, 10, tiles, tileOf);
        for (int t = 0; t < tiles; ++t) world.library->items[t].UseCount = 0;
        world.project->forEachCell([&](TCell& c) {
            if (c.TileID >= 0) ++world.library->items[c.TileID].UseCount;
        });
        // 400 x 200 has the 2:1 aspect of the 40 x 20 mosaic.
        overview = MakeCardOverview(Solid(400, 200, Qt::gray), world.project->cfg);
    }
};

} // namespace

TEST(GuideCardLayout, NamesAndOptions) {
    EXPECT_EQ(GuideCardFileName(0), QStringLiteral("TileCard 0.jpg"));
    EXPECT_EQ(GuideCardFileName(123), QStringLiteral("TileCard 123.jpg"));
    EXPECT_EQ(GuideCardFolder("/p/x"), QStringLiteral("/p/x/GuideCard"));
    // The text shows the index plus one: index 0 of 7 gives "Progress 1/7".
    EXPECT_EQ(GuideCardProgressText(0, 7), QStringLiteral("Progress 1/7"));

    // Arguments go in as count, radius, line width and colour; the cases accept counts 1 and 5 but
    // not 0 or 6, radius 20 but not 19, and line widths 1 and 10 but not 0 or 11.
    const auto accepts = [](int count, int radius, int line) {
        return !ValidatePosCardOptions({count, radius, line, 0xFF00FF00}).has_value();
    };
    EXPECT_TRUE(accepts(2, 50, 5));
    EXPECT_TRUE(accepts(1, 20, 1));
    EXPECT_TRUE(accepts(5, 500, 10));
    EXPECT_FALSE(accepts(0, 50, 5));
    EXPECT_FALSE(accepts(6, 50, 5));
    EXPECT_FALSE(accepts(2, 19, 5));
    EXPECT_FALSE(accepts(2, 50, 0));
    EXPECT_FALSE(accepts(2, 50, 11));
}

// For example, 3000 x 1500 fits into 1024 as 1024 x 512 and doubles to 2048 x 1024; 100 x 100 is
// enlarged to 1024 before doubling.
TEST(GuideCardLayout, TheThumbnailIsTwiceTheViewFittedInto1024) {
    const struct {
        QSizeF view;
        QSize thumbnail;
    } cases[] = {
        {{3000, 1500}, {2048, 1024}}, {{500, 1000}, {1024, 2048}}, {{100, 100}, {2048, 2048}}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeMainThumbnail(Solid(10, 10, Qt::red), c.view).size(), c.thumbnail);
    EXPECT_TRUE(MakeMainThumbnail(QImage(), {100, 100}).isNull());
}

TEST(GuideCardLayout, TheOverviewMapsMosaicPixelsOntoTheFittedThumbnail) {
    TprojectCFG cfg{};
    cfg.WidthPx = 400;
    const CardOverview o = MakeCardOverview(Solid(200, 100, Qt::red), cfg);
    // The 400-pixel mosaic width spans a 1200-pixel square, so scale is 3. The 2:1 picture fills
    // 1200 x 600 centred vertically, so origin.y is (1200 - 600) / 2 = 300; y 100 lies above it
    // and shows the background, y 600 lies inside it.
    EXPECT_DOUBLE_EQ(o.scale, 3.0);
    EXPECT_EQ(o.origin, QPointF(0, 300));
    EXPECT_EQ(o.picture.size(), QSize(1200, 1200));
    EXPECT_EQ(PixelAt(o.picture, 600, 100), QColor::fromRgb(GuideCardAreaBackground));
    EXPECT_COLOR_NEAR(PixelAt(o.picture, 600, 600), QColor(Qt::red), 2);
    EXPECT_FALSE(MakeCardOverview(QImage(), cfg).hasPicture());
}

TEST_F(CardWorld, OneCellOfATileGetsBothCirclesAndRingCellsNone) {
    make(2, [](int x, int y) { return x == 3 && y == 1 ? 1 : 0; });
    const auto places = GridPlacesByTile(*world.project, *world.library);
    ASSERT_EQ(places[1].size(), 1u);
    options.indicatorCount = 2;
    // Both indicators must land on the tile's only cell, so the same point appears twice.
    const std::vector<QPointF> points = PickIndicatorPoints(places[1], 1, overview, options);
    // Cell (3, 1) has its centre at (35, 15); the overview shows the 40 x 20 mosaic 30 times.
    const QPointF expected = QPointF(35, 15) * overview.scale + overview.origin;
    // With origin (0, 300), the point is (35 * 30, 15 * 30 + 300) = (1050, 750).
    EXPECT_EQ(points, (std::vector<QPointF>{expected, expected}));
    // A use count the grid does not hold (ring cells, hand edits) marks nothing where the pick
    // misses.
    EXPECT_TRUE(PickIndicatorPoints({}, 3, overview, options).empty());
}

TEST_F(CardWorld, PicksFallOnCellsOfTheTileRowByRow) {
    make(2, [](int x, int y) { return (x + y) % 2; });
    const auto places = GridPlacesByTile(*world.project, *world.library);
    // (x + y) % 2 puts tile 1 at cells (1,0), (3,0), (0,1) and (2,1), listed row by row as
    // centres.
    const std::vector<QPointF> tile1 = {{15, 5}, {35, 5}, {5, 15}, {25, 15}};
    EXPECT_EQ(places[1], tile1);
    // The seed fixes the picks; five indicators are drawn over four cells, and each is mapped back
    // through origin and scale and must be one of those centres.
    SeedRandom(7);
    options.indicatorCount = 5;
    for (const QPointF& p : PickIndicatorPoints(places[1], 4, overview, options)) {
        const QPointF cell = (p - overview.origin) / overview.scale;
        EXPECT_TRUE(std::find(tile1.begin(), tile1.end(), cell) != tile1.end());
    }
}

TEST_F(CardWorld, TheCardShowsOverviewPhotoAndCircles) {
    make(1, [](int, int) { return 0; });
    QImage photo = Solid(500, 500, Qt::blue);
    options.indicatorColor = 0xFF00FF00;
    const QPointF at(600, 600);
    QImage card;
    DrawGuideCard(card, overview, photo, std::span<const QPointF>(&at, 1), options);
    // The card is the 1200 x 1200 overview plus a 600-pixel column holding the photo.
    EXPECT_EQ(card.size(), QSize(1800, 1200));
    EXPECT_EQ(PixelAt(card, 1500, 100), QColor(Qt::white));
    EXPECT_EQ(PixelAt(card, 1500, 500), QColor(Qt::blue));
    EXPECT_EQ(PixelAt(card, 600, 100), QColor::fromRgb(GuideCardAreaBackground));
    EXPECT_COLOR_NEAR(PixelAt(card, 300, 500), QColor(Qt::gray), 2);
    // 50 pixels right of the point at (600, 600); the centre stays grey, so only a ring is drawn.
    EXPECT_EQ(PixelAt(card, 650, 600), QColor(Qt::green)); // on the circle of radius 50
    EXPECT_COLOR_NEAR(PixelAt(card, 600, 600), QColor(Qt::gray), 2);
}

TEST_F(CardWorld, UnusedTilesGetNoCardAndLeaveAGapInTheNumbers) {
    // Tile 1 is on no cell and so has use count 0; clearing tile 3's count leaves cards only for
    // tiles 0 and 2, named by library index.
    make(4, [](int x, int) { return x == 0 ? 0 : x == 1 ? 2 : 3; });
    world.library->items[3].UseCount = 0; // as after a hand edit
    QTemporaryDir out;
    const GuideCardRun run =
        WriteGuideCards(*world.project, *world.library, overview, options, out.filePath("cards"));
    ASSERT_TRUE(run.result) << run.result.message.toStdString();
    EXPECT_EQ(run.written, 2);
    EXPECT_EQ(FilesIn(out.filePath("cards")), (QStringList{"TileCard 0.jpg", "TileCard 2.jpg"}));
    EXPECT_EQ(QImage(out.filePath("cards/TileCard 2.jpg")).size(), QSize(1800, 1200));
}

TEST_F(CardWorld, TheSameSeedWritesTheSameCards) {
    make(3, [](int x, int y) { return (x * 2 + y) % 3; });
    // Seeds, writes into its own folder and returns the bytes of tile 1's card; the same seed must
    // give byte-equal files.
    const auto cardsWithSeed = [&](std::uint64_t seed, const QString& folder) {
        SeedRandom(seed);
        EXPECT_TRUE(
            WriteGuideCards(*world.project, *world.library, overview, options, folder).result);
        QFile card(QDir(folder).filePath("TileCard 1.jpg"));
        EXPECT_TRUE(card.open(QIODevice::ReadOnly));
        return card.readAll();
    };
    QTemporaryDir out;
    EXPECT_EQ(cardsWithSeed(3, out.filePath("a")), cardsWithSeed(3, out.filePath("b")));
}

TEST_F(CardWorld, AnUnsavedProjectWritesNothing) {
    make(2, [](int x, int) { return x % 2; });
    QTemporaryDir out;
    // A folder that does not exist counts as unsaved, and the run must create nothing there.
    AssignText(world.project->cfg.RootPath, out.filePath("never-saved"));
    const GuideCardRun run = PosCard_Output(*world.project, *world.library, overview, options);
    EXPECT_TRUE(run.notSaved);
    EXPECT_EQ(run.result.message, GuideCardUnsavedMessage);
    EXPECT_FALSE(QFileInfo::exists(out.filePath("never-saved")));

    AssignText(world.project->cfg.RootPath, out.path());
    const GuideCardRun saved = PosCard_Output(*world.project, *world.library, overview, options);
    ASSERT_TRUE(saved.result);
    // Cards go into a GuideCard folder under the project root.
    EXPECT_EQ(saved.folder, out.filePath("GuideCard"));
    EXPECT_EQ(FilesIn(saved.folder), (QStringList{"TileCard 0.jpg", "TileCard 1.jpg"}));
}

TEST_F(CardWorld, AFailureStopsTheRunAndKeepsTheCardsBeforeIt) {
    make(3, [](int x, int) { return x % 3; });
    QTemporaryDir out;
    // A folder with the card's file name makes writing that card fail.
    ASSERT_TRUE(QDir(out.path()).mkdir("TileCard 1.jpg"));
    const GuideCardRun run =
        WriteGuideCards(*world.project, *world.library, overview, options, out.path());
    EXPECT_FALSE(run.result);
    EXPECT_TRUE(run.result.message.contains("TileCard 1.jpg")) << run.result.message.toStdString();
    EXPECT_EQ(run.written, 1);
    EXPECT_TRUE(QFileInfo(out.filePath("TileCard 0.jpg")).isFile());
    // The run stops at the failing card, so tile 2's card is never tried.
    EXPECT_FALSE(QFileInfo::exists(out.filePath("TileCard 2.jpg")));

    // Tile 2's photo is now missing, so the third card fails and its message names the photo file.
    QFile::remove(world.library->GetFullName(2));
    QTemporaryDir other;
    const GuideCardRun missing =
        WriteGuideCards(*world.project, *world.library, overview, options, other.path());
    EXPECT_FALSE(missing.result);
    EXPECT_TRUE(missing.result.message.contains("tile2.png"));
    EXPECT_EQ(FilesIn(other.path()), (QStringList{"TileCard 0.jpg", "TileCard 1.jpg"}));
}

TEST_F(CardWorld, ACancelStopsAfterTheCurrentCard) {
    make(4, [](int x, int) { return x; });
    QTemporaryDir out;
    CancelRequest cancel;
    // The callback asks to cancel at the first report; the card in progress is still written, but
    // no more.
    const Progress progress([&](int, const QString&) { cancel.request(); }, cancel);
    const GuideCardRun run =
        WriteGuideCards(*world.project, *world.library, overview, options, out.path(), progress);
    EXPECT_TRUE(run.result.cancelled);
    EXPECT_EQ(run.written, 1);
    EXPECT_EQ(FilesIn(out.path()), QStringList{"TileCard 0.jpg"});
}

TEST(GuideCardRings, RingOnlyProjectsGetCardsWithoutCircles) {
    DrawWorld world;
    world.rings(3, 20, 30, 20);
    world.addSolidTile(200, 30, 30);
    const int rings = world.project->cfg.AddonTilesCount;
    // Every ring cell gets tile 0, and the use count matches, yet the grid holds no place for the
    // tile.
    for (int i = 0; i < rings; ++i) world.project->AddonTiles[i].TileID = 0;
    world.library->items[0].UseCount = rings;
    const CardOverview overview = MakeCardOverview(Solid(300, 300, Qt::gray), world.project->cfg);
    EXPECT_TRUE(GridPlacesByTile(*world.project, *world.library)[0].empty());
    EXPECT_TRUE(PickIndicatorPoints({}, rings, overview, PosCardOptions{}).empty());
    QTemporaryDir out;
    const GuideCardRun run =
        WriteGuideCards(*world.project, *world.library, overview, PosCardOptions{}, out.path());
    ASSERT_TRUE(run.result);
    EXPECT_EQ(FilesIn(out.path()), QStringList{"TileCard 0.jpg"});
    const QImage card(out.filePath("TileCard 0.jpg"));
    // The photo column shows the tile's colour; the tolerance of 8 allows for JPEG loss.
    EXPECT_COLOR_NEAR(PixelAt(card, 1500, 500), QColor(200, 30, 30), 8);
    // Counts near-green pixels in the overview area, sampling every second pixel; zero means no
    // circle was drawn.
    int green = 0;
    for (int y = 0; y < 1200; y += 2)
        for (int x = 0; x < 1200; x += 2) {
            const QColor c = PixelAt(card, x, y);
            green += c.green() > 200 && c.red() < 80 && c.blue() < 80;
        }
    EXPECT_EQ(green, 0);
}
