// Writing the production outputs of a 100 x 100 mosaic of caps of 50 pixels with a 400-tile
// library: all work plan pages, all guide cards, the tile list pictures, the spreadsheet and the
// robot code of every page, each into a folder on disk as the windows and `verlanto export` write
// them.
//
// The tile photos are generated bottle caps of 204 x 204 pixels like those of the packaged library;
// every cell gets a random tile, so every tile is used and gets a card.

#include "capgen/CapDesign.h"
#include "capgen/CapPhoto.h"
#include "color/ImgColorInfo.h"
#include "engine/Random.h"
#include "output/OutputFixtures.h"
#include "output/assembly/GuideCardOutput.h"
#include "output/assembly/RobotCodeFile.h"
#include "output/assembly/TileCountWorkbook.h"
#include "output/assembly/TileListImages.h"
#include "output/assembly/WorkPlanPages.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <random>

namespace {

constexpr int Side = 100;
constexpr int Tiles = 400;
constexpr int TilePixels = 204;

// The project, its library with the photos on disk, and what the main view would show (for the
// cards' overview).
struct Mosaic {
    DrawWorld world;
    QImage view;

    Mosaic() {
        world.grid(Side, Side, 50, 0.5);
        const TprojectCFG& c = world.project->cfg;
        view = QImage(int(c.WidthPx), int(c.HeightPx), QImage::Format_RGB32);
        view.fill(QColor(90, 60, 30));
        const std::vector<CapDesign> designs = MakeCapDesigns(Tiles, 77);
        for (int t = 0; t < Tiles; ++t) {
            const QImage photo = DrawCapPhoto(designs[t], TilePixels);
            const QColor average =
                QColor::fromRgb(ReadImgColorInfo(photo, {0, 0, TilePixels, TilePixels}).ci1.rgb);
            world.addTile(photo, average.red(), average.green(), average.blue());
        }
        std::mt19937 rng(Side);
        std::uniform_int_distribution<int> tile(0, Tiles - 1);
        world.project->forEachCell([&](TCell& cell) {
            cell.TileID = tile(rng);
            ++world.library->items[cell.TileID].UseCount;
        });
    }

    const TMosaicProject& project() const { return *world.project; }
    const TTilelib& library() const { return *world.library; }
    DrawInputs inputs(float textSize) const {
        DrawInputs in = world.inputs();
        in.idTextSize = textSize;
        return in;
    }
};

const Mosaic& TheMosaic() {
    static const Mosaic mosaic;
    return mosaic;
}

template <typename Write> void RunWriting(benchmark::State& state, Write&& write) {
    const Mosaic& mosaic = TheMosaic();
    for (auto _ : state) {
        QTemporaryDir out;
        const IoResult written = write(mosaic, out.path());
        if (!written) state.SkipWithError(written.message.toStdString().c_str());
    }
}

void BM_WorkPlanPages(benchmark::State& state) {
    WorkPlanControls controls;
    controls.pagePixels = static_cast<int>(state.range(0));
    RunWriting(state, [&](const Mosaic& m, const QString& folder) {
        const TPlanSettings settings = Workplan_UpdateSettings(controls, m.project().cfg);
        return WriteWorkPlanPages(m.inputs(settings.FontSize), settings, true, folder);
    });
}
BENCHMARK(BM_WorkPlanPages)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GuideCards(benchmark::State& state) {
    RunWriting(state, [](const Mosaic& m, const QString& folder) {
        SeedRandom(1);
        const CardOverview overview =
            MakeCardOverview(MakeMainThumbnail(m.view, m.view.size()), m.project().cfg);
        return WriteGuideCards(m.project(), m.library(), overview, PosCardOptions{}, folder).result;
    });
}
BENCHMARK(BM_GuideCards)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_TileCountWorkbook(benchmark::State& state) {
    RunWriting(state, [](const Mosaic& m, const QString& folder) {
        return WriteTileCountWorkbook(m.project(), m.library(),
                                      QDir(folder).filePath(TileCountWorkbookName));
    });
}
BENCHMARK(BM_TileCountWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TileListImages(benchmark::State& state) {
    RunWriting(state, [](const Mosaic& m, const QString& folder) {
        return WriteTileListImages(m.project(), m.library(),
                                   QDir(folder).filePath(QStringLiteral("TileCountList.jpg")));
    });
}
BENCHMARK(BM_TileListImages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RobotCodeAllPages(benchmark::State& state) {
    RunWriting(state, [](const Mosaic& m, const QString& folder) {
        return WriteAllRobotPages(m.project(), m.library(), {}, RobotPageSetup{}, folder);
    });
}
BENCHMARK(BM_RobotCodeAllPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Page numbers and list texts need the fonts of a GUI application.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
