/*
 * Produces the texts, defaults and checks of the library windows as plain functions of their
 * inputs: labels and list lines, the default folder, tile pixel sizes and their validation, the
 * new-library checks and the report after adding photographs. SampleImageSize computes pixel sizes
 * through Pixels, and TileSizeProblem then judges the settings it returns. CheckNewLibrary yields
 * a check that NewLibraryMessage turns into text. None of the functions keeps state between calls.
 */
#include "tilelib/LibraryTexts.h"

#include "base/ShortText.h"
#include "color/BitmapOps.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int ThumbnailSide = 32;
constexpr TAlphaColor OpaqueWhite = 0xFFFFFFFF;

// "%4.2f" with the decimal separator of the user's regional settings.
QString Number42(double value) {
    // With two decimals every number already has at least four characters ("0.50"), so the width
    // of 4 only mirrors the %4.2f format.
    return QStringLiteral("%1").arg(QLocale().toString(value, 'f', 2), 4);
}

std::int32_t Pixels(double length, std::int32_t unit, double dpi) {
    // A unit other than inch or millimetre takes the length as pixels unchanged.
    double pixels = length;
    if (unit == TileUnitInch) pixels = length * dpi;
    if (unit == TileUnitMillimetre) pixels = length * dpi / 25.4;
    // Sizes far beyond any picture are cut to what the record holds; TileSizeProblem refuses them.
    return static_cast<std::int32_t>(std::clamp(std::trunc(pixels), -1.0, 1e9));
}

} // namespace

LibraryLabels MakeLibraryLabels(const TtileLibCfg& cfg, const QString& folder, std::int32_t count) {
    QString unit;
    // Pixel sizes, and any other unit value, get no suffix.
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
    // No separator comes between name and the time stamp, and the folder is joined with '/' on
    // every platform.
    return userLibraries + '/' + name +
           QStringLiteral("%1-%2-%3-%4-%5-%6")
               .arg(d.year())
               .arg(d.month())
               .arg(d.day())
               .arg(t.hour())
               .arg(t.minute())
               .arg(t.second());
}

std::optional<std::int32_t> TileUnitFromWord(const QString& word) {
    // The first entry whose word matches wins; an unknown word gives nothing.
    for (const TileUnitChoice& choice : TileUnits)
        if (word.compare(QLatin1String(choice.word), Qt::CaseInsensitive) == 0) return choice.unit;
    return std::nullopt;
}

TileSizeSettings SampleImageSize(double width, double height, std::int32_t unit, double dpi) {
    // The entered values are kept as floats next to the pixel sizes truncated from the doubles.
    return {static_cast<float>(width), static_cast<float>(height), unit,
            static_cast<float>(dpi),   Pixels(width, unit, dpi),   Pixels(height, unit, dpi)};
}

std::optional<QString> TileSizeProblem(const TileSizeSettings& size) {
    // Width, height and DPI are checked in that order and only the first row's problem is
    // returned, so a bad width hides a bad DPI.
    for (const auto& [row, value] :
         {std::pair{&TileWidthRow, size.Widthf}, std::pair{&TileHeightRow, size.Heightf},
          std::pair{&TileDpiRow, size.DPI}})
        if (QString problem = row->problem(value); !problem.isEmpty()) return problem;
    // This catches sizes that pass the ranges yet truncate to nothing: 0.1 mm at 200 dpi is 0.1 *
    // 200 / 25.4, about 0.79, which becomes 0 pixels.
    if (size.widthPx < 1 || size.heightPx < 1)
        return QStringLiteral("The tile pictures would be %1 x %2 pixels: choose a larger tile "
                              "size or resolution.")
            .arg(size.widthPx)
            .arg(size.heightPx);
    return std::nullopt;
}

QString SampleImageSizeText(const TileSizeSettings& size) {
    return QStringLiteral("Sample Image Size :%1 x %2").arg(size.widthPx).arg(size.heightPx);
}

