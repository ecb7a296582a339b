/*
 * Checks ReadImgColorInfo and the two distances built on its records. The reader reduces a
 * fractional rectangle of a QImage to an 8 x 8 grid of entries (ci64), four quadrant means (ci4)
 * and a mask-weighted whole (ci1); ImgColorDiff and ImgColorDiffMasked then compare two such
 * records. Test pictures are made of solid fills and 2 x 2 blocks, so each expected entry can be
 * worked out by hand. A brute-force overlap reference checks random rectangles. Records are
 * compared byte for byte, so every field must come out bit-identical, not merely equal in value.
 */
#include "color/ImgColorInfo.h"
#include "color/ColorConvert.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Writes straight into 32-bit scan lines, so the image must use a 4-byte-per-pixel format such as
// ARGB32 or RGB32. The area must also lie inside the picture, since nothing is clipped.
void fillArea(QImage& image, int x0, int y0, int w, int h, QRgb colour) {
    for (int y = y0; y < y0 + h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x0 + w; ++x) line[x] = colour;
    }
}

QImage solidImage(int w, int h, QRgb colour) {
    // Format_ARGB32 stores colours unpremultiplied, so a QRgb written by fillArea reads back
    // unchanged.
    QImage image(w, h, QImage::Format_ARGB32);
    fillArea(image, 0, 0, w, h, colour);
    return image;
}

// Distinct opaque colour of grid block (x, y).
QRgb blockColour(int x, int y) {
    // Steps of 30 in red and green give every block its own colour. Block (7, 7) is (215, 217,
    // 115), so no channel passes 255.
    return qRgb(30 * x + 5, 30 * y + 7, 8 * x + 8 * y + 3);
}

// 16 x 16 picture of 2 x 2 blocks, one per grid entry, placed at (left, top) of a white picture.
QImage blockImage(int w = 16, int h = 16, int left = 0, int top = 0) {
    // The 8 x 8 blocks cover 16 x 16 pixels from (left, top); the caller must leave room for them
    // in w x h.
    QImage image = solidImage(w, h, 0xFFFFFFFF);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            fillArea(image, left + 2 * x, top + 2 * y, 2, 2, blockColour(x, y));
    return image;
}

bool sameBytes(const TimgColorInfo& a, const TimgColorInfo& b) {
    // memcmp demands the same bits in every byte of the record, including floats, rather than
    // values that merely compare equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameEntry(const TColorInfo15& a, const TColorInfo15& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectRgba(const TColorInfo15& info, int r, int g, int b, const char* where) {
    EXPECT_EQ(info.rgba.r, r) << where;
    EXPECT_EQ(info.rgba.g, g) << where;
    EXPECT_EQ(info.rgba.b, b) << where;
    EXPECT_EQ(info.rgba.a, 255) << where;
}

// Describes an area of one colour: the whole, every quadrant and every grid entry equal the single
// entry for (r, g, b).
TimgColorInfo uniformRecord(int r, int g, int b) {
    TimgColorInfo info;
    info.ci1 = ColorInfoFromRgb(r, g, b);
    for (TColorInfo15& e : info.ci4) e = info.ci1;
    for (TColorInfo15& e : info.ci64) e = info.ci1;
    return info;
}

} // namespace

// The mask must be symmetric under a left-right mirror and under swapping x and y; together these
// give all eight symmetries of the square.
TEST(CapMask, WeightsFollowTheInscribedCircle) {
    int total = 0, zeros = 0;
    for (int k = 0; k < 64; ++k) {
        total += CapMaskWeights[k];
        zeros += CapMaskWeights[k] == 0;
        // Index k is 8 * y + x. The first check mirrors x; the second swaps x and y.
        const int x = k % 8, y = k / 8;
        EXPECT_EQ(CapMaskWeights[k], CapMaskWeights[8 * y + 7 - x]) << k;
        EXPECT_EQ(CapMaskWeights[k], CapMaskWeights[8 * x + y]) << k;
    }
    // 424 is the divisor of the masked whole mean, and MaskedAndQuadrantMeansTruncate relies on
    // it.
    EXPECT_EQ(total, 424);
    EXPECT_EQ(zeros, 12);
}

