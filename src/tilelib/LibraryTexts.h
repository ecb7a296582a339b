#pragma once
// What the library windows show and check, computed without a window: the browser's labels, the
// new-library window's default folder, pixel size and checks, the editor's list lines.

#include "base/SettingRow.h"
#include "tilelib/AddResult.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibTypes.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The library browser's labels for a library.
struct LibraryLabels {
    QString name;  // "Tile Lib Name: " + name
    QString path;  // "Tile Lib path: " + folder
    QString count; // "Tile Count: " + count
    QString size;  // "Tile Size: " + width + "x" + height (each "%4.2f") + " inch" or " mm"
};
LibraryLabels MakeLibraryLabels(const TtileLibCfg& cfg, const QString& folder, std::int32_t count);

// The lines of a list of libraries (names and their folders' paths, entry for entry): each
// library's name, followed by its folder's name in brackets when another library has the same name
// (ignoring case), "Beer caps (BeerCaps2)", or by the folder's whole path when that repeats too.
QStringList LibraryListTexts(const QStringList& names, const QStringList& paths);

// The new-library window's folder for a library named name at time now: the user's library
// folder joined with name followed at once by year-month-day-hour-minute-second, each without
// leading zeros ("Cap Lib2024-3-5-9-7-3").
QString DefaultLibraryFolder(const QString& userLibraries, const QString& name,
                             const QDateTime& now);

// The new-library window's name field starts with this text.
inline constexpr char DefaultLibraryName[] = "Untitled Image Lib";

// The new-library window's numbers: "Width" and "Height" (up to 400, default 40) and "Sample Image
// DPI" (up to 600, default 200). A size of 0 gives no picture to prepare, so each lies above 0.
// clang-format off
inline constexpr SettingRow TileWidthRow{.option = "width", .caption = "Width", .minimum = 0,
    .maximum = 400, .defaultValue = 40, .decimals = 2, .minimumExcluded = true};
inline constexpr SettingRow TileHeightRow{.option = "height", .caption = "Height", .minimum = 0,
    .maximum = 400, .defaultValue = 40, .decimals = 2, .minimumExcluded = true};
inline constexpr SettingRow TileDpiRow{.option = "dpi", .caption = "Sample Image DPI",
    .minimum = 0, .maximum = 600, .defaultValue = 200, .decimals = 2, .minimumExcluded = true};
// clang-format on

// The units of the tile size in the window's order, with the word a command takes for each.
struct TileUnitChoice {
    const char* word;
    std::int32_t unit;
};
inline constexpr TileUnitChoice TileUnits[] = {
    {"mm", TileUnitMillimetre}, {"inch", TileUnitInch}, {"pixel", TileUnitPixel}};

// The unit a word names (any case), if any.
std::optional<std::int32_t> TileUnitFromWord(const QString& word);

// The pixel size of the tile pictures for a tile of width x height in unit at dpi: inch
// Trunc(length * dpi), mm Trunc(length * dpi / 25.4), pixel Trunc(length); the settings carry the
// given values too. The lengths are taken as the window's spin boxes hold them, in double
// precision, so 25.4 mm at 100 dpi is 100 pixels.
TileSizeSettings SampleImageSize(double width, double height, std::int32_t unit, double dpi);

// "Sample Image Size :" + widthPx + " x " + heightPx
QString SampleImageSizeText(const TileSizeSettings& size);

// The new-library window's checks on "OK", in their order.
enum class NewLibraryCheck {
    Ready,          // the folder exists and is empty: create the library
    NoName,         // "Please give your image lib a NAME!"
    NoFolder,       // "Please select a folder to store your image lib!"
    FolderNotEmpty, // "The folder is not empty, Please select an empty folder"
    FolderMissing,  // ask "The folder does not exist, create it?", then create it
};
NewLibraryCheck CheckNewLibrary(const QString& name, const QString& folder);
// The message of a check other than Ready.
QString NewLibraryMessage(NewLibraryCheck check);

// What is wrong with a tile size: a number outside the window's ranges (the rows above) or
// pictures without pixels. Nothing when the size can be used.
std::optional<QString> TileSizeProblem(const TileSizeSettings& size);

// The name filters of the library editor's "Add Tile Sample" dialog: pictures first, then every
// file.
QStringList SamplePhotoFilters();
// The folder that dialog starts in: the user's pictures folder when it exists, else home.
QString SamplePhotoFolder(const QString& pictures, const QString& home);

// The library editor's line for tile index: Format("%3d", index + 1) + ":    " + name.
QString TileListText(int index, const QString& name);
// The same line for a library whose stock is known, with the caps of the tile the user owns:
// TileListText + "    owned: " + owned.
QString StockedTileListText(int index, const QString& name, int owned);

// The editor's 32 x 32 thumbnail of a prepared picture, fitted and centred on opaque white.
QImage TileThumbnail(const QImage& ready);

// What the library editor tells after adding photographs: each photograph that could not be read
// and was left out, those added whole because no cap was found in them, and those refused because
// the library was full, one line each; libraryTiles is how many tiles the library has after the
// run. Empty when every photograph went in as asked.
QString AddedPhotosReport(const AddImgResult& added, int libraryTiles);

// Why refused photographs were not added to a library of libraryTiles tiles: adding stops at
// MaxAddedTiles tiles, which a library made elsewhere may already pass.
QString LibraryFullText(qsizetype refused, int libraryTiles);
