// The automatic grout colour and the caps to collect next.

#include "OutputFixtures.h"

#include "color/CieLab.h"
#include "color/ColorConvert.h"
#include "output/CapsToCollect.h"
#include "output/GroutChoice.h"

#include <gtest/gtest.h>

namespace {

// Round caps of the given colour in every cell of a 4 x 3 grid, on a source painted by paint.
void roundCaps(DrawWorld& world, QColor cap, const std::function<void(QPainter&, QSize)>& paint) {
    // Ellipse cells leave their corners uncovered by the cap, and grout shows there, so the grout
    // colour counts towards each cell's look.
    world.project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
    world.grid(4, 3, 30);
    // Colour shift and blend at 0.05, so the caps keep close to their photo colour.
    world.plainTiles();
    // This must come after grid, because layOut repaints mainImage as plain blue.
    world.mainImage = Painted(world.mainImage.width(), world.mainImage.height(), paint);
    world.addSolidTile(cap.red(), cap.green(), cap.blue());
    // Every cell takes TileID 0, the single tile added just above in these tests.
    world.project->forEachCell([](TCell& c) { c.TileID = 0; });
}

// CIEDE2000 distance between a packed colour and a QColor, with both read as sRGB and moved into
// Lab; alpha is dropped.
double difference(TAlphaColor a, QColor b) {
    const ColorParts p = SplitAlphaColor(a);
    return Ciede2000(LabFromSrgb(p.r, p.g, p.b), LabFromSrgb(b.red(), b.green(), b.blue()));
}

} // namespace

// Caps that match the picture leave grout of the same colour as the best choice, with a score
// under 0.5.
TEST(GroutChoice, MatchesThePictureWhereTheCapsDo) {
    const QColor orange(200, 100, 50);
    DrawWorld world;
    roundCaps(world, orange, [&](QPainter& p, QSize s) { p.fillRect(QRect({}, s), orange); });
    const auto choice = BestGroutColor(world.inputs());
    ASSERT_TRUE(choice);
    EXPECT_LT(difference(choice->colour, orange), 1.0);
    EXPECT_LT(choice->score, 0.5);
}

TEST(GroutChoice, GoesBeyondTheSourceMeanWhereTheCapsAreTooLight) {
    // White caps on a mid-grey picture: only the darkest grout pulls the cells towards the grey.
    DrawWorld world;
    roundCaps(world, Qt::white,
              [](QPainter& p, QSize s) { p.fillRect(QRect({}, s), QColor(119, 119, 119)); });
    // The current grout is set to the picture's own grey; the choice still moves to near black,
    // past both the mean and the current setting.
    world.options.GroutColor = 0xFF777777;
    const auto choice = BestGroutColor(world.inputs());
    ASSERT_TRUE(choice);
    EXPECT_LT(difference(choice->colour, Qt::black), 2.0);
}

TEST(CapsToCollect, ListsTheMissingColoursWithTheCellsTheyWouldServe) {
    // Black caps on a picture whose left half is red and right half blue.
    DrawWorld world;
    roundCaps(world, Qt::black, [](QPainter& p, QSize s) {
        p.fillRect(QRect({}, s), QColor(0, 0, 255));
        p.fillRect(0, 0, s.width() / 2, s.height(), QColor(255, 0, 0));
    });
    // Black grout agrees with the black caps, so only the cap colours are wrong in each cell.
    world.options.GroutColor = 0xFF000000;
    const std::vector<CapToCollect> caps = CapsToCollect(world.inputs(), 5);
    // Beyond the two half colours, no other colour is listed.
    ASSERT_EQ(caps.size(), 2u) << "red and blue; nothing else would gain";
    // The test does not fix which of red and blue comes first, so it picks the order by which
    // colour entry 0 is nearer.
    const bool redFirst =
        difference(caps[0].colour, Qt::red) < difference(caps[0].colour, Qt::blue);
    EXPECT_LT(difference(caps[redFirst ? 0 : 1].colour, Qt::red), 3);
    EXPECT_LT(difference(caps[redFirst ? 1 : 0].colour, Qt::blue), 3);
    // The 4 x 3 grid splits down the middle into 2 columns x 3 rows, so 6 cells on each side.
    EXPECT_EQ(caps[0].count, 6);
    EXPECT_EQ(caps[1].count, 6);
    EXPECT_GE(caps[0].gain, caps[1].gain) << "ranked by what one more cap gains";
    EXPECT_GT(caps[1].gain, 20);
    // totalGain is close to 6 times the gain of one cap, with a slack of 0.5 per cell.
    EXPECT_NEAR(caps[0].totalGain, 6 * caps[0].gain, 6 * 0.5);

    const QImage swatches = CapsToCollectSwatches(caps);
    // One 64-pixel band per cap; pixel (36, 32) lies inside the first band and shows caps[0]'s
    // colour.
    EXPECT_EQ(swatches.height(), 2 * 64);
    EXPECT_COLOR_NEAR(PixelAt(swatches, 36, 32), QColor::fromRgba(caps[0].colour), 1);
}

// Teal caps on a teal picture with teal grout leave nothing to gain, so the list is empty.
TEST(CapsToCollect, NothingToCollectWhenTheCapsMatch) {
    const QColor teal(20, 140, 150);
    DrawWorld world;
    roundCaps(world, teal, [&](QPainter& p, QSize s) { p.fillRect(QRect({}, s), teal); });
    world.options.GroutColor = MakeAlphaColor(20, 140, 150, 255);
    EXPECT_TRUE(CapsToCollect(world.inputs(), 5).empty());
}

TEST(CapsToCollect, TheSummaryCountsColoursCapsAndTheirGain) {
    const CapToCollect red{0xFFFF0000, 6, 30.0, 170.31}, blue{0xFF0000FF, 1, 12.0, 12.0};
    // The counts add up: 6 + 1 = 7 caps, and 170.31 + 12.0 = 182.31, shown with one decimal as
    // 182.3.
    EXPECT_EQ(CapsToCollectSummary({red, blue}),
              "2 colours, 7 caps in all, lowering the total error by 182.3.");
    // With one colour and one cap, the words are singular.
    EXPECT_EQ(CapsToCollectSummary({blue}),
              "1 colour, 1 cap in all, lowering the total error by 12.0.");
    // An empty list gets its own sentence instead of zero counts.
    EXPECT_EQ(CapsToCollectSummary({}), "No cap would lower the error visibly.");
}
