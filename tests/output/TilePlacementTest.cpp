// Resampling a tile onto the picture's grid and laying it over the picture.

#include "OutputFixtures.h"

#include "output/TilePlacement.h"

#include <gtest/gtest.h>

namespace {

QImage Premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(PlaceTile, ShrunkTileKeepsItsColoursAndIsCutAtThePictureEdge) {
    const QImage tile = Premultiplied(Solid(40, 40, QColor(200, 100, 50)));
    // Quarter size, top left corner at (-5, -5): a 10 x 10 tile of which 5 x 5 shows.
    const QTransform toPicture =
        QTransform::fromScale(0.25, 0.25) * QTransform::fromTranslate(-5, -5);
    const PlacedTile placed = PlaceTile(tile, toPicture, QSize(20, 20));
    ASSERT_FALSE(placed.pixels.isNull());
    EXPECT_EQ(placed.at, QPoint(0, 0));
    EXPECT_EQ(placed.pixels.size(), QSize(5, 5));

    QImage picture = Premultiplied(Solid(20, 20, Qt::black));
    CompositeTile(picture, placed);
    EXPECT_COLOR_NEAR(PixelAt(picture, 2, 2), QColor(200, 100, 50), 0);
    EXPECT_COLOR_NEAR(PixelAt(picture, 6, 6), QColor(Qt::black), 0);
}

TEST(PlaceTile, ShrinkAveragesDetailInsteadOfPickingSamples) {
    // One-pixel stripes of black and white shrunk four times become even grey.
    const QImage stripes = Premultiplied(Painted(64, 64, [](QPainter& p, QSize s) {
        for (int x = 0; x < s.width(); x += 2) p.fillRect(x, 0, 1, s.height(), Qt::white);
    }));
    const PlacedTile placed = PlaceTile(stripes, QTransform::fromScale(0.25, 0.25), QSize(16, 16));
    ASSERT_EQ(placed.pixels.size(), QSize(16, 16));
    EXPECT_COLOR_NEAR(PixelAt(placed.pixels, 8, 8), QColor(128, 128, 128), 1);
}

TEST(PlaceTile, TileSqueezedToALineCoversAlmostNothing) {
    // A damaged cell: a few millionths of a pixel wide, ten pixels high. The picture's pixels
    // lie millions of tile pixels from the tile, far beyond fixed-point tile coordinates.
    const QImage tile = Premultiplied(Solid(4, 4, Qt::red));
    const PlacedTile placed = PlaceTile(
        tile, QTransform::fromScale(1e-7, 2.5) * QTransform::fromTranslate(0.4, 0), QSize(20, 20));
    ASSERT_FALSE(placed.pixels.isNull());
    for (int y = 0; y < placed.pixels.height(); ++y)
        EXPECT_LE(qAlpha(placed.pixels.pixel(0, y)), 1) << "row " << y;
}

TEST(PlaceTile, TileMissingThePictureGivesNothing) {
    const QImage tile = Premultiplied(Solid(8, 8, Qt::red));
    EXPECT_TRUE(PlaceTile(tile, QTransform::fromTranslate(100, 0), QSize(20, 20)).pixels.isNull());
    EXPECT_TRUE(PlaceTile(tile, QTransform::fromScale(0, 0), QSize(20, 20)).pixels.isNull());
    EXPECT_TRUE(PlaceTile(Solid(8, 8, Qt::red), QTransform(), QSize(20, 20)).pixels.isNull())
        << "straight alpha is not what the placement reads";
}

TEST(CompositeTile, HalfTransparentTileMixesWithThePicture) {
    QImage half(2, 2, QImage::Format_ARGB32_Premultiplied);
    half.fill(qRgba(100, 0, 0, 128)); // premultiplied: a red of 200 at half cover
    QImage picture = Premultiplied(Solid(4, 4, QColor(0, 0, 200)));
    CompositeTile(picture, {half, QPoint(1, 1)});
    EXPECT_COLOR_NEAR(PixelAt(picture, 1, 1), QColor(100, 0, 100), 1);
    EXPECT_COLOR_NEAR(PixelAt(picture, 0, 0), QColor(0, 0, 200), 0);
    EXPECT_COLOR_NEAR(PixelAt(picture, 3, 3), QColor(0, 0, 200), 0);
}

} // namespace
