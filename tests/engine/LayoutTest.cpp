/*
 * Checks how cells are counted, laid out and hit-tested for grid and ring patterns. CellsPerRing
 * gives the count for one ring, GetProjectCellCount sums it, and Cell_Reset lays out grid cells in
 * Cells[row][column] or ring cells in AddonTiles with their start values. The Cell_GetIdByMouse
 * and Cell_GetAddonIdByMouse lookups then map a point back to a cell. Both helpers only set
 * configuration, so each test must call Cell_Reset before reading any cells.
 */
#include "engine/MosaicProject.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace {

// Rings around the centre of a 4000 x 4000 mosaic.
std::unique_ptr<TMosaicProject> ringProject(int circles, double cellSpace, int divisor) {
    auto p = std::make_unique<TMosaicProject>();
    p->cfg.ProjectPatternType = PatternTypeRings;
    p->cfg.CircleCount = circles;
    // Ring r has radius 20 + 50 r, so rings 0, 1 and 2 lie at 20, 70 and 120, as the numbering
    // test checks.
    p->cfg.Rstart = 20;
    p->cfg.Rinc = 50;
    p->cfg.CellSpace = cellSpace;
    // A positive divisor rounds each ring's count down to one of its multiples; zero or a negative
    // value leaves the count as it is.
    p->cfg.Commondivisor = divisor;
    p->cfg.CellWdf = p->cfg.CellHtf = 50;
    // The 4000 by 4000 size puts the centre of the rings at (2000, 2000).
    p->cfg.FullWidthF = p->cfg.FullHeightF = 4000;
    p->cfg.CanvasScale = 1;
    // This becomes the CellShape of every ring cell.
    p->cfg.BaseTileShape = 20;
    return p;
}

std::unique_ptr<TMosaicProject> gridProject(int cols, int rows) {
    auto p = std::make_unique<TMosaicProject>();
    p->cfg.ProjectPatternType = PatternTypeGrid;
    p->cfg.Hcc = cols;
    p->cfg.Vcc = rows;
    p->cfg.CellWdf = p->cfg.CellHtf = 50;
    // With 50-pixel cells and gaps of 2, the grid pitch is 52; a CanvasScale of 2 doubles CellRect
    // against CellRectReal.
    p->cfg.CellgapwdF = p->cfg.CellgaphtF = 2;
    p->cfg.CanvasScale = 2;
    return p;
}

} // namespace

struct RingCountCase {
    int ring;
    int divisor;
    int expected;
};

TEST(CellsPerRing, WorkedExamples) {
    // Ring 2 has radius 120, and 2π·120/50 ≈ 15.08 gives 15 cells; divisor 2 rounds this to 14,
    // divisor 4 to 12, and 0 or -4 keep 15. Ring 0 gives 2.51, so 2; ring 1 gives 8.79, so 8.
    const RingCountCase cases[] = {
        {0, 2, 2}, {1, 2, 8}, {2, 2, 14}, {2, 0, 15}, {2, -4, 15}, {2, 4, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellsPerRing(c.ring, c.divisor, 20, 50, 50), c.expected)
            << "ring " << c.ring << " divisor " << c.divisor;
}

TEST(CellsPerRing, SpacingOfZeroOrBelowGivesNoCells) {
    // A spacing of zero or below yields 0 rather than a division by it.
    EXPECT_EQ(CellsPerRing(3, 0, 20, 50, 0), 0);
    EXPECT_EQ(CellsPerRing(3, 0, 20, 50, -10), 0);
}

TEST(CellsPerRing, CountsBeyondAnInt32AreCutAndNoNumberGivesNone) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    // Ring 0 at a spacing of 1e-8 would hold about 1.26e10 cells, so the count is cut to the Int32
    // maximum.
    EXPECT_EQ(CellsPerRing(0, 0, 20, 50, 0.00000001), Largest);
    EXPECT_EQ(CellsPerRing(39, 0, 20, 400, 5e-5), 1962867089) << "still fits";
    // The same ring at a spacing of 4e-5 would need about 2.45e9 cells, past the Int32 limit.
    EXPECT_EQ(CellsPerRing(39, 0, 20, 400, 4e-5), Largest);
    // The cut happens first, then the divisor rounds the result down to an even count.
    EXPECT_EQ(CellsPerRing(39, 2, 20, 400, 4e-5), Largest / 2 * 2);
    // A negative radius gives a negative count, and this is cut at the Int32 minimum.
    EXPECT_EQ(CellsPerRing(0, 0, -1e12, 0, 1e-3), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CellsPerRing(1, 0, 20, std::numeric_limits<double>::quiet_NaN(), 50), 0);
    EXPECT_EQ(CellsPerRing(1, 0, 20, std::numeric_limits<double>::infinity(), 50), Largest);
}

