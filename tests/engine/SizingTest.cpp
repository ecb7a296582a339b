/*
 * Tests TMosaicProject's sizing and layout checks. They cover the state of a new and a cleared
 * project, and GetProjectSize and GetProjectCellCount for grid, ring and unknown layouts. They
 * also cover MainSize_Update's conversion of the chosen unit into the pixel fields, and the limits
 * ValidateLayoutSettings enforces.
 */
#include "engine/MosaicProject.h"
#include "engine/ProjectValidation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a grid of cols by rows square cells with the same gap both ways, measured in pixels at
// 100 PPI.
std::unique_ptr<TMosaicProject> gridProject(int cols, int rows, double cell, double gap) {
    auto p = std::make_unique<TMosaicProject>();
    p->cfg.ProjectPatternType = PatternTypeGrid;
    p->cfg.Hcc = cols;
    p->cfg.Vcc = rows;
    p->cfg.CellWdf = p->cfg.CellHtf = cell;
    p->cfg.CellgapwdF = p->cfg.CellgaphtF = gap;
    p->cfg.CanvasUnit = UnitPixel;
    p->cfg.CanvasPPI = 100;
    return p;
}

} // namespace

TEST(ProjectSizing, FreshProjectHasNoTilesAndZeroRingSlots) {
    TMosaicProject p;
    // The constructor sets TileID to -1 only inside the GridCountMax square.
    for (int i = 0; i < GridCountMax; ++i)
        for (int j = 0; j < GridCountMax; ++j) ASSERT_EQ(p.Cells[i][j].TileID, -1);
    EXPECT_EQ(p.Cells[100][100].TileID, 0) << "row and column 100 are outside the cleared area";
    // Ring slots keep TileID 0 and stay disabled.
    EXPECT_EQ(p.AddonTiles[0].TileID, 0);
    EXPECT_EQ(p.AddonTiles[AddonStorage - 1].enable, false);
    EXPECT_EQ(p.patterncfg.HorzGroupCount, 1);
    EXPECT_EQ(p.patterncfg.CellGroup[0][0].CellShape, 1);
    EXPECT_FALSE(p.cfg.searchDone);
}

TEST(ProjectSizing, ClearResetsTilesAndSearchDone) {
    TMosaicProject p;
    p.Cells[5][7].TileID = 3;
    p.cfg.searchDone = true;
    p.clear();
    EXPECT_EQ(p.Cells[5][7].TileID, -1);
    EXPECT_FALSE(p.cfg.searchDone);
}

TEST(ProjectSizing, GridWorkedExample) {
    auto p = gridProject(60, 60, 50, 0.5);
    const TPointF size = p->GetProjectSize();
    // 60 cells of 50 plus the 59 gaps of 0.5 between them give 3000 + 29.5 = 3029.5.
    EXPECT_FLOAT_EQ(size.X, 3029.5f);
    EXPECT_FLOAT_EQ(size.Y, 3029.5f);
    p->cfg.FullWidthF = size.X;
    p->cfg.FullHeightF = size.Y;
    // In pixel units MainSize_Update carries the full size over unchanged to FullWidthPX and
    // WidthPx.
    p->MainSize_Update();
    EXPECT_DOUBLE_EQ(p->cfg.FullWidthPX, 3029.5);
    EXPECT_DOUBLE_EQ(p->cfg.WidthPx, 3029.5);
    EXPECT_EQ(p->GetProjectCellCount(), 3600);
}

TEST(ProjectSizing, EmptyGridHasNoSize) {
    // Zero columns give a 0 by 0 size even with five rows.
    auto p = gridProject(0, 5, 50, 0);
    const TPointF size = p->GetProjectSize();
    EXPECT_EQ(size.X, 0);
    EXPECT_EQ(size.Y, 0);
}

TEST(ProjectSizing, RingsSizeAndUnknownType) {
    TMosaicProject p;
    p.cfg.ProjectPatternType = PatternTypeRings;
    p.cfg.CircleCount = 40;
    p.cfg.Rstart = 20;
    p.cfg.Rinc = 50;
    p.cfg.CellWdf = p.cfg.CellHtf = 50;
    p.cfg.CellSpace = 50;
    p.cfg.Commondivisor = 2;
    EXPECT_FLOAT_EQ(p.GetProjectSize().X, 3990.0f);
    EXPECT_FLOAT_EQ(p.GetProjectSize().Y, 3990.0f);
    EXPECT_EQ(p.GetProjectCellCount(), 4960);

    // 20 is no known pattern type, so both count and size fall back to 0.
    p.cfg.ProjectPatternType = 20;
    EXPECT_EQ(p.GetProjectCellCount(), 0);
    EXPECT_EQ(p.GetProjectSize().X, 0);
    EXPECT_EQ(p.GetProjectSize().Y, 0);
}

// Describes one unit case: a name for the test label, the unit, a cell size in that unit, and the
// expected pixels at 100 PPI.
struct UnitCase {
    const char* name;
    std::int32_t unit;
    double cell;
    double expectedPx;
};

