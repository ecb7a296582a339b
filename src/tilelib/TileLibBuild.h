#pragma once
// Creating a library folder. Adding photographs and the preview sheet are methods of TTilelib.

#include "base/IoResult.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QString>

#include <cstdint>

// The tile size chosen for a new library, as the new-library window shows and computes it.
struct TileSizeSettings {
    float Widthf = 0;          // tile width in SizeUnit
    float Heightf = 0;         // tile height in SizeUnit
    std::int32_t SizeUnit = 0; // TileUnitInch, TileUnitMillimetre or TileUnitPixel
    float DPI = 0;             // resolution of the tile pictures
    std::int32_t widthPx = 0;  // size of every prepared tile picture
    std::int32_t heightPx = 0;
};

// Makes folder (which the caller has checked: it exists and is empty) a library named name:
// creates its `source` and `ready` folders, empties lib and gives it the folder, the name and the
// tile size, saves imagelib.dat (no tiles) and writes the placeholder as preview.jpg. Tiles of
// MaxTileSide pixels or more a side are refused before anything is written.
IoResult CreateTileLib(TTilelib& lib, const QString& folder, const QString& name,
                       const TileSizeSettings& size);

// The preview of a library that has not been saved with tiles yet: 512 x 512, "EMPTY IMAGE
// LIBRARY" in light-blue capitals on three lines on white. The words need a running
// QGuiApplication with at least one font; without one the sheet stays plain.
QImage EmptyLibraryPlaceholder();
