/*
 * Turns one photograph into a PreparedTile in a fixed pipeline. ReadPhoto keeps the file's bytes,
 * Decode makes an upright picture from them, an optional cap cut narrows it, CropToFill brings it
 * to the tile size, and DescribeTile encodes it and measures its colours unturned and turned. A
 * failing step records its Problem and detail in the tile, and PrepareTile returns at once,
 * leaving the later fields empty.
 */
#include "tilelib/TilePrepare.h"

#include "color/BitmapOps.h"
#include "color/ImgColorInfo.h"
#include "color/PictureIo.h"
#include "tilelib/CapCircle.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

namespace {

TRectF WholeOf(const QImage& image) {
    return {0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
}

// The photograph's bytes are read once: they are both decoded here and copied into the library.
bool ReadPhoto(const QString& photoFile, PreparedTile& tile) {
    QFile file(photoFile);
    if (file.open(QIODevice::ReadOnly)) {
        tile.photo = file.readAll();
        // A read error can leave a partial buffer, so error(), not the byte count, decides whether
        // the photograph counts as read.
        if (file.error() == QFileDevice::NoError) return true;
    }
    tile.problem = PreparedTile::Problem::UnreadableFile;
    tile.detail = file.errorString();
    return false;
}

// The photograph upright as its EXIF orientation says, as the source picture of a mosaic is.
QImage Decode(PreparedTile& tile) {
    DecodedPicture picture = DecodePicture(tile.photo);
    if (picture.image.isNull()) {
        tile.problem = PreparedTile::Problem::UnreadablePhoto;
        tile.detail = picture.problem;
    }
    return std::move(picture.image);
}

bool Encode(const QImage& picture, const QString& tileName, PreparedTile& tile) {
    QBuffer encoded(&tile.readyPicture);
    encoded.open(QIODevice::WriteOnly);
    // The format is tileName's extension in lower case, e.g. "Cap01.JPG" gives "jpg"; an extension
    // without a writer makes write fail.
    QImageWriter writer(&encoded, QFileInfo(tileName).suffix().toLower().toLatin1());
    if (writer.write(picture)) return true;
    tile.problem = PreparedTile::Problem::UnwritableFormat;
    tile.detail = writer.errorString();
    return false;
}

} // namespace

PreparedTile PrepareTile(const QString& photoFile, const QString& tileName, int widthPx,
                         int heightPx, bool findCap) {
    PreparedTile tile;
    if (!ReadPhoto(photoFile, tile)) return tile;
    QImage picture = Decode(tile);
    if (picture.isNull()) return tile;
    Q_ASSERT(widthPx > 0 && heightPx > 0);
    if (findCap) {
        if (const std::optional<CapCircle> cap = FindCapCircle(picture))
            picture = picture.copy(CapSquare(*cap, picture.size()));
        else
            tile.capNotFound = true;
    }
    CropToFill(picture, picture, widthPx, heightPx);
    DescribeTile(picture, tileName, tile);
    return tile;
}

bool DescribeTile(const QImage& picture, const QString& tileName, PreparedTile& tile) {
    if (!Encode(picture, tileName, tile)) return false;
    ReadImgColorInfo(picture, WholeOf(picture), tile.ICinfo);
    // Entry 0 is the unturned picture, so it is copied rather than measured again; the loop fills
    // entries 1 to 5 with turns of 60 to 300 degrees.
    tile.ICinfoRot[0] = tile.ICinfo; // the unturned picture
#pragma omp parallel for schedule(dynamic)
    for (int k = 1; k < TileTurnCount; ++k) {
        QImage turned = picture;
        RotateBitmap(turned, k * TileTurnStepDegrees);
        ReadImgColorInfo(turned, WholeOf(turned), tile.ICinfoRot[k]);
    }
    return true;
}