TEST(ColorInfoEntry, FilledFromRgb) {
    // Entries hold Lab rounded to whole numbers with W = 1, leave hsl at zero, pack rgb as opaque
    // 0xFFRRGGBB and copy the channels into rgba.
    const TColorInfo15 red = ColorInfoFromRgb(255, 0, 0);
    EXPECT_EQ(red.Lab.X, 53.0f);
    EXPECT_EQ(red.Lab.Y, 80.0f);
    EXPECT_EQ(red.Lab.Z, 67.0f);
    EXPECT_EQ(red.Lab.W, 1.0f);
    EXPECT_EQ(red.hsl.h, 0.0f);
    EXPECT_EQ(red.hsl.s, 0.0f);
    EXPECT_EQ(red.hsl.l, 0.0f);
    EXPECT_EQ(red.rgb, 0xFFFF0000u);
    expectRgba(red, 255, 0, 0, "red");

    const TColorInfo15 blue = ColorInfoFromRgb(0, 0, 255);
    EXPECT_EQ(blue.Lab.Y, 79.0f);
    EXPECT_EQ(blue.Lab.Z, -108.0f);
}

// A uniform area must give the uniform record exactly and be at distance zero from it. This holds
// in every format and for every rectangle: fractional edges, one larger than the picture, and one
// only half a pixel wide at the right edge.
TEST(ReadImgColorInfoTest, UniformAreaInAnyFormatAndRectangle) {
    const QRgb colour = 0xFF4080C0;
    const QImage argb = solidImage(40, 30, colour);
    const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32,
                                      QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888,
                                      QImage::Format_RGBA8888};
    const TRectF rects[] = {
        {0, 0, 40, 30},       {3.3f, 2.7f, 17.9f, 29.2f}, {5.25f, 5.25f, 5.5f, 5.5f},
        {-10, -10, 100, 100}, {39.5f, 0, 40, 30},
    };
    const TimgColorInfo expected = uniformRecord(0x40, 0x80, 0xC0);
    for (QImage::Format format : formats) {
        const QImage image = argb.convertToFormat(format);
        for (const TRectF& r : rects) {
            const TimgColorInfo info = ReadImgColorInfo(image, r);
            EXPECT_TRUE(sameBytes(info, expected))
                << "format " << format << " rect " << r.Left << "," << r.Top << "," << r.Right
                << "," << r.Bottom;
            // The arguments 0.5 and 2 are the lightness and rgb weights; the flag variants are
            // worked through in the ImgColorDiffTest cases below.
            EXPECT_EQ(ImgColorDiff(info, expected, 0.5f, 2, false), 0);
            EXPECT_EQ(ImgColorDiff(info, expected, 0.5f, 2, true), 0);
            EXPECT_EQ(ImgColorDiffMasked(info, expected), 0);
        }
    }
}

TEST(ReadImgColorInfoTest, EachGridEntryIsItsBlock) {
    // Each 2 x 2 block covers exactly one grid cell, so no entry mixes two colours.
    const TimgColorInfo info = ReadImgColorInfo(blockImage(), {0, 0, 16, 16});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const QRgb c = blockColour(x, y);
            const TColorInfo15 expected = ColorInfoFromRgb(qRed(c), qGreen(c), qBlue(c));
            EXPECT_TRUE(sameEntry(info.ci64[8 * y + x], expected)) << "block " << x << "," << y;
        }
    }
    // Quadrant means of r = 30x + 5, g = 30y + 7, b = 8x + 8y + 3 over x, y in 0..3 or 4..7.
    expectRgba(info.ci4[0], 50, 52, 27, "top left");
    // For example, in the top-right quadrant x in 4..7 averages 5.5, so r = 30 * 5.5 + 5 = 170.
    // Here y in 0..3 averages 1.5, so g = 52 and b = 8 * 7 + 3 = 59.
    expectRgba(info.ci4[1], 170, 52, 59, "top right");
    expectRgba(info.ci4[2], 50, 172, 59, "bottom left");
    expectRgba(info.ci4[3], 170, 172, 91, "bottom right");
    // The mask is symmetric, so the weighted mean sits at x = y = 3.5.
    expectRgba(info.ci1, 110, 112, 59, "whole");
    // 0x6E, 0x70 and 0x3B are 110, 112 and 59, behind alpha 0xFF.
    EXPECT_EQ(info.ci1.rgb, 0xFF6E703Bu);
}

