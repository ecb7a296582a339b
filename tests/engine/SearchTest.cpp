/*
 * Tests TileSearch and DitherSpread. Most tests build a grid or a set of ring cells, run
 * Search_withoptions, and check which tile and rotation each cell holds and how far each tile's
 * UseCount rose. Two tests build their expectation from ReferenceGoodTileList: one takes the head
 * of its list cell by cell, the other plugs it in through setRanking. SeedRandom is called before
 * compared searches so that both draw the same random numbers. Progress and beep callbacks are
 * passed as a pair, and a CancelRequest tied to the progress can stop a run.
 */
#include "EngineFixtures.h"
#include "ReferenceRanking.h"

#include "engine/Random.h"
#include "engine/Search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

// Random level 1 with scan-line order and no dithering makes the outcome depend only on cell
// colours and use counts, so the tests can predict the chosen tiles.
TRenderOptions deterministicOptions() {
    TRenderOptions o = DefaultRenderOptions();
    o.RandomLevel = 1;
    o.ScanlineSearch = true;
    o.DitherOn = false;
    return o;
}

// Cells of a 4 x 3 grid with colours spread over the grey scale.
void sampleGreys(TMosaicProject& p) {
    for (int y = 0; y < p.cfg.Vcc; ++y)
        for (int x = 0; x < p.cfg.Hcc; ++x) {
            // The grey is the cell index times 20, so the 4 x 3 grid runs from 0 at the top left
            // to 220 at the bottom right.
            const int v = (y * p.cfg.Hcc + x) * 20;
            p.Cells[y][x].ICinfo = UniformInfo(v, v, v);
        }
}

} // namespace

TEST(DitherSpread, WorkedExampleAndClamping) {
    const TimgColorInfo src = UniformInfo(100, 100, 100);
    const TimgColorInfo tile = UniformInfo(90, 110, 100);
    const TimgColorInfo target = UniformInfo(50, 50, 50);
    // The error, source minus tile, is 10, -10, 0. Times 7/16 it becomes 4.375, -4.375, 0, and
    // added to the target 50 it gives 54.375 and 45.625. The expected 54 and 45 show that the
    // fraction is dropped. Only the rgba channels and the grid's rgb change.
    const TimgColorInfo out = DitherSpread(src, tile, target, 7.0f / 16);
    EXPECT_EQ(out.ci1.rgba.r, 54);
    EXPECT_EQ(out.ci1.rgba.g, 45);
    EXPECT_EQ(out.ci1.rgba.b, 50);
    EXPECT_EQ(out.ci64[10].rgba.r, 54);
    EXPECT_EQ(out.ci64[10].rgb, 0xFF362D32u);
    EXPECT_EQ(out.ci1.rgb, target.ci1.rgb) << "ci1.rgb keeps the target's value";
    EXPECT_EQ(out.ci4[0].rgba.r, 50);
    EXPECT_EQ(out.ci1.Lab.X, target.ci1.Lab.X);

    // Here the error of 255, -255, 255 pushes the target to 505, -250, 383, which is clamped into
    // 0..255.
    const TimgColorInfo bright = DitherSpread(UniformInfo(255, 0, 255), UniformInfo(0, 255, 0),
                                              UniformInfo(250, 5, 128), 1.0f);
    EXPECT_EQ(bright.ci1.rgba.r, 255);
    EXPECT_EQ(bright.ci1.rgba.g, 0);
    EXPECT_EQ(bright.ci1.rgba.b, 255);
}

