#pragma once
// Projects, tile libraries with real photos on disk, and the drawing inputs over them.

#include "color/ImgColorInfo.h"
#include "engine/EngineFixtures.h"
#include "engine/MosaicProject.h"
#include "output/DrawInputs.h"
#include "tilelib/TileLib.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// A picture filled by paint(painter, size).
inline QImage Painted(int w, int h, const std::function<void(QPainter&, QSize)>& paint) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    paint(p, image.size());
    return image;
}

inline QImage Solid(int w, int h, QColor c) {
    return Painted(w, h, [c](QPainter& p, QSize s) { p.fillRect(QRect(QPoint(), s), c); });
}

// The project, the library and everything else a drawing reads, owned together.
struct DrawWorld {
    std::unique_ptr<TMosaicProject> project = std::make_unique<TMosaicProject>();
    std::unique_ptr<TTilelib> library = std::make_unique<TTilelib>();
    TRenderOptions options = DefaultRenderOptions();
    QImage mainImage;
    double mainImageScale = 0.5;
    ShapeMaskSet masks;
    float idTextSize = 18;
    FinalPictureSpeed speed;
    QTemporaryDir folder;

    DrawInputs inputs() const {
        return {*project, *library, options, mainImage, mainImageScale, masks, idTextSize, speed};
    }

    // A grid of cols x rows cells of cell pixels with gap pixels between them, in pixel units.
    void grid(int cols, int rows, double cell, double gap = 0) {
        TprojectCFG& c = project->cfg;
        c.ProjectPatternType = PatternTypeGrid;
        c.CanvasUnit = UnitPixel;
        c.Hcc = cols;
        c.Vcc = rows;
        c.CellWdf = c.CellHtf = cell;
        c.CellgapwdF = c.CellgaphtF = gap;
        layOut();
    }

    // Rings of round cells around the mosaic's centre.
    void rings(int circles, double rStart, double rInc, double cell) {
        TprojectCFG& c = project->cfg;
        c.ProjectPatternType = PatternTypeRings;
        c.CanvasUnit = UnitPixel;
        c.BaseTileShape = Shape::Ellipse;
        c.CircleCount = circles;
        c.Rstart = rStart;
        c.Rinc = rInc;
        c.CellSpace = cell;
        c.CellWdf = c.CellHtf = cell;
        layOut();
    }

    void layOut() {
        TprojectCFG& c = project->cfg;
        c.CanvasScale = 1;
        const TPointF size = project->GetProjectSize();
        c.FullWidthF = size.X;
        c.FullHeightF = size.Y;
        project->MainSize_Update();
        project->Cell_Reset();
        BuildShapeMasks(project->patterncfg, masks);
        mainImage = Solid(std::max(1, int(c.WidthPx / 2)), std::max(1, int(c.HeightPx / 2)),
                          QColor(0, 0, 255));
        mainImageScale = double(mainImage.width()) / c.WidthPx;
    }

    // Adds a tile whose photo is photo and whose whole-area colour is (r, g, b); returns its id.
    int addTile(const QImage& photo, int r, int g, int b) {
        QDir root(folder.path());
        root.mkpath(QStringLiteral("ready"));
        library->cfg.Rootpath.assign((root.absolutePath() + QLatin1Char('/')).toStdString());
        const int id = library->Count++;
        const std::string name = "tile" + std::to_string(id) + ".png";
        library->items[id] = TTileItem{};
        library->items[id].name.assign(name);
        library->items[id].ICinfo = UniformInfo(r, g, b);
        library->ItemEnable[id] = true;
        photo.save(root.filePath(QStringLiteral("ready/") + QString::fromStdString(name)));
        return id;
    }
    int addSolidTile(int r, int g, int b, int side = 40) {
        return addTile(Solid(side, side, QColor(r, g, b)), r, g, b);
    }

    // Colour shift and blend off: tiles show their photo colours.
    void plainTiles() {
        options.ColorAdjust = 0.05;
        options.AlphaBlend = 0.05;
    }

    TCell& cell(int x, int y) { return project->Cells[y][x]; }
};

// The colour of picture's pixel (x, y), opaque.
inline QColor PixelAt(const QImage& picture, int x, int y) {
    return QColor::fromRgb(picture.pixel(x, y));
}

// Whether two colours agree within tolerance on every channel.
inline bool Near(QColor a, QColor b, int tolerance = 2) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels in which two pictures of one size differ by more than tolerance on some channel.
inline int CountDifferent(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size()) return -1;
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance ||
                std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance ||
                std::abs(qAlpha(p[col]) - qAlpha(q[col])) > tolerance)
                ++count;
    }
    return count;
}

#define EXPECT_COLOR_NEAR(actual, expected, tolerance)                                             \
    EXPECT_TRUE(Near(actual, expected, tolerance))                                                 \
        << "got " << (actual).name().toStdString() << " expected "                                 \
        << (expected).name().toStdString()
