/*
 * Checks the pure pattern geometry: the default pattern, how a cell's column and row pick a group
 * position, where a cell's rectangle lands under scales, offsets and gaps, the vertex outlines of
 * each shape code, the closed ellipse polygon, and `ValidatePattern`'s bounds on group counts.
 * Packaged patterns and a numbered group serve as inputs, so each expected value can be traced by
 * hand. Position lookup is shown to wrap negative indices and to clamp damaged counts into 1..8.
 */
#include "pattern/PackagedPatterns.h"
#include "pattern/Pattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Searches the packaged list by file name. A missing name adds a non-fatal failure and returns the
// default pattern, so the calling test still runs to its end.
TpatternCfg Packaged(const std::string& name) {
    for (const auto& [fileName, pattern] : PackagedPatterns())
        if (fileName == name) return pattern;
    ADD_FAILURE() << "no packaged pattern " << name;
    return DefaultPatternCfg();
}

// A group whose every position carries a distinct shape code: 100 + 10 * row + column.
TpatternCfg NumberedGroup(int cols, int rows) {
    // All 8 x 8 positions are numbered, even those outside the counts. Any position a lookup lands
    // on can thus be identified; for example, row 4, column 2 gives shape 142 and rotation 10.5.
    TpatternCfg pattern = DefaultPatternCfg();
    pattern.HorzGroupCount = cols;
    pattern.VertGroupCount = rows;
    for (int r = 0; r < PatternGroupMax; ++r)
        for (int c = 0; c < PatternGroupMax; ++c) {
            pattern.CellGroup[r][c].CellShape = 100 + 10 * r + c;
            pattern.CellGroup[r][c].Rotate = 0.25f * (10 * r + c);
        }
    return pattern;
}

} // namespace

TEST(DefaultPattern, IsAPlainGridOfSquares) {
    const TpatternCfg p = DefaultPatternCfg();
    EXPECT_EQ(p.Name.Length, 0);
    EXPECT_EQ(p.Hscale, 1.0f);
    EXPECT_EQ(p.Vscale, 1.0f);
    EXPECT_EQ(p.HorzGroupCount, 1);
    EXPECT_EQ(p.VertGroupCount, 1);
    for (std::uint8_t b : p.Padding) EXPECT_EQ(b, 0);
    for (const auto& row : p.CellGroup)
        for (const TpatternCell& e : row) {
            EXPECT_EQ(e.CellShape, 1);
            EXPECT_EQ(e.Rotate, 0.0f);
            EXPECT_EQ(e.Hscale, 1.0);
            EXPECT_EQ(e.Vscale, 1.0);
            EXPECT_EQ(e.Hoffset, 0.0);
            EXPECT_EQ(e.Voffset, 0.0);
        }
}