TEST(ReadImgColorInfoTest, SubRectangleReadsOnlyItsRegion) {
    const TimgColorInfo alone = ReadImgColorInfo(blockImage(), {0, 0, 16, 16});
    // The same blocks sit at (8, 12) inside a 40 x 40 white picture and are read through the
    // rectangle they occupy. The record must match the bare 16 x 16 one byte for byte, so none of
    // the white surround may leak in.
    const TimgColorInfo inside = ReadImgColorInfo(blockImage(40, 40, 8, 12), {8, 12, 24, 28});
    EXPECT_TRUE(sameBytes(inside, alone));
}

// Fractional edges make cells mix neighbouring blocks. That mixed result from ARGB32 must be
// reproduced exactly after conversion, including to 16-bit-per-channel RGBA64.
TEST(ReadImgColorInfoTest, ConvertedFormatsReadTheSameFractionalArea) {
    const QImage argb = blockImage(40, 40, 8, 12);
    const TRectF rect = {7.3f, 12.6f, 21.9f, 26.2f};
    const TimgColorInfo expected = ReadImgColorInfo(argb, rect);
    // Cells 0 and 9 must differ, so the comparisons below test a record that really mixes colours,
    // not a flat one.
    EXPECT_NE(expected.ci64[0].rgb, expected.ci64[9].rgb);
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888, QImage::Format_RGBA64};
    for (QImage::Format format : formats)
        EXPECT_TRUE(sameBytes(ReadImgColorInfo(argb.convertToFormat(format), rect), expected))
            << "format " << format;
}

TEST(ReadImgColorInfoTest, RectangleIsClippedToThePicture) {
    const QImage image = blockImage();
    const TimgColorInfo whole = ReadImgColorInfo(image, {0, 0, 16, 16});
    // {-16, -16, 16, 16} and a 1000-pixel rectangle both clip to the full picture, so both must
    // read as it does.
    EXPECT_TRUE(sameBytes(ReadImgColorInfo(image, {-16, -16, 16, 16}), whole));
    EXPECT_TRUE(sameBytes(ReadImgColorInfo(image, {0, 0, 1000, 1000}), whole));
}

TEST(ReadImgColorInfoTest, HalfPixelOffsetAveragesFourPixels) {
    // r grows by 20 per column, g by 30 per row; every grid cell covers the quarters of 4 pixels.
    QImage image(9, 9, QImage::Format_ARGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) fillArea(image, x, y, 1, 1, qRgb(20 * x, 30 * y, 77));
    // Cells are one pixel wide but shifted by half a pixel. Cell j therefore averages columns j
    // and j + 1 equally: r = (20j + 20(j + 1)) / 2 = 20j + 10.
    const TimgColorInfo info = ReadImgColorInfo(image, {0.5f, 0.5f, 8.5f, 8.5f});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(info.ci64[8 * i + j].rgb, qRgb(20 * j + 10, 30 * i + 15, 77))
                << "cell " << j << "," << i;
}