TEST(TileSearch, ScanlineWithRandomLevelOneTakesTheBestAvailableInOrder) {
    auto project = GridProject(4, 3);
    sampleGreys(*project);
    std::vector<std::array<int, 3>> colours;
    for (int v = 0; v < 256; v += 15) colours.push_back({v, v, v});
    auto lib = UniformLibrary(colours);
    TRenderOptions options = deterministicOptions();
    options.RepeatMax = 1;

    // The expected result: the reference list's head for every cell in scan-line order.
    auto expected = GridProject(4, 3);
    sampleGreys(*expected);
    auto expectedLib = UniformLibrary(colours);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            TGoodTileList list;
            TCell& c = expected->Cells[y][x];
            ReferenceGoodTileList(*expected, *expectedLib, options, c, list, false);
            ASSERT_GT(list.Count, 0);
            c.TileID = list.Tiles[0].tileid;
            // Raising the use count by hand lets the availability check skip placed tiles under
            // RepeatMax 1 for the later cells of the expectation.
            ++expectedLib->items[c.TileID].UseCount;
        }

    TGoodTileList candidates;
    // The library holds 18 greys, 0, 15, ..., 255, for the 12 cells.
    TileSearch(*project, *lib, options, candidates).Search_withoptions();
    EXPECT_TRUE(project->cfg.searchDone);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(project->Cells[y][x].TileID, expected->Cells[y][x].TileID) << x << "," << y;
    for (std::size_t t = 0; t < colours.size(); ++t)
        EXPECT_EQ(lib->items[t].UseCount, expectedLib->items[t].UseCount);
}

TEST(TileSearch, PackedSearchEqualsTheReferenceSearchWithDitheringAndRandomOrder) {
    std::mt19937 rng(7);
    // Each library comes from a fresh generator seeded 99, so the two 600-tile libraries are
    // equal. The cell colours come from the separate generator seeded 7.
    auto makeLib = [] {
        std::mt19937 libRng(99);
        return MakeLibrary(600, [&](int, TTileItem& item) {
            item.ICinfo = RandomInfo(libRng, 255);
            for (auto& rot : item.ICinfoRot) rot = RandomInfo(libRng, 255);
        });
    };
    auto fastLib = makeLib(), refLib = makeLib();
    auto fast = GridProject(12, 9), ref = GridProject(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            fast->Cells[y][x].ICinfo = ref->Cells[y][x].ICinfo = RandomInfo(rng, 255);
    fast->Cells[2][3].PriLevel = ref->Cells[2][3].PriLevel = 0;
    fast->Cells[5][5].PriLevel = ref->Cells[5][5].PriLevel = 3;
    TRenderOptions options = DefaultRenderOptions(); // random order, dithering, level 10
    options.RepeatMax = 2;
    options.RepeatRadiusOn = true;
    options.UseAll = true;

    TGoodTileList fastList, refList;
    // Reseeding before each search gives both searches the same random order and random choices.
    // The only difference left is setRanking, which swaps the packed ranking for the plain one.
    SeedRandom(2024);
    TileSearch(*fast, *fastLib, options, fastList).Search_withoptions();
    SeedRandom(2024);
    TileSearch refSearch(*ref, *refLib, options, refList);
    refSearch.setRanking([&](const TCell& cell, TGoodTileList& list) {
        ReferenceGoodTileList(*ref, *refLib, options, cell, list, false);
    });
    refSearch.Search_withoptions();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            EXPECT_EQ(fast->Cells[y][x].TileID, ref->Cells[y][x].TileID);
            EXPECT_EQ(fast->Cells[y][x].Rotate, ref->Cells[y][x].Rotate);
            // Comparing ICinfo byte for byte checks that dithering spread the same errors into the
            // same cells in the same order.
            EXPECT_EQ(std::memcmp(&fast->Cells[y][x].ICinfo, &ref->Cells[y][x].ICinfo,
                                  sizeof(TimgColorInfo)),
                      0);
        }
    EXPECT_EQ(fast->Cells[5][5].TileID == -1, ref->Cells[5][5].TileID == -1);
}

TEST(TileSearch, NoFillCellsStayEmptyButTheSearchIsDone) {
    auto project = GridProject(3, 3);
    // Every cell is No Fill, so no tile is placed, yet the search still reports itself done.
    project->forEachCell([](TCell& c) { c.PriLevel = PriorityNoFill; });
    auto lib = UniformLibrary({{0, 0, 0}, {255, 255, 255}});
    TGoodTileList list;
    TileSearch(*project, *lib, DefaultRenderOptions(), list).Search_withoptions();
    EXPECT_TRUE(project->cfg.searchDone);
    project->forEachCell([](TCell& c) { EXPECT_EQ(c.TileID, -1); });
}

