// The final picture of a grid of round caps turned by multiples of 60 degrees, prepared on every
// core with the tile and mask caches, against the straightforward one-thread reading (one thread,
// every cell reading and cropping its own photo and stretching its own mask), and one thread with
// the caches to tell the two gains apart.
//
// The tile photos are generated bottle caps, written once per process as 200 x 200 JPEG files into
// the `ready` folder of a temporary library. peak_rss_MB is the process's peak resident memory
// after the run; run one benchmark alone (--benchmark_filter) to read the peak of that run.

#include "capgen/CapDesign.h"
#include "capgen/CapPhoto.h"
#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"
#include "output/DrawModes.h"
#include "output/ProjectPicture.h"
#include "tilelib/TileLib.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr int TilePixels = 200;
constexpr double CellPixels = 50;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// A library folder with `tiles` cap photos; the photos of the largest library asked for are
// written once and smaller libraries use the first of them.
class CapPhotos {
public:
    const QString& folder(int tiles) {
        if (tiles > written_) write(tiles);
        return root_;
    }

private:
    void write(int tiles) {
        QDir dir(dir_.path());
        dir.mkpath(QStringLiteral("ready"));
        root_ = dir.absolutePath() + QLatin1Char('/');
        const std::vector<CapDesign> designs = MakeCapDesigns(tiles, 2024);
        for (int t = written_; t < tiles; ++t) {
            QImageWriter writer(dir.filePath(QStringLiteral("ready/cap%1.jpg").arg(t)), "jpg");
            writer.setQuality(90);
            writer.write(DrawCapPhoto(designs[t], TilePixels));
        }
        written_ = tiles;
    }

    QTemporaryDir dir_;
    QString root_;
    int written_ = 0;
};

CapPhotos& Photos() {
    static CapPhotos photos;
    return photos;
}

// A side x side project of round caps with its library, sampled from a two-colour gradient, every
// cell given a random tile and a random turn of k * 60 degrees. The program keeps two library
// objects (the project's and the edited one), so the world does too.
struct World {
    std::unique_ptr<TMosaicProject> project = std::make_unique<TMosaicProject>();
    std::unique_ptr<TTilelib> library = std::make_unique<TTilelib>();
    std::unique_ptr<TTilelib> editedLibrary = std::make_unique<TTilelib>();
    TRenderOptions options = DefaultRenderOptions();
    QImage mainImage;
    double mainImageScale = 0;
    ShapeMaskSet masks;

    World(int side, int tiles) {
        TprojectCFG& c = project->cfg;
        c.ProjectPatternType = PatternTypeGrid;
        c.CanvasUnit = UnitPixel;
        c.Hcc = c.Vcc = side;
        c.CellWdf = c.CellHtf = CellPixels;
        c.CellgapwdF = c.CellgaphtF = 0.5;
        c.CanvasScale = 1;
        c.SrcColorEnhance = 1;
        project->patterncfg.CellGroup[0][0].CellShape = Shape::Ellipse;
        const TPointF size = project->GetProjectSize();
        c.FullWidthF = size.X;
        c.FullHeightF = size.Y;
        project->MainSize_Update();
        project->Cell_Reset();
        BuildShapeMasks(project->patterncfg, masks);

        mainImage = QImage(int(c.WidthPx / 2), int(c.HeightPx / 2), QImage::Format_RGB32);
        {
            QPainter p(&mainImage);
            QLinearGradient g(0, 0, mainImage.width(), mainImage.height());
            g.setColorAt(0, QColor(230, 120, 30));
            g.setColorAt(1, QColor(30, 90, 200));
            p.fillRect(mainImage.rect(), g);
        }
        mainImageScale = mainImage.width() / c.WidthPx;
        project->Cell_ReadColorFromMI_2017(mainImage, mainImageScale);

        const QString root = Photos().folder(tiles);
        library->cfg.Rootpath.assign(root.toStdString());
        library->cfg.widthPx = library->cfg.heightPx = TilePixels;
        library->Count = tiles;
        for (int t = 0; t < tiles; ++t) {
            TTileItem& item = library->items[t];
            const QString name = QStringLiteral("cap%1.jpg").arg(t);
            item.name.assign(name.toStdString());
            item.ICinfo = ReadImgColorInfo(QImage(root + QStringLiteral("ready/") + name),
                                           {0, 0, TilePixels, TilePixels});
            library->ItemEnable[t] = true;
        }

        std::mt19937 rng(side);
        std::uniform_int_distribution<int> tile(0, tiles - 1), turn(0, 5);
        project->forEachCell([&](TCell& cell) {
            cell.TileID = tile(rng);
            cell.Rotate = turn(rng) * 2 * std::numbers::pi / 6;
        });
    }

    DrawInputs inputs(FinalPictureSpeed speed) const {
        return {*project, *library, options, mainImage, mainImageScale, masks, 18, speed};
    }
};

// The world of the last benchmark, kept between its repetitions and freed for the next size.
World& WorldFor(int side, int tiles) {
    static std::unique_ptr<World> world;
    static std::pair<int, int> key;
    if (!world || key != std::pair{side, tiles}) {
        world.reset();
        world = std::make_unique<World>(side, tiles);
        key = {side, tiles};
    }
    return *world;
}

void BM_FinalPicture(benchmark::State& state, FinalPictureSpeed speed) {
    const int side = static_cast<int>(state.range(0));
    const int tiles = static_cast<int>(state.range(1));
    const World& world = WorldFor(side, tiles);
    const DrawInputs inputs = world.inputs(speed);
    for (auto _ : state) {
        ImageTarget target;
        const IoResult drawn = Draw_ToImage(inputs, dmFinal, target, 1.0);
        if (!drawn) state.SkipWithError(drawn.message.toStdString().c_str());
        benchmark::DoNotOptimize(target.bitmap().constBits());
    }
    state.counters["cells"] = side * side;
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// Time is wall-clock time; CPU is the whole process's, all threads included.
void FinalPictureSizes(benchmark::internal::Benchmark* b) {
    b->Args({60, 1000})
        ->Args({100, 2000})
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

BENCHMARK_CAPTURE(BM_FinalPicture, straightforward, FinalPictureSpeed{1, false})
    ->Apply(FinalPictureSizes)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_FinalPicture, cached_one_thread, FinalPictureSpeed{1, true})
    ->Apply(FinalPictureSizes)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_FinalPicture, parallel_cached, FinalPictureSpeed{0, true})
    ->Apply(FinalPictureSizes)
    ->Iterations(3);

} // namespace
