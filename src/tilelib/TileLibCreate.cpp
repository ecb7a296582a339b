#include "tilelib/TileLibBuild.h"

#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>

IoResult CreateTileLib(TTilelib& lib, const QString& folder, const QString& name,
                       const TileSizeSettings& size) {
    for (const QString& sub : {QStringLiteral("source"), QStringLiteral("ready")}) {
        const QString path = JoinPath(folder, sub);
        if (!QDir().mkpath(path))
            return IoResult::failure(
                QStringLiteral("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(path)));
    }

    lib.emptytilelib();
    AssignText(lib.cfg.Rootpath, JoinPath(folder, QString()));
    AssignText(lib.cfg.name, name);
    lib.cfg.Widthf = size.Widthf;
    lib.cfg.Heightf = size.Heightf;
    lib.cfg.SizeUnit = size.SizeUnit;
    lib.cfg.DPI = size.DPI;
    lib.cfg.widthPx = size.widthPx;
    lib.cfg.heightPx = size.heightPx;
    if (IoResult saved = lib.SaveTilelib(); !saved) return saved;

    const QString preview = LibPreviewFile(folder);
    if (!EmptyLibraryPlaceholder().save(preview, "JPG"))
        return IoResult::failure(
            QStringLiteral("Cannot write file \"%1\".").arg(QDir::toNativeSeparators(preview)));
    return {};
}