TEST(TileSearch, UseLimitLeavesLaterCellsEmpty) {
    auto project = GridProject(4, 3);
    sampleGreys(*project);
    auto lib = UniformLibrary({{0, 0, 0}, {128, 128, 128}, {255, 255, 255}});
    TRenderOptions options = deterministicOptions();
    options.RepeatMax = 1;
    TGoodTileList list;
    // The first cells hold greys 0, 20 and 40. Cell 0 takes black exactly. Cell 1 finds black used
    // and takes grey 128. Cell 2 gets the only tile left, white. With RepeatMax 1 the nine later
    // cells find nothing.
    TileSearch(*project, *lib, options, list).Search_withoptions();
    int filled = 0;
    project->forEachCell([&](TCell& c) { filled += c.TileID >= 0; });
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(project->Cells[0][0].TileID, 0);
    EXPECT_EQ(project->Cells[0][1].TileID, 1);
    EXPECT_EQ(project->Cells[0][2].TileID, 2);
    EXPECT_EQ(project->Cells[2][3].TileID, -1);
}

TEST(TileSearch, OrientationSetsTheCellRotation) {
    auto lib = MakeLibrary(1, [](int, TTileItem& item) {
        // Only orientation 3 matches the cell exactly, and the search records it as a rotation of
        // pi radians.
        for (int r = 0; r < 6; ++r) item.ICinfoRot[r] = UniformInfo(r == 3 ? 40 : 200, 40, 40);
    });
    auto project = GridProject(1, 1);
    project->Cells[0][0].ICinfo = UniformInfo(40, 40, 40);
    TGoodTileList list;
    TileSearch(*project, *lib, deterministicOptions(), list).Search_withoptions();
    EXPECT_EQ(project->Cells[0][0].TileID, 0);
    EXPECT_DOUBLE_EQ(project->Cells[0][0].Rotate, std::numbers::pi);
}

TEST(TileSearch, PlacementPassPutsEveryTileAtItsBestFreeCell) {
    auto project = GridProject(4, 3);
    sampleGreys(*project);
    // With every cell No Fill the cell-by-cell pass places nothing, so every placement checked
    // below comes from the UseAll pass.
    project->forEachCell([](TCell& c) { c.PriLevel = PriorityNoFill; });
    // Tile t matches cell 11 - t exactly; two more tiles than cells find nothing.
    std::vector<std::array<int, 3>> colours;
    // Tile t is grey (11 - t) x 20 and cell i is grey i x 20, so tile 11 - i matches cell i
    // exactly.
    for (int t = 0; t < 14; ++t) colours.push_back({(11 - t) * 20, (11 - t) * 20, (11 - t) * 20});
    // Tiles 12 and 13 are black like tile 11. The test expects tile 11 in cell 0 and tile 12
    // unused.
    colours[12] = colours[13] = {0, 0, 0};
    auto lib = UniformLibrary(colours);
    TRenderOptions options = deterministicOptions();
    options.UseAll = true;
    TGoodTileList list;
    TileSearch(*project, *lib, options, list).Search_withoptions();
    std::set<int> used;
    for (int i = 0; i < 12; ++i) {
        const TCell& c = project->Cells[i / 4][i % 4];
        EXPECT_EQ(c.TileID, 11 - i) << "cell " << i;
        EXPECT_EQ(c.Rotate, 0) << "the placement pass keeps the layout's rotation";
        used.insert(c.TileID);
    }
    EXPECT_EQ(used.size(), 12u);
    EXPECT_EQ(lib->items[12].UseCount, 0);
}

