// The quality score against hand-computed cases, and its small picture against the full one.

#include "OutputFixtures.h"

#include "color/CieLab.h"
#include "output/DrawModes.h"
#include "output/ProjectPicture.h"
#include "output/QualityScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// CIEDE2000 of two neutral colours by hand: with no chroma only the lightness term is left,
// |L1 - L2| / S_L with S_L = 1 + 0.015 (Lm - 50)^2 / sqrt(20 + (Lm - 50)^2), Lm their mean.
double neutralDifference(double l1, double l2) {
    const double m = (l1 + l2) / 2;
    const double q = (m - 50) * (m - 50);
    return std::abs(l1 - l2) / (1 + 0.015 * q / std::sqrt(20 + q));
}

// L* of linear light y (0 to 1) by hand: 116 y^(1/3) - 16 above (6/29)^3.
double lightness(double y) {
    return 116 * std::cbrt(y) - 16;
}

// sRGB 119 in linear light by hand: ((119 / 255 + 0.055) / 1.055)^2.4.
const double Grey119 = std::pow((119 / 255.0 + 0.055) / 1.055, 2.4);

// A world of cols x rows square cells of 20 pixels, every cell holding one white tile, white
// grout, colour shift and blend off; the source is painted by paint.
void whiteCaps(DrawWorld& world, int cols, int rows,
               const std::function<void(QPainter&, QSize)>& paint,
               std::int32_t shape = Shape::Rect) {
    world.project->patterncfg.CellGroup[0][0].CellShape = shape;
    world.grid(cols, rows, 20);
    world.plainTiles();
    world.options.GroutColor = 0xFFFFFFFF;
    world.mainImage = Painted(world.mainImage.width(), world.mainImage.height(), paint);
    world.addSolidTile(255, 255, 255);
    world.project->forEachCell([](TCell& c) { c.TileID = 0; });
}

MosaicScore scoreOf(DrawWorld& world) {
    const ScoreResult r = ScoreMosaic(world.inputs());
    EXPECT_TRUE(r.result) << r.result.message.toStdString();
    return r.score;
}

} // namespace

TEST(QualityScore, FlatPicturesOfKnownLightness) {
    struct Case {
        QColor source;
        double expected; // by hand
    };
    const Case cases[] = {
        {QColor(0, 0, 0), 100},                                              // L 0 against L 100
        {QColor(119, 119, 119), neutralDifference(lightness(Grey119), 100)}, // about 36.5
        {QColor(255, 255, 255), 0},
    };
    for (const Case& c : cases) {
        DrawWorld world;
        whiteCaps(world, 3, 2, [&](QPainter& p, QSize s) { p.fillRect(QRect({}, s), c.source); });
        const MosaicScore score = scoreOf(world);
        ASSERT_EQ(score.cells.size(), 6u);
        for (const PictureScore& picture : {score.seen, score.asBuilt})
            for (const ScoreSummary& s : {picture.perCap, picture.quarterCaps}) {
                EXPECT_NEAR(s.mean, c.expected, 0.02) << c.source.name().toStdString();
                EXPECT_NEAR(s.p95, c.expected, 0.02);
            }
        for (const CellScore& cell : score.cells) EXPECT_NEAR(cell.asBuilt, c.expected, 0.02);
    }
}

TEST(QualityScore, OneSampleMixesLightAndFourSamplesSeeTheHalves) {
    // Every cell's source is black on its left half and white on its right; the caps are white.
    DrawWorld world;
    whiteCaps(world, 4, 3, [](QPainter& p, QSize s) {
        p.fillRect(QRect({}, s), Qt::white);
        for (int x = 0; x < s.width(); x += 10) p.fillRect(x, 0, 5, s.height(), Qt::black);
    });
    const MosaicScore score = scoreOf(world);
    // One sample: half the light of white, L* 76.07, against white.
    EXPECT_NEAR(score.asBuilt.perCap.mean, neutralDifference(lightness(0.5), 100), 0.05);
    // Four samples: two quarters differ by 100, two by nothing.
    EXPECT_NEAR(score.asBuilt.quarterCaps.mean, 50, 0.05);
    EXPECT_NEAR(score.asBuilt.quarterCaps.p95, 100, 0.05);
}

TEST(QualityScore, AsBuiltIgnoresTintBlendAndPictureBackground) {
    DrawWorld world;
    whiteCaps(
        world, 3, 3, [](QPainter& p, QSize s) { p.fillRect(QRect({}, s), QColor(119, 119, 119)); },
        Shape::Ellipse);
    world.project->forEachCell([](TCell& c) { c.ICinfo = UniformInfo(119, 119, 119); });
    const double plain = scoreOf(world).asBuilt.perCap.mean;

    world.options.ColorAdjust = 0.25;
    world.options.AlphaBlend = 0.25;
    world.options.MainImageBackground = true;
    const MosaicScore toned = scoreOf(world);
    EXPECT_NEAR(toned.asBuilt.perCap.mean, plain, 1e-9);
    EXPECT_LT(toned.seen.perCap.mean, plain - 5) << "tint, blend and background help the picture";
}

