#include "tilelib/LibraryTexts.h"

#include "base/ShortText.h"
#include "color/BitmapOps.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace {

constexpr int ThumbnailSide = 32;
constexpr TAlphaColor OpaqueWhite = 0xFFFFFFFF;

// "%4.2f" with the decimal separator of the user's regional settings.
QString Number42(double value) {
    return QStringLiteral("%1").arg(QLocale().toString(value, 'f', 2), 4);
}

std::int32_t Pixels(float length, std::int32_t unit, float dpi) {
    switch (unit) {
    case TileUnitInch:
        return static_cast<std::int32_t>(std::trunc(double(length) * dpi));
    case TileUnitMillimetre:
        return static_cast<std::int32_t>(std::trunc(double(length) * dpi / 25.4));
    default:
        return static_cast<std::int32_t>(std::trunc(length));
    }
}

} // namespace

LibraryLabels MakeLibraryLabels(const TtileLibCfg& cfg, const QString& folder, std::int32_t count) {
    QString unit;
    if (cfg.SizeUnit == TileUnitInch) unit = QStringLiteral(" inch");
    if (cfg.SizeUnit == TileUnitMillimetre) unit = QStringLiteral(" mm");
    return {QStringLiteral("Tile Lib Name: ") + ToQString(cfg.name),
            QStringLiteral("Tile Lib path: ") + QDir::toNativeSeparators(folder),
            QStringLiteral("Tile Count: %1").arg(count),
            QStringLiteral("Tile Size: ") + Number42(cfg.Widthf) + 'x' + Number42(cfg.Heightf) +
                unit};
}

QString DefaultLibraryFolder(const QString& userLibraries, const QString& name,
                             const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    return userLibraries + '/' + name +
           QStringLiteral("%1-%2-%3-%4-%5-%6")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second());
}

TileSizeSettings SampleImageSize(float width, float height, std::int32_t unit, float dpi) {
    return {width, height, unit, dpi, Pixels(width, unit, dpi), Pixels(height, unit, dpi)};
}

QString SampleImageSizeText(const TileSizeSettings& size) {
    return QStringLiteral("Sample Image Size :%1 x %2").arg(size.widthPx).arg(size.heightPx);
}

NewLibraryCheck CheckNewLibrary(const QString& name, const QString& folder) {
    if (name.isEmpty()) return NewLibraryCheck::NoName;
    if (folder.isEmpty()) return NewLibraryCheck::NoFolder;
    const QDir dir(folder);
    if (!dir.exists()) return NewLibraryCheck::FolderMissing;
    if (!dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return NewLibraryCheck::FolderNotEmpty;
    return NewLibraryCheck::Ready;
}

QString NewLibraryMessage(NewLibraryCheck check) {
    switch (check) {
    case NewLibraryCheck::NoName:
        return QStringLiteral("Please give your image lib a NAME!");
    case NewLibraryCheck::NoFolder:
        return QStringLiteral("Please select a folder to store your image lib!");
    case NewLibraryCheck::FolderNotEmpty:
        return QStringLiteral("The folder is not empty, Please select an empty folder");
    case NewLibraryCheck::FolderMissing:
        return QStringLiteral("The folder does not exists, create?");
    case NewLibraryCheck::Ready:
        break;
    }
    return {};
}

QString TileListText(int index, const QString& name) {
    return QStringLiteral("%1:    %2").arg(index + 1, 3).arg(name);
}

QImage TileThumbnail(const QImage& ready) {
    QImage thumbnail;
    FitBitmapCentered(ready, thumbnail, ThumbnailSide, ThumbnailSide, OpaqueWhite);
    return thumbnail;
}
