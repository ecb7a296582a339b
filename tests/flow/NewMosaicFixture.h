#pragma once
// A session ready for a new mosaic: a library of plain-coloured caps on disk, a source picture of
// four coloured quarters in the wizard's crop view, and small grid settings applied.

#include "app/flow/Session.h"
#include "app/flow/WizardSettings.h"
#include "tilelib/TileLibBuild.h"

#include <QColor>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class NewMosaicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString library = dir.filePath("library");
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(CreateTileLib(session->projectLibrary, library, "Plain caps",
                                  TileSizeSettings{16, 16, TileUnitPixel, 100, 16, 16}));
        QStringList photos;
        const Qt::GlobalColor colours[] = {Qt::red,  Qt::green,   Qt::blue,  Qt::yellow,
                                           Qt::cyan, Qt::magenta, Qt::white, Qt::black};
        for (const Qt::GlobalColor colour : colours) {
            QImage photo(32, 32, QImage::Format_RGB32);
            photo.fill(colour);
            photos << dir.filePath(QStringLiteral("cap%1.png").arg(photos.size()));
            ASSERT_TRUE(photo.save(photos.last()));
        }
        ASSERT_TRUE(session->projectLibrary.AddImgFiles(photos));
        ASSERT_TRUE(session->projectLibrary.SaveTilelib());

        QImage picture(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                picture.setPixel(x, y,
                                 x < 200 ? (y < 150 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                         : (y < 150 ? qRgb(0, 255, 0) : qRgb(255, 255, 0)));
        session->source.setView(CropViewSize, 1.0);
        session->source.setImage(picture);

        settings.grid.columns = 8;
        settings.grid.rows = 6;
        settings.capSize = 20;
        applySettings();
    }

    // The wizard's size update: the settings into the project, the crop back to automatic.
    void applySettings() {
        ApplySizeSettings(settings, session->project);
        session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> session = std::make_unique<Session>();
    WizardSettings settings;
};