TEST(QualityScore, EmptyCellsShowTheGroutAndCountAndOffPictureCellsDoNot) {
    DrawWorld world;
    whiteCaps(world, 2, 1, [](QPainter& p, QSize s) { p.fillRect(QRect({}, s), Qt::black); });
    world.cell(1, 0).TileID = -1;
    world.options.GroutColor = 0xFF000000;
    const MosaicScore score = scoreOf(world);
    ASSERT_EQ(score.cells.size(), 2u);
    EXPECT_NEAR(score.cells[0].asBuilt, 100, 0.02);
    EXPECT_NEAR(score.cells[1].asBuilt, 0, 0.02) << "black grout on black";
    EXPECT_NEAR(score.asBuilt.perCap.mean, 50, 0.02);
    EXPECT_NEAR(score.asBuilt.perCap.p95, 100, 0.02);

    world.cell(1, 0).enable = false;
    EXPECT_EQ(scoreOf(world).cells.size(), 1u);
}

TEST(QualityScore, SummaryIsTheMeanAndTheNearestRankPercentile) {
    std::vector<double> errors;
    for (int i = 1; i <= 40; ++i) errors.push_back(i);
    const ScoreSummary s = Summarise(errors);
    EXPECT_DOUBLE_EQ(s.mean, 20.5);
    EXPECT_DOUBLE_EQ(s.p95, 38); // rank ceil(0.95 * 40) = 38
    EXPECT_DOUBLE_EQ(Summarise({7}).p95, 7);
    EXPECT_DOUBLE_EQ(Summarise({}).mean, 0);
}

TEST(QualityScore, TheSmallPictureFromDescriptionsScoresAsTheFullPicture) {
    // Round caps with four coloured quadrants, some turned, on a picture of colour bands.
    DrawWorld world;
    world.project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
    world.grid(5, 4, 40, 2);
    world.plainTiles();
    world.mainImage =
        Painted(world.mainImage.width(), world.mainImage.height(), [](QPainter& p, QSize s) {
            for (int x = 0; x < s.width(); x += 8)
                p.fillRect(x, 0, 8, s.height(), QColor::fromHsv((x * 7) % 360, 200, 220));
        });
    const QImage photo = Painted(120, 120, [](QPainter& p, QSize s) {
        const int h = s.width() / 2;
        p.fillRect(0, 0, h, h, QColor(230, 30, 30));
        p.fillRect(h, 0, h, h, QColor(30, 200, 60));
        p.fillRect(0, h, h, h, QColor(40, 40, 220));
        p.fillRect(h, h, h, h, QColor(240, 220, 40));
    });
    const int id = world.addTile(photo, 0, 0, 0);
    world.library->items[id].ICinfo = ReadImgColorInfo(photo, {0, 0, 120, 120});
    int i = 0;
    world.project->forEachCell([&](TCell& c) {
        c.TileID = id;
        c.Rotate = (i++ % 3) * std::numbers::pi / 3;
    });

    const MosaicScore fast = scoreOf(world);
    ImageTarget target;
    ASSERT_TRUE(Draw_ToImage(world.inputs(), dmAsBuilt, target, 1.0));
    const QImage full = target.bitmap().convertToFormat(QImage::Format_ARGB32);
    const QImage source = world.mainImage.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(fast.cells.size(), 20u);
    double fastSum = 0, fullSum = 0;
    for (const CellScore& c : fast.cells) {
        const TCell& cell = world.cell(c.cell.X, c.cell.Y);
        const TRectF s = cell.CellRect;
        const CellLight src = SumCellLight(source, {float(s.Left * world.mainImageScale),
                                                    float(s.Top * world.mainImageScale),
                                                    float(s.Right * world.mainImageScale),
                                                    float(s.Bottom * world.mainImageScale)});
        const CellLight drawn = SumCellLight(full, cell.CellRectReal);
        const double fullError = Ciede2000(src.whole.lab(), drawn.whole.lab());
        EXPECT_NEAR(c.asBuilt, fullError, 2.0) << "cell " << c.cell.X << "," << c.cell.Y;
        fastSum += c.asBuilt;
        fullSum += fullError;
    }
    EXPECT_NEAR(fastSum / 20, fullSum / 20, 0.75);
}
