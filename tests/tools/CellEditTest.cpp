/*
 * Tests of single-cell edits on a mosaic project and the use counts they keep in the tile library.
 * CellAt maps a hit to Cells[Y][X] inside the grid, or to AddonTiles[X] when Y is -1.
 * AssignCandidate, PaintTile and RestoreCell change a cell and move one use from the old tile to
 * the new one. The first two return a change holding the cell and its before and after state, or
 * nothing when there is no cell or no tile.
 */
#include "tools/CellEdit.h"

#include "engine/EngineFixtures.h"
#include "engine/Search.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A 3 x 2 grid and two ring cells over a library of four tiles; cells hold tiles 0 and 1 with
// the use counts in step.
class CellEditTest : public ::testing::Test {
protected:
    // Use counts are set to match the cells. Tile 0 has one use, from Cells[0][0]. Tile 1 has two,
    // from Cells[1][2] and ring cell 1.
    void SetUp() override {
        project->cfg.AddonTilesCount = 2;
        project->Cells[0][0].TileID = 0;
        project->Cells[1][2].TileID = 1;
        project->Cells[1][2].Rotate = 0.25;
        project->AddonTiles[1].TileID = 1;
        project->AddonTiles[1].Rotate = 1.5;
        lib->items[0].UseCount = 1;
        lib->items[1].UseCount = 2;
    }

    std::int32_t uses(int tile) const { return lib->items[tile].UseCount; }

    std::unique_ptr<TMosaicProject> project = GridProject(3, 2);
    std::unique_ptr<TTilelib> lib =
        UniformLibrary({{10, 10, 10}, {200, 0, 0}, {0, 200, 0}, {0, 0, 200}});
};

// The grid is 3 cells wide and 2 high, so X must be 0 to 2 and Y must be 0 or 1. A Y of -1 names
// one of the 2 ring cells, and any other negative value finds nothing.
TEST_F(CellEditTest, CellsAreFoundOnlyInsideTheLayout) {
    struct Case {
        CellHit hit;
        const TCell* expected;
    };
    const Case cases[] = {
        {{0, 0}, &project->Cells[0][0]},
        {{2, 1}, &project->Cells[1][2]},
        {{1, -1}, &project->AddonTiles[1]},
        {{3, 0}, nullptr},
        {{0, 2}, nullptr},
        {{-1, 0}, nullptr},
        {{2, -1}, nullptr},
        {{-1, -1}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellAt(*project, c.hit), c.expected) << c.hit.X << ", " << c.hit.Y;
}

TEST_F(CellEditTest, ACandidateTurnsAGridCellAndMovesOneUse) {
    // The last argument is a rotation step of pi/3. Step 2 gives 2 * 2 * pi / 6, which is 2pi/3.
    // Tile 1 drops from 2 uses to 1 and tile 3 rises from 0 to 1.
    const auto change = AssignCandidate(*project, *lib, {2, 1}, 3, 2);
    ASSERT_TRUE(change);
    const TCell& cell = project->Cells[1][2];
    EXPECT_EQ(cell.TileID, 3);
    EXPECT_DOUBLE_EQ(cell.Rotate, 2 * 2 * std::numbers::pi / 6);
    EXPECT_EQ(uses(1), 1) << "the old tile gave one use back";
    EXPECT_EQ(uses(3), 1);
    EXPECT_EQ(change->before, (CellState{1, 0.25}));
    EXPECT_EQ(change->after, StateOf(cell));
    EXPECT_EQ(change->cell, (CellHit{2, 1}));
}

// A ring cell keeps its rotation of 1.5 whatever step is passed, and only its tile changes.
TEST_F(CellEditTest, ACandidateGivesARingCellOnlyItsTile) {
    ASSERT_TRUE(AssignCandidate(*project, *lib, {1, -1}, 2, 4));
    EXPECT_EQ(project->AddonTiles[1].TileID, 2);
    EXPECT_DOUBLE_EQ(project->AddonTiles[1].Rotate, 1.5);
    EXPECT_EQ(uses(1), 1);
    EXPECT_EQ(uses(2), 1);
}

// Each pass checks counts relative to the start of that pass, since the first pass has already
// moved a use from tile 1 to tile 0.
TEST_F(CellEditTest, ThePenKeepsTheRotationAndMovesOneUse) {
    for (const CellHit hit : {CellHit{2, 1}, CellHit{1, -1}}) {
        const CellState before = StateOf(*CellAt(*project, hit));
        const std::int32_t oldUses = uses(1), newUses = uses(0);
        const auto change = PaintTile(*project, *lib, hit, 0);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->after, (CellState{0, before.Rotate}));
        EXPECT_EQ(uses(1), oldUses - 1);
        EXPECT_EQ(uses(0), newUses + 1);
    }
}

