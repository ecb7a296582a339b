/*
 * Builds the count table in the chosen order, then one row per entry holding its thumbnail, text
 * and enable flag. A thumbnail that cannot be made stops the loop.
 */
#include "output/assembly/TileCountList.h"

#include "output/assembly/TileThumbnail.h"

TileCountList TileCount_Fill(const TMosaicProject& project, const TTilelib& library,
                             TileCountOrder order, const TileStock* stock) {
    TileCountList list;
    list.table = TileCount_Table(project, library, order);
    list.rows.reserve(list.table.size());
    for (const TCountID& entry : list.table) {
        TileCountRow row{
            entry,
            {},
            TileCountRowText(entry, library.itemName(entry.ID), TileStockFigures(stock, entry)),
            library.ItemEnable[entry.ID]};
        list.result =
            TileThumbnail(library, entry.ID, ListThumbnailSide, 0xFFFFFFFF, row.thumbnail);
        // The failing entry gets no row, so rows can end up shorter than table.
        if (!list.result) break;
        list.rows.push_back(std::move(row));
    }
    return list;
}