TEST(TileSearch, RingCellWithoutCandidatesBeepsOnEveryLaterAttempt) {
    TMosaicProject project;
    project.cfg.ProjectPatternType = PatternTypeRings;
    project.cfg.AddonTilesCount = 5;
    // Five enabled ring cells of priority 1 are red 250, except cell 1, which is black.
    for (int e = 0; e < 5; ++e) {
        TCell& c = project.AddonTiles[e];
        c.CellAID = e;
        c.TileID = -1;
        c.enable = true;
        c.PriLevel = 1;
        c.ICinfo = UniformInfo(e == 1 ? 0 : 250, 0, 0);
    }
    auto lib = UniformLibrary({{250, 0, 0}, {0, 0, 255}});
    // Only tile 0, red 250, stays enabled.
    lib->ItemEnable[1] = false;
    TRenderOptions options = deterministicOptions();
    options.RepeatMax = 1; // cell 0 takes the only tile; cell 1 then finds none
    int beeps = 0;
    TGoodTileList list;
    // The second member of the pair is the beep callback, counted here. The progress slot is left
    // empty.
    TileSearch(project, *lib, options, list, {{}, [&beeps] { ++beeps; }}).Search_withoptions();
    EXPECT_EQ(project.AddonTiles[0].TileID, 0);
    for (int e = 1; e < 5; ++e) EXPECT_EQ(project.AddonTiles[e].TileID, -1);
    EXPECT_EQ(beeps, 4) << "five attempts: one fills cell 0, four beep at cell 1";
}

TEST(TileSearch, RingDitherGoesWholeToTheNextCell) {
    TMosaicProject project;
    project.cfg.ProjectPatternType = PatternTypeRings;
    project.cfg.AddonTilesCount = 2;
    for (int e = 0; e < 2; ++e) {
        project.AddonTiles[e].CellAID = e;
        project.AddonTiles[e].TileID = -1;
        project.AddonTiles[e].enable = true;
        project.AddonTiles[e].PriLevel = e; // cell 0 first
        project.AddonTiles[e].ICinfo = UniformInfo(100, 100, 100);
    }
    auto lib = UniformLibrary({{90, 110, 100}});
    TRenderOptions options = deterministicOptions();
    options.DitherOn = true;
    options.DitherLevel = 0.5f;
    options.RepeatMaxOn = false;
    TGoodTileList list;
    TileSearch search(project, *lib, options, list);
    // Only cell 0 is searched. Its error of 10, -10, 0 times DitherLevel 0.5 lands in full on cell
    // 1, moving 100, 100 to 105, 95.
    search.Search_Tile_for_AddOn(false, 0);
    EXPECT_EQ(project.AddonTiles[1].ICinfo.ci1.rgba.r, 105);
    EXPECT_EQ(project.AddonTiles[1].ICinfo.ci1.rgba.g, 95);
}

TEST(TileSearch, ProgressReachesOneHundred) {
    auto project = GridProject(5, 5);
    sampleGreys(*project);
    auto lib = UniformLibrary({{0, 0, 0}, {255, 255, 255}});
    int last = -1;
    bool monotonic = true;
    TGoodTileList list;
    // The callback records whether a percentage ever went down.
    const Progress progress([&](int percent, const QString&) {
        monotonic = monotonic && percent >= last;
        last = percent;
    });
    EXPECT_TRUE(TileSearch(*project, *lib, DefaultRenderOptions(), list, {progress, {}})
                    .Search_withoptions());
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(monotonic);
}

TEST(TileSearch, StopsWhenCancelledKeepingCountsInStep) {
    auto project = GridProject(8, 8);
    sampleGreys(*project);
    auto lib = UniformLibrary({{0, 0, 0}, {128, 128, 128}, {255, 255, 255}});
    CancelRequest cancel;
    int reports = 0;
    const Progress progress(
        [&](int, const QString&) {
            // The 20th report requests cancellation through the CancelRequest the Progress was
            // built with.
            if (++reports == 20) cancel.request();
        },
        cancel);
    TGoodTileList list;
    // A cancelled search returns false and leaves searchDone false.
    EXPECT_FALSE(TileSearch(*project, *lib, DefaultRenderOptions(), list, {progress, {}})
                     .Search_withoptions());
    EXPECT_FALSE(project->cfg.searchDone);
    int placed = 0, empty = 0;
    std::vector<int> uses(3, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int id = project->Cells[y][x].TileID;
            if (id < 0) {
                ++empty;
                continue;
            }
            ++placed;
            ++uses[id];
        }
    EXPECT_GT(empty, 0) << "the run stopped before the end";
    EXPECT_GT(placed + empty, 0);
    // Each UseCount has to equal the tile's placements on the grid. This checks that a stop never
    // leaves a count raised without its cell, or a cell filled without its count.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(lib->items[t].UseCount, uses[t]);
}
