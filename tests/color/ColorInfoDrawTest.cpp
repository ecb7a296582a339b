/*
 * Checks the drawing of an image colour description. DrawTileColorCard builds a 128 x 192 card:
 * the fitted photo fills the top 128 x 128 square, and below it sit the whole-area swatch on the
 * left and the 8 x 8 grid of ci64 colours on the right. DrawColorSwatch and DrawColorGrid draw
 * those two parts through a caller's painter at a given offset.
 */
#include "BitmapTestSupport.h"

#include "color/ColorInfoDraw.h"
#include "color/ImgColorInfo.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace bitmaptest;

namespace {

// A description whose grid entries all differ and whose whole-area colour is its own.
TimgColorInfo DistinctInfo() {
    TimgColorInfo info{};
    info.ci1.rgb = 0xFF123456;
    // Red climbs 4 per entry to 252, and green falls 3 per entry from 255 to 66. Every entry
    // therefore differs, so a misplaced square shows.
    for (int k = 0; k < 64; ++k) info.ci64[k].rgb = qRgb(4 * k, 255 - 3 * k, 100);
    return info;
}

TEST(DrawTileColorCard, PhotoFittedAboveSwatchAndGrid) {
    const TimgColorInfo info = DistinctInfo();
    // The card starts as a 3 x 3 white picture. The call must replace it with a new size and
    // format rather than draw over it.
    QImage card = Solid(3, 3, 0xFFFFFFFF);
    DrawTileColorCard(info, Solid(400, 200, 0xFFFF0000), card);
    ASSERT_EQ(card.size(), QSize(128, 192));
    ASSERT_EQ(card.format(), QImage::Format_ARGB32);

    // 400 x 200 fitted into 128 x 128 is 128 x 64, at rows 32 to 95.
    EXPECT_EQ(qAlpha(At(card, 64, 31)), 0);
    EXPECT_EQ(At(card, 64, 32), 0xFFFF0000u);
    EXPECT_EQ(At(card, 64, 95), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(At(card, 64, 96)), 0);

    // The swatch: rounded corners, full colour inside.
    EXPECT_EQ(At(card, 32, 160), info.ci1.rgb);
    // The swatch is 64 x 64 at (0, 128). Column 5 is on its straight edge, while (0, 128) is cut
    // off by the rounding.
    EXPECT_EQ(At(card, 5, 128), info.ci1.rgb) << "the straight edge is covered";
    EXPECT_LT(qAlpha(At(card, 0, 128)), 64) << "the corner is rounded off";

    // The grid: a 7 x 7 square per entry, one-pixel gaps.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const int x = 64 + 8 * j;
            const int y = 128 + 8 * i;
            // Entry 8i + j sits at (64 + 8j, 128 + 8i). Offset 3 is inside its square, and offset
            // 7 is the gap.
            EXPECT_EQ(At(card, x + 3, y + 3), info.ci64[8 * i + j].rgb) << i << "," << j;
            EXPECT_EQ(qAlpha(At(card, x + 7, y + 3)), 0) << i << "," << j;
            EXPECT_EQ(qAlpha(At(card, x + 3, y + 7)), 0) << i << "," << j;
        }
}

TEST(DrawColorSwatch, FillsTheSquareAtTheGivenPlaceAndRestoresThePainter) {
    QImage image = Solid(100, 100, 0xFFFFFFFF, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&image);
    canvas.setOpacity(0.25);
    canvas.setPen(Qt::red);
    DrawColorSwatch(canvas, 20, 30, DistinctInfo());
    // The call must leave the caller's opacity and pen as it found them.
    EXPECT_EQ(canvas.opacity(), 0.25);
    EXPECT_EQ(canvas.pen().color(), QColor(Qt::red));
    canvas.end();
    // The swatch covers the 64 x 64 square at (20, 30). The three white checks sit just above,
    // below and right of it.
    EXPECT_EQ(At(image, 20 + 32, 30 + 32), 0xFF123456u) << "drawn at full opacity";
    EXPECT_EQ(At(image, 20 + 32, 29), 0xFFFFFFFFu);
    EXPECT_EQ(At(image, 20 + 32, 30 + 64), 0xFFFFFFFFu);
    EXPECT_EQ(At(image, 20 + 64, 30 + 32), 0xFFFFFFFFu);
}

TEST(DrawColorGrid, DrawsAtTheGivenPlace) {
    const TimgColorInfo info = DistinctInfo();
    QImage image = Solid(100, 100, 0xFFFFFFFF, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter canvas(&image);
        DrawColorGrid(canvas, 10, 20, info);
    }
    EXPECT_EQ(At(image, 10 + 3, 20 + 3), info.ci64[0].rgb);
    // Entry 63 is at 56 + 3 on both axes. Column 7 of the first square is the white gap.
    EXPECT_EQ(At(image, 10 + 59, 20 + 59), info.ci64[63].rgb);
    EXPECT_EQ(At(image, 10 + 7, 20 + 3), 0xFFFFFFFFu);
}

} // namespace