NewLibraryCheck CheckNewLibrary(const QString& name, const QString& folder) {
    // An empty name is reported before any folder problem, and a missing folder before a non-empty
    // one.
    if (name.isEmpty()) return NewLibraryCheck::NoName;
    if (folder.isEmpty()) return NewLibraryCheck::NoFolder;
    const QDir dir(folder);
    if (!dir.exists()) return NewLibraryCheck::FolderMissing;
    // Hidden and system entries count too, so a folder holding only hidden files is not empty.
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
        return QStringLiteral("The folder does not exist, create it?");
    case NewLibraryCheck::Ready:
        break;
    }
    // Ready, and any value outside the enumeration, gives an empty message.
    return {};
}

namespace {

// How many of texts equal text, ignoring case.
qsizetype CountIgnoringCase(const QStringList& texts, const QString& text) {
    return std::count_if(texts.begin(), texts.end(), [&text](const QString& other) {
        return other.compare(text, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

QStringList LibraryListTexts(const QStringList& names, const QStringList& paths) {
    QStringList folderNames;
    // paths needs an entry for every name, since folderNames is indexed by each name's position.
    for (const QString& path : paths) folderNames.append(QFileInfo(path).fileName());
    QStringList texts;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name that occurs once, ignoring case, is shown alone.
        if (CountIgnoringCase(names, names[i]) < 2) {
            texts.append(names[i]);
            continue;
        }
        // The folder name is compared with every library's folder name, not only with those of the
        // same-named libraries.
        const bool folderRepeats = CountIgnoringCase(folderNames, folderNames[i]) > 1;
        const QString folder = folderRepeats ? QDir::toNativeSeparators(paths[i]) : folderNames[i];
        texts.append(QStringLiteral("%1 (%2)").arg(names[i], folder));
    }
    return texts;
}

QStringList SamplePhotoFilters() {
    return {QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp)"), QStringLiteral("All files (*)")};
}

QString SamplePhotoFolder(const QString& pictures, const QString& home) {
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : home;
}

QString TileListText(int index, const QString& name) {
    // The number is one-based and right-aligned in three characters: index 4 gives "  5:    name".
    return QStringLiteral("%1:    %2").arg(index + 1, 3).arg(name);
}

QString StockedTileListText(int index, const QString& name, int owned) {
    return TileListText(index, name) + QStringLiteral("    owned: %1").arg(owned);
}

QImage TileThumbnail(const QImage& ready) {
    QImage thumbnail;
    FitBitmapCentered(ready, thumbnail, ThumbnailSide, ThumbnailSide, OpaqueWhite);
    return thumbnail;
}

QString LibraryFullText(qsizetype refused, int libraryTiles) {
    // The arguments fill the places in order: the library's tile count, the limit MaxAddedTiles,
    // then the number refused.
    return QStringLiteral("The library has %1 tiles, and photographs are added only while it has "
                          "fewer than %2: %3 photographs were not added. Add them to another "
                          "library.")
        .arg(libraryTiles)
        .arg(MaxAddedTiles)
        .arg(refused);
}

QString AddedPhotosReport(const AddImgResult& added, int libraryTiles) {
    QStringList lines;
    for (const QString& name : added.unreadable)
        lines << QStringLiteral("%1 cannot be read as a picture: not added.").arg(name);
    // Photographs without a cap share one line, their names separated by commas, while each
    // unreadable one gets its own line.
    if (!added.capNotFound.isEmpty())
        lines << QStringLiteral("No cap found in %1: added whole.")
                     .arg(added.capNotFound.join(QStringLiteral(", ")));
    // Photographs skipped for an existing name are not reported.
    if (!added.refused.isEmpty()) lines << LibraryFullText(added.refused.size(), libraryTiles);
    // Lines are joined by newlines, so a run with nothing to report gives an empty string.
    return lines.join(u'\n');
}
