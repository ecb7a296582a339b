/*
 * Checks the per-pixel operations GrayscaleBitmap, ShiftBitmapColors, ShiftBitmapTowards,
 * ApplyAlphaMask and DrawBitmapBlended. Grey is checked against Luma from ColorConvert, which ties
 * the picture code to the single-colour formula. The other expectations are worked by hand in the
 * case tables. At needs a 32-bit picture, so several tests assert the format before reading.
 */
#include "BitmapTestSupport.h"

#include "color/BitmapOps.h"
#include "color/ColorConvert.h"
#include "color/ImgColorInfo.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace bitmaptest;

namespace {

TEST(GrayscaleBitmap, EveryPixelBecomesItsLumaWithItsAlpha) {
    // Every red, green and blue value in steps, with alphas from clear to opaque.
    QImage picture = Painted(256, 64, [](int x, int y) {
        // Red sweeps 0 to 255 across x. Alpha (y * 17) % 256 runs from 0 at y = 0 to 255 at y =
        // 15, so both clear and opaque pixels occur.
        return qRgba(x, (x * 7 + y * 13) % 256, (x * 3 + y * 29) % 256, (y * 17) % 256);
    });
    const QImage original = picture.copy();
    GrayscaleBitmap(picture);
    ASSERT_EQ(picture.format(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb o = At(original, x, y);
            const int luma = Luma(qRed(o), qGreen(o), qBlue(o));
            // ASSERT stops at the first wrong pixel instead of reporting up to 16384 failures.
            // Keeping the alpha unchanged while greying the colour shows the grey is taken from
            // straight, not premultiplied, values.
            ASSERT_EQ(At(picture, x, y), qRgba(luma, luma, luma, qAlpha(o))) << x << "," << y;
        }
}

TEST(GrayscaleBitmap, HalfTransparentPixelStaysHalfTransparent) {
    QImage picture = Solid(1, 1, qRgba(200, 100, 50, 128));
    GrayscaleBitmap(picture);
    EXPECT_EQ(At(picture, 0, 0), qRgba(124, 124, 124, 128)); // 59.8 + 58.7 + 5.7 = 124.2
}

TEST(GrayscaleBitmap, ConvertsOtherFormatsOnce) {
    // An RGB32 picture comes back as ARGB32. Pure green of 255 gives grey 149.
    QImage picture = Solid(3, 2, qRgb(0, 255, 0), QImage::Format_RGB32);
    GrayscaleBitmap(picture);
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32);
    EXPECT_TRUE(AllEqual(picture, picture.rect(), qRgb(149, 149, 149))); // 0.587 * 255 = 149.7
}

TEST(ShiftBitmapColors, ShiftsEachChannelAndClamps) {
    struct Case {
        int dr, dg, db;
        QRgb before, after;
    } cases[] = {
        {100, 0, -100, qRgb(200, 50, 50), qRgb(255, 50, 0)},
        {-10, 20, 5, qRgba(5, 240, 250, 77), qRgba(0, 255, 255, 77)},
        {1000, -1000, 0, qRgb(1, 254, 9), qRgb(255, 0, 9)},
        {0, 0, 0, qRgba(1, 2, 3, 4), qRgba(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        QImage picture = Solid(2, 2, c.before);
        ShiftBitmapColors(picture, c.dr, c.dg, c.db);
        EXPECT_TRUE(AllEqual(picture, picture.rect(), c.after)) << std::hex << c.after;
    }
}

// Builds a description whose whole-area colour ci1 is colour and whose other fields are zero.
TimgColorInfo Whole(QRgb colour) {
    TimgColorInfo info{};
    info.ci1.rgb = colour;
    return info;
}

TEST(ShiftBitmapTowards, ShiftsByTheTruncatedShareOfTheDifference) {
    struct Case {
        QRgb from, to;
        float amount;
        QRgb after; // of a (100, 100, 100) pixel
    } cases[] = {
        {qRgb(100, 100, 100), qRgb(200, 50, 100), 0.5f, qRgb(150, 75, 100)},
        {qRgb(0, 0, 0), qRgb(10, 10, 10), 0.25f, qRgb(102, 102, 102)}, // 2.5 -> 2
        {qRgb(10, 10, 10), qRgb(0, 0, 0), 0.25f, qRgb(98, 98, 98)},    // -2.5 -> -2
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 1.0f, qRgb(255, 255, 255)},
        {qRgb(0, 0, 0), qRgb(255, 0, 0), 1e30f, qRgb(255, 100, 100)},
        {qRgb(0, 0, 0), qRgb(255, 0, 0), std::nanf(""), qRgb(100, 100, 100)},
    };
    for (const Case& c : cases) {
        QImage picture = Solid(1, 1, qRgb(100, 100, 100));
        ShiftBitmapTowards(picture, Whole(c.from), Whole(c.to), c.amount);
        EXPECT_EQ(At(picture, 0, 0), c.after) << c.amount;
    }
}

TEST(ApplyAlphaMask, AlphaBelowHalfClearsAndFromHalfOnKeepsTheColour) {
    const int alphas[] = {0, 1, 127, 128, 129, 200, 255};
    constexpr int n = std::size(alphas);
    const QImage mask = Painted(n, 1, [&](int x, int) { return qRgba(255, 255, 255, alphas[x]); });
    QImage target = Solid(n, 1, qRgb(30, 60, 90));
    ApplyAlphaMask(mask, target);
    ASSERT_EQ(target.format(), QImage::Format_ARGB32);
    for (int x = 0; x < n; ++x) {
        // A mask alpha below 128 turns the pixel into fully transparent black. From 128 on, the
        // target keeps its colour and takes the mask's alpha.
        const QRgb expected = alphas[x] < 128 ? 0 : qRgba(30, 60, 90, alphas[x]);
        EXPECT_EQ(At(target, x, 0), expected) << "mask alpha " << alphas[x];
    }
}

// A mask of the target's size is read as it is; one of another size or format is drawn first.
// Either way only its alpha counts.
TEST(ApplyAlphaMask, MaskOfAnyFormatGivesTheSameResult) {
    const QImage straight = Painted(
        16, 8, [](int x, int y) { return qRgba(x * 16, y * 32, 7, (x * 37 + y * 91) % 256); });
    const QImage target = Painted(16, 8, [](int x, int y) { return qRgb(x, y, x + y); });
    QImage expected = target;
    ApplyAlphaMask(straight, expected);
    // These formats differ in premultiplication, depth or byte order, so each one is converted or
    // drawn before its alpha is read.
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB8555_Premultiplied,
          QImage::Format_RGBA8888}) {
        QImage masked = target;
        ApplyAlphaMask(straight.convertToFormat(format), masked);
        EXPECT_TRUE(SamePixels(masked, expected)) << format;
    }
    QImage opaque = target;
    // An RGB32 mask is opaque everywhere, so nothing is cleared.
    ApplyAlphaMask(Solid(16, 8, qRgb(0, 0, 0), QImage::Format_RGB32), opaque);
    EXPECT_TRUE(SamePixels(opaque, target));
}