class MainSizeUpdate : public ::testing::TestWithParam<UnitCase> {};

TEST_P(MainSizeUpdate, ConvertsEveryPixelFieldAndResetsScales) {
    const UnitCase& c = GetParam();
    TMosaicProject p;
    p.cfg.CanvasUnit = c.unit;
    p.cfg.CanvasPPI = 100;
    p.cfg.CellWdf = p.cfg.CellHtf = c.cell;
    p.cfg.CellgapwdF = p.cfg.CellgaphtF = c.cell / 2;
    p.cfg.FullWidthF = c.cell * 10;
    p.cfg.FullHeightF = c.cell * 20;
    p.cfg.PreviewScale = p.cfg.CanvasScale = p.cfg.CellPlanScale = 3;
    // MainSize_Update converts cell, gap and full sizes to pixels. It copies the full pixel size
    // into WidthPx and HeightPx and sets all three scales back to 1.
    p.MainSize_Update();
    EXPECT_NEAR(p.cfg.CellWdPx, c.expectedPx, 1e-9);
    EXPECT_NEAR(p.cfg.CellHtPx, c.expectedPx, 1e-9);
    EXPECT_NEAR(p.cfg.CellgapwdPX, c.expectedPx / 2, 1e-9);
    EXPECT_NEAR(p.cfg.cellgapHtpx, c.expectedPx / 2, 1e-9);
    EXPECT_NEAR(p.cfg.FullWidthPX, c.expectedPx * 10, 1e-9);
    EXPECT_NEAR(p.cfg.FullHeightpx, c.expectedPx * 20, 1e-9);
    EXPECT_EQ(p.cfg.WidthPx, p.cfg.FullWidthPX);
    EXPECT_EQ(p.cfg.HeightPx, p.cfg.FullHeightpx);
    EXPECT_EQ(p.cfg.PreviewScale, 1.0);
    EXPECT_EQ(p.cfg.CanvasScale, 1.0);
    EXPECT_EQ(p.cfg.CellPlanScale, 1.0);
}

// 0.5 inch at 100 PPI is 50 pixels. 30 mm is 30 / 25.4 inches, about 118.1 pixels.
INSTANTIATE_TEST_SUITE_P(Units, MainSizeUpdate,
                         ::testing::Values(UnitCase{"pixel", UnitPixel, 50, 50},
                                           UnitCase{"inch", UnitInch, 0.5, 50},
                                           UnitCase{"mm", UnitMillimetre, 30, 30 / 25.4 * 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unit 7 is unknown, so the converted fields keep their old values. The working size is still
// copied from the full pixel size, and the scale is still reset.
TEST(ProjectSizing, UnknownUnitKeepsPixelFieldsButCopiesWorkingSize) {
    TMosaicProject p;
    p.cfg.CanvasUnit = 7;
    p.cfg.CellWdf = 10;
    p.cfg.CellWdPx = 77;
    p.cfg.FullWidthPX = 640;
    p.cfg.FullHeightpx = 480;
    p.cfg.CanvasScale = 2;
    p.MainSize_Update();
    EXPECT_EQ(p.cfg.CellWdPx, 77);
    EXPECT_EQ(p.cfg.WidthPx, 640);
    EXPECT_EQ(p.cfg.HeightPx, 480);
    EXPECT_EQ(p.cfg.CanvasScale, 1.0);
}

TEST(LayoutValidation, RefusesCountsAbove100AndRingSpacingOfZero) {
    TprojectCFG cfg{};
    cfg.Hcc = cfg.Vcc = 100;
    EXPECT_FALSE(ValidateLayoutSettings(cfg));
    cfg.Hcc = 101;
    // ValidateLayoutSettings returns nothing for an accepted layout and a message for a refused
    // one. For 101 columns the message names the limit 100.
    ASSERT_TRUE(ValidateLayoutSettings(cfg));
    EXPECT_NE(ValidateLayoutSettings(cfg)->find("100"), std::string::npos);
    cfg.Hcc = 10;
    cfg.Vcc = -1;
    // A negative row count is refused as well.
    EXPECT_TRUE(ValidateLayoutSettings(cfg));

    TprojectCFG rings{};
    rings.ProjectPatternType = PatternTypeRings;
    rings.CellSpace = 0;
    // Ring spacing of 0 or below is refused, and 0.5 is accepted. 40 circles pass, while 41, a
    // negative count and a very large count are refused.
    EXPECT_TRUE(ValidateLayoutSettings(rings));
    rings.CellSpace = -3;
    EXPECT_TRUE(ValidateLayoutSettings(rings));
    rings.CellSpace = 0.5;
    EXPECT_FALSE(ValidateLayoutSettings(rings));
    rings.CircleCount = 40;
    EXPECT_FALSE(ValidateLayoutSettings(rings));
    for (const int circles : {41, -1, 2000000000}) {
        rings.CircleCount = circles;
        EXPECT_TRUE(ValidateLayoutSettings(rings)) << circles;
    }
}
