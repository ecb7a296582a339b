/*
 * Sets up a new library folder in a fixed order: the size check runs first so a refused size
 * writes nothing, then the two subfolders are made, then the empty imagelib.dat is saved, and the
 * placeholder preview is written last. A failure at any step returns at once and leaves in place
 * whatever the earlier steps made.
 */
#include "tilelib/TileLibBuild.h"

#include "base/MakeFolder.h"
#include "base/ShortText.h"
#include "color/PictureIo.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>

IoResult CreateTileLib(TTilelib& lib, const QString& folder, const QString& name,
                       const TileSizeSettings& size) {
    if (size.widthPx >= MaxTileSide || size.heightPx >= MaxTileSide)
        return IoResult::failure(
            QStringLiteral("Tiles of %1 x %2 pixels are too large to draw: a tile picture must "
                           "stay below %3 pixels a side.")
                .arg(size.widthPx)
                .arg(size.heightPx)
                .arg(MaxTileSide));
    for (const QString& sub : {QStringLiteral("source"), QStringLiteral("ready")}) {
        const QString path = JoinPath(folder, sub);
        if (IoResult made = MakeFolder(path); !made) return made;
    }

    lib.emptytilelib();
    // JoinPath with an empty entry appends one separator unless folder already ends in one, e.g.
    // "/libs/a" becomes "/libs/a/".
    AssignText(lib.cfg.Rootpath, JoinPath(folder, QString()));
    AssignText(lib.cfg.name, name);
    lib.cfg.Widthf = size.Widthf;
    lib.cfg.Heightf = size.Heightf;
    lib.cfg.SizeUnit = size.SizeUnit;
    lib.cfg.DPI = size.DPI;
    lib.cfg.widthPx = size.widthPx;
    lib.cfg.heightPx = size.heightPx;
    if (IoResult saved = lib.SaveTilelib(); !saved) return saved;

    return WritePictureFile(EmptyLibraryPlaceholder(), LibPreviewFile(folder), "JPG");
}
