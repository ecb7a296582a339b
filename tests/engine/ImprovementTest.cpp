// The improvement pass: it never raises the total difference and keeps every limit.

#include "EngineFixtures.h"
#include "ReferenceRanking.h"

#include "engine/Improvement.h"
#include "engine/Random.h"
#include "engine/RepeatWindow.h"
#include "engine/Search.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>

namespace {

// One configuration under test: rings or grid, repeat radius on or off, the RepeatMax value, stock
// caps or none, and the colour space in which differences are measured.
struct Limits {
    bool rings;
    bool repeatRadius;
    int repeatMax;
    bool stock;
    MatchSpace space;
};

// source is filled in forEachCell order, the same order later used to restore colours and to
// compare snapshots.
struct World {
    std::unique_ptr<TMosaicProject> project;
    std::unique_ptr<TTilelib> lib;
    TRenderOptions options = DefaultRenderOptions();
    std::vector<std::int32_t> stock;
    std::vector<TimgColorInfo> source; // the cells' colours before the search dithered them
};

// A random project searched with dithering and random order, then given back its source colours
// as the program samples them again before the pass.
World searchedWorld(const Limits& limits, std::uint64_t seed) {
    World w;
    // Adding rings to the seed keeps a ring case and a grid case with the same seed from drawing
    // the same library.
    std::mt19937 rng(unsigned(seed) * 977 + limits.rings);
    w.lib = MakeLibrary(70, [&](int, TTileItem& item) {
        item.ICinfo = RandomInfo(rng, 255);
        for (auto& rot : item.ICinfoRot) rot = RandomInfo(rng, 255);
    });
    // Tile 5 is disabled, so neither the search nor the pass may leave it in a cell.
    w.lib->ItemEnable[5] = false;
    if (limits.rings) {
        w.project = std::make_unique<TMosaicProject>();
        w.project->cfg.ProjectPatternType = PatternTypeRings;
        w.project->cfg.AddonTilesCount = 60;
        for (int e = 0; e < 60; ++e) {
            TCell& c = w.project->AddonTiles[e];
            c = TCell{};
            c.CellAID = e;
            c.TileID = -1;
            c.enable = true;
        }
    } else {
        w.project = GridProject(10, 6);
    }
    int i = 0;
    w.project->forEachCell([&](TCell& c) {
        c.ICinfo = RandomInfo(rng, 255);
        // Cells 3, 10, 17 and so on get PriorityNoFill; the others cycle through priorities 0, 1
        // and 2. For example, i = 4 gives priority 1.
        c.PriLevel = i % 7 == 3 ? PriorityNoFill : i % 3;
        ++i;
    });
    w.options.RepeatMax = limits.repeatMax;
    w.options.RepeatRadiusOn = limits.repeatRadius;
    w.options.RepeatRadius = 1;
    if (limits.stock)
        for (int t = 0; t < 70; ++t) w.stock.push_back(int(rng() % 3));
    w.project->forEachCell([&](TCell& c) { w.source.push_back(c.ICinfo); });
    SeedRandom(seed);
    TGoodTileList list;
    TileSearch search(*w.project, *w.lib, w.options, list, {}, limits.space);
    search.setStock(w.stock);
    search.Search_withoptions();
    i = 0;
    // The search dithered ICinfo; the pass and every total are measured against these restored
    // source colours.
    w.project->forEachCell([&](TCell& c) { c.ICinfo = w.source[std::size_t(i++)]; });
    return w;
}

int orientation(const TCell& c) {
    // Rotate is in radians in steps of pi / 3. For example, 2pi/3 rounds to 2. The % 6 maps a full
    // turn back to 0.
    return int(std::lround(c.Rotate / (std::numbers::pi / 3))) % 6;
}

// Adds up differences for enabled, filled cells below PriorityNoFill, independently of
// ImproveMosaic's own accounting.
std::int64_t total(World& w, MatchSpace space) {
    std::int64_t sum = 0;
    w.project->forEachCell([&](TCell& c) {
        if (c.enable && c.TileID >= 0 && c.PriLevel < PriorityNoFill)
            sum += ReferenceDifference(c.ICinfo, w.lib->items[c.TileID].ICinfoRot[orientation(c)],
                                       space);
    });
    return sum;
}

// A snapshot of tile and rotation per cell; two snapshots are equal only when no cell changed.
std::vector<std::pair<int, double>> cellsOf(World& w) {
    std::vector<std::pair<int, double>> cells;
    w.project->forEachCell([&](TCell& c) { cells.emplace_back(c.TileID, c.Rotate); });
    return cells;
}

} // namespace

