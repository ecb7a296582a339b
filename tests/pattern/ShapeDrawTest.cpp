/*
 * Checks the painting helpers by drawing on a transparent 100 x 100 antialiased image and reading
 * raw premultiplied pixels. The tests cover outline and fill order, fill opacity, round and
 * unknown shapes, scaling, the painter state after drawing, and inactive painters. They also check
 * the polygon that `DrawPolyAt` returns, the 256 x 256 masks from `MakeShapeMask`, and that
 * `BuildShapeMasks` fills exactly the positions a pattern uses.
 */
#include "pattern/ShapeDraw.h"
#include "pattern/Pattern.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage TransparentCanvas(int size) {
    // Untouched pixels read as 0, so any nonzero pixel was painted.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Premultiplied ARGB of one pixel, read from its scanline.
QRgb PixelAt(const QImage& image, int x, int y) {
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // Reads the stored premultiplied value directly rather than a converted colour.
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != 0) return false;
    }
    return true;
}

// Blue is fully opaque, so its premultiplied and plain ARGB values are the same 0xFF66CCFF.
constexpr TAlphaColor Blue = 0xFF66CCFF;

// Draws onto a fresh 100 x 100 antialiased canvas.
template <typename Draw> QImage Drawn(Draw draw) {
    QImage image = TransparentCanvas(100);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    draw(canvas);
    // The painter is ended before the image is returned, so all drawing is finished.
    canvas.end();
    return image;
}

// Square on pixel centres from x/y 20.5 to 79.5: the outline covers pixel rows/columns 20 and 79.
const TRectF square{20.5f, 20.5f, 79.5f, 79.5f};

} // namespace

TEST(DrawShape, OutlineOnlyLeavesTheInsideEmpty) {
    const QImage image =
        Drawn([](QPainter& c) { DrawShapeInRect(c, square, 1, false, 1, Blue, 1); });
    // The outline is opaque black on the rim, at column 20 and row 79. Both the inside and the
    // outside stay fully transparent.
    EXPECT_EQ(PixelAt(image, 20, 50), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 50, 79), 0xFF000000u);
    EXPECT_EQ(PixelAt(image, 50, 50), 0u);
    EXPECT_EQ(PixelAt(image, 10, 50), 0u);
}

TEST(DrawShape, FillComesAfterTheOutline) {
    const QImage image =
        Drawn([](QPainter& c) { DrawShapeInRect(c, square, 1, true, 1, Blue, 1); });
    EXPECT_EQ(PixelAt(image, 50, 50), Blue);
    // The rim pixel is half outline, half fill laid over it; outline last would leave it black.
    const QRgb rim = PixelAt(image, 20, 50);
    EXPECT_EQ(qAlpha(rim), 255);
    EXPECT_NEAR(qRed(rim), 0x66 / 2, 8);
    EXPECT_NEAR(qBlue(rim), 0xFF / 2, 8);
    // Column 19, just outside the square, stays empty.
    EXPECT_EQ(PixelAt(image, 19, 50), 0u);
}

TEST(DrawShape, FillOpacityScalesTheFillButNotTheOutline) {
    const QImage image =
        Drawn([](QPainter& c) { DrawShapeInRect(c, square, 1, true, 0.5f, Blue, 1); });
    // A fill opacity of 0.5 gives an alpha of about 128 inside, while the outline on the rim keeps
    // 255.
    EXPECT_NEAR(qAlpha(PixelAt(image, 50, 50)), 128, 2);
    EXPECT_EQ(qAlpha(PixelAt(image, 20, 50)), 255);
}

TEST(DrawShape, RoundShapeDrawsTheInscribedEllipseOnly) {
    const QImage image = Drawn([](QPainter& c) {
        DrawShapeInRect(c, {0, 0, 100, 100}, 20, true, 1, Blue, 1);
    });
    EXPECT_EQ(PixelAt(image, 50, 50), Blue);
    // Pixels near the corners of the 100 x 100 rectangle lie outside the inscribed circle.
    for (auto [x, y] : {std::pair{2, 2}, {97, 2}, {2, 97}, {97, 97}})
        EXPECT_EQ(PixelAt(image, x, y), 0u) << x << ", " << y;
}

