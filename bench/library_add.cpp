// Adding photographs to a library: 100 photographs of 1200 x 800 pixels (JPEG) to a library of
// 400 x 300 pixel tiles, file by file as AddImgFile2 and as one AddImgFiles batch.
#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int PhotoCount = 100;

QColor Hue(int i, int step) {
    return QColor::fromHsv((i * 37 + step * 71) % 360, 120 + (i * 13) % 120, 90 + (i * 29) % 160);
}

// A cap-like photograph: a gradient ground and a few discs in colours that vary per photograph.
QImage Photo(int i) {
    QImage photo(1200, 800, QImage::Format_RGB32);
    QPainter canvas(&photo);
    canvas.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 1200, 800);
    ground.setColorAt(0, Hue(i, 0));
    ground.setColorAt(1, Hue(i, 1));
    canvas.fillRect(photo.rect(), ground);
    canvas.setPen(QPen(Hue(i, 2), 12));
    for (int d = 0; d < 4; ++d) {
        canvas.setBrush(Hue(i, 3 + d));
        canvas.drawEllipse(QPointF(600 + 40 * d, 400 - 25 * d), 330 - 70 * d, 330 - 70 * d);
    }
    return photo;
}

// The photographs, written once for all benchmarks of the run.
struct PhotoFolder {
    QTemporaryDir dir;
    QStringList files;

    PhotoFolder() {
        for (int i = 0; i < PhotoCount; ++i) {
            files.append(dir.filePath(QString("photo%1.jpg").arg(i, 3, 10, QChar('0'))));
            Photo(i).save(files.back());
        }
    }
};

const PhotoFolder& Photos() {
    static const PhotoFolder photos;
    return photos;
}

template <class AddAll> void RunAdding(benchmark::State& state, AddAll addAll) {
    const QStringList& files = Photos().files;
    QTemporaryDir libraryDir;
    TTilelib lib;
    const TileSizeSettings size{4, 3, TileUnitInch, 100, 400, 300};
    for (auto _ : state) {
        state.PauseTiming();
        if (!CreateTileLib(lib, libraryDir.path(), "Benchmark", size))
            state.SkipWithError("cannot create the library");
        state.ResumeTiming();
        addAll(lib, files);
        if (lib.Count != PhotoCount) state.SkipWithError("not every photograph was added");
    }
    // Seconds per photograph (shown with an SI prefix: 40m is 40 ms).
    state.counters["s_per_photo"] = benchmark::Counter(
        static_cast<double>(PhotoCount) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AddImgFile2OneByOne(benchmark::State& state) {
    RunAdding(state, [](TTilelib& lib, const QStringList& files) {
        for (const QString& file : files) benchmark::DoNotOptimize(lib.AddImgFile2(file).status);
    });
}
BENCHMARK(BM_AddImgFile2OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_AddImgFilesBatch(benchmark::State& state) {
    RunAdding(state, [](TTilelib& lib, const QStringList& files) {
        benchmark::DoNotOptimize(lib.AddImgFiles(files).status);
    });
}
BENCHMARK(BM_AddImgFilesBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
