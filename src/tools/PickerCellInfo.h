#pragma once
// What the tile picker shows about one cell: the "Cell Info" group and the window caption.

#include "base/IoResult.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QRectF>
#include <QString>

struct PickerCellInfo {
    QImage card;     // the tile's photo over the cell's colours (TileColorCardWidth x Height)
    QString pos;     // "Pos: X" centre X " Y" centre Y, each "%6.2f"
    QString color;   // the cell's colour: "R" r " G" g " B" b
    QString tileId;  // "Tile ID: " and the cell's tile
    QString caption; // "Current Diff= " difference, then the tile's colour as "R.. G.. B.."
    IoResult loaded; // the tile's photo could not be read: nothing else is filled
};

// The caption of a cell without a tile of the library: no difference to show.
inline const QString EmptyCellCaption = QStringLiteral("No tile in this cell");

// TilePicker_ShowCell for the cell at hit, which must exist. A cell without a tile of the library
// shows its colours without a photo, its position, its tile number and EmptyCellCaption.
PickerCellInfo TilePicker_ShowCell(const TMosaicProject& project, const TTilelib& lib, CellHit hit);

// The picker's colour difference of a cell and its tile (ImgColorDiffMasked of their
// descriptions); none for a cell without a tile of the library.
std::optional<std::int32_t> CellTileDiff(const TCell& cell, const TTilelib& lib);

// The outline of the cell at hit on a drawing at scale (the project's preview scale gives the
// main view's logical pixels): its bounding rectangle; empty when there is no such cell.
QRectF CellOutline(const TMosaicProject& project, CellHit hit, double scale);