TEST(ReadImgColorInfoTest, CellsOfOneAndAHalfPixels) {
    // Columns repeat 150, 0, 240 in red and rows the same in green: a cell [0, 1.5) sees
    // (150 + 0.5 * 0) / 1.5 = 100, the next [1.5, 3) sees (0.5 * 0 + 240) / 1.5 = 160.
    const int pattern[3] = {150, 0, 240};
    QImage image(12, 12, QImage::Format_ARGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            fillArea(image, x, y, 1, 1, qRgb(pattern[x % 3], pattern[y % 3], 0));
    // Twelve pixels over eight cells gives cells of 1.5 pixels. Cell 2 spans [3, 4.5), taking
    // pixel 3 (150) and half of pixel 4 (0), so it reads 100 again; even and odd cells alternate
    // between 100 and 160.
    const TimgColorInfo info = ReadImgColorInfo(image, {0, 0, 12, 12});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(info.ci64[8 * i + j].rgb, qRgb(j % 2 ? 160 : 100, i % 2 ? 160 : 100, 0))
                << "cell " << j << "," << i;
}

TEST(ReadImgColorInfoTest, EnlargedAreaRepeatsItsPixels) {
    // A 2 x 2 area stretched to 8 x 8: each pixel fills a 4 x 4 quarter of the grid.
    QImage image = solidImage(4, 4, 0xFF000000);
    const QRgb inner[2][2] = {{qRgb(200, 10, 10), qRgb(10, 200, 10)},
                              {qRgb(10, 10, 200), qRgb(90, 90, 90)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) fillArea(image, 1 + x, 1 + y, 1, 1, inner[y][x]);
    // A 2-pixel span gives cells a quarter pixel wide, each lying wholly inside one pixel. Cell
    // (j, i) therefore takes pixel (j / 4, i / 4) with no blending.
    const TimgColorInfo info = ReadImgColorInfo(image, {1, 1, 3, 3});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(info.ci64[8 * i + j].rgb, inner[i / 4][j / 4]) << "cell " << j << "," << i;
}

// Straightforward reference: every pixel of the picture against every grid cell, weighted by the
// area they share.
TAlphaColor referenceCell(const QImage& image, double x0, double y0, double x1, double y1) {
    // Colour sums are weighted by covered area times alpha, so transparent pixels add no colour.
    // sa, the same weight without colour, is later divided by the cell area to give the mean
    // alpha.
    double sa = 0, sr = 0, sg = 0, sb = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Overlap of row [y, y + 1) with [y0, y1); zero or less means the row lies outside the
        // cell.
        const double wy = std::min(y + 1.0, y1) - std::max<double>(y, y0);
        if (wy <= 0) continue;
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double wx = std::min(x + 1.0, x1) - std::max<double>(x, x0);
            if (wx <= 0) continue;
            const double w = wx * wy * qAlpha(line[x]);
            sa += w;
            sr += w * qRed(line[x]);
            sg += w * qGreen(line[x]);
            sb += w * qBlue(line[x]);
        }
    }
    const auto mean = [&](double v) {
        // Colour divides by the alpha-weighted area sa and falls back to 0 when the cell covers
        // only transparent pixels.
        return sa > 0 ? static_cast<int>(std::nearbyint(v / sa)) : 0;
    };
    const int a = static_cast<int>(std::nearbyint(sa / ((x1 - x0) * (y1 - y0))));
    return MakeAlphaColor(mean(sr), mean(sg), mean(sb), a);
}

TEST(ReadImgColorInfoTest, MatchesTheOverlapOfEveryPixelWithEveryCell) {
    // A fixed seed keeps the pixels and rectangles the same from run to run, so a failure can be
    // reproduced.
    std::mt19937 random(2024);
    QImage image(37, 29, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each pixel takes a full 32-bit draw, so alpha varies as well as colour.
        for (int x = 0; x < image.width(); ++x) line[x] = random();
    }
    // Coordinates run past every edge of the 37 x 29 picture, so many rectangles must be clipped.
    std::uniform_real_distribution<float> coordinate(-3, 40);
    for (int n = 0; n < 200; ++n) {
        float x0 = coordinate(random), x1 = coordinate(random);
        float y0 = coordinate(random), y1 = coordinate(random);
        // Every fourth rectangle is cut to 0.7 x 0.3 pixels, so its cells are under a tenth of a
        // pixel wide.
        if (n % 4 == 0) x1 = x0 + 0.7f, y1 = y0 + 0.3f; // cells far smaller than a pixel
        const TRectF rect = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
                             std::max(y0, y1)};
        // The reference clips to the picture itself and skips rectangles with nothing left, as the
        // reader is expected to.
        const double left = std::max(0.0, double(rect.Left));
        const double top = std::max(0.0, double(rect.Top));
        const double right = std::min(37.0, double(rect.Right));
        const double bottom = std::min(29.0, double(rect.Bottom));
        if (left >= right || top >= bottom) continue;
        const TimgColorInfo info = ReadImgColorInfo(image, rect);
        for (int k = 0; k < 64; ++k) {
            // Cells split the clipped rectangle into eighths. The last row and column end exactly
            // at the edge, so float steps leave no sliver uncovered.
            const double cx = (right - left) / 8, cy = (bottom - top) / 8;
            const int i = k / 8, j = k % 8;
            const ColorParts want = SplitAlphaColor(referenceCell(
                image, left + j * cx, top + i * cy, j == 7 ? right : left + (j + 1) * cx,
                i == 7 ? bottom : top + (i + 1) * cy));
            const ColorParts got = SplitAlphaColor(info.ci64[k].rgb);
            // Rounding of a mean that lies on a half may go either way in the last bit.
            const int off = std::max({std::abs(want.a - got.a), std::abs(want.r - got.r),
                                      std::abs(want.g - got.g), std::abs(want.b - got.b)});
            ASSERT_LE(off, 1) << "rect " << rect.Left << "," << rect.Top << "," << rect.Right << ","
                              << rect.Bottom << " cell " << k;
        }
    }
}

