// The search with the caps the user owns as a hard limit.

#include "EngineFixtures.h"

#include "engine/Random.h"
#include "engine/Search.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// n cells of random colours, each tile at most once: a stock of 1 everywhere.
struct StockCase {
    // These flags select the search to run: scan-line or random order, dithering, the UseAll pass,
    // and 40 ring cells instead of an 8 x 5 grid.
    bool scanline;
    bool dither;
    bool useAll;
    bool rings;
};

// Makes count enabled ring cells of priority 1 with no tile, their colours drawn from the caller's
// generator.
std::unique_ptr<TMosaicProject> randomRings(int count, std::mt19937& rng) {
    auto p = std::make_unique<TMosaicProject>();
    p->cfg.ProjectPatternType = PatternTypeRings;
    p->cfg.AddonTilesCount = count;
    for (int e = 0; e < count; ++e) {
        TCell& c = p->AddonTiles[e];
        c.CellAID = e;
        c.TileID = -1;
        c.enable = true;
        c.PriLevel = 1;
        c.ICinfo = RandomInfo(rng, 255);
    }
    return p;
}

// The enabled cells of priority 0 to 2 without a tile.
int emptyFillable(TMosaicProject& project) {
    // Counts the cells that could take a tile but hold none. No Fill and disabled cells are not
    // counted.
    int empty = 0;
    project.forEachCell(
        [&](TCell& c) { empty += c.enable && c.PriLevel < PriorityNoFill && c.TileID == -1; });
    return empty;
}

std::map<int, int> usesOf(TMosaicProject& project) {
    std::map<int, int> uses;
    // Maps each tile id to the number of cells holding it, over every cell forEachCell visits.
    project.forEachCell([&](TCell& c) {
        if (c.TileID >= 0) ++uses[c.TileID];
    });
    return uses;
}

} // namespace

TEST(StockSearch, AStockOfOneUsesEveryTileAtMostOnceInEveryPass) {
    const StockCase cases[] = {{false, true, false, false},
                               {true, false, false, false},
                               {false, true, true, false},
                               {false, true, false, true},
                               {true, true, false, true}};
    for (const StockCase& c : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            // Adding the ring flag to the seed gives the grid and ring cases of one seed different
            // colours.
            std::mt19937 rng(unsigned(seed) * 31 + c.rings);
            auto lib = MakeLibrary(60, [&](int, TTileItem& item) {
                item.ICinfo = RandomInfo(rng, 255);
                // Every orientation equals the tile's own colour, so the rotation chosen cannot
                // change which tile wins.
                for (auto& rot : item.ICinfoRot) rot = item.ICinfo;
            });
            auto project = c.rings ? randomRings(40, rng) : GridProject(8, 5);
            if (!c.rings)
                project->forEachCell([&](TCell& cell) { cell.ICinfo = RandomInfo(rng, 255); });
            TRenderOptions options = DefaultRenderOptions();
            options.ScanlineSearch = c.scanline;
            options.DitherOn = c.dither;
            options.UseAll = c.useAll;
            // A stock of 1 for each of 60 tiles against 40 cells is enough to fill every cell
            // without using any tile twice.
            const std::vector<std::int32_t> stock(60, 1);
            SeedRandom(seed);
            TGoodTileList list;
            TileSearch search(*project, *lib, options, list);
            search.setStock(stock);
            ASSERT_TRUE(search.Search_withoptions());
            const auto uses = usesOf(*project);
            for (const auto& [tile, n] : uses) {
                EXPECT_EQ(n, 1) << "tile " << tile << " seed " << seed;
                // UseCount must agree with the cells, so the stock limit and the use count move
                // together.
                EXPECT_EQ(lib->items[tile].UseCount, n);
            }
            EXPECT_EQ(uses.size(), 40u) << "60 caps fill all 40 cells";
            EXPECT_EQ(emptyFillable(*project), 0);
        }
    }
}

