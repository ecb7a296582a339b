/*
 * Checks RotateBitmap, which turns a picture in place by an angle in degrees, clockwise for
 * positive angles, and grows the canvas to the turned bounding box. The tests cover the cases that
 * must change nothing (zero, a null picture, a NaN angle), the exact half and quarter turns, and
 * the size formula. They also check that uncovered corners and transparent pixels come out opaque.
 */
#include "BitmapTestSupport.h"

#include "color/BitmapOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

using namespace bitmaptest;

namespace {

// White with a red block in the middle of the top edge.
QImage TopMarker(int side) {
    return Painted(side, side, [side](int x, int y) {
        // For side 100 the red block is columns 40 to 59 of rows 0 to 9, which shows where the top
        // edge ends up.
        return x >= side * 2 / 5 && x < side * 3 / 5 && y < side / 10 ? Red : White;
    });
}

TEST(RotateBitmap, ZeroChangesNothing) {
    QImage picture = TopMarker(50).convertToFormat(QImage::Format_RGB32);
    const QImage before = picture.copy();
    const uchar* bits = picture.constBits();
    RotateBitmap(picture, 0);
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // An unchanged data pointer shows that a zero angle does not even reallocate or detach the
    // picture.
    EXPECT_EQ(picture.constBits(), bits);
    EXPECT_TRUE(SamePixels(picture, before));
}

// Pixel centres land on pixel centres; the interpolation may still move a value by a step.
TEST(RotateBitmap, HalfTurnKeepsTheSizeAndMirrorsBothWays) {
    const QImage src = Painted(40, 30, [](int x, int y) { return qRgb(6 * x, 8 * y, 100); });
    QImage turned = src;
    // A half turn of 40 x 30 sends (x, y) to (39 - x, 29 - y).
    RotateBitmap(turned, 180);
    ASSERT_EQ(turned.size(), src.size());
    for (const QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(7, 21), QPoint(39, 29)})
        EXPECT_TRUE(Near(At(turned, 39 - p.x(), 29 - p.y()), At(src, p.x(), p.y()), 2))
            << p.x() << "," << p.y();
}

TEST(RotateBitmap, CanvasGrowsToTheTurnedBoundingBox) {
    struct Case {
        int w, h;
        float angle;
    } cases[] = {{200, 200, 60},  {400, 300, 60}, {400, 300, 120}, {400, 300, 240},
                 {400, 300, 300}, {400, 300, 90}, {400, 300, -90}, {100, 100, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " by " << c.angle);
        const double turn = c.angle * std::numbers::pi / 180;
        const double cosine = std::abs(std::cos(turn));
        const double sine = std::abs(std::sin(turn));
        QImage picture = Solid(c.w, c.h, Red);
        RotateBitmap(picture, c.angle);
        // The box is w|cos| + h|sin| by w|sin| + h|cos|. At 60 degrees, 400 x 300 gives 459.8 by
        // 496.4. The 1-pixel tolerance allows for rounding.
        EXPECT_NEAR(picture.width(), c.w * cosine + c.h * sine, 1.0);
        EXPECT_NEAR(picture.height(), c.w * sine + c.h * cosine, 1.0);
    }
}

TEST(RotateBitmap, SquareTurnedBySixtyGrowsAboutASixthAndHasBlackCorners) {
    QImage picture = Solid(200, 200, Red);
    RotateBitmap(picture, 60);
    EXPECT_EQ(picture.width(), 273); // 200 * (cos 60 + sin 60) = 273.2
    EXPECT_EQ(picture.height(), 273);
    // 273 / 200 = 1.365, which is within 0.01 of 1.37.
    EXPECT_NEAR(picture.width() / 200.0, 1.37, 0.01);
    const int last = picture.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_EQ(At(picture, corner.x(), corner.y()), OpaqueBlack);
    EXPECT_EQ(At(picture, 136, 136), Red);
}

TEST(RotateBitmap, PositiveAngleTurnsClockwise) {
    QImage quarter = TopMarker(100);
    RotateBitmap(quarter, 90);
    ASSERT_EQ(quarter.size(), QSize(100, 100));
    // Turning clockwise moves the marker from rows 0 to 9 into columns 90 to 99, still spanning 40
    // to 59.
    EXPECT_EQ(At(quarter, 95, 50), Red) << "the top moves to the right";
    EXPECT_EQ(At(quarter, 50, 5), White);
    EXPECT_EQ(At(quarter, 4, 50), White);

    QImage back = TopMarker(100);
    RotateBitmap(back, -90);
    // Turning by -90 puts the marker in columns 0 to 9.
    EXPECT_EQ(At(back, 4, 50), Red) << "a negative angle turns the top to the left";
}

TEST(RotateBitmap, TransparentPartsTurnOpaque) {
    // The input is red with zero alpha. After turning, every pixel must have alpha 255.
    QImage picture = Solid(40, 40, qRgba(255, 0, 0, 0));
    RotateBitmap(picture, 30);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(qAlpha(At(picture, x, y)), 255);
}

TEST(RotateBitmap, EmptyPictureAndNonFiniteAngleChangeNothing) {
    QImage empty;
    RotateBitmap(empty, 60);
    EXPECT_TRUE(empty.isNull());
    QImage picture = TopMarker(20);
    const QImage before = picture.copy();
    // A NaN angle must leave the pixels as they were.
    RotateBitmap(picture, std::nanf(""));
    EXPECT_TRUE(SamePixels(picture, before));
}

} // namespace