TEST(Improvement, NeverRaisesTheTotalAndKeepsEveryLimit) {
    const Limits cases[] = {{false, false, 500, false, MatchSpace::Rgb},
                            {false, true, 2, false, MatchSpace::Rgb},
                            {false, true, 500, true, MatchSpace::Lab},
                            {true, true, 1, false, MatchSpace::Rgb},
                            {true, false, 500, true, MatchSpace::Rgb}};
    for (const Limits& limits : cases) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            World w = searchedWorld(limits, seed);
            const auto before = cellsOf(w);
            const std::int64_t totalBefore = total(w, limits.space);
            SeedRandom(seed);
            const ImprovementReport report =
                ImproveMosaic(*w.project, *w.lib, w.options, w.stock, limits.space);
            const std::string where = "case rings=" + std::to_string(limits.rings) +
                                      " radius=" + std::to_string(limits.repeatRadius) +
                                      " seed=" + std::to_string(seed);
            // The report's totals must agree with an independent sum before and after the pass,
            // and the after total may not exceed the before total.
            EXPECT_EQ(report.before, totalBefore) << where;
            EXPECT_EQ(report.after, total(w, limits.space)) << where;
            EXPECT_LE(report.after, report.before) << where;
            EXPECT_FALSE(report.cancelled);

            std::map<int, int> uses;
            const auto after = cellsOf(w);
            int i = 0;
            w.project->forEachCell([&](TCell& c) {
                const auto& was = before[std::size_t(i++)];
                // Disabled cells, PriorityNoFill cells and cells empty before the pass must keep
                // both tile and rotation.
                const bool fixed = !c.enable || c.PriLevel == PriorityNoFill || was.first < 0;
                if (fixed) {
                    EXPECT_EQ(c.TileID, was.first) << where << ": a fixed cell changed";
                    EXPECT_EQ(c.Rotate, was.second) << where;
                }
                if (c.TileID < 0) return;
                ++uses[c.TileID];
                EXPECT_TRUE(w.lib->ItemEnable[c.TileID]) << where;
                if (limits.repeatRadius) {
                    int same = 0;
                    // The visit counts the cell itself, so exactly one match means no other copy
                    // lies within the radius.
                    VisitRepeatWindow(*w.project, c, w.options.RepeatRadius, [&](std::int32_t id) {
                        same += id == c.TileID;
                        return true;
                    });
                    EXPECT_EQ(same, 1) << where << ": a repeat within the radius";
                }
            });
            // uses[t] is 0 for tiles never placed. UseCount must equal the real count, and that
            // count must respect RepeatMax and, when given, the tile's stock cap.
            for (int t = 0; t < w.lib->Count; ++t) {
                EXPECT_EQ(w.lib->items[t].UseCount, uses[t]) << where << " tile " << t;
                EXPECT_LE(uses[t], w.options.RepeatMax) << where;
                if (limits.stock) {
                    EXPECT_LE(uses[t], w.stock[t]) << where << " tile " << t;
                }
            }
            // Each seeded search must leave something for the pass to change; otherwise the checks
            // above would pass trivially.
            EXPECT_NE(after, before) << where << ": the random search leaves room to improve";
        }
    }
}

TEST(Improvement, TheSameSeedGivesTheSameMosaic) {
    const Limits limits{false, true, 2, true, MatchSpace::Rgb};
    // Every call builds the same world from seed 9 and differs only in the seed given to the pass.
    const auto improved = [&](std::uint64_t seed) {
        World w = searchedWorld(limits, 9);
        SeedRandom(seed);
        ImproveMosaic(*w.project, *w.lib, w.options, w.stock, limits.space);
        return cellsOf(w);
    };
    EXPECT_EQ(improved(5), improved(5));
}

TEST(Improvement, WithoutBindingLimitsEveryCellEndsOnItsBestTile) {
    // With RepeatMaxOn off and an empty stock, no limit binds, so each filled cell should reach
    // the smallest masked difference any candidate offers. Only diffs are compared, so an equally
    // good other tile is accepted.
    World w = searchedWorld({false, false, 500, false, MatchSpace::Rgb}, 8);
    w.options.RepeatMaxOn = false;
    ImproveMosaic(*w.project, *w.lib, w.options, {}, MatchSpace::Rgb);
    w.project->forEachCell([&](TCell& c) {
        if (c.TileID < 0 || c.PriLevel == PriorityNoFill) return;
        TGoodTileList best;
        ReferenceGoodTileList(*w.project, *w.lib, w.options, c, best, true);
        EXPECT_EQ(ImgColorDiffMasked(c.ICinfo, w.lib->items[c.TileID].ICinfoRot[orientation(c)]),
                  best.Tiles[0].diff);
    });
}

TEST(Improvement, SwapsWhenTheStockAllowsNoOtherMove) {
    // Two cells, two tiles, one cap each, placed the wrong way round: only a swap helps.
    auto project = GridProject(2, 1);
    project->Cells[0][0].ICinfo = UniformInfo(10, 10, 10);
    project->Cells[0][1].ICinfo = UniformInfo(240, 240, 240);
    auto lib = UniformLibrary({{0, 0, 0}, {255, 255, 255}});
    project->Cells[0][0].TileID = 1;
    project->Cells[0][1].TileID = 0;
    // UseCount 1 matches the placed tiles. With caps of 1, moving either cell to the other tile
    // alone would exceed a cap, so only a swap improves the total.
    lib->items[0].UseCount = lib->items[1].UseCount = 1;
    const std::vector<std::int32_t> stock{1, 1};
    const ImprovementReport report =
        ImproveMosaic(*project, *lib, DefaultRenderOptions(), stock, MatchSpace::Rgb);
    EXPECT_EQ(project->Cells[0][0].TileID, 0);
    EXPECT_EQ(project->Cells[0][1].TileID, 1);
    EXPECT_EQ(report.changedCells, 2);
    EXPECT_LT(report.after, report.before);

    // A cell filled earlier (priority 0) does not get worse for a later one's sake.
    project->Cells[0][0].TileID = 1;
    project->Cells[0][1].TileID = 0;
    project->Cells[0][0].ICinfo = UniformInfo(200, 200, 200); // white suits it, black less so
    project->Cells[0][0].PriLevel = 0;
    project->Cells[0][1].ICinfo = UniformInfo(255, 255, 255);
    ImproveMosaic(*project, *lib, DefaultRenderOptions(), stock, MatchSpace::Rgb);
    // A swap would lower the total, since cell 1 drops from 255 to 0 per channel while cell 0
    // rises from 55 to 200. Still, cell 0 at priority 0 must keep tile 1.
    EXPECT_EQ(project->Cells[0][0].TileID, 1);
}