TEST(StockSearch, TooFewCapsLeaveTheLeastImportantCellsEmpty) {
    // 4 x 3 cells: row 0 priority 0, row 1 priority 1, row 2 priority 2; cell (1, 2) is "No Fill".
    // Greys from dark to light; the grout is white, so among cells of one priority the lightest
    // lose least when left empty.
    auto project = GridProject(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            TCell& c = project->Cells[y][x];
            c.PriLevel = y;
            // The grey rises by 50 along a row and by 5 down a column. Row 0 reads 40, 90, 140,
            // 190, and each row below is 5 lighter at each place.
            const int v = 40 + 50 * x + 5 * y;
            c.ICinfo = UniformInfo(v, v, v);
        }
    // Cell x 1, y 2 is No Fill, which leaves 11 cells to fill.
    project->Cells[2][1].PriLevel = PriorityNoFill;
    auto lib = UniformLibrary({{0, 0, 0}, {128, 128, 128}, {255, 255, 255}});
    TRenderOptions options = DefaultRenderOptions();
    options.GroutColor = 0xFFFFFFFF;
    options.UseAll = true; // the placement pass keeps to the stock too
    // 11 cells to fill, 6 caps: the three priority-2 cells and the two lightest of priority 1
    // stay empty.
    const std::vector<std::int32_t> stock{2, 2, 2};
    for (std::uint64_t seed : {4u, 5u, 6u}) {
        auto p = GridProject(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) p->Cells[y][x] = project->Cells[y][x];
        // The library is shared across seeds, so its use counts restart at 0 and the cells are
        // copied afresh from the template on each run.
        for (int t = 0; t < 3; ++t) lib->items[t].UseCount = 0;
        SeedRandom(seed);
        TGoodTileList list;
        TileSearch search(*p, *lib, options, list);
        search.setStock(stock);
        ASSERT_TRUE(search.Search_withoptions());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                // All of row 2 stays empty, the No Fill cell with it. In row 1 the two lightest
                // cells, x 2 and 3, stay empty too.
                const bool expectEmpty = y == 2 || (y == 1 && x >= 2);
                EXPECT_EQ(p->Cells[y][x].TileID == -1, expectEmpty)
                    << "cell " << x << "," << y << " seed " << seed;
            }
        EXPECT_EQ(emptyFillable(*p), 5);
        // All six caps are used, two of each tile.
        for (int t = 0; t < 3; ++t) EXPECT_EQ(lib->items[t].UseCount, 2);
    }
}

TEST(StockSearch, TheRepeatLimitStillHoldsUnderALargerStock) {
    auto project = GridProject(5, 4);
    project->forEachCell([](TCell& c) { c.ICinfo = UniformInfo(90, 90, 90); });
    auto lib = UniformLibrary({{90, 90, 90}, {0, 0, 0}});
    TRenderOptions options = DefaultRenderOptions();
    options.RepeatMax = 3;
    TGoodTileList list;
    TileSearch search(*project, *lib, options, list);
    const std::vector<std::int32_t> stock{50, 1};
    search.setStock(stock);
    search.Search_withoptions();
    // All 20 cells match tile 0 exactly, and its stock of 50 would cover them, yet RepeatMax 3
    // stops it at 3. Black is used once, as its stock of 1 allows, so 20 - 4 = 16 cells stay
    // empty.
    EXPECT_EQ(lib->items[0].UseCount, 3);
    EXPECT_EQ(lib->items[1].UseCount, 1);
    EXPECT_EQ(emptyFillable(*project), 16);
}

TEST(StockSearch, ANoStockSearchIsTheSearchWithoutAStock) {
    // Builds the same library, cells and random seed on each call, optionally sets an empty stock,
    // and returns every cell's tile and rotation.
    const auto run = [](bool setEmptyStock) {
        std::mt19937 rng(11);
        auto lib = MakeLibrary(80, [&](int, TTileItem& item) {
            item.ICinfo = RandomInfo(rng, 255);
            for (auto& rot : item.ICinfoRot) rot = RandomInfo(rng, 255);
        });
        auto project = GridProject(9, 7);
        project->forEachCell([&](TCell& c) { c.ICinfo = RandomInfo(rng, 255); });
        TRenderOptions options = DefaultRenderOptions();
        options.UseAll = true;
        SeedRandom(77);
        TGoodTileList list;
        TileSearch search(*project, *lib, options, list);
        if (setEmptyStock) search.setStock({});
        search.Search_withoptions();
        std::vector<std::pair<int, double>> cells;
        project->forEachCell([&](TCell& c) { cells.emplace_back(c.TileID, c.Rotate); });
        return cells;
    };
    // An empty stock must leave every choice the same as a search without one.
    EXPECT_EQ(run(false), run(true));
}
