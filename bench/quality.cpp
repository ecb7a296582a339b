// The quality score and the improvement pass on 100 x 100 mosaics.

#include "SyntheticCaps.h"

#include "engine/Improvement.h"
#include "engine/Random.h"
#include "engine/Search.h"
#include "output/QualityScore.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

// A 100 x 100 grid of round caps of 50 pixels with gaps of 0.5, as the wizard makes it, each
// cell holding a random tile in a random turn, over a picture of soft colour bands.
struct ScoredWorld {
    // Each cell below picks its tile with rng() % 2000, so this library must hold at least 2000
    // tiles. capLibrary seeds its generator with the tile count, so every ScoredWorld gets the
    // same tiles.
    std::unique_ptr<TMosaicProject> project = std::make_unique<TMosaicProject>();
    std::unique_ptr<TTilelib> library = capLibrary(2000);
    TRenderOptions options = DefaultRenderOptions();
    QImage mainImage;
    double mainImageScale = 0;
    ShapeMaskSet masks;

    // Cell count, cell size and gaps are set before GetProjectSize is called. Its result is then
    // stored as the full size before MainSize_Update and Cell_Reset run.
    ScoredWorld() {
        TprojectCFG& c = project->cfg;
        project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
        c.ProjectPatternType = PatternTypeGrid;
        c.CanvasUnit = UnitPixel;
        c.Hcc = c.Vcc = 100;
        c.CellWdf = c.CellHtf = 50;
        c.CellgapwdF = c.CellgaphtF = 0.5;
        c.CanvasScale = 1;
        const TPointF size = project->GetProjectSize();
        c.FullWidthF = size.X;
        c.FullHeightF = size.Y;
        project->MainSize_Update();
        project->Cell_Reset();
        BuildShapeMasks(project->patterncfg, masks);
        // The main picture has half the canvas pixels per side. mainImageScale maps canvas pixels
        // onto it: a WidthPx of 5000.0 gives a 2500-pixel-wide picture and a scale of 0.5.
        mainImage = QImage(int(c.WidthPx / 2), int(c.HeightPx / 2), QImage::Format_ARGB32);
        QPainter p(&mainImage);
        // Vertical bands 16 pixels wide take the hue x % 360, which wraps round. The band at x =
        // 352 has hue 352, and the next, at x = 368, has hue 8.
        for (int x = 0; x < mainImage.width(); x += 16)
            p.fillRect(x, 0, 16, mainImage.height(), QColor::fromHsv(x % 360, 160, 200));
        // Painting ends here, before the picture is measured and later read by the score.
        p.end();
        mainImageScale = double(mainImage.width()) / c.WidthPx;
        // The fixed seed gives every run the same tiles and turns.
        std::mt19937 rng(5);
        project->forEachCell([&](TCell& cell) {
            cell.TileID = int(rng() % 2000);
            // k runs from 0 to 5, so Rotate is k * 60 degrees in radians.
            cell.Rotate = int(rng() % 6) * std::numbers::pi / 3;
        });
    }
    DrawInputs inputs() const {
        return {*project, *library, options, mainImage, mainImageScale, masks, 18};
    }
};

// The world is built once outside the loop, so only ScoreMosaic is timed. as_built_mean comes from
// the last iteration.
void BM_Score(benchmark::State& state) {
    const ScoredWorld world;
    double mean = 0;
    for (auto _ : state) {
        const ScoreResult r = ScoreMosaic(world.inputs());
        if (!r.result) state.SkipWithError(r.result.message.toStdString().c_str());
        mean = r.score.asBuilt.perCap.mean;
    }
    state.counters["as_built_mean"] = mean;
}
BENCHMARK(BM_Score)->Unit(benchmark::kMillisecond);

// The improvement pass after a search with the default options (random order, dithering,
// randomize level 10) on 100 x 100 cells and 1999 tiles, optionally with a stock of 4 caps a tile.
void BM_Improvement(benchmark::State& state) {
    const bool stocked = state.range(0) != 0;
    auto lib = capLibrary(1999);
    auto source = sampledGrid(100);
    auto project = sampledGrid(100);
    const TRenderOptions options = DefaultRenderOptions();
    // The stocked case allows 4 caps of each of the 1999 tiles. Otherwise the stock is empty.
    const std::vector<std::int32_t> stock =
        stocked ? std::vector<std::int32_t>(1999, 4) : std::vector<std::int32_t>{};
    // The seed is reset before the search so that its random order and dithering are the same
    // every run.
    SeedRandom(1);
    TGoodTileList list;
    TileSearch search(*project, *lib, options, list);
    search.setStock(stock);
    search.Search_withoptions();
    // sampledGrid seeds with the side, so source holds the same sampled colours the project
    // started with. The snapshot keeps the searched tiles with those colours, whatever the search
    // did to ICinfo.
    auto searched = GridProject(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            searched->Cells[y][x] = project->Cells[y][x];
            searched->Cells[y][x].ICinfo = source->Cells[y][x].ICinfo;
        }
    // Use counts after the search are saved. Each iteration restores them, along with the cells
    // and the seed, so every timed ImproveMosaic starts from the same state.
    std::vector<std::int32_t> uses(1999);
    for (int t = 0; t < 1999; ++t) uses[t] = lib->items[t].UseCount;

    ImprovementReport report;
    for (auto _ : state) {
        state.PauseTiming();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) project->Cells[y][x] = searched->Cells[y][x];
        for (int t = 0; t < 1999; ++t) lib->items[t].UseCount = uses[t];
        SeedRandom(1);
        state.ResumeTiming();
        report = ImproveMosaic(*project, *lib, options, stock, MatchSpace::Rgb);
    }
    // The counters report only the last iteration's report.
    state.counters["before"] = double(report.before);
    state.counters["after"] = double(report.after);
    state.counters["changed"] = report.changedCells;
    state.counters["passes"] = report.passes;
}
BENCHMARK(BM_Improvement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