TEST(PatternLookup, GroupOfTwoByTwoSelectsEntryByRowAndColumnRemainder) {
    const TpatternCfg p = NumberedGroup(2, 2);
    struct Case {
        int col, row, entryRow, entryCol;
    };
    // The group position is each index modulo 2. For example, column 5, row 3 gives [1][1], and
    // column 4, row 3 gives [1][0].
    const Case cases[] = {{5, 3, 1, 1}, {4, 2, 0, 0}, {5, 2, 0, 1}, {4, 3, 1, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        EXPECT_EQ(Pattern_CellShape(p, c.col, c.row), 100 + 10 * c.entryRow + c.entryCol);
        EXPECT_EQ(Pattern_CellRotate(p, c.col, c.row), 0.25f * (10 * c.entryRow + c.entryCol));
        // The address check shows that `Pattern_Entry` returns a reference into `CellGroup`
        // itself.
        EXPECT_EQ(&Pattern_Entry(p, c.col, c.row), &p.CellGroup[c.entryRow][c.entryCol]);
    }
}

TEST(PatternLookup, UnevenGroupUsesColumnsAcrossAndRowsDown) {
    const TpatternCfg p = NumberedGroup(3, 5);   // 3 columns, 5 rows
    EXPECT_EQ(Pattern_CellShape(p, 7, 0), 101);  // column 7 -> 1
    EXPECT_EQ(Pattern_CellShape(p, 0, 7), 120);  // row 7 -> 2
    EXPECT_EQ(Pattern_CellShape(p, 11, 9), 142); // row 4, column 2
}

// Remainders are taken into the range 0..count-1. With 3 columns and 2 rows, -1, -1 maps to column
// 2, row 1, giving 112; -3, -2 maps to 0, 0, giving 100.
TEST(PatternLookup, NegativeIndicesWrapIntoTheGroup) {
    const TpatternCfg p = NumberedGroup(3, 2);
    EXPECT_EQ(Pattern_CellShape(p, -1, -1), 112);
    EXPECT_EQ(Pattern_CellShape(p, -3, -2), 100);
}

TEST(PatternLookup, DamagedGroupCountsStayInsideTheGroup) {
    struct Case {
        int cols, rows, col, row, entryRow, entryCol;
    };
    // Counts below 1 act as 1, counts above 8 as 8.
    const Case cases[] = {{0, 0, 5, 7, 0, 0},
                          {9, 9, 8, 9, 1, 0},
                          {-4, 2, 3, 3, 1, 0},
                          {1000, 1, 13, 5, 0, 5},
                          {2, INT32_MIN, 3, 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << " x " << c.rows);
        const TpatternCfg p = NumberedGroup(c.cols, c.rows);
        EXPECT_EQ(Pattern_CellShape(p, c.col, c.row), 100 + 10 * c.entryRow + c.entryCol);
        const TRectF r = Pattern_CellRect(c.col, c.row, 10, 10, 0, 0, p);
        EXPECT_TRUE(std::isfinite(r.Left) && std::isfinite(r.Top));
    }
}

TEST(PatternCellRect, WorkedExamples) {
    struct Case {
        const char* pattern;
        int col, row;
        float cell, gap;
        TRectF expected;
    };
    // Left is (col + Hoffset) * cell * Hscale + col * gap, and top likewise with the row; the size
    // stays one cell. Default, column 3: 3 * 50 + 3 * 2 = 156. For 20_Ellipse_21, row 1 uses entry
    // [1][0] with hoffset 0.5: (2 + 0.5) * 100 + 2 * 10 = 270. For 20_Ellipse_12, column 1 gives 1
    // * 100 * 0.88 = 88 and top 0.5 * 100 = 50.
    const Case cases[] = {
        {"default", 3, 1, 50, 2, {156, 52, 206, 102}},
        {"default", 0, 0, 50, 2, {0, 0, 50, 50}},
        {"20_Ellipse_21.pat", 0, 1, 100, 0, {50, 100, 150, 200}},
        {"20_Ellipse_21.pat", 0, 2, 100, 0, {0, 200, 100, 300}},
        {"20_Ellipse_21.pat", 2, 1, 100, 10, {270, 110, 370, 210}},
        {"20_Ellipse_12.pat", 1, 0, 100, 0, {88, 50, 188, 150}},
        {"20_Ellipse_12.pat", 2, 0, 100, 0, {176, 0, 276, 100}},
        {"20_Ellipse_11.pat", 1, 2, 100, 0, {100, 250, 200, 350}},
        {"20_Ellipse_22.pat", 1, 1, 100, 0, {150, 88, 250, 188}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pattern << " cell (" << c.col << ", " << c.row << ") gap " << c.gap);
        const TpatternCfg p =
            std::string(c.pattern) == "default" ? DefaultPatternCfg() : Packaged(c.pattern);
        const TRectF r = Pattern_CellRect(c.col, c.row, c.cell, c.cell, c.gap, c.gap, p);
        EXPECT_FLOAT_EQ(r.Left, c.expected.Left);
        EXPECT_FLOAT_EQ(r.Top, c.expected.Top);
        EXPECT_FLOAT_EQ(r.Right, c.expected.Right);
        EXPECT_FLOAT_EQ(r.Bottom, c.expected.Bottom);
    }
}

TEST(PatternCellRect, GapIsNotScaledNorShiftedByTheOffset) {
    TpatternCfg p = DefaultPatternCfg();
    p.CellGroup[0][0].Hscale = 0.5;
    p.CellGroup[0][0].Vscale = 2.0;
    p.CellGroup[0][0].Hoffset = 0.25;
    p.CellGroup[0][0].Voffset = 1.0;
    const TRectF r = Pattern_CellRect(4, 3, 40, 30, 5, 7, p);
    EXPECT_FLOAT_EQ(r.Left, (4 + 0.25) * 40 * 0.5 + 4 * 5); // 105
    EXPECT_FLOAT_EQ(r.Top, (3 + 1.0) * 30 * 2.0 + 3 * 7);   // 261
    // The width and height stay the unscaled cell size; the position scale moves the cell without
    // resizing it.
    EXPECT_FLOAT_EQ(r.width(), 40);
    EXPECT_FLOAT_EQ(r.height(), 30);
}

TEST(PatternCellRect, ComputesInDoubleBeforeRoundingToFloat) {
    // 0.1 is not exact in either precision; float arithmetic drifts away from the double result.
    TpatternCfg p = DefaultPatternCfg();
    p.CellGroup[0][0].Hscale = 0.1;
    // A large column magnifies any drift from float arithmetic. Both edges must equal the double
    // result rounded once to float.
    const int col = 99991;
    const TRectF r = Pattern_CellRect(col, 0, 3.3f, 1, 0.7f, 0, p);
    const double expected = col * double(3.3f) * 0.1 + col * double(0.7f);
    EXPECT_EQ(r.Left, static_cast<float>(expected));
    EXPECT_EQ(r.Right, static_cast<float>(expected + double(3.3f)));
}

TEST(ShapePoly, PointCountPerShape) {
    // Rectangle codes 0, 1 and 10 give 4 points, triangles 30 and 32 give 3, codes 40 to 42 give
    // 4, 60 and 61 give 6, and 80 gives 8. Ellipse 20 and the unknown codes 15, 99 and -1 give
    // none.
    const std::pair<int, int> cases[] = {{0, 4},  {1, 4},  {10, 4}, {20, 0}, {15, 0},
                                         {99, 0}, {30, 3}, {32, 3}, {40, 4}, {41, 4},
                                         {42, 4}, {60, 6}, {61, 6}, {80, 8}, {-1, 0}};
    for (const auto& [shape, count] : cases)
        EXPECT_EQ(ShapePoly(shape, 100, 60, 0.3, {5, 5}).Count, count) << "shape " << shape;
}

TEST(ShapePoly, VerticesInOrderAroundTheCentre) {
    // w = 80, h = 40: halves 40/20, quarters 20/10.
    struct Case {
        int shape;
        std::vector<TPointF> vertices;
    };
    // The y axis points down, so shape 30's apex at -20 sits at the top, and shape 32 is the same
    // triangle flipped with its apex at the bottom.
    const Case cases[] = {
        {1, {{-40, -20}, {40, -20}, {40, 20}, {-40, 20}}},
        {30, {{0, -20}, {40, 20}, {-40, 20}}},
        {32, {{0, 20}, {40, -20}, {-40, -20}}},
        {40, {{0, -20}, {40, 0}, {0, 20}, {-40, 0}}},
        {41, {{0, -20}, {40, 10}, {0, 20}, {-40, 10}}},
        {42, {{-20, -20}, {20, -20}, {40, 20}, {-40, 20}}},
        {60, {{0, -20}, {40, -10}, {40, 10}, {0, 20}, {-40, 10}, {-40, -10}}},
        {61, {{-20, -20}, {20, -20}, {40, 0}, {20, 20}, {-20, 20}, {-40, 0}}},
        {80,
         {{-20, -20}, {20, -20}, {40, -10}, {40, 10}, {20, 20}, {-20, 20}, {-40, 10}, {-40, -10}}},
    };
    const TPointF centre{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape);
        const Tpoly poly = ShapePoly(c.shape, 80, 40, 0, centre);
        ASSERT_EQ(poly.Count, static_cast<int>(c.vertices.size()));
        for (int i = 0; i < poly.Count; ++i) {
            EXPECT_FLOAT_EQ(poly.pt[i].X, centre.X + c.vertices[i].X) << "vertex " << i;
            EXPECT_FLOAT_EQ(poly.pt[i].Y, centre.Y + c.vertices[i].Y) << "vertex " << i;
        }
    }
}

