/*
 * Checks the stroke glyphs and logos drawn on caps. Every character in CapGlyphs must have a path
 * that fits a box 0.7 wide and 1 high and fills most of that height, while characters outside the
 * set get an empty path. Every logo must stay within the square from -1 to 1, span more than half
 * of it each way and have a real filled body.
 */
#include "capgen/CapDesign.h"
#include "capgen/CapLogos.h"
#include "capgen/StrokeGlyphs.h"

#include <gtest/gtest.h>

#include <string_view>

// Every glyph a cap may carry has a drawing that fills most of its 1-unit-high box and stays
// inside it, so it is centred and sized correctly on the cap.
TEST(StrokeGlyphs, EveryCapGlyphFitsItsBox) {
    for (const char glyph : std::string_view(CapGlyphs)) {
        SCOPED_TRACE(glyph);
        const QRectF box = GlyphStrokePath(glyph).boundingRect();
        EXPECT_GE(box.left(), -0.01);
        EXPECT_GE(box.top(), -0.01);
        EXPECT_LE(box.right(), 0.71);
        EXPECT_LE(box.bottom(), 1.01);
        // A height above 0.9 ensures each glyph fills its box, so scaling by box height sizes all
        // glyphs alike.
        EXPECT_GT(box.height(), 0.9);
        EXPECT_GT(box.width(), 0.2);
    }
}

TEST(StrokeGlyphs, UnknownCharacterHasNoDrawing) {
    EXPECT_TRUE(GlyphStrokePath('?').isEmpty());
    // A lowercase letter also has no drawing.
    EXPECT_TRUE(GlyphStrokePath('a').isEmpty());
}

TEST(CapLogos, EveryLogoFillsTheUnitSquare) {
    for (int i = 0; i < CapLogoCount; ++i) {
        SCOPED_TRACE(i);
        const QPainterPath logo = LogoPath(static_cast<CapLogo>(i));
        const QRectF box = logo.boundingRect();
        EXPECT_GE(box.left(), -1.01);
        EXPECT_GE(box.top(), -1.01);
        EXPECT_LE(box.right(), 1.01);
        EXPECT_LE(box.bottom(), 1.01);
        EXPECT_GT(box.width(), 1.0);
        EXPECT_GT(box.height(), 1.0);
        int inside = 0;
        constexpr int steps = 40;
        // Samples a 40 x 40 grid over the bounding box; more than a quarter of the points must
        // fall inside the path.
        for (int y = 0; y < steps; ++y)
            for (int x = 0; x < steps; ++x)
                inside += logo.contains(QPointF(box.left() + box.width() * (x + 0.5) / steps,
                                                box.top() + box.height() * (y + 0.5) / steps));
        EXPECT_GT(inside, steps * steps / 4) << "the emblem has hardly any filled body";
    }
}
