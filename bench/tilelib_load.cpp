// Loading and saving imagelib.dat for libraries of packaged size, from the warm page cache.
#include "base/ShortText.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// A library of count tiles with names and non-zero colour descriptions, in folder.
void fillLibrary(TTilelib& lib, const QString& folder, int count) {
    lib.emptytilelib();
    AssignText(lib.cfg.Rootpath, JoinPath(folder, QString()));
    lib.cfg.name.assign("Benchmark caps");
    lib.Count = count;
    for (int i = 0; i < count; ++i) {
        lib.items[i].name.assign("cap" + std::to_string(i) + ".jpg");
        std::memset(&lib.items[i].ICinfo, i % 251 + 1,
                    sizeof(TTileItem) - offsetof(TTileItem, ICinfo));
        lib.ItemEnable[i] = true;
    }
}

void BM_LoadTilelib(benchmark::State& state) {
    QTemporaryDir dir;
    TTilelib lib;
    fillLibrary(lib, dir.path(), static_cast<int>(state.range(0)));
    if (!lib.SaveTilelib().ok) state.SkipWithError("could not save the library");
    const QString file = LibDataFile(dir.path());
    lib.LoadTilelib(file); // warms the page cache and the object's pages
    for (auto _ : state) {
        const IoResult loaded = lib.LoadTilelib(file);
        benchmark::DoNotOptimize(loaded.ok);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<std::int64_t>(sizeof(TTileItem)));
}
BENCHMARK(BM_LoadTilelib)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

// The first load into a library object that has never held tiles: its pages are touched here.
void BM_LoadTilelibIntoFreshObject(benchmark::State& state) {
    QTemporaryDir dir;
    {
        TTilelib writer;
        fillLibrary(writer, dir.path(), static_cast<int>(state.range(0)));
        if (!writer.SaveTilelib().ok) state.SkipWithError("could not save the library");
    }
    const QString file = LibDataFile(dir.path());
    for (auto _ : state) {
        TTilelib lib;
        benchmark::DoNotOptimize(lib.LoadTilelib(file).ok);
    }
}
BENCHMARK(BM_LoadTilelibIntoFreshObject)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SaveTilelib(benchmark::State& state) {
    QTemporaryDir dir;
    TTilelib lib;
    fillLibrary(lib, dir.path(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const IoResult saved = lib.SaveTilelib();
        if (!saved.ok) state.SkipWithError("could not save the library");
    }
}
BENCHMARK(BM_SaveTilelib)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
