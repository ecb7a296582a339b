#pragma once
// The rows of the tile count list: thumbnail, text and check mark of every library tile, in the
// table's order.

#include "base/IoResult.h"
#include "output/assembly/TileCount.h"

#include <QImage>
#include <QString>

#include <vector>

struct TileCountRow {
    TCountID entry;
    QImage thumbnail; // 32 x 32, the photo fitted on white
    QString text;     // TileCountRowText
    bool checked;     // the tile's enable flag
};

constexpr int ListThumbnailSide = 32;

struct TileCountList {
    std::vector<TCountID> table;
    std::vector<TileCountRow> rows;
    IoResult result; // a photo that could not be read; rows holds the rows before it
};

// TileCount_Fill: builds the count table in order and a row for each entry; with a known stock
// the rows say how many caps are owned and missing.
TileCountList TileCount_Fill(const TMosaicProject& project, const TTilelib& library,
                             TileCountOrder order, const TileStock* stock = nullptr);
