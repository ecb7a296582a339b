#include "pattern/ShapeSample.h"
#include "pattern/PatternTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QRgb At(const QImage& image, int x, int y) {
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Black, at least half covered (a line on the picture's edge covers half a pixel).
bool IsDark(QRgb p) {
    return qAlpha(p) >= 120 && qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
}

// Light orange of the shape (0xFFFFCC66 at 0.9 over the half-opaque light blue).
bool IsShapeFill(QRgb p) {
    return qAlpha(p) > 240 && qRed(p) > 220 && qGreen(p) > 190 && qBlue(p) < 140;
}

// The light-blue sample at half opacity, where the shape does not reach.
bool IsSampleFill(QRgb p) {
    return std::abs(qAlpha(p) - 128) <= 2 && std::abs(qRed(p) - 0x66) <= 2 &&
           std::abs(qGreen(p) - 0xCC) <= 2 && std::abs(qBlue(p) - 0xFF) <= 2;
}

constexpr QRgb TransparentWhite = 0x00FFFFFF;

// A 2 : 1 cell in a 100 x 100 picture: a 100 x 50 sample at rows 25 to 74.
TEST(DrawCellShapeSample, CellOfTwoToOneFillsTheMiddleBand) {
    QImage bmp(100, 100, QImage::Format_RGB32);
    DrawCellShapeSample(bmp, 20, 10, Shape::Rect);
    ASSERT_EQ(bmp.size(), QSize(100, 100));
    EXPECT_EQ(At(bmp, 50, 12), TransparentWhite) << "above the sample";
    EXPECT_EQ(At(bmp, 50, 88), TransparentWhite) << "below the sample";
    EXPECT_TRUE(IsDark(At(bmp, 50, 24))) << "the sample's rim, outside the shape";
    EXPECT_TRUE(IsDark(At(bmp, 50, 75))) << "the sample's rim, outside the shape";
    EXPECT_TRUE(IsShapeFill(At(bmp, 50, 50))) << std::hex << At(bmp, 50, 50);
    EXPECT_TRUE(IsDark(At(bmp, 0, 12))) << "the frame of the whole picture";
    EXPECT_TRUE(IsDark(At(bmp, 50, 0))) << "the frame of the whole picture";
    EXPECT_TRUE(IsDark(At(bmp, 50, 99))) << "the frame of the whole picture";
}

TEST(DrawCellShapeSample, ShapeLeavesTheSampleCornersLightBlue) {
    QImage bmp(100, 100, QImage::Format_ARGB32);
    DrawCellShapeSample(bmp, 10, 10, Shape::Ellipse);
    EXPECT_TRUE(IsShapeFill(At(bmp, 50, 50)));
    EXPECT_TRUE(IsSampleFill(At(bmp, 8, 8))) << std::hex << At(bmp, 8, 8);
}

TEST(DrawCellShapeSample, CellWithoutAreaDrawsOnlyTheFrame) {
    QImage bmp(60, 40, QImage::Format_ARGB32);
    DrawCellShapeSample(bmp, 0, 10, Shape::Rect);
    EXPECT_EQ(At(bmp, 30, 20), TransparentWhite);
    EXPECT_TRUE(IsDark(At(bmp, 0, 20)));
    EXPECT_TRUE(IsDark(At(bmp, 59, 20)));

    QImage empty;
    DrawCellShapeSample(empty, 10, 10, Shape::Rect);
    EXPECT_TRUE(empty.isNull());
}

} // namespace