TEST(DrawShape, UnknownShapeDrawsNothing) {
    // Codes 15 and 99 have no outline, so the image stays blank.
    for (int shape : {15, 99})
        EXPECT_TRUE(IsBlank(Drawn([shape](QPainter& c) {
            DrawShapeInRect(c, {0, 0, 100, 100}, shape, true, 1, Blue, 1);
        }))) << shape;
}

TEST(DrawShape, ScaleMultipliesTheShape) {
    const QImage image = Drawn([](QPainter& c) {
        DrawShapeInRect(c, {0, 0, 40, 40}, 1, true, 1, Blue, 2);
    });
    // With scale 2, the 40 x 40 square reaches out to 80, so (70, 70) is covered and (90, 90) is
    // not.
    EXPECT_EQ(PixelAt(image, 70, 70), Blue);
    EXPECT_EQ(PixelAt(image, 90, 90), 0u);
}

TEST(DrawShape, PainterStateIsRestored) {
    QImage image = TransparentCanvas(100);
    QPainter canvas(&image);
    canvas.setPen(QPen(Qt::red, 7));
    canvas.setBrush(Qt::green);
    canvas.setOpacity(0.3);
    // Each of the three helpers is called with a different pen, brush and opacity, and the
    // painter's own settings must come back afterwards.
    DrawShapeInRect(canvas, square, 20, true, 0.5f, Blue, 1);
    DrawPolyAt(canvas, ShapePoly(40, 30, 30, 0, {50, 50}), true, 1, Blue, 1, {3, 4});
    DrawEllipseAt(canvas, square, 0, true, 1, Blue, 1, {1, 1});
    EXPECT_EQ(canvas.pen().color(), QColor(Qt::red));
    EXPECT_EQ(canvas.pen().widthF(), 7.0);
    EXPECT_EQ(canvas.brush().color(), QColor(Qt::green));
    EXPECT_DOUBLE_EQ(canvas.opacity(), 0.3);
}

TEST(DrawShape, InactivePainterDrawsNothingAndDoesNotFail) {
    // A default-constructed painter is not active. The helpers must return quietly, and
    // `DrawPolyAt` still returns the 4 corners plus the closing point.
    QPainter canvas;
    DrawShapeInRect(canvas, square, 1, true, 1, Blue, 1);
    DrawEllipseAt(canvas, square, 0, true, 1, Blue, 1, {0, 0});
    EXPECT_EQ(DrawPolyAt(canvas, ShapePoly(1, 10, 10, 0, {5, 5}), true, 1, Blue, 1, {0, 0}).size(),
              5);
}

TEST(DrawPolyAt, ReturnsTheClosedScaledAndMovedPolygon) {
    QImage image = TransparentCanvas(100);
    QPainter canvas(&image);
    const Tpoly poly = ShapePoly(30, 20, 10, 0, {10, 10}); // (10,5) (20,15) (0,15)
    // Each vertex is doubled, then moved by (30, 40): (10, 5) becomes (50, 50). The first point is
    // repeated to close the polygon. Ellipse code 20 has no vertices, so its polygon is empty.
    const QPolygonF drawn = DrawPolyAt(canvas, poly, false, 0, 0, 2.0, {30, 40});
    const QPolygonF expected{{50, 50}, {70, 70}, {30, 70}, {50, 50}};
    EXPECT_EQ(drawn, expected);
    EXPECT_TRUE(
        DrawPolyAt(canvas, ShapePoly(20, 20, 10, 0, {10, 10}), true, 1, Blue, 1, {0, 0}).isEmpty());
}

TEST(DrawEllipseAt, DrawsIntoTheCallersPainterAtTheOffset) {
    const QImage image = Drawn([](QPainter& c) {
        // The 40 x 40 circle is moved by (50, 50), so its centre lands at (70, 70), and (20, 20)
        // stays empty.
        DrawEllipseAt(c, {0, 0, 40, 40}, 0, true, 1, Blue, 1, {50, 50});
    });
    EXPECT_EQ(PixelAt(image, 70, 70), Blue);
    EXPECT_EQ(PixelAt(image, 20, 20), 0u);
}

