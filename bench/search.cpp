// The candidate ranking and the whole tile search, packed against the straightforward reading.
// Tiles and cells are synthetic caps: a base colour per tile or cell with noise over the grid,
// the way photographs of caps and smooth picture areas look to the ranking.

#include "SyntheticCaps.h"
#include "engine/ReferenceRanking.h"

#include "engine/Random.h"
#include "engine/Search.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void BM_GoodTileList(benchmark::State& state, bool packed) {
    auto lib = capLibrary(2000);
    auto project = sampledGrid(10);
    const TRenderOptions options = DefaultRenderOptions();
    CandidateRanker ranker(*lib);
    TGoodTileList list;
    int i = 0;
    for (auto _ : state) {
        // i walks the 100 cells of the 10 x 10 grid row by row: i = 13 reads row 1, column 3. At i
        // = 100 it wraps back to row 0, column 0.
        const TCell& cell = project->Cells[i / 10 % 10][i % 10];
        // The packed ranker is built once over the library before the loop. The straightforward
        // reading gets the whole library on every call.
        if (packed)
            ranker.rank(*project, *lib, options, cell, list, false);
        else
            ReferenceGoodTileList(*project, *lib, options, cell, list, false);
        benchmark::DoNotOptimize(list.Count);
        ++i;
    }
}
BENCHMARK_CAPTURE(BM_GoodTileList, packed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GoodTileList, straightforward, false)->Unit(benchmark::kMicrosecond);

void BM_Search(benchmark::State& state, bool packed) {
    const int side = static_cast<int>(state.range(0));
    const int tiles = static_cast<int>(state.range(1));
    auto lib = capLibrary(tiles);
    // fresh keeps the sampled cells. The loop copies them into the blank project, because each
    // search overwrites the project's cells.
    auto fresh = sampledGrid(side);
    auto project = GridProject(side, side);
    TRenderOptions options = DefaultRenderOptions(); // random order, dithering on
    TGoodTileList list;
    for (auto _ : state) {
        state.PauseTiming();
        // Cells, use counts and the random seed are reset with timing paused, so every iteration
        // searches the same start.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) project->Cells[y][x] = fresh->Cells[y][x];
        lib->ZeroUsecount();
        SeedRandom(1);
        state.ResumeTiming();
        // The search object is built inside the timed region, so its construction is counted.
        TileSearch search(*project, *lib, options, list);
        // The straightforward run replaces the ranking with the reference one. The lambda captures
        // project, lib and options by reference.
        if (!packed)
            search.setRanking([&](const TCell& cell, TGoodTileList& l) {
                ReferenceGoodTileList(*project, *lib, options, cell, l, false);
            });
        search.Search_withoptions();
    }
}
BENCHMARK_CAPTURE(BM_Search, packed, true)
    ->Args({60, 1000})
    ->Args({100, 2000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, straightforward, false)
    ->Args({60, 1000})
    ->Args({100, 2000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ProjectFile(benchmark::State& state, bool quickSave, bool save) {
    QTemporaryDir dir;
    auto project = sampledGrid(100);
    // RootPath is the temporary folder, because SaveProject takes no file name. The load case
    // reads Mosaic.Prj from that same folder.
    project->cfg.RootPath.assign(dir.path().toLocal8Bit().toStdString());
    TRenderOptions options = DefaultRenderOptions();
    const QString file = dir.filePath(quickSave ? "TempMosaic.Prj" : "Mosaic.Prj");
    const auto write = [&] {
        return quickSave ? project->SaveProjectFile(file, options) : project->SaveProject(options);
    };
    // One write before the loop gives the load benchmarks a file to read.
    write();
    for (auto _ : state) {
        const IoResult result = save ? write()
                                     : (quickSave ? project->LoadProjectFile(file, options)
                                                  : project->LoadProject(file, options));
        if (!result) state.SkipWithError(result.message.toStdString().c_str());
    }
}
BENCHMARK_CAPTURE(BM_ProjectFile, save_Mosaic_Prj_100x100, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectFile, load_Mosaic_Prj_100x100, false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectFile, save_TempMosaic_Prj_full, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProjectFile, load_TempMosaic_Prj_full, true, false)
    ->Unit(benchmark::kMillisecond);

} // namespace
