/*
 * Tests candidate ranking on projects and libraries built in memory. They cover TGoodTileList's
 * sorted, bounded insertion and GetGoodTileList's choice of each tile's best orientation. They
 * also cover TileAvailabilityCheck's use limit and repeat radius on grids and rings. The last test
 * checks that CandidateRanker gives exactly what ReferenceGoodTileList gives. The helpers diffs
 * and expectSameList turn lists into something one expectation can compare.
 */
#include "EngineFixtures.h"
#include "EveryInstructionSet.h"
#include "ReferenceRanking.h"

#include "engine/Candidates.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the first Count entries count; the slots past them hold leftovers, so reading Tiles up to
// its capacity would compare stale values.
std::vector<std::int32_t> diffs(const TGoodTileList& list) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < list.Count; ++i) out.push_back(list.Tiles[i].diff);
    return out;
}

// ASSERT_EQ on the counts returns from this helper on a mismatch, so the loop only runs when both
// lists have the same length. where labels each failure with the case and cell that produced it.
void expectSameList(const TGoodTileList& a, const TGoodTileList& b, const std::string& where) {
    ASSERT_EQ(a.Count, b.Count) << where;
    for (int i = 0; i < a.Count; ++i) {
        EXPECT_EQ(a.Tiles[i].tileid, b.Tiles[i].tileid) << where << " entry " << i;
        EXPECT_EQ(a.Tiles[i].RotateID, b.Tiles[i].RotateID) << where << " entry " << i;
        EXPECT_EQ(a.Tiles[i].diff, b.Tiles[i].diff) << where << " entry " << i;
    }
}

} // namespace

// Offered diffs 50, 30, 30, 40 come out as 30, 30, 40, 50, with tile 2 ahead of tile 3 because it
// arrived first. Slot 4 was never filled, so it still has tileid -1.
TEST(GoodTileList, EqualDiffsKeepTheOrderTheyWereOffered) {
    TGoodTileList list;
    list.TryAddTile_R(1, 0, 50);
    list.TryAddTile_R(2, 0, 30);
    list.TryAddTile_R(3, 0, 30);
    list.TryAddTile_R(4, 0, 40);
    EXPECT_EQ(diffs(list), (std::vector<std::int32_t>{30, 30, 40, 50}));
    EXPECT_EQ(list.Tiles[0].tileid, 2);
    EXPECT_EQ(list.Tiles[1].tileid, 3);
    EXPECT_EQ(list.Tiles[4].tileid, -1);
}

// Tiles 0..99 hold diffs 1..100, so tile 99 is the worst at 100. A newcomer with diff 100 only
// ties it and is refused. A newcomer with diff 99 pushes tile 99 out, and it lands behind tile 98,
// which has the same diff but came first.
TEST(GoodTileList, FullListKeepsTheHundredSmallest) {
    TGoodTileList list;
    for (int i = 0; i < 100; ++i) list.TryAddTile_R(i, 0, i + 1); // diffs 1..100
    ASSERT_EQ(list.Count, 100);
    list.TryAddTile_R(500, 0, 100);
    EXPECT_EQ(list.Tiles[99].tileid, 99) << "a tile equal to the worst is dropped";
    list.TryAddTile_R(501, 2, 99);
    EXPECT_EQ(list.Count, 100);
    EXPECT_EQ(list.Tiles[98].tileid, 98);
    EXPECT_EQ(list.Tiles[99].tileid, 501);
    EXPECT_EQ(list.Tiles[99].RotateID, 2);
    list.clear();
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.Tiles[0].tileid, -1);
    EXPECT_EQ(list.Tiles[0].diff, 1) << "clear keeps diff and RotateID";
}

