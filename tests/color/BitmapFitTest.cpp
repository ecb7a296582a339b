/*
 * Checks the operations that scale a picture to fit a box while keeping its aspect. FitBitmap
 * makes a target just the size of the scaled picture. FitBitmapCentered puts that result in the
 * middle of a full-box canvas of a background colour, and DrawBitmapFitted paints the same through
 * an existing painter. CropToFill and CropToFillRect instead cut the longer side evenly so the box
 * is filled. The centring and cropping tests use FitBitmap's own output as the reference, so a
 * change in FitBitmap's sampling moves their expectations with it.
 */
#include "BitmapTestSupport.h"

#include "color/BitmapOps.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace bitmaptest;

namespace {

// A picture with detail in every pixel, so that any difference in sampling shows.
QImage Noisy(int w, int h) {
    // Each channel mixes x and y with different factors, so neighbouring pixels differ: (1, 0)
    // gives (37, 1, 5) and (0, 1) gives (11, 3, 7); the % 256 keeps every channel in byte range.
    return Painted(w, h, [](int x, int y) {
        return qRgb((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, (x * 5 + y * y * 7) % 256);
    });
}

// The scale is set by the tighter side: 400 x 200 into 90 x 90 scales by 90 / 400, giving 90 x 45.
// In 300 x 100 into 32 x 32 the short side is 10.67, and the expected 10 shows it is taken down,
// not rounded. The 30 x 20 case shows small pictures are enlarged too.
TEST(FitBitmap, TakesTheFittedSizeNotTheBox) {
    struct Case {
        int srcW, srcH, w, h;
        QSize fitted;
    } cases[] = {
        {400, 200, 90, 90, {90, 45}}, {200, 400, 90, 90, {45, 90}}, {100, 100, 90, 90, {90, 90}},
        {90, 45, 90, 90, {90, 45}},   {300, 100, 32, 32, {32, 10}}, {30, 20, 300, 300, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.srcW << "x" << c.srcH << " into " << c.w << "x" << c.h);
        QImage dst;
        // A single-colour source must stay exactly red everywhere, including the edges, whatever
        // the resampling does.
        FitBitmap(Solid(c.srcW, c.srcH, Red), dst, c.w, c.h);
        EXPECT_EQ(dst.size(), c.fitted);
        EXPECT_TRUE(AllEqual(dst, dst.rect(), Red));
    }
}

TEST(FitBitmap, EmptyPictureLeavesTheTargetUntouched) {
    QImage dst = Solid(7, 5, Blue);
    // copy() gives before its own pixels, independent of dst.
    const QImage before = dst.copy();
    FitBitmap(QImage(), dst, 90, 90);
    EXPECT_TRUE(SamePixels(dst, before));
}

// The source is red with zero alpha. An all-white result means transparent pixels are laid over
// opaque white, and their colour does not show through.
TEST(FitBitmap, TransparentPictureLandsOnOpaqueWhite) {
    QImage dst;
    FitBitmap(Solid(40, 20, 0x00FF0000), dst, 20, 20);
    ASSERT_EQ(dst.size(), QSize(20, 10));
    EXPECT_TRUE(AllEqual(dst, dst.rect(), White));
}

TEST(FitBitmap, TargetMayBeTheSource) {
    QImage picture = Noisy(60, 40);
    QImage separate;
    FitBitmap(picture, separate, 30, 30);
    // Source and target are the same object here. The result must match the separate run, so
    // FitBitmap has to finish reading the picture before it replaces it.
    FitBitmap(picture, picture, 30, 30);
    EXPECT_TRUE(SamePixels(picture, separate));
}

// The 90 x 45 picture spans (22)-(67): rows 22 to 66.
TEST(FitBitmapCentered, WidePictureFillsRows22To67) {
    QImage dst;
    // 90 - 45 leaves 45 spare rows. The top gets 45 / 2 = 22 and the bottom 23, so the odd row
    // falls below the picture.
    FitBitmapCentered(Solid(400, 200, Red), dst, 90, 90, Blue);
    ASSERT_EQ(dst.size(), QSize(90, 90));
    EXPECT_TRUE(AllEqual(dst, QRect(0, 0, 90, 22), Blue));
    EXPECT_TRUE(AllEqual(dst, QRect(0, 22, 90, 45), Red));
    EXPECT_TRUE(AllEqual(dst, QRect(0, 67, 90, 23), Blue));
}

TEST(FitBitmapCentered, TallPictureFillsColumns22To67) {
    QImage dst;
    // The 200 x 400 picture fits as 45 x 90, so the same 22 / 45 / 23 split applies to columns.
    FitBitmapCentered(Solid(200, 400, Red), dst, 90, 90, Blue);
    EXPECT_TRUE(AllEqual(dst, QRect(0, 0, 22, 90), Blue));
    EXPECT_TRUE(AllEqual(dst, QRect(22, 0, 45, 90), Red));
    EXPECT_TRUE(AllEqual(dst, QRect(67, 0, 23, 90), Blue));
}

// The centred picture is the fitted picture, pixel for pixel, at offsets rounded down.
TEST(FitBitmapCentered, EqualsTheFittedPictureCopiedToTheCentre) {
    struct Case {
        int srcW, srcH, w, h;
    } cases[] = {{400, 200, 90, 90}, {123, 457, 90, 90}, {77, 31, 32, 32}, {50, 50, 91, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH);
        const QImage src = Noisy(c.srcW, c.srcH);
        QImage fitted;
        FitBitmap(src, fitted, c.w, c.h);
        QImage expected = Solid(c.w, c.h, Blue);
        {
            // The painter is kept in its own block so painting has ended before expected is
            // compared.
            QPainter canvas(&expected);
            canvas.drawImage(QPoint((c.w - fitted.width()) / 2, (c.h - fitted.height()) / 2),
                             fitted);
        }
        QImage dst;
        FitBitmapCentered(src, dst, c.w, c.h, Blue);
        EXPECT_TRUE(SamePixels(dst, expected));
    }
}

TEST(FitBitmapCentered, KeepsATransparentBackgroundAsGiven) {
    constexpr QRgb TransparentWhite = 0x00FFFFFF;
    QImage dst;
    // The background has zero alpha. Unlike transparent source pixels, it is kept as given rather
    // than laid over white: (45, 5) lies in the top band, and (45, 45) lies inside the picture.
    FitBitmapCentered(Solid(400, 200, Red), dst, 90, 90, TransparentWhite);
    EXPECT_EQ(At(dst, 45, 5), TransparentWhite);
    EXPECT_EQ(At(dst, 45, 45), Red);
}

TEST(FitBitmapCentered, EmptyPictureGivesTheBackgroundAlone) {
    QImage dst;
    // A null picture still gives a full-size canvas of background, whereas FitBitmap leaves its
    // target alone.
    FitBitmapCentered(QImage(), dst, 32, 32, Blue);
    ASSERT_EQ(dst.size(), QSize(32, 32));
    EXPECT_TRUE(AllEqual(dst, dst.rect(), Blue));
}

TEST(DrawBitmapFitted, DrawsCentredOntoTheCanvas) {
    QImage canvasImage = Solid(90, 90, Blue, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter canvas(&canvasImage);
        // This draws through the caller's painter onto a premultiplied canvas. The bands checked
        // below are the same as in the wide FitBitmapCentered case.
        DrawBitmapFitted(Solid(400, 200, Red), canvas, 90, 90);
        DrawBitmapFitted(QImage(), canvas, 90, 90); // draws nothing
    }
    EXPECT_TRUE(AllEqual(canvasImage, QRect(0, 0, 90, 22), Blue));
    EXPECT_TRUE(AllEqual(canvasImage, QRect(0, 22, 90, 45), Red));
    EXPECT_TRUE(AllEqual(canvasImage, QRect(0, 67, 90, 23), Blue));
}

TEST(CropToFillRect, CutsTheLongerSideEvenly) {
    struct Case {
        int srcW, srcH, w, h;
        float left, top, right, bottom;
    } cases[] = {
        {1200, 800, 400, 300, 200.0f / 3, 0, 1200 - 200.0f / 3, 800}, // columns cut
        {800, 1200, 400, 300, 0, 300, 800, 900},                      // rows cut
        {1000, 1000, 400, 300, 0, 125, 1000, 875},
        {800, 800, 300, 300, 0, 0, 800, 800}, // same aspect: nothing cut
        {400, 300, 400, 300, 0, 0, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " to " << c.w << "x" << c.h);
        const TRectF r = CropToFillRect(c.srcW, c.srcH, c.w, c.h);
        // A tolerance is needed because the edges can be fractions such as 200 / 3.
        EXPECT_NEAR(r.Left, c.left, 1e-3);
        EXPECT_NEAR(r.Top, c.top, 1e-3);
        EXPECT_NEAR(r.Right, c.right, 1e-3);
        EXPECT_NEAR(r.Bottom, c.bottom, 1e-3);
    }
}

// No cut is needed when the aspects match, so the crop must equal the plain fit pixel for pixel.
TEST(CropToFill, SquarePictureToSquareSizeOnlyScales) {
    const QImage src = Noisy(200, 200);
    QImage cropped, fitted;
    CropToFill(src, cropped, 100, 100);
    FitBitmap(src, fitted, 100, 100);
    ASSERT_EQ(cropped.size(), QSize(100, 100));
    EXPECT_TRUE(SamePixels(cropped, fitted));
}

// A 1200 x 800 photograph for 400 x 300: 66 2/3 columns go on each side, all rows stay. A band
// that ends well inside the cut is gone; one that reaches well past it shows at the edge.
TEST(CropToFill, CutsTwoThirdsOfSixtySevenColumnsOnEachSide) {
    constexpr QRgb Green = 0xFF00FF00;
    constexpr QRgb Yellow = 0xFFFFFF00;
    // The picture is red in bandEnd columns at each side and green elsewhere, with its top 8 rows
    // yellow. Scaling 1066.67 columns to 400 is a factor of 0.375. A 72-column band reaches 5.33
    // columns past the cut, which is about 2 target columns, so column 2 is already green.
    const auto photo = [](int bandEnd) {
        return Painted(1200, 800, [bandEnd](int x, int y) {
            if (x < bandEnd || x >= 1200 - bandEnd) return Red;
            return y < 8 ? Yellow : Green;
        });
    };
    QImage inside;
    CropToFill(photo(62), inside, 400, 300);
    ASSERT_EQ(inside.size(), QSize(400, 300));
    EXPECT_EQ(At(inside, 0, 150), Green);
    EXPECT_EQ(At(inside, 399, 150), Green);
    // 8 source rows times 0.375 is 3 target rows, so row 0 is yellow only if no rows were cut.
    EXPECT_EQ(At(inside, 200, 0), Yellow) << "the top rows are kept";

    QImage past;
    CropToFill(photo(72), past, 400, 300);
    EXPECT_EQ(At(past, 0, 150), Red);
    EXPECT_EQ(At(past, 399, 150), Red);
    EXPECT_EQ(At(past, 2, 150), Green);
}

TEST(CropToFill, WorksInPlaceAndKeepsAlpha) {
    QImage picture = Solid(120, 80, qRgba(10, 20, 30, 128));
    QImage separate;
    CropToFill(picture, separate, 30, 30);
    CropToFill(picture, picture, 30, 30);
    ASSERT_EQ(picture.size(), QSize(30, 30));
    EXPECT_TRUE(SamePixels(picture, separate));
    // The alpha of 128 survives, with one step of tolerance for resampling.
    EXPECT_TRUE(Near(At(picture, 15, 15), qRgba(10, 20, 30, 128), 1));
}

// New pictures that are opaque by construction come as RGB32, the others as straight ARGB32.
TEST(PictureFormats, OpaqueResultsAreRgb32) {
    const QImage opaque = Solid(40, 30, Red, QImage::Format_RGB32);
    const QImage withAlpha = Solid(40, 30, Red, QImage::Format_ARGB32);
    QImage dst;
    FitBitmap(withAlpha, dst, 20, 20);
    // Fitting composes the picture over white, so the result is opaque.
    EXPECT_EQ(dst.format(), QImage::Format_RGB32);
    FitBitmapCentered(withAlpha, dst, 20, 20, Blue);
    EXPECT_EQ(dst.format(), QImage::Format_RGB32);
    // The background has half alpha, so the canvas keeps an alpha channel.
    FitBitmapCentered(opaque, dst, 20, 20, 0x800000FF);
    EXPECT_EQ(dst.format(), QImage::Format_ARGB32);
    // A crop keeps the source's alpha, so its format follows the source.
    CropToFill(opaque, dst, 20, 20);
    EXPECT_EQ(dst.format(), QImage::Format_RGB32);
    CropToFill(withAlpha, dst, 20, 20);
    EXPECT_EQ(dst.format(), QImage::Format_ARGB32);
    dst = withAlpha;
    // Rotation gives RGB32 because its result is opaque; see the rotation test on transparent
    // parts.
    RotateBitmap(dst, 45);
    EXPECT_EQ(dst.format(), QImage::Format_RGB32);
}

} // namespace
