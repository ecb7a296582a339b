#pragma once
// The tile count list as a spreadsheet: a real .xlsx workbook with one row per library tile.

#include "base/IoResult.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QString>

class TileStock;

// The name the save dialog proposes.
inline const QString TileCountWorkbookName = QStringLiteral("TileCountList.xlsx");

// Writes fileName: the header "Tile ID", "Count", "File Name" in row 1, then for every tile i in
// index order (count 0 included) row i + 2 with i and its use count as numbers and the full path
// of its photo; with a known stock the columns "Owned" and "Missing" follow. The workbook's title
// is "Kelduran V2016 Project". An existing file is replaced only once the new one is complete.
IoResult WriteTileCountWorkbook(const TMosaicProject& project, const TTilelib& library,
                                const QString& fileName, const TileStock* stock = nullptr);
