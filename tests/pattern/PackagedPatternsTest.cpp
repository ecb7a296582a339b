/*
 * Checks the five built-in patterns against a table keyed by file name: group counts,
 * pattern-level scales, the scales of every position in use, and the offsets of the second
 * position. A second test checks that every position outside a pattern's counts still equals the
 * default configuration's first entry. Together these pin the shipped data that the geometry tests
 * in tests/pattern/PatternGeometryTest.cpp use as worked examples.
 */
#include "pattern/PackagedPatterns.h"
#include "pattern/Pattern.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// `cols` and `rows` are group counts, and `headerH`/`headerV` are the pattern-wide scales. The
// double fields apply to every position in use, except that the offsets are checked only on the
// second position.
struct Expected {
    int cols, rows;
    float headerH, headerV;
    // Second position: [0][1] for two columns, [1][0] for two rows.
    double hscale, vscale, hoffset, voffset;
};

// In the table, each two-position pattern moves its second position by half a cell across the
// other axis. With two columns the offset is vertical (voffset 0.5); with two rows it is
// horizontal (hoffset 0.5).
const std::map<std::string, Expected> expectedPatterns = {
    {"20_Ellipse.pat", {1, 1, 1.0f, 1.0f, 1.0, 1.0, 0, 0}},
    {"20_Ellipse_11.pat", {2, 1, 1.0f, 1.0f, 1.0, 1.0, 0, 0.5}},
    {"20_Ellipse_12.pat", {2, 1, 0.88f, 1.0f, 0.88, 1.0, 0, 0.5}},
    {"20_Ellipse_21.pat", {1, 2, 1.0f, 1.0f, 1.0, 1.0, 0.5, 0}},
    {"20_Ellipse_22.pat", {1, 2, 1.0f, 0.88f, 1.0, 0.88, 0.5, 0}},
};

} // namespace

// Every packaged pattern must appear in the table, pass validation and carry an empty name. Exact
// equality is used, so 0.88f and 0.88 must match bit for bit.
TEST(PackagedPatterns, FivePatternsOfRoundCaps) {
    const auto patterns = PackagedPatterns();
    ASSERT_EQ(patterns.size(), 5u);
    for (const auto& [name, p] : patterns) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(expectedPatterns.contains(name));
        const Expected& e = expectedPatterns.at(name);
        EXPECT_FALSE(ValidatePattern(p).has_value());
        EXPECT_EQ(p.Name.Length, 0);
        EXPECT_EQ(p.HorzGroupCount, e.cols);
        EXPECT_EQ(p.VertGroupCount, e.rows);
        EXPECT_EQ(p.Hscale, e.headerH);
        EXPECT_EQ(p.Vscale, e.headerV);

        for (int r = 0; r < p.VertGroupCount; ++r)
            for (int c = 0; c < p.HorzGroupCount; ++c) {
                EXPECT_EQ(p.CellGroup[r][c].CellShape, 20);
                EXPECT_EQ(p.CellGroup[r][c].Rotate, 0.0f);
                EXPECT_EQ(p.CellGroup[r][c].Hscale, e.hscale);
                EXPECT_EQ(p.CellGroup[r][c].Vscale, e.vscale);
            }
        const TpatternCell& first = p.CellGroup[0][0];
        EXPECT_EQ(first.Hoffset, 0.0);
        EXPECT_EQ(first.Voffset, 0.0);
        // Only patterns with two positions have a second entry. For 2 x 1 it sits at [0][1], and
        // for 1 x 2 at [1][0].
        if (e.cols * e.rows == 2) {
            const TpatternCell& second = e.cols == 2 ? p.CellGroup[0][1] : p.CellGroup[1][0];
            EXPECT_EQ(second.Hoffset, e.hoffset);
            EXPECT_EQ(second.Voffset, e.voffset);
        }
    }
}

TEST(PackagedPatterns, UnusedPositionsHoldTheDefaultEntry) {
    const TpatternCell d = DefaultPatternCfg().CellGroup[0][0];
    for (const auto& [name, p] : PackagedPatterns())
        for (int r = 0; r < PatternGroupMax; ++r)
            for (int c = 0; c < PatternGroupMax; ++c) {
                // Positions inside the pattern's counts are skipped. The rest are compared field
                // by field against the default entry.
                if (r < p.VertGroupCount && c < p.HorzGroupCount) continue;
                const TpatternCell& e = p.CellGroup[r][c];
                EXPECT_TRUE(e.CellShape == d.CellShape && e.Hscale == d.Hscale &&
                            e.Vscale == d.Vscale && e.Hoffset == d.Hoffset &&
                            e.Voffset == d.Voffset && e.Rotate == d.Rotate)
                    << name << " [" << r << ", " << c << "]";
            }
}
