#include "output/TilePhoto.h"

#include <QDir>

bool IsLibraryTile(const TTilelib& library, int id) {
    return id >= 0 && id < library.usedSlots();
}

IoResult LoadTilePhoto(const TTilelib& library, int id, QImage& photo) {
    const QString file = library.GetFullName(id);
    if (!file.isEmpty() && photo.load(file)) return {};
    return IoResult::failure(
        QStringLiteral("Cannot load the tile picture \"%1\".").arg(QDir::toNativeSeparators(file)));
}
