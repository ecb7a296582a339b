#pragma once
// The count of caps of each kind: how many cells of the mosaic use each tile of the library, in
// the order the tile count list shows them.

#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TileStock;

struct TCountID {
    std::int32_t ID;    // tile index
    std::int32_t Count; // cells using the tile
    bool operator==(const TCountID&) const = default;
};

// Cells using each tile of the library, indexed by tile: every laid-out grid cell and every ring
// cell, enabled or not. Cells without a tile of the library count for none.
std::vector<int> CountTileUse(const TMosaicProject& project, const TTilelib& library);

enum class TileCountOrder { ByTileId, ByCount };

// The count table: one entry per library tile, in index order or by count (highest first).
std::vector<TCountID> TileCount_Table(const TMosaicProject& project, const TTilelib& library,
                                      TileCountOrder order);

// Orders the table by count, highest first, by the list's exchange sort: for each i and each
// j >= i, entries i and j swap when i's count is below j's. This fixes where equal counts land.
void SortByCountDescending(std::vector<TCountID>& table);

// The caps of a tile the user owns and those the mosaic needs beyond them, when the stock is
// known; nothing without a stock.
struct StockFigures {
    int owned;
    int missing;
    bool operator==(const StockFigures&) const = default;
};
std::optional<StockFigures> TileStockFigures(const TileStock* stock, const TCountID& entry);

// A list row's text: "ID:" (tile "%4d") "   Count:" (count "%6d") "   <File:" file name ">";
// with stock figures "   Owned:" and "   Missing:" (each "%6d") go before the file.
QString TileCountRowText(const TCountID& entry, const QString& fileName,
                         std::optional<StockFigures> stock = std::nullopt);

// Copies the list's check marks (one per table entry, in table order) into the library's enable
// flags, so that the next run offers only the checked tiles.
void ApplyTileChecks(std::span<const TCountID> table, std::span<const bool> checked,
                     TTilelib& library);
