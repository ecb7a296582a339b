// Running the creation again after tiles were switched off in the tile count list.

#include "app/flow/NewMosaic.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "engine/EngineFixtures.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A 5 x 5 mosaic of a picture that is blue on the left and red on the right, from a library of a
// blue and a red tile.
class RecreateMosaicTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString libFolder = dir.filePath("lib");
        ASSERT_TRUE(QDir().mkpath(JoinPath(libFolder, "ready")));
        TTilelib& lib = session->projectLibrary;
        AssignText(lib.cfg.Rootpath, libFolder + '/');
        lib.Count = 2;
        const QColor colours[] = {Qt::blue, Qt::red};
        for (int t = 0; t < 2; ++t) {
            AssignText(lib.items[t].name, QStringLiteral("cap%1.png").arg(t));
            lib.items[t].ICinfo =
                UniformInfo(colours[t].red(), colours[t].green(), colours[t].blue());
            for (auto& turned : lib.items[t].ICinfoRot) turned = lib.items[t].ICinfo;
            QImage photo(8, 8, QImage::Format_RGB32);
            photo.fill(colours[t]);
            ASSERT_TRUE(photo.save(lib.GetFullName(t)));
        }
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPainter(&picture).fillRect(100, 0, 100, 200, Qt::red);
        session->source.setImage(picture);
        settings.grid.columns = settings.grid.rows = 5;
        settings.capSize = 10;
        ApplySizeSettings(settings, session->project);
        session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    }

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

    session->projectLibrary.ItemEnable[1] = false;
    ASSERT_TRUE(RecreateMosaic(*session, settings));
    EXPECT_TRUE(session->project.Rendered);
    EXPECT_EQ(cellsWith(1), 0);
    EXPECT_EQ(cellsWith(0), 25);
    EXPECT_EQ(session->projectLibrary.items[1].UseCount, 0);
    EXPECT_FALSE(session->mosaicPicture.isNull());

    // "Create Mosaic" offers every tile again.
    ASSERT_TRUE(CreateMosaic(*session, settings));
    EXPECT_TRUE(session->projectLibrary.ItemEnable[1]);
    EXPECT_GT(cellsWith(1), 0);
}
