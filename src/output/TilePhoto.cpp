#include "output/TilePhoto.h"

#include "color/PictureIo.h"

#include <QDir>

bool IsLibraryTile(const TTilelib& library, int id) {
    return id >= 0 && id < library.usedSlots();
}

IoResult LoadTilePhoto(const TTilelib& library, int id, QImage& photo) {
    const QString file = library.GetFullName(id);
    // A prepared picture is as large as the library's tiles, which stay below MaxTileSide.
    DecodedPicture picture;
    if (!file.isEmpty()) picture = ReadPictureFile(file, QSize(MaxTileSide - 1, MaxTileSide - 1));
    if (!picture.image.isNull()) {
        photo = std::move(picture.image);
        return {};
    }
    return IoResult::failure(QStringLiteral("Cannot load the tile picture \"%1\": %2.")
                                 .arg(QDir::toNativeSeparators(file), picture.problem));
}