TEST(ApplyAlphaMask, StretchesTheMaskOverTheTarget) {
    // Left half opaque, right half clear, on a mask of another size.
    const QImage mask = Painted(256, 256, [](int x, int) { return x < 128 ? 0xFF66CCFF : 0u; });
    QImage target = Solid(20, 10, qRgb(1, 2, 3), QImage::Format_RGB32);
    // The 256-wide mask is stretched to 20 columns, so its edge at 128 falls at column 10. Columns
    // 9 and 10 are skipped because interpolation blurs them. The mask's colour never reaches the
    // target.
    ApplyAlphaMask(mask, target);
    EXPECT_TRUE(AllEqual(target, QRect(0, 0, 9, 10), qRgb(1, 2, 3)));
    EXPECT_TRUE(AllEqual(target, QRect(11, 0, 9, 10), 0));
}

TEST(ApplyAlphaMask, EmptyMaskClearsEverything) {
    QImage target = Solid(4, 4, qRgb(1, 2, 3));
    // A null mask counts as fully clear, so every pixel becomes 0.
    ApplyAlphaMask(QImage(), target);
    EXPECT_TRUE(AllEqual(target, target.rect(), 0));
}

TEST(DrawBitmapBlended, DrawsTheSourceRectangleWithTheOpacity) {
    // Source: left half red, right half green.
    const QImage src = Painted(20, 10, [](int x, int) { return x < 10 ? 0xFFFF0000 : 0xFF00FF00; });
    QImage dst = Solid(40, 40, 0xFF0000FF, QImage::Format_ARGB32_Premultiplied);
    // The rectangles are given as left, top, right and bottom edges, so {10, 0, 20, 10} is the
    // green half, stretched over 20 x 20. Half green over blue gives (0, 127.5, 127.5), so 1 step
    // of tolerance is allowed.
    DrawBitmapBlended(src, dst, {10, 0, 20, 10}, {0, 0, 20, 20}, 0.5f);
    EXPECT_TRUE(Near(At(dst, 10, 10), qRgb(0, 128, 127), 1)) << std::hex << At(dst, 10, 10);
    EXPECT_EQ(At(dst, 30, 30), 0xFF0000FFu) << "outside the target rectangle";

    // At full opacity the red half, scaled to cover (20, 20) to (40, 40), replaces the blue there.
    DrawBitmapBlended(src, dst, {0, 0, 10, 10}, {20, 20, 40, 40}, 1.0f);
    EXPECT_EQ(At(dst, 30, 30), 0xFFFF0000u);
}

} // namespace
