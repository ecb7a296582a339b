/*
 * Guards the reading of a tile's prepared picture. ReadReadyPicture first refuses a nameless tile
 * through NamelessTileProblem. It then decodes the `ready` file under the size cap from
 * ReadyPictureLimit and turns any failure into a message naming the file and the library's tile
 * size.
 */
#include "tilelib/ReadyPicture.h"

#include "color/PictureIo.h"
#include "tilelib/TileLib.h"

#include <QDir>

#include <algorithm>

QSize ReadyPictureLimit(const TtileLibCfg& cfg) {
    const auto side = [](std::int32_t tileSide) {
        // The multiplication is done in 64 bits, so a huge stated tile side cannot overflow. A
        // 100-pixel side gives 400; a side of a million pixels is held to MaxTileSide - 1.
        return int(std::min<qint64>(qint64{ReadyPictureMargin} * tileSide, MaxTileSide - 1));
    };
    if (cfg.widthPx <= 0 || cfg.heightPx <= 0) return {MaxTileSide - 1, MaxTileSide - 1};
    return {side(cfg.widthPx), side(cfg.heightPx)};
}

std::optional<QString> NamelessTileProblem(const TTilelib& lib, int id) {
    if (!lib.itemName(id).isEmpty()) return std::nullopt;
    return QStringLiteral("Tile %1 of the library in %2 has no file name: its imagelib.dat is "
                          "damaged. Restore the library from a copy, or use another library.")
        .arg(id)
        .arg(QDir::toNativeSeparators(lib.rootFolder()));
}

IoResult ReadReadyPicture(const TTilelib& lib, int id, QImage& picture) {
    if (auto problem = NamelessTileProblem(lib, id)) return IoResult::failure(*problem);
    const QString file = lib.GetFullName(id);
    DecodedPicture read = ReadPictureFile(file, ReadyPictureLimit(lib.cfg));
    if (read.image.isNull())
        return IoResult::failure(
            QStringLiteral("Cannot load the tile picture \"%1\": %2. The library's tile pictures "
                           "are %3 x %4 pixels: put this one back from a copy of the library.")
                .arg(QDir::toNativeSeparators(file), read.problem)
                .arg(lib.cfg.widthPx)
                .arg(lib.cfg.heightPx));
    // The caller's picture is changed only on success.
    picture = std::move(read.image);
    return {};
}