// Codes 0, 1 and 10 must produce identical points, not merely the same count.
TEST(ShapePoly, RectangleCodesShareOneOutline) {
    const Tpoly a = ShapePoly(0, 30, 20, 0, {1, 2});
    for (int shape : {1, 10}) {
        const Tpoly b = ShapePoly(shape, 30, 20, 0, {1, 2});
        ASSERT_EQ(b.Count, a.Count);
        for (int i = 0; i < a.Count; ++i) {
            EXPECT_EQ(b.pt[i].X, a.pt[i].X);
            EXPECT_EQ(b.pt[i].Y, a.pt[i].Y);
        }
    }
}

TEST(ShapePoly, HexagonTurnedAQuarterClockwiseOnScreen) {
    const TPointF centre{10, 20};
    // A 100 x 100 hexagon's first two vertices lie at (0, -50) and (50, -25). Turning by +pi/2
    // maps (x, y) to (-y, x), which is clockwise on a y-down screen.
    const Tpoly poly = ShapePoly(60, 100, 100, std::numbers::pi / 2, centre);
    ASSERT_EQ(poly.Count, 6);
    // (0, -50) -> (50, 0); (50, -25) -> (25, 50).
    EXPECT_NEAR(poly.pt[0].X - centre.X, 50, 1e-4);
    EXPECT_NEAR(poly.pt[0].Y - centre.Y, 0, 1e-4);
    EXPECT_NEAR(poly.pt[1].X - centre.X, 25, 1e-4);
    EXPECT_NEAR(poly.pt[1].Y - centre.Y, 50, 1e-4);
}