// The masked whole skips zero-weight cells, while a quadrant mean counts all 16 of its cells
// equally.
TEST(ReadImgColorInfoTest, CornersCountInQuadrantsButNotInTheWhole) {
    // A round middle (100, 150, 200) with black in the twelve zero-weight corner cells.
    QImage image = solidImage(16, 16, qRgb(100, 150, 200));
    for (int k = 0; k < 64; ++k)
        if (CapMaskWeights[k] == 0) fillArea(image, 2 * (k % 8), 2 * (k / 8), 2, 2, 0xFF000000);
    const TimgColorInfo info = ReadImgColorInfo(image, {0, 0, 16, 16});
    expectRgba(info.ci1, 100, 150, 200, "whole");
    // Each quadrant holds 3 black cells of 16: 13/16 of the middle, truncated.
    for (int q = 0; q < 4; ++q) expectRgba(info.ci4[q], 81, 121, 162, "quadrant");
}

TEST(ReadImgColorInfoTest, MaskedAndQuadrantMeansTruncate) {
    // One white rim cell of weight 3 on black: whole = 3 * 255 / 424 = 1.8, quadrant 255 / 16
    // = 15.9.
    QImage image = solidImage(16, 16, 0xFF000000);
    // Pixels 4..5 of rows 0..1 form grid cell 2, which lies in the top-left quadrant.
    fillArea(image, 4, 0, 2, 2, 0xFFFFFFFF);
    const TimgColorInfo info = ReadImgColorInfo(image, {0, 0, 16, 16});
    // 1.8 reads as 1 and 15.9 as 15, so both means truncate rather than round.
    expectRgba(info.ci1, 1, 1, 1, "whole");
    expectRgba(info.ci4[0], 15, 15, 15, "top left");
    for (int q = 1; q < 4; ++q) expectRgba(info.ci4[q], 0, 0, 0, "other quadrant");
    EXPECT_EQ(info.ci1.rgb, 0xFF010101u);
}

