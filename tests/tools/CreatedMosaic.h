#pragma once
// A small mosaic made as `verlanto create` makes it: a library of tile photographs in a folder of
// its own, the packaged pattern of round caps, a source picture, the size settings, the crop, the
// layout, the search and the final picture; and an editor over it whose main view is a picture in
// memory.

#include "app/flow/NewMosaic.h"
#include "app/flow/Session.h"
#include "engine/Random.h"
#include "output/DrawTarget.h"
#include "output/ProjectPicture.h"
#include "pattern/PackagedPatterns.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibFolder.h"
#include "tools/MosaicEditor.h"

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct MosaicShape {
    bool rings = false;
    int tiles = 12;
};

// The tile photographs: two halves of one hue, light and dark, so that a tile fits a cell better
// in some orientations than in others.
inline QImage TestTilePhoto(int tile, int tiles) {
    QImage photo(64, 64, QImage::Format_RGB32);
    const int hue = tile * 359 / tiles;
    QPainter canvas(&photo);
    canvas.fillRect(0, 0, 32, 64, QColor::fromHsv(hue, 200, 230));
    canvas.fillRect(32, 0, 32, 64, QColor::fromHsv(hue, 220, 90));
    return photo;
}

// A source picture of every hue from left to right, lighter towards the top.
inline QImage TestSourcePicture() {
    QImage picture(240, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor::fromHsv(x * 359 / 240, 180, 250 - y));
    return picture;
}

class CreatedMosaic {
public:
    explicit CreatedMosaic(MosaicShape shape = {}) {
        EXPECT_TRUE(dir.isValid());
        makeLibrary(shape.tiles);
        settings.rings = shape.rings;
        settings.grid.columns = 6;
        settings.grid.rows = 5;
        settings.ring = {3, 15, 22, 22, 2, 0, 0, 20};
        settings.capSize = 20;
        Session& s = *session;
        // Round caps on a square grid, as `verlanto create --pattern 20_Ellipse.pat` lays them.
        s.project.patterncfg = PackagedPatterns().front().second;
        s.source.setImage(TestSourcePicture());
        ApplySizeSettings(settings, s.project);
        s.source.autoCrop(s.project.cfg.WidthPx, s.project.cfg.HeightPx);
        SeedRandom(7);
        created = CreateMosaic(s, settings);
        EXPECT_TRUE(created) << created.message.toStdString();
        view.setSize(s.mosaicPicture.deviceIndependentSize());
        view.bitmap() = s.mosaicPicture;
        editor = std::make_unique<MosaicEditor>(
            EditTargets{s.project, s.projectLibrary, s.options, s.mainImage, s.mainImageScale,
                        s.shapeMasks, idTextSize, s.pickerCandidates, view});
    }

    TMosaicProject& project() { return session->project; }
    TTilelib& library() { return session->projectLibrary; }

    // The project drawn afresh in mode, as the main view would show it after a full redraw.
    QImage freshDrawing(int mode = 50) {
        ImageTarget target({}, view.screenScale());
        EXPECT_TRUE(Draw_ToImage(editor->drawInputs(), mode, target, project().cfg.PreviewScale));
        return target.bitmap();
    }

    // Every cell's tile and rotation and every tile's use count.
    struct Snapshot {
        std::vector<CellState> cells;
        std::vector<std::int32_t> uses;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        project().forEachCell([&](TCell& c) { s.cells.push_back(StateOf(c)); });
        for (int t = 0; t < library().Count; ++t) s.uses.push_back(library().items[t].UseCount);
        return s;
    }

    // The use counts the cells imply.
    std::vector<std::int32_t> countedUses() {
        std::vector<std::int32_t> uses(library().Count, 0);
        project().forEachCell([&](TCell& c) {
            if (c.TileID >= 0 && c.TileID < library().Count) ++uses[c.TileID];
        });
        return uses;
    }

    QTemporaryDir dir;
    WizardSettings settings; // what the mosaic was created with
    std::unique_ptr<Session> session = std::make_unique<Session>();
    IoResult created;
    ImageTarget view;
    float idTextSize = 18;
    std::unique_ptr<MosaicEditor> editor;

private:
    void makeLibrary(int tiles) {
        const QString photos = dir.filePath("photos");
        const QString folder = dir.filePath("lib");
        ASSERT_TRUE(QDir().mkpath(photos) && QDir().mkpath(folder));
        QStringList files;
        for (int t = 0; t < tiles; ++t) {
            files << QDir(photos).filePath(QStringLiteral("tile%1.png").arg(t, 2, 10, QChar('0')));
            ASSERT_TRUE(TestTilePhoto(t, tiles).save(files.last()));
        }
        TTilelib& lib = session->projectLibrary;
        ASSERT_TRUE(
            CreateTileLib(lib, folder, "Test caps", {26, 26, TileUnitMillimetre, 62.5f, 64, 64}));
        ASSERT_TRUE(static_cast<bool>(lib.AddImgFiles(files)));
    }
};
