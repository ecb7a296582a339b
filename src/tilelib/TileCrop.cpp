/*
 * Rebuilds one tile's prepared picture from a crop of its source photograph. It checks the id and
 * name, loads the photograph and clips the crop to it. It then renders CropPreview at the tile
 * size and has DescribeTile encode and describe it. It writes `ready` through QSaveFile and only
 * then copies the new descriptions into the slot.
 */
#include "tilelib/TileCrop.h"

#include "tilelib/ReadyPicture.h"
#include "tilelib/TileCropFrame.h"
#include "tilelib/TilePrepare.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>

IoResult ApplyTileCrop(TTilelib& lib, int id, const QRectF& crop) {
    if (id < 0 || id >= lib.usedSlots())
        return IoResult::failure(QStringLiteral("There is no tile %1.").arg(id + 1));
    if (auto problem = NamelessTileProblem(lib, id)) return IoResult::failure(*problem);
    const QString source = lib.GetsourceName(id);
    QImageReader reader(source);
    const QImage photo = reader.read();
    if (photo.isNull())
        return IoResult::failure(QStringLiteral("Cannot load picture \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(source), reader.errorString()));
    // Only the part of the crop on the photograph counts. A crop wholly off it, or one with zero
    // width or height, is empty.
    const QRectF part = crop.intersected(QRectF(photo.rect()));
    if (part.isEmpty())
        return IoResult::failure(QStringLiteral("The crop lies outside the photograph."));

    PreparedTile tile;
    const QSize tileSize(lib.cfg.widthPx, lib.cfg.heightPx);
    if (tileSize.isEmpty() ||
        !DescribeTile(CropPreview(photo, part, tileSize), lib.itemName(id), tile))
        return IoResult::failure(
            QStringLiteral("Cannot save the crop as \"%1\". %2")
                .arg(QDir::toNativeSeparators(lib.GetFullName(id)), tile.detail));
    // QSaveFile keeps the old picture unless commit succeeds, so a failed write leaves the tile as
    // it was.
    QSaveFile ready(lib.GetFullName(id));
    if (!ready.open(QIODevice::WriteOnly) ||
        ready.write(tile.readyPicture) != tile.readyPicture.size() || !ready.commit())
        return IoResult::failure(
            QStringLiteral("Cannot write file \"%1\". %2")
                .arg(QDir::toNativeSeparators(lib.GetFullName(id)), ready.errorString()));
    TTileItem& item = lib.items[id];
    item.ICinfo = tile.ICinfo;
    std::copy(tile.ICinfoRot.begin(), tile.ICinfoRot.end(), item.ICinfoRot);
    return {};
}