TEST(CellLayout, RingsOfATinySpacingFillTheStorageAndCountWithoutOverflow) {
    // Forty rings near the Int32 limit each would add far past it, yet the sum stops at the
    // maximum instead of wrapping.
    auto wide = ringProject(40, 5e-5, 0);
    wide->cfg.Rinc = 400;
    EXPECT_EQ(wide->GetProjectCellCount(), std::numeric_limits<std::int32_t>::max())
        << "the sum of the rings overflows no Int32";
    auto p = ringProject(30, 0.00000001, 2);
    EXPECT_EQ(p->GetProjectCellCount(), std::numeric_limits<std::int32_t>::max());
    // Although the count is the Int32 maximum, Cell_Reset lays out no more than 10000 ring cells.
    p->Cell_Reset();
    EXPECT_EQ(p->cfg.AddonTilesCount, 10000);
    EXPECT_EQ(p->LaidOutCellCount(), 10000);
    EXPECT_TRUE(p->AddonTiles[9999].enable);
    // The slot just past the cap stays disabled.
    EXPECT_FALSE(p->AddonTiles[10000].enable);
}

TEST(CellLayout, GridCellsGetPositionsShapesAndStartValues) {
    auto p = gridProject(3, 2);
    // Values set before the reset show that Cell_Reset overwrites them: PriLevel goes back to 1
    // and TileID to -1.
    p->Cells[1][2].PriLevel = 3;
    p->Cells[1][2].TileID = 9;
    p->Cell_Reset();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            const TCell& c = p->Cells[i][j];
            EXPECT_EQ(c.CellX, j);
            EXPECT_EQ(c.CellY, i);
            EXPECT_EQ(c.PriLevel, 1);
            EXPECT_EQ(c.TileID, -1);
            EXPECT_TRUE(c.enable);
            EXPECT_TRUE(c.NewTypeCell);
            EXPECT_EQ(c.CellShape, 1);
            EXPECT_EQ(c.CellPolyReal.Count, 4);
        }
    const TCell& c = p->Cells[1][2];
    // Column 2 and row 1 start at 2·52 = 104 and 1·52 = 52, and the right edge is 104 + 50 = 154;
    // scaled by 2, Left becomes 208 and Bottom (52 + 50)·2 = 204, while the centre is (129, 77).
    EXPECT_FLOAT_EQ(c.CellRectReal.Left, 104);
    EXPECT_FLOAT_EQ(c.CellRectReal.Top, 52);
    EXPECT_FLOAT_EQ(c.CellRectReal.Right, 154);
    EXPECT_FLOAT_EQ(c.CellRect.Left, 208) << "CellRect is CellRectReal times CanvasScale";
    EXPECT_FLOAT_EQ(c.CellRect.Bottom, 204);
    EXPECT_FLOAT_EQ(c.CellCenterReal.X, 129);
    EXPECT_FLOAT_EQ(c.CellCenterReal.Y, 77);
    EXPECT_FLOAT_EQ(c.CellPolyReal.pt[0].X, 104);
    EXPECT_FLOAT_EQ(c.CellPolyReal.pt[0].Y, 52);
    // A grid layout uses no ring slots.
    EXPECT_EQ(p->cfg.AddonTilesCount, 0);
}