// Painting the tile a cell already holds still returns a change, but one that changes nothing, and
// the use count stays at 2.
TEST_F(CellEditTest, PaintingTheTileACellHoldsChangesNothing) {
    const auto change = PaintTile(*project, *lib, {2, 1}, 1);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->changesCell());
    EXPECT_EQ(uses(1), 2);
    EXPECT_EQ(project->Cells[1][2].TileID, 1);
}

// Cell {1, 0} holds no tile, so only the new tile gains a use.
TEST_F(CellEditTest, AnEmptyCellTakesATileWithoutTakingAUseFromAnyOther) {
    ASSERT_TRUE(PaintTile(*project, *lib, {1, 0}, 2));
    EXPECT_EQ(uses(0), 1);
    EXPECT_EQ(uses(1), 2);
    EXPECT_EQ(uses(2), 1);
}

// A hit outside the layout, a tile id at or beyond Count (4 here), or -1 all return nothing and
// leave the cell and counts alone.
TEST_F(CellEditTest, NoCellOrNoTileChangesNothing) {
    EXPECT_FALSE(PaintTile(*project, *lib, {3, 0}, 1));
    EXPECT_FALSE(PaintTile(*project, *lib, {0, 0}, 4)) << "beyond the library's Count";
    EXPECT_FALSE(AssignCandidate(*project, *lib, {0, 0}, -1, 0));
    EXPECT_EQ(project->Cells[0][0].TileID, 0);
    EXPECT_EQ(uses(0), 1);
}

// Restoring the before state puts tile 1 back at 0.25 and returns both counts to where they were.
// Restoring the empty state {-1, 0} takes tile 1's use away again, from 2 to 1.
TEST_F(CellEditTest, RestoringPutsTileRotationAndUsesBack) {
    const auto change = AssignCandidate(*project, *lib, {2, 1}, 3, 1);
    ASSERT_TRUE(change);
    RestoreCell(*project, *lib, {2, 1}, change->before);
    EXPECT_EQ(StateOf(project->Cells[1][2]), (CellState{1, 0.25}));
    EXPECT_EQ(uses(1), 2);
    EXPECT_EQ(uses(3), 0);

    RestoreCell(*project, *lib, {2, 1}, {-1, 0});
    EXPECT_EQ(project->Cells[1][2].TileID, -1);
    EXPECT_EQ(uses(1), 1);
}

// Taking a use from a tile whose count is already 0 leaves it at 0 and does not go negative.
TEST_F(CellEditTest, ACountAlreadyAtZeroStaysAtZero) {
    lib->items[0].UseCount = 0;
    ASSERT_TRUE(PaintTile(*project, *lib, {0, 0}, 2));
    EXPECT_EQ(uses(0), 0);
}

// Step rid turns a cell by rid times pi/3, matching the edits above. Each of the six calls adds a
// use, even though the same tile goes into the same cell every time.
TEST(CellSetTile, TheSearchAndTheEditsTurnCellsAlike) {
    auto lib = UniformLibrary({{1, 2, 3}});
    TCell cell{};
    for (int rid = 0; rid < 6; ++rid) {
        Cell_SetTile_R(*lib, cell, 0, rid);
        EXPECT_DOUBLE_EQ(cell.Rotate, rid * std::numbers::pi / 3);
    }
    EXPECT_EQ(lib->items[0].UseCount, 6);
}

} // namespace
