#pragma once
// Photographs and fresh libraries for the tests of building libraries.

#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace phototest {

// A photograph w x h of colour with a diagonal stripe of its complement, so photographs of
// different colours differ everywhere and a picture has some structure.
inline QImage Photo(int w, int h, QRgb colour) {
    QImage photo(w, h, QImage::Format_RGB32);
    photo.fill(colour);
    QPainter canvas(&photo);
    canvas.setPen(QPen(QColor::fromRgb(~colour | 0xFF000000), h / 10.0));
    canvas.drawLine(0, 0, w, h);
    return photo;
}

// Saves picture as folder/name (the extension chooses the format) and returns the full path.
inline QString SavePhoto(const QString& folder, const QString& name, const QImage& picture) {
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}

inline QString WriteBytes(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real PNG of width x height that takes a few kilobytes: one bit a pixel, all black. Decoding it
// in colour takes width x height x 4 bytes.
inline QByteArray LargeSparsePng(int width, int height) {
    QImage picture(width, height, QImage::Format_Mono);
    picture.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "PNG"));
    return bytes;
}

inline TileSizeSettings PixelTiles(int widthPx, int heightPx) {
    return {static_cast<float>(widthPx),
            static_cast<float>(heightPx),
            TileUnitPixel,
            100,
            widthPx,
            heightPx};
}

// A temporary folder with a photographs folder and a new, empty library folder.
struct LibraryFolders {
    QTemporaryDir root;
    QString photos = root.filePath("photos");
    QString library = root.filePath("library");

    LibraryFolders() {
        QDir().mkpath(photos);
        QDir().mkpath(library);
    }
};

inline void CreateLibrary(TTilelib& lib, const LibraryFolders& folders, int widthPx, int heightPx) {
    ASSERT_TRUE(CreateTileLib(lib, folders.library, "Test caps", PixelTiles(widthPx, heightPx)));
}

} // namespace phototest
