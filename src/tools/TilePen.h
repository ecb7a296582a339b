#pragma once
// The tile pen without its window: the list of the library's tiles to choose the pen tile from.

#include "base/IoResult.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QString>

#include <vector>

constexpr int PenThumbnailSize = 32;

struct TilePenRow {
    QImage thumbnail; // the tile's photo fitted and centred on white, 32 x 32
    QString text;     // the tile's index
};

struct TilePenList {
    std::vector<TilePenRow> rows; // row i is tile i
    IoResult loaded;              // a photo could not be read; the rows stop before its tile
};

// TilePen_Fill: a row for every tile of the library.
TilePenList TilePen_Fill(const TTilelib& lib);