// Entry rgb carries the cell's mean alpha, and its colour is weighted by alpha. Block 0 has one
// opaque red pixel in four: alpha 255 / 4 = 63.75 gives 0x40, and the colour comes from the red
// pixel alone. Block 2 is uniformly half-transparent red, so it keeps alpha 0x80.
TEST(ReadImgColorInfoTest, TransparentPixelsAddNoColour) {
    QImage image = solidImage(16, 16, 0xFF000000);
    fillArea(image, 0, 0, 2, 2, 0x0000FF00); // block 0: transparent green ...
    fillArea(image, 0, 0, 1, 1, 0xFFFF0000); // ... with one opaque red pixel
    fillArea(image, 2, 0, 2, 2, 0x00123456); // block 1: fully transparent
    fillArea(image, 4, 0, 2, 2, 0x80FF0000); // block 2: half transparent red
    struct Case {
        QImage::Format format;
        TAlphaColor block0, block1, block2;
    };
    const Case cases[] = {
        {QImage::Format_ARGB32, 0x40FF0000, 0x00000000, 0x80FF0000},
        {QImage::Format_ARGB32_Premultiplied, 0x40FF0000, 0x00000000, 0x80FF0000},
        {QImage::Format_RGBA8888, 0x40FF0000, 0x00000000, 0x80FF0000},
    };
    for (const Case& c : cases) {
        const TimgColorInfo info =
            ReadImgColorInfo(image.convertToFormat(c.format), {0, 0, 16, 16});
        EXPECT_EQ(info.ci64[0].rgb, c.block0) << "format " << c.format;
        EXPECT_EQ(info.ci64[1].rgb, c.block1) << "format " << c.format;
        EXPECT_EQ(info.ci64[2].rgb, c.block2) << "format " << c.format;
        // rgba keeps alpha 255 whatever the rgb alpha, and the fully transparent block's colour
        // falls to black.
        expectRgba(info.ci64[0], 255, 0, 0, "red under transparency");
        expectRgba(info.ci64[1], 0, 0, 0, "transparent");
        EXPECT_EQ(info.ci64[3].rgb, 0xFF000000u);
    }
}

TEST(ReadImgColorInfoTest, OpaqueFormatIgnoresTheAlphaByte) {
    QImage image(16, 16, QImage::Format_RGB32);
    // RGB32 is opaque by format, so the 0x00 alpha byte written here must read back as 0xFF.
    fillArea(image, 0, 0, 16, 16, 0x00336699);
    const TimgColorInfo info = ReadImgColorInfo(image, {0, 0, 16, 16});
    EXPECT_EQ(info.ci64[0].rgb, 0xFF336699u);
}

// The cases are a null image, a zero-width, an inverted or an off-picture rectangle, one that
// clips to zero width, and NaN in each coordinate. All must produce a complete record.
TEST(ReadImgColorInfoTest, NothingToReadDescribesATransparentArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QImage image = blockImage();
    struct Case {
        const QImage* image;
        TRectF rect;
    };
    const QImage null;
    const Case cases[] = {
        {&null, {0, 0, 16, 16}},    {&image, {5, 5, 5, 9}},     {&image, {9, 9, 5, 5}},
        {&image, {20, 20, 30, 30}}, {&image, {-9, 0, 0, 16}},   {&image, {nan, 0, 16, 16}},
        {&image, {0, 0, nan, 16}},  {&image, {0, nan, 16, 16}}, {&image, {0, 0, 16, nan}},
    };
    const TColorInfo15 black = ColorInfoFromRgb(0, 0, 0);
    for (const Case& c : cases) {
        TimgColorInfo result;
        // Filling with 0xAB exposes any byte the reader leaves unwritten.
        std::memset(&result, 0xAB, sizeof result);
        ReadImgColorInfo(*c.image, c.rect, result);
        const std::string rect = std::to_string(c.rect.Left) + "," + std::to_string(c.rect.Top) +
                                 "," + std::to_string(c.rect.Right) + "," +
                                 std::to_string(c.rect.Bottom);
        // Every entry is described as the colour record defines: opaque, W 1.
        EXPECT_EQ(std::memcmp(&result.ci1, &black, sizeof black), 0) << rect;
        for (const TColorInfo15& q : result.ci4)
            EXPECT_EQ(std::memcmp(&q, &black, sizeof black), 0) << rect;
        for (const TColorInfo15& e : result.ci64) {
            EXPECT_EQ(e.rgb, 0u) << "the grid pixel as read: transparent";
            EXPECT_EQ(e.rgba.a, 255) << rect;
            EXPECT_EQ(e.Lab.W, 1.0f) << rect;
        }
        // The returning overload must give the same bytes as the one writing into result.
        EXPECT_TRUE(sameBytes(ReadImgColorInfo(*c.image, c.rect), result)) << rect;
    }
}