TEST(ShapeMask, CircleIsOpaqueInsideAndTransparentInTheCorners) {
    QImage mask;
    MakeShapeMask(20, mask);
    ASSERT_EQ(mask.size(), QSize(256, 256));
    ASSERT_EQ(mask.format(), QImage::Format_ARGB32_Premultiplied);
    // The circle mask is opaque Blue at its centre and reaches to within 2 pixels of the top edge.
    // The corners and (20, 20) lie outside it.
    EXPECT_EQ(PixelAt(mask, 128, 128), 0xFF66CCFFu);
    EXPECT_EQ(qAlpha(PixelAt(mask, 128, 2)), 255);
    for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}, {20, 20}})
        EXPECT_EQ(qAlpha(PixelAt(mask, x, y)), 0) << x << ", " << y;
}

TEST(ShapeMask, ShapesCoverTheirOwnArea) {
    struct Case {
        int shape;
        int x, y;
        bool opaque;
    };
    // The square covers its corners. The triangle 30 leaves the top-left corner empty but covers
    // the bottom centre, and 32 is the reverse. The diamond 40 covers the left middle but not (20,
    // 20). Code 99 gives an empty mask.
    const Case cases[] = {
        {1, 1, 1, true},      {1, 254, 254, true}, {30, 5, 5, false},     {30, 128, 250, true},
        {32, 128, 5, true},   {32, 5, 250, false}, {40, 5, 128, true},    {40, 20, 20, false},
        {60, 128, 250, true}, {60, 5, 5, false},   {99, 128, 128, false},
    };
    for (const Case& c : cases) {
        QImage mask;
        MakeShapeMask(c.shape, mask);
        EXPECT_EQ(qAlpha(PixelAt(mask, c.x, c.y)), c.opaque ? 255 : 0)
            << "shape " << c.shape << " at " << c.x << ", " << c.y;
    }
}

TEST(ShapeMask, BuildFillsOnlyTheGroupPositionsInUse) {
    ShapeMaskSet set;
    // A mask is left at [7][7] beforehand; building must clear it, because only the 3 rows by 2
    // columns in use may hold masks.
    MakeShapeMask(1, set.masks[7][7]); // left from an earlier, larger pattern

    TpatternCfg p = DefaultPatternCfg();
    p.HorzGroupCount = 2;
    p.VertGroupCount = 3;
    p.CellGroup[1][0].CellShape = 20;
    p.CellGroup[2][1].CellShape = 30;
    BuildShapeMasks(p, set);

    for (int r = 0; r < PatternGroupMax; ++r)
        for (int c = 0; c < PatternGroupMax; ++c) {
            const bool inUse = r < 3 && c < 2;
            EXPECT_EQ(set.masks[r][c].isNull(), !inUse) << r << ", " << c;
        }
    QImage expected;
    for (auto [r, c] : {std::pair{0, 0}, {1, 0}, {2, 1}}) {
        MakeShapeMask(p.CellGroup[r][c].CellShape, expected);
        EXPECT_EQ(set.masks[r][c], expected) << r << ", " << c;
    }
    // Square [0][0] is opaque at its corner, while circle [1][0] is transparent there.
    EXPECT_EQ(qAlpha(PixelAt(set.masks[0][0], 1, 1)), 255);
    EXPECT_EQ(qAlpha(PixelAt(set.masks[1][0], 1, 1)), 0);
}

TEST(ShapeMask, BuildOnDamagedCountsStaysInsideTheGroup) {
    TpatternCfg p = DefaultPatternCfg();
    p.HorzGroupCount = 9;
    p.VertGroupCount = 0;
    ShapeMaskSet set;
    BuildShapeMasks(p, set);
    // Counts of 9 and 0 act as 8 and 1, so all eight columns of row 0 get masks and row 1 stays
    // empty.
    for (int c = 0; c < PatternGroupMax; ++c) EXPECT_FALSE(set.masks[0][c].isNull());
    EXPECT_TRUE(set.masks[1][0].isNull());
}