TEST(Candidates, BestOrientationWinsAndTiesKeepTheSmallerOne) {
    // Against a black cell the masked difference is 10 * (grid entry 27)^2 + (ci1)^2.
    auto lib = MakeLibrary(1, [](int, TTileItem& item) {
        // Traced through the formula above: orientation 0 gives 10*6+10 = 70, orientations 1, 2
        // and 5 give 60, 3 gives 80 and 4 gives 90. The three-way tie at 60 must go to RotateID 1.
        const int grid[6][3] = {{2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 2, 0}, {3, 0, 0}, {2, 1, 1}};
        const int whole[6][3] = {{3, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        for (int r = 0; r < 6; ++r) {
            item.ICinfoRot[r] = UniformInfo(0, 0, 0);
            item.ICinfoRot[r].ci64[27] = ColorInfoFromRgb(grid[r][0], grid[r][1], grid[r][2]);
            item.ICinfoRot[r].ci1 = ColorInfoFromRgb(whole[r][0], whole[r][1], whole[r][2]);
        }
    });
    auto project = GridProject(1, 1);
    project->Cells[0][0].ICinfo = UniformInfo(0, 0, 0);
    TGoodTileList list;
    GetGoodTileList(*project, *lib, DefaultRenderOptions(), project->Cells[0][0], list, false);
    // A tile appears once, at its best orientation, not once per orientation.
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(list.Tiles[0].RotateID, 1);
    EXPECT_EQ(list.Tiles[0].diff, 60);
}

TEST(Candidates, DisabledTilesAreNeverCandidates) {
    auto lib = UniformLibrary({{10, 10, 10}, {20, 20, 20}});
    lib->ItemEnable[0] = lib->ItemEnable[1] = false;
    auto project = GridProject(1, 1);
    TGoodTileList list;
    // Bypass lifts the use limit only; a disabled tile stays out in both modes.
    for (bool bypass : {false, true}) {
        GetGoodTileList(*project, *lib, DefaultRenderOptions(), project->Cells[0][0], list, bypass);
        EXPECT_EQ(list.Count, 0);
    }
}

TEST(Candidates, UseLimitAndItsBypass) {
    auto lib = UniformLibrary({{10, 10, 10}, {20, 20, 20}});
    TRenderOptions options = DefaultRenderOptions(); // limit on, 500
    auto project = GridProject(1, 1);
    const TCell& cell = project->Cells[0][0];
    // A use count one below the limit of 500 is still available; a count equal to it is not.
    lib->items[0].UseCount = 499;
    lib->items[1].UseCount = 500;
    EXPECT_TRUE(TileAvailabilityCheck(*project, *lib, options, cell, 0));
    EXPECT_FALSE(TileAvailabilityCheck(*project, *lib, options, cell, 1));
    TGoodTileList list;
    GetGoodTileList(*project, *lib, options, cell, list, false);
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(list.Tiles[0].tileid, 0);
    // With bypass the tile at its limit is listed again. Switching RepeatMaxOn off also frees it
    // without bypass.
    GetGoodTileList(*project, *lib, options, cell, list, true);
    EXPECT_EQ(list.Count, 2);
    options.RepeatMaxOn = false;
    EXPECT_TRUE(TileAvailabilityCheck(*project, *lib, options, cell, 1));
}

TEST(Candidates, RepeatRadiusOnAGrid) {
    auto lib = UniformLibrary({{10, 10, 10}});
    TRenderOptions options = DefaultRenderOptions();
    options.RepeatRadiusOn = true;
    // A radius of 1 makes a 3 x 3 window around the cell, clipped at the edges: at (0, 0) only the
    // 2 x 2 block from (0, 0) to (1, 1) remains.
    options.RepeatRadius = 1;
    auto project = GridProject(5, 5);
    struct Case {
        int placedX, placedY, cellX, cellY;
        bool available;
    };
    const Case cases[] = {
        {4, 2, 2, 2, true},  // two columns away
        {3, 3, 2, 2, false}, // diagonal neighbour
        {2, 2, 2, 2, false}, // the cell itself
        {1, 1, 0, 0, false}, // corner: 2 x 2 window
        {2, 0, 0, 0, true},  // corner: outside the window
    };
    for (const Case& c : cases) {
        // Each case starts from an empty grid, so the only copy of tile 0 is the one placed for
        // that case.
        project->cell_ClearTileID();
        project->Cells[c.placedY][c.placedX].TileID = 0;
        EXPECT_EQ(
            TileAvailabilityCheck(*project, *lib, options, project->Cells[c.cellY][c.cellX], 0),
            c.available)
            << "tile at " << c.placedX << "," << c.placedY << " cell " << c.cellX << "," << c.cellY;
    }
    options.RepeatRadius = -1;
    EXPECT_TRUE(TileAvailabilityCheck(*project, *lib, options, project->Cells[0][0], 0));
}

// On rings the window runs along the CellAID numbering. With radius 2 around element 5 it covers 3
// to 7, so a copy at 7 or 3 blocks the tile and one at 8 or 2 does not. At the ends the window is
// cut rather than wrapped, yet it still reaches 0 from 1 and 9 from 8.
TEST(Candidates, RepeatRadiusOnRingsFollowsTheNumbering) {
    auto lib = UniformLibrary({{10, 10, 10}});
    TRenderOptions options = DefaultRenderOptions();
    options.RepeatRadiusOn = true;
    options.RepeatRadius = 2;
    TMosaicProject project;
    project.cfg.ProjectPatternType = PatternTypeRings;
    project.cfg.AddonTilesCount = 10;
    for (int e = 0; e < 10; ++e) {
        project.AddonTiles[e].CellAID = e;
        project.AddonTiles[e].TileID = -1;
    }
    // Puts tile 0 in element placed only, then asks whether tile 0 may go into element cell.
    const auto availableAt = [&](int placed, int cell) {
        for (int e = 0; e < 10; ++e) project.AddonTiles[e].TileID = e == placed ? 0 : -1;
        return TileAvailabilityCheck(project, *lib, options, project.AddonTiles[cell], 0);
    };
    EXPECT_FALSE(availableAt(7, 5));
    EXPECT_FALSE(availableAt(3, 5));
    EXPECT_TRUE(availableAt(8, 5));
    EXPECT_TRUE(availableAt(2, 5));
    EXPECT_FALSE(availableAt(0, 1)) << "window cut at 0";
    EXPECT_FALSE(availableAt(9, 8)) << "window cut at the last cell";
}

// The packed, vectorised, possibly multi-threaded ranking against the straightforward reading,
// on random libraries: wide values, and narrow values that make many equal differences; in the
// version of every instruction set the processor has.
TEST(Candidates, PackedRankingEqualsTheStraightforwardReading) {
    // maxValue 255 spreads the differences widely. maxValue 2 and 1 produce many equal
    // differences, so tie order must also match the reference.
    struct Case {
        int tiles;
        int maxValue;
        bool repeatRadius;
    };
    ForEveryInstructionSet([] {
        for (const Case& c : {Case{150, 255, false}, Case{700, 255, true}, Case{1200, 2, false},
                              Case{600, 1, true}}) {
            // The seed depends only on the tile count, so every case is reproducible.
            std::mt19937 rng(1000 + c.tiles);
            auto lib = MakeLibrary(c.tiles, [&](int, TTileItem& item) {
                item.ICinfo = RandomInfo(rng, c.maxValue);
                for (auto& rot : item.ICinfoRot) rot = RandomInfo(rng, c.maxValue);
            });
            // Every seventh tile is disabled. Every fifth has UseCount 3, which equals RepeatMax
            // below, so it is excluded unless bypass is set.
            for (int t = 0; t < c.tiles; t += 7) lib->ItemEnable[t] = false;
            for (int t = 0; t < c.tiles; t += 5) lib->items[t].UseCount = 3;
            auto project = GridProject(6, 6);
            // (i * 37) % tiles spreads 36 placed tiles through the library, so the repeat radius
            // excludes different tiles at different cells.
            for (int i = 0; i < 36; ++i) project->Cells[i / 6][i % 6].TileID = (i * 37) % c.tiles;
            TRenderOptions options = DefaultRenderOptions();
            options.RepeatMax = 3;
            options.RepeatRadiusOn = c.repeatRadius;
            options.RepeatRadius = 2;

            // One ranker, built from the library, serves all 36 cells in both modes, so any state
            // it carries between calls must not change its answers.
            CandidateRanker ranker(*lib);
            for (int i = 0; i < 36; ++i) {
                TCell& cell = project->Cells[i / 6][i % 6];
                cell.ICinfo = RandomInfo(rng, c.maxValue);
                for (bool bypass : {false, true}) {
                    TGoodTileList fast, reference;
                    ranker.rank(*project, *lib, options, cell, fast, bypass);
                    ReferenceGoodTileList(*project, *lib, options, cell, reference, bypass);
                    expectSameList(fast, reference,
                                   std::to_string(c.tiles) + " tiles, cell " + std::to_string(i) +
                                       (bypass ? " bypass" : ""));
                }
            }
        }
    });
}