TEST(ImgColorDiffTest, LightnessOfTheWholeWeighsWithWeightL) {
    const TimgColorInfo a = uniformRecord(90, 90, 90);
    TimgColorInfo b = a;
    b.ci1.Lab.X += 10;
    // Lightness 10 apart in ci1 costs 10^2 * 0.5 = 50 in either order, and the true flag drops the
    // lightness term.
    EXPECT_DOUBLE_EQ(ImgColorDiff(a, b, 0.5f, 2, false), 50);
    EXPECT_DOUBLE_EQ(ImgColorDiff(b, a, 0.5f, 2, false), 50);
    EXPECT_DOUBLE_EQ(ImgColorDiff(a, b, 0.5f, 2, true), 0);
}

TEST(ImgColorDiffTest, RgbOfTheFiveEntriesWeighsWithWeightC) {
    const TimgColorInfo a = uniformRecord(90, 90, 90);
    TimgColorInfo b = a;
    b.ci4[3].rgba.r += 3;
    b.ci4[3].rgba.g -= 4;     // 9 + 16 = 25
    b.ci1.rgba.b += 1;        // 1
    b.ci4[0].Lab.X -= 2;      // dL^2 = 4
    b.ci4[1].Lab.Y += 50;     // a* and b* are not compared
    b.ci64[27].rgba.r += 100; // nor is the grid
    // Squared rgba differences over ci1 and ci4 total 25 + 1 = 26, times 2 is 52; lightness 4
    // times 0.5 adds 2. With the flag set, the plain 26 remains, unweighted and without lightness.
    EXPECT_DOUBLE_EQ(ImgColorDiff(a, b, 0.5f, 2, false), 26 * 2 + 4 * 0.5);
    EXPECT_DOUBLE_EQ(ImgColorDiff(b, a, 0.5f, 2, false), 26 * 2 + 4 * 0.5);
    EXPECT_DOUBLE_EQ(ImgColorDiff(a, b, 0.5f, 2, true), 26);
    EXPECT_DOUBLE_EQ(ImgColorDiff(b, a, 0.5f, 2, true), 26);
}

// Sums squared rgba differences of grid entries times their mask weight, plus the unweighted
// squared difference of ci1; quadrants and Lab are ignored. Centre entry 27 gives (4 + 9) * 10 =
// 130, and rim entry 2 gives 16 * 3.
TEST(ImgColorDiffMaskedTest, GridUnderTheMaskPlusTheWhole) {
    const TimgColorInfo a = uniformRecord(90, 90, 90);
    struct Case {
        const char* what;
        void (*change)(TimgColorInfo&);
        std::int32_t diff;
    };
    const Case cases[] = {
        {"corner entry", [](TimgColorInfo& b) { b.ci64[0].rgba.r += 50; }, 0},
        {"opposite corner", [](TimgColorInfo& b) { b.ci64[63].rgba.b += 50; }, 0},
        {"centre entry", [](TimgColorInfo& b) { b.ci64[27].rgba.r += 2, b.ci64[27].rgba.g += 3; },
         10 * 13},
        {"rim entry", [](TimgColorInfo& b) { b.ci64[2].rgba.g -= 4; }, 3 * 16},
        {"whole", [](TimgColorInfo& b) { b.ci1.rgba.b += 5; }, 25},
        {"quadrant and lightness", [](TimgColorInfo& b) { b.ci4[1].rgba.r += 9, b.ci1.Lab.X += 7; },
         0},
    };
    for (const Case& c : cases) {
        TimgColorInfo b = a;
        c.change(b);
        EXPECT_EQ(ImgColorDiffMasked(a, b), c.diff) << c.what;
        EXPECT_EQ(ImgColorDiffMasked(b, a), c.diff) << c.what;
    }
}

TEST(ImgColorDiffMaskedTest, LargestDifferenceFitsInt32) {
    // Each entry differs by 3 * 255^2 = 195075. Times the mask total 424 plus 1 for ci1, that is
    // 195075 * 425 = 82906875, within int32.
    EXPECT_EQ(ImgColorDiffMasked(uniformRecord(0, 0, 0), uniformRecord(255, 255, 255)), 82906875);
}
