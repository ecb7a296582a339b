// Running the creation again after tiles were switched off in the tile count list.

#include "app/flow/NewMosaic.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "engine/EngineFixtures.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 5 x 5 mosaic of a picture that is blue on the left and red on the right, from a library of a
// blue and a red tile.
class RecreateMosaicTest : public ::testing::Test {
protected:
    // The library gets two single-colour tiles, blue as tile 0 and red as tile 1, each with an 8 x
    // 8 photo saved where the library looks for it. A 200 x 200 picture with a red right half is
    // then cropped for a 5 x 5 grid.
    void SetUp() override {
        const QString libFolder = dir.filePath("lib");
        ASSERT_TRUE(QDir().mkpath(JoinPath(libFolder, "ready")));
        TTilelib& lib = session->projectLibrary;
        // The library's root path is stored with a trailing slash.
        AssignText(lib.cfg.Rootpath, libFolder + '/');
        lib.Count = 2;
        const QColor colours[] = {Qt::blue, Qt::red};
        for (int t = 0; t < 2; ++t) {
            AssignText(lib.items[t].name, QStringLiteral("cap%1.png").arg(t));
            lib.items[t].ICinfo =
                UniformInfo(colours[t].red(), colours[t].green(), colours[t].blue());
            // Every rotated colour entry is copied from the unrotated one, since a tile of one
            // colour looks the same at any turn.
            for (auto& turned : lib.items[t].ICinfoRot) turned = lib.items[t].ICinfo;
            QImage photo(8, 8, QImage::Format_RGB32);
            photo.fill(colours[t]);
            ASSERT_TRUE(photo.save(lib.GetFullName(t)));
        }
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Columns 100 to 199 are red, so the picture splits evenly between the two tiles' colours.
        QPainter(&picture).fillRect(100, 0, 100, 200, Qt::red);
        session->source.setImage(picture);
        settings.grid.columns = settings.grid.rows = 5;
        settings.capSize = 10;
        // ApplySizeSettings fills WidthPx and HeightPx of the project, so it must run before
        // autoCrop, which reads them.
        ApplySizeSettings(settings, session->project);
        session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    }

    // Counts the cells of the 5 x 5 grid placed with the given tile; the counts of both tiles add
    // up to 25.
    int cellsWith(int tile) const {
        int n = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) n += session->project.Cells[y][x].TileID == tile;
        return n;
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    WizardSettings settings;
};

} // namespace

TEST_F(RecreateMosaicTest, ASwitchedOffTileStaysOutUntilTheNextNewMosaic) {
    ASSERT_TRUE(CreateMosaic(*session, settings));
    ASSERT_GT(cellsWith(1), 0);
    ASSERT_GT(cellsWith(0), 0);

    // Switching tile 1 off in the project library is what RecreateMosaic must honour, while
    // CreateMosaic turns it back on.
    session->projectLibrary.ItemEnable[1] = false;
    ASSERT_TRUE(RecreateMosaic(*session));
    EXPECT_TRUE(session->project.Rendered);
    EXPECT_EQ(cellsWith(1), 0);
    // With red unavailable, all 25 cells, including the red half, go to the blue tile, and the red
    // tile's UseCount falls to 0.
    EXPECT_EQ(cellsWith(0), 25);
    EXPECT_EQ(session->projectLibrary.items[1].UseCount, 0);
    EXPECT_FALSE(session->mosaicPicture.isNull());

    // "Create Mosaic" offers every tile again.
    ASSERT_TRUE(CreateMosaic(*session, settings));
    EXPECT_TRUE(session->projectLibrary.ItemEnable[1]);
    EXPECT_GT(cellsWith(1), 0);
}

TEST_F(RecreateMosaicTest, RendersAgainWithTheProjectsOwnSettingsAndWorkingPicture) {
    // A grout colour set before creation must survive the later re-render, which reads the
    // session's own options.
    settings.options.GroutColor = 0xFF123456;
    ASSERT_TRUE(CreateMosaic(*session, settings));
    const TprojectCFG made = session->project.cfg;
    const QImage working = session->mainImage;

    // Another picture in the crop view, as when the wizard has moved on to a new mosaic.
    QImage green(300, 100, QImage::Format_RGB32);
    green.fill(Qt::green);
    // The crop view now holds an all-green picture. Both tiles still appearing afterwards shows
    // that RecreateMosaic rendered from the stored working picture and not from the crop view.
    session->source.setImage(green);
    session->source.autoCrop(made.WidthPx, made.HeightPx);
    ASSERT_TRUE(RecreateMosaic(*session));

    EXPECT_EQ(session->project.cfg.Hcc, made.Hcc);
    EXPECT_EQ(session->project.cfg.Vcc, made.Vcc);
    EXPECT_EQ(session->project.cfg.WidthPx, made.WidthPx);
    EXPECT_EQ(session->project.cfg.HeightPx, made.HeightPx);
    EXPECT_EQ(session->options.GroutColor, 0xFF123456u);
    EXPECT_EQ(session->mainImage, working);
    EXPECT_GT(cellsWith(0), 0);
    EXPECT_GT(cellsWith(1), 0);
}

TEST_F(RecreateMosaicTest, ACancelledRunLeavesTheSessionAsItWas) {
    ASSERT_TRUE(CreateMosaic(*session, settings));
    const int blue = cellsWith(0);
    const QImage picture = session->mosaicPicture;
    const QImage working = session->mainImage;
    session->projectLibrary.ItemEnable[1] = false;

    struct Run {
        const char* name;
        std::function<IoResult(const Progress&)> run;
    };
    // The create run asks for 7 x 7, so Hcc still being 5 afterwards shows that nothing from the
    // cancelled run was kept.
    WizardSettings larger = settings;
    larger.grid.columns = larger.grid.rows = 7;
    const Run runs[] = {
        {"create", [&](const Progress& p) { return CreateMosaic(*session, larger, p); }},
        {"render again", [&](const Progress& p) { return RecreateMosaic(*session, p); }},
    };
    for (const Run& r : runs) {
        CancelRequest cancel;
        const Progress stopsAtTheSearch(
            [&cancel](int, const QString& detail) {
                if (detail == MosaicStageName(MosaicStage::Search)) cancel.request();
            },
            cancel);
        EXPECT_TRUE(r.run(stopsAtTheSearch).cancelled) << r.name;
        // After either cancelled run, the session must still hold the first 5 x 5 render: its
        // cells, its pictures, and tile 1 switched off.
        EXPECT_TRUE(session->project.Rendered) << r.name;
        EXPECT_EQ(session->project.cfg.Hcc, 5) << r.name;
        EXPECT_EQ(cellsWith(0), blue) << r.name;
        EXPECT_EQ(cellsWith(1), 25 - blue) << r.name;
        EXPECT_EQ(session->mosaicPicture, picture) << r.name;
        EXPECT_EQ(session->mainImage, working) << r.name;
        EXPECT_FALSE(session->projectLibrary.ItemEnable[1]) << r.name;
    }
}
