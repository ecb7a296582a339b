// "Create Mosaic" with the options beyond the wizard's page: the stock, the improvement pass and
// the grout colour taken from the picture; the score of the result; the stock in project folders.

#include "LibraryFolderFixture.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "color/ImgColorInfo.h"
#include "engine/Random.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A library of 20 single-colour caps in a folder, a colourful source picture and an 8 x 6 grid.
class CreateExtras : public ::testing::Test {
protected:
    // Tile t gets hue t * 18, so the 20 hues run from 0 to 342 and each cap has a colour of its
    // own.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(
            MakeLibraryFolder(session->projectLibrary, dir.filePath("lib"), Tiles, 16,
                              [](int t) { return QColor::fromHsv(t * 18, 180, 90 + 8 * t); }));
        // Sixteen vertical stripes, 10 pixels wide, with hue x * 2 and a value that rises to the
        // right, so that neighbouring cells differ.
        QImage picture(160, 120, QImage::Format_ARGB32);
        QPainter painter(&picture);
        for (int x = 0; x < 160; x += 10)
            painter.fillRect(x, 0, 10, 120, QColor::fromHsv(x * 2, 200, 150 + x / 2));
        painter.end();
        session->source.setImage(picture);
        settings.grid.columns = 8;
        settings.grid.rows = 6;
        settings.capSize = 20;
        ApplySizeSettings(settings, session->project);
        // The automatic crop takes the aspect of the project's pixel size, which is set by the
        // line before.
        session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
        // A fixed seed makes the random tile choices repeat from run to run.
        SeedRandom(3);
    }

    // The report is only replaced when the run calls extrasDone, so an extra that was not asked
    // for leaves its field of the default report empty.
    IoResult create() {
        MosaicRunObserver observer;
        observer.extrasDone = [this](const ExtrasReport& r) { report = r; };
        return CreateMosaic(*session, settings, {}, observer);
    }

    static constexpr int Tiles = 20;
    QTemporaryDir dir;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    WizardSettings settings;
    ExtrasReport report;
};

} // namespace

// With useStock on and no owned counts yet, the run is refused and nothing is rendered.
TEST_F(CreateExtras, UseMyStockNeedsAStockAndKeepsToIt) {
    settings.extras.useStock = true;
    const IoResult refused = create();
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("stock")));
    EXPECT_FALSE(session->project.Rendered);

    // One cap of each tile gives 20 usable caps for 8 x 6 = 48 cells, so 48 - 20 = 28 cells stay
    // empty and each tile is used exactly once.
    for (int t = 0; t < Tiles; ++t) session->projectStock.setOwned(t, 1);
    ASSERT_TRUE(create());
    ASSERT_TRUE(report.leftEmpty);
    EXPECT_EQ(*report.leftEmpty, 48 - Tiles);
    std::map<int, int> uses;
    session->project.forEachCell([&](TCell& c) {
        if (c.TileID >= 0) ++uses[c.TileID];
    });
    EXPECT_EQ(uses.size(), std::size_t(Tiles));
    for (const auto& [tile, n] : uses) EXPECT_EQ(n, 1) << "tile " << tile;
    EXPECT_TRUE(ExtrasLines(report).first().contains(QStringLiteral("28 cells left empty")));
}

TEST_F(CreateExtras, OptimiseWorksOnTheSourceColoursAndLowersTheTotal) {
    settings.extras.optimise = true;
    ASSERT_TRUE(create());
    ASSERT_TRUE(report.improvement);
    EXPECT_LE(report.improvement->after, report.improvement->before);
    EXPECT_GT(report.improvement->changedCells, 0) << "random choice among ten leaves room";
    EXPECT_FALSE(report.leftEmpty) << "the stock was not asked for";

    // The cells hold the sampled colours, not the dithered ones.
    std::vector<TimgColorInfo> held;
    // The cell colours after the improvement pass are kept, then read again from the main image.
    // Byte equality shows that the cells hold the sampled colours, not the dithered ones.
    session->project.forEachCell([&](TCell& c) { held.push_back(c.ICinfo); });
    ASSERT_TRUE(
        session->project.Cell_ReadColorFromMI_2017(session->mainImage, session->mainImageScale));
    int i = 0;
    session->project.forEachCell([&](TCell& c) {
        EXPECT_EQ(std::memcmp(&c.ICinfo, &held[std::size_t(i++)], sizeof(TimgColorInfo)), 0);
    });
}

TEST_F(CreateExtras, AutomaticGroutIsTheDrawnGroutAndLowersTheScore) {
    settings.options.GroutColor = 0xFFFF00FF; // a grout no picture would want
    settings.extras.groutAuto = true;
    ASSERT_TRUE(create());
    ASSERT_TRUE(report.grout);
    // The automatic grout is written back into the session's options, where the drawing reads it.
    EXPECT_EQ(session->options.GroutColor, report.grout->colour);
    const ScoreResult chosen = ScoreSession(*session);
    ASSERT_TRUE(chosen.result);
    // The magenta grout is put back and scored again, so the automatic grout must give the lower
    // mean per cap.
    session->options.GroutColor = 0xFFFF00FF;
    const ScoreResult magenta = ScoreSession(*session);
    EXPECT_LT(chosen.score.asBuilt.perCap.mean, magenta.score.asBuilt.perCap.mean);
    EXPECT_EQ(ScoreLines(chosen.score).size(), 3);
}

// A stock file is only written while the stock is known, and setOwned makes it known.
TEST_F(CreateExtras, TheStockTravelsWithTheProjectFolder) {
    ASSERT_TRUE(create());
    const QString plain = dir.filePath("plain");
    ASSERT_TRUE(SaveProjectTo(*session, plain));
    EXPECT_FALSE(QFileInfo::exists(StockFile(plain)));

    session->projectStock.setOwned(3, 7);
    const QString stocked = dir.filePath("stocked");
    ASSERT_TRUE(SaveProjectTo(*session, stocked));
    auto opened = std::make_unique<Session>();
    ASSERT_TRUE(OpenProject(*opened, QDir(stocked).filePath("Mosaic.Prj")));
    EXPECT_TRUE(opened->projectStock.known());
    // Only the first Tiles counts are compared, one for each tile of the library.
    EXPECT_EQ(opened->projectStock.counts(Tiles), session->projectStock.counts(Tiles));
    // Opening the project without a stock after the one with a stock must clear the stock that
    // came before.
    ASSERT_TRUE(OpenProject(*opened, QDir(plain).filePath("Mosaic.Prj")));
    EXPECT_FALSE(opened->projectStock.known());
}