TEST(EllipsePolygon, SixtySegmentsStartingAtTheRightEnd) {
    const TRectF rect{10, 20, 110, 60}; // 100 x 40, centre (60, 40)
    // Points are scaled by 2, then moved by (5, -5). Sixty segments give 61 points, the last
    // repeating the first; a quarter turn is index 15 and a half turn index 30.
    const auto pts = EllipsePolygon(rect, 0, 2.0, {5, -5});
    ASSERT_EQ(pts.size(), 61u);
    EXPECT_FLOAT_EQ(pts[0].X, 110 * 2 + 5);
    EXPECT_FLOAT_EQ(pts[0].Y, 40 * 2 - 5);
    EXPECT_EQ(pts[60].X, pts[0].X);
    EXPECT_EQ(pts[60].Y, pts[0].Y);
    // A quarter turn on (i = 15) is the bottom of the ellipse: y grows downwards.
    EXPECT_NEAR(pts[15].X, 60 * 2 + 5, 1e-3);
    EXPECT_NEAR(pts[15].Y, 60 * 2 - 5, 1e-3);
    EXPECT_NEAR(pts[30].X, 10 * 2 + 5, 1e-3);
    for (const TPointF& p : pts) {
        // Undoes the move, the scale and the centre, and divides by the half axes 50 and 20, so
        // every point must fall on the unit circle.
        const double x = ((p.X - 5) / 2 - 60) / 50, y = ((p.Y + 5) / 2 - 40) / 20;
        EXPECT_NEAR(x * x + y * y, 1.0, 1e-5);
    }
}

TEST(EllipsePolygon, RotationTurnsAboutTheCentre) {
    // The turn is about the centre (50, 20): the right end's offset (50, 0) becomes (0, 50),
    // giving (50, 70).
    const auto pts = EllipsePolygon({0, 0, 100, 40}, std::numbers::pi / 2, 1.0);
    EXPECT_NEAR(pts[0].X, 50, 1e-4); // right end (100, 20) turned to below the centre
    EXPECT_NEAR(pts[0].Y, 70, 1e-4);
}

TEST(ValidatePattern, GroupCountsMustLieBetweenOneAndEight) {
    struct Case {
        int cols, rows;
        bool valid;
    };
    // The bounds are inclusive: 1 and 8 pass, while 0, 9 and -1 fail on either axis.
    const Case cases[] = {{1, 1, true},  {8, 8, true},  {3, 5, true},  {0, 1, false},
                          {1, 0, false}, {9, 1, false}, {1, 9, false}, {-1, 3, false}};
    for (const Case& c : cases) {
        TpatternCfg p = DefaultPatternCfg();
        p.HorzGroupCount = c.cols;
        p.VertGroupCount = c.rows;
        EXPECT_EQ(!ValidatePattern(p).has_value(), c.valid) << c.cols << " x " << c.rows;
    }
    TpatternCfg p = DefaultPatternCfg();
    p.HorzGroupCount = 9;
    // The refusal message quotes the counts as columns x rows.
    EXPECT_EQ(ValidatePattern(p).value(),
              "Pattern group counts must lie between 1 and 8 (found 9 x 1).");
}
