// Ranking candidates in CIE L*a*b* and the placement pass in that space.

#include "EngineFixtures.h"
#include "EveryInstructionSet.h"
#include "ReferenceRanking.h"

#include "engine/Random.h"
#include "engine/Search.h"

#include <gtest/gtest.h>

// In the version of every instruction set the processor has.
TEST(LabRanking, PackedRankingEqualsTheStraightforwardLabReading) {
    // Runs the body once for each instruction set the processor supports, so every packed code
    // path is held against the same reference reading.
    ForEveryInstructionSet([] {
        for (int tiles : {120, 500}) {
            // Seeding from the tile count gives each library size its own colours while keeping
            // every run repeatable.
            std::mt19937 rng(500 + tiles);
            auto lib = MakeLibrary(tiles, [&](int, TTileItem& item) {
                item.ICinfo = RandomInfo(rng, 255);
                for (auto& rot : item.ICinfoRot) rot = RandomInfo(rng, 255);
            });
            // Tiles 0, 9, 18 and so on are disabled, so the ranker must treat disabled tiles
            // exactly as the reference does.
            for (int t = 0; t < tiles; t += 9) lib->ItemEnable[t] = false;
            auto project = GridProject(3, 3);
            const TRenderOptions options = DefaultRenderOptions();
            CandidateRanker ranker(*lib, MatchSpace::Lab);
            for (int i = 0; i < 9; ++i) {
                TCell& cell = project->Cells[i / 3][i % 3];
                cell.ICinfo = RandomInfo(rng, 255);
                TGoodTileList fast, reference;
                ranker.rank(*project, *lib, options, cell, fast, false);
                ReferenceGoodTileList(*project, *lib, options, cell, reference, false,
                                      MatchSpace::Lab);
                // The counts must agree before entries are compared; the assertion ends the run so
                // that indexing reference.Tiles cannot go out of range.
                ASSERT_EQ(fast.Count, reference.Count);
                for (int k = 0; k < fast.Count; ++k) {
                    // Order, turn and difference must each match exactly, not just the set of
                    // tiles; the stream names cell i and rank k.
                    EXPECT_EQ(fast.Tiles[k].tileid, reference.Tiles[k].tileid) << i << " " << k;
                    EXPECT_EQ(fast.Tiles[k].RotateID, reference.Tiles[k].RotateID) << i << " " << k;
                    EXPECT_EQ(fast.Tiles[k].diff, reference.Tiles[k].diff) << i << " " << k;
                }
                // Beyond the ranked list, the packed cell is compared directly with tiles 0, 50,
                // 100 and so on, in each of six turns.
                const auto packed = ranker.packCell(cell.ICinfo);
                for (int t = 0; t < tiles; t += 50)
                    for (int r = 0; r < 6; ++r)
                        EXPECT_EQ(ranker.difference(packed, t, r),
                                  LabDiffMasked(cell.ICinfo, lib->items[t].ICinfoRot[r]));
            }
        }
    });
}

TEST(LabRanking, LabPicksTheTileThatLooksCloserWhereRgbDoesNot) {
    // A dark blue cell. In RGB the black tile is nearer; to the eye the brighter blue one is.
    auto lib = UniformLibrary({{0, 0, 0}, {0, 0, 200}});
    auto project = GridProject(1, 1);
    // In the one channel that differs, the cell is 90 from the first tile and 110 from the second,
    // so RGB ranks tile 0 first.
    project->Cells[0][0].ICinfo = UniformInfo(0, 0, 90);
    for (const auto& [space, expected] :
         {std::pair{MatchSpace::Rgb, 0}, std::pair{MatchSpace::Lab, 1}}) {
        TGoodTileList list;
        CandidateRanker(*lib, space)
            .rank(*project, *lib, DefaultRenderOptions(), project->Cells[0][0], list, false);
        // Both tiles are listed in either space; only their order changes.
        ASSERT_EQ(list.Count, 2);
        EXPECT_EQ(list.Tiles[0].tileid, expected);
    }
}

TEST(LabRanking, ThePlacementPassComparesInLabToo) {
    // Two cells and one tile: the tile goes to the cell that looks closer in L*a*b*.
    auto project = GridProject(2, 1);
    // The tile at 90 is 90 from this cell and 110 from the next, so RGB places it in column 0.
    project->Cells[0][0].ICinfo = UniformInfo(0, 0, 0);
    project->Cells[0][1].ICinfo = UniformInfo(0, 0, 200);
    project->forEachCell([](TCell& c) { c.PriLevel = PriorityNoFill; });
    auto lib = UniformLibrary({{0, 0, 90}});
    TRenderOptions options = DefaultRenderOptions();
    options.UseAll = true;
    // RgbMatch is set in both runs, so the space passed to TileSearch is what flips the result.
    options.RgbMatch = true;
    for (const auto& [space, column] :
         {std::pair{MatchSpace::Rgb, 0}, std::pair{MatchSpace::Lab, 1}}) {
        // A fresh project for each pass, with the cells copied from the template, keeps the first
        // placement out of the second.
        auto p = GridProject(2, 1);
        for (int x = 0; x < 2; ++x) p->Cells[0][x] = project->Cells[0][x];
        // Resetting the use count lets the second pass start from the same tile state as the
        // first.
        lib->items[0].UseCount = 0;
        TGoodTileList list;
        TileSearch(*p, *lib, options, list, {}, space).Search_withoptions();
        EXPECT_EQ(p->Cells[0][column].TileID, 0);
        // The other cell keeps TileID -1, so the single tile is placed exactly once.
        EXPECT_EQ(p->Cells[0][1 - column].TileID, -1);
    }
}
