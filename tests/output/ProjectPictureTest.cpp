// Sizing target pictures for the project: at a scale, and fitted into a given size.

#include "OutputFixtures.h"

#include "output/DrawModes.h"
#include "output/ProjectPicture.h"

#include <gtest/gtest.h>

namespace {

// A 2 x 1 grid of 50-pixel cells: left green, right red.
void TwoCells(DrawWorld& world) {
    // Two 50-pixel columns make a mosaic of 100 x 50.
    world.grid(2, 1, 50);
    world.cell(0, 0).ICinfo = UniformInfo(0, 160, 0);
    world.cell(1, 0).ICinfo = UniformInfo(160, 0, 0);
}

TEST(DrawToImage, SizesTheTargetForTheScaleAndClearsToWhite) {
    DrawWorld world;
    TwoCells(world);
    // Starts at 5 x 5 with a pixel ratio of 1.5; the draw resizes the target.
    ImageTarget target(QSizeF(5, 5), 1.5);
    ASSERT_TRUE(Draw_ToImage(world.inputs(), dmSourceColor, target, 0.5));
    // Scale 0.5 turns 100 x 50 into 50 x 25 logical units. At ratio 1.5 that gives 75 x 37 device
    // pixels, since 25 x 1.5 = 37.5 is cut to 37.
    EXPECT_EQ(target.size(), QSizeF(50, 25));
    ASSERT_EQ(target.bitmap().size(), QSize(75, 37));
    EXPECT_DOUBLE_EQ(target.bitmap().devicePixelRatio(), 1.5);
    // In device pixels the left cell covers x from 0 to 37, so x 18 is in the left cell and x 56
    // is in the right.
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 18, 18), QColor(0, 160, 0), 0);
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 56, 18), QColor(160, 0, 0), 0);

    // A mode outside the table leaves the white picture.
    ASSERT_TRUE(Draw_ToImage(world.inputs(), 7, target, 0.5));
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 18, 18), QColor(Qt::white), 0);
}

// A 100 x 50 mosaic in 300 x 300 fits at min(300/100, 300/50) = 3. The bitmap shrinks to 300 x
// 150.
TEST(DrawToBitmapFit, FitsTheMosaicAndDrawsEveryModeAtTheFittedScale) {
    DrawWorld world;
    TwoCells(world);
    for (int mode : {dmSourceColor, dmFinal}) {
        // The grout colour is set again on each pass, before each draw.
        world.options.GroutColor = 0xFF102030;
        QImage bitmap(300, 300, QImage::Format_ARGB32_Premultiplied);
        const FitDrawing fit = Draw_ToBitmapFit(world.inputs(), mode, bitmap);
        ASSERT_TRUE(fit.result);
        EXPECT_FLOAT_EQ(fit.scale, 3.0f);
        ASSERT_EQ(bitmap.size(), QSize(300, 150)) << mode;
        if (mode == dmSourceColor) {
            // The right cell fills the right half of the fitted picture.
            EXPECT_COLOR_NEAR(PixelAt(bitmap, 225, 75), QColor(160, 0, 0), 0);
            EXPECT_COLOR_NEAR(PixelAt(bitmap, 75, 75), QColor(0, 160, 0), 0);
        } else {
            // The final view shows the grout colour here.
            EXPECT_COLOR_NEAR(PixelAt(bitmap, 225, 75), QColor(0x10, 0x20, 0x30), 0);
        }
    }
}

// Without a grid the mosaic has no size: the scale is 0, the bitmap is left as it was, and the
// call still reports success.
TEST(DrawToBitmapFit, MosaicWithoutSizeDrawsNothing) {
    DrawWorld world;
    QImage bitmap = Solid(10, 10, Qt::red);
    const FitDrawing fit = Draw_ToBitmapFit(world.inputs(), dmEdge, bitmap);
    EXPECT_TRUE(fit.result);
    EXPECT_EQ(fit.scale, 0.0f);
    EXPECT_EQ(bitmap.size(), QSize(10, 10));
}

TEST(DrawToImageFit, UsesTheTargetsOwnSize) {
    DrawWorld world;
    TwoCells(world);
    ImageTarget target(QSizeF(40, 100));
    const FitDrawing fit = Draw_ToImageFit(world.inputs(), dmSourceColor, target);
    ASSERT_TRUE(fit.result);
    // A 40 x 100 target fits the 100 x 50 mosaic at min(40/100, 100/50) = 0.4, giving 40 x 20; x
    // 30 falls in the right half.
    EXPECT_FLOAT_EQ(fit.scale, 0.4f);
    EXPECT_EQ(target.bitmap().size(), QSize(40, 20));
    EXPECT_COLOR_NEAR(PixelAt(target.bitmap(), 30, 10), QColor(160, 0, 0), 0);
    // Fitting and drawing take one drawing into the target.
    EXPECT_EQ(target.drawings(), 1);
}

} // namespace