TEST(CellLayout, RingsAreNumberedRingByRingAroundTheCentre) {
    auto p = ringProject(3, 50, 2);
    p->Cell_Reset();
    // With divisor 2 the three rings hold 2, 8 and 14 cells.
    ASSERT_EQ(p->cfg.AddonTilesCount, 2 + 8 + 14);
    for (int e = 0; e < p->cfg.AddonTilesCount; ++e) {
        const TCell& c = p->AddonTiles[e];
        EXPECT_EQ(c.CellAID, e);
        EXPECT_TRUE(c.enable);
        EXPECT_EQ(c.Rotate, 0);
        EXPECT_EQ(c.CellShape, 20);
        // Ring cells have no polygon; they are placed by centre and rectangle alone.
        EXPECT_EQ(c.CellPolyReal.Count, 0);
        const double radius = std::hypot(c.CellCenterReal.X - 2000.0, c.CellCenterReal.Y - 2000.0);
        // Ids 0–1 lie on ring 0, ids 2–9 on ring 1 and ids 10–23 on ring 2.
        const double expected = e < 2 ? 20 : e < 10 ? 70 : 120;
        EXPECT_NEAR(radius, expected, 1e-3) << "cell " << e;
        EXPECT_NEAR(c.CellRectReal.width(), 50, 1e-3);
    }
    EXPECT_FALSE(p->AddonTiles[24].enable);
}

TEST(CellLayout, RingLayoutStopsAtTenThousandCells) {
    auto p = ringProject(40, 20, 2);
    // At a spacing of 20, the 40 rings would hold 12462 cells, past the 10000 cap.
    EXPECT_EQ(p->GetProjectCellCount(), 12462);
    p->Cell_Reset();
    EXPECT_EQ(p->cfg.AddonTilesCount, 10000);
    int before35 = 0;
    for (int r = 0; r < 35; ++r) before35 += CellsPerRing(r, 2, 20, 50, 20);
    // The first 35 rings hold 9530 cells, so the cap is reached 470 cells into ring 35.
    EXPECT_EQ(10000 - before35, 470) << "the cut falls after 470 cells of ring 35";
    EXPECT_FALSE(p->AddonTiles[10000].enable);
}

TEST(CellLayout, EmptyRingStillDrawsItsStartAngle) {
    // Ring 0 of radius 5 with spacing 50 holds no cell; ring 1 must use the second draw.
    auto p = ringProject(2, 50, 0);
    p->cfg.Rstart = 5;
    ASSERT_EQ(CellsPerRing(0, 0, 5, 50, 50), 0);
    // Reseeding and drawing twice gives the angle the second ring should start at, which shows
    // that Cell_Reset draws one Random(180) per ring even when that ring holds no cell.
    SeedRandom(1234);
    Random(180);
    const double secondStart = Random(180) * std::numbers::pi / 180;
    SeedRandom(1234);
    p->Cell_Reset();
    ASSERT_GT(p->cfg.AddonTilesCount, 0);
    const TCell& first = p->AddonTiles[0];
    const double angle =
        std::atan2(first.CellCenterReal.Y - 2000.0, first.CellCenterReal.X - 2000.0);
    // std::remainder folds the difference into [-π, π], so angles a full turn apart still match.
    EXPECT_NEAR(std::remainder(angle - secondStart, 2 * std::numbers::pi), 0, 1e-4);
}

