/*
 * Counts how many cells use each library tile and turns the counts into the rows of the tile count
 * list. CountTileUse feeds TileCount_Table, which may reorder the rows with SortByCountDescending.
 * TileStockFigures and TileCountRowText build each row's text. ApplyTileChecks writes the list's
 * check marks back into the library by the table's IDs.
 */
#include "output/assembly/TileCount.h"

#include "tilelib/TileStock.h"

#include <algorithm>
#include <utility>

std::vector<int> CountTileUse(const TMosaicProject& project, const TTilelib& library) {
    std::vector<int> counts(static_cast<std::size_t>(library.usedSlots()), 0);
    // A TileID that is negative or past the used slots counts for no tile.
    const auto count = [&counts](const TCell& cell) {
        if (cell.TileID >= 0 && cell.TileID < static_cast<int>(counts.size()))
            ++counts[static_cast<std::size_t>(cell.TileID)];
    };
    const TprojectCFG& cfg = project.cfg;
    // Both walks are clamped to the stored grid and ring sizes, so the arrays are never indexed
    // past their storage.
    for (int y = 0; y < std::clamp(cfg.Vcc, 0, GridStorage); ++y)
        for (int x = 0; x < std::clamp(cfg.Hcc, 0, GridStorage); ++x) count(project.Cells[y][x]);
    for (int i = 0; i < std::clamp(cfg.AddonTilesCount, 0, AddonStorage); ++i)
        count(project.AddonTiles[i]);
    return counts;
}

std::vector<TCountID> TileCount_Table(const TMosaicProject& project, const TTilelib& library,
                                      TileCountOrder order) {
    const std::vector<int> counts = CountTileUse(project, library);
    std::vector<TCountID> table;
    table.reserve(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        table.push_back({static_cast<std::int32_t>(i), counts[i]});
    if (order == TileCountOrder::ByCount) SortByCountDescending(table);
    return table;
}

void SortByCountDescending(std::vector<TCountID>& table) {
    // Example: counts 2, 5, 5 for tiles 0, 1, 2 end in the order tile 1, tile 2, tile 0.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i; j < table.size(); ++j)
            if (table[i].Count < table[j].Count) std::swap(table[i], table[j]);
}

std::optional<StockFigures> TileStockFigures(const TileStock* stock, const TCountID& entry) {
    if (!stock || !stock->known()) return std::nullopt;
    const int owned = stock->owned(entry.ID);
    // Missing never goes below 0: 10 needed with 4 owned leaves 6 missing, and with 12 owned it
    // leaves 0.
    return StockFigures{owned, std::max(0, entry.Count - owned)};
}

QString TileCountRowText(const TCountID& entry, const QString& fileName,
                         std::optional<StockFigures> stock) {
    const QString figures =
        stock
            ? QStringLiteral("   Owned:%1   Missing:%2").arg(stock->owned, 6).arg(stock->missing, 6)
            : QString();
    return QStringLiteral("ID:%1   Count:%2%3   <File:%4>")
        .arg(entry.ID, 4)
        .arg(entry.Count, 6)
        .arg(figures, fileName);
}

void ApplyTileChecks(std::span<const TCountID> table, std::span<const bool> checked,
                     TTilelib& library) {
    // Only rows present in both spans are applied, and IDs outside the library are skipped.
    const std::size_t rows = std::min(table.size(), checked.size());
    for (std::size_t r = 0; r < rows; ++r)
        if (table[r].ID >= 0 && table[r].ID < library.usedSlots())
            library.ItemEnable[table[r].ID] = checked[r];
}