TEST(CellLayout, ResetClearsRingSlotsAndClearTileIdKeepsPriorities) {
    auto p = gridProject(4, 4);
    // A ring slot is dirtied on a grid project to show that Cell_Reset clears the ring slots
    // whatever the pattern.
    p->AddonTiles[500].enable = true;
    p->AddonTiles[500].PriLevel = 3;
    p->Cell_Reset();
    EXPECT_FALSE(p->AddonTiles[500].enable);
    EXPECT_EQ(p->AddonTiles[500].PriLevel, 1);
    EXPECT_EQ(p->AddonTiles[500].TileID, -1);

    p->Cells[2][3].PriLevel = 0;
    p->Cells[2][3].TileID = 17;
    p->Cells[3][3].TileID = 5;
    // cell_ClearTileID resets only TileID; the priority of 0 survives.
    p->cell_ClearTileID();
    EXPECT_EQ(p->Cells[2][3].TileID, -1);
    EXPECT_EQ(p->Cells[3][3].TileID, -1);
    EXPECT_EQ(p->Cells[2][3].PriLevel, 0);
}

TEST(CellHitTest, GridPointsAndEdges) {
    auto p = gridProject(3, 2); // pitch 52, cells 50 wide, gaps 2
    p->Cell_Reset();
    struct Case {
        float mx, my, scale;
        CellHit expected;
    };
    // At scale 2, (98, 60) maps to (49, 30) inside cell (0, 0), but (100, 60) maps to 50, the
    // right edge, which is outside. Edges at 50 are exclusive, 51 lies in the gap, and 52 starts
    // column 1.
    const Case cases[] = {
        {10, 10, 1, {0, 0}},    {60, 60, 1, {1, 1}},   {98, 60, 2, {0, 0}}, {100, 60, 2, {-1, -1}},
        {50, 10, 1, {-1, -1}},  {51, 10, 1, {-1, -1}}, {52, 10, 1, {1, 0}}, {10, 50, 1, {-1, -1}},
        {500, 10, 1, {-1, -1}}, {-1, 10, 1, {-1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p->Cell_GetIdByMouse(c.mx, c.my, c.scale), c.expected)
            << "(" << c.mx << ", " << c.my << ") at scale " << c.scale;

    // A disabled cell is found by neither lookup.
    p->Cells[0][0].enable = false;
    EXPECT_EQ(p->Cell_GetIdByMouse(10, 10, 1), (CellHit{-1, -1}));
    EXPECT_EQ(p->Cell_GetAddonIdByMouse(10, 10, 1), -1);
}

TEST(CellHitTest, OverlappingCellsPreferTheNearestCentre) {
    auto p = gridProject(2, 1);
    // The pitch becomes 30, so cell 0 spans 0–50 and cell 1 spans 30–80; their centres at 25 and
    // 55 meet at 40, which splits 39 from 41.
    p->cfg.CellgapwdF = -20; // cells overlap by 20
    p->Cell_Reset();
    EXPECT_EQ(p->Cell_GetIdByMouse(39, 10, 1), (CellHit{0, 0}));
    EXPECT_EQ(p->Cell_GetIdByMouse(41, 10, 1), (CellHit{1, 0}));
}

TEST(CellHitTest, RingPointsHitTheNearestCentreAnywhere) {
    auto p = ringProject(3, 50, 2);
    p->Cell_Reset();
    const TCell& target = p->AddonTiles[7];
    const float x = target.CellCenterReal.X + 3, y = target.CellCenterReal.Y - 2;
    // A ring hit comes back as CellHit{id, -1}; the point is given at scale 2 and divided back to
    // real units.
    EXPECT_EQ(p->Cell_GetIdByMouse(x * 2, y * 2, 2), (CellHit{7, -1}));
    EXPECT_EQ(p->Cell_GetAddonIdByMouse(x, y, 1), 7);
    // For rings, Cell_GetIdByMouse returns the nearest centre for any point, while
    // Cell_GetAddonIdByMouse returns -1 unless the point lies within a cell's rectangle; (5, 5) is
    // far from every ring.
    EXPECT_EQ(p->Cell_GetIdByMouse(5, 5, 1).Y, -1) << "any point finds a ring cell";
    EXPECT_EQ(p->Cell_GetAddonIdByMouse(5, 5, 1), -1) << "but only inside a rectangle here";
}
