/*
 * CarryStock reads the old library's stock and tile names, and records a count for each tile name
 * that has one. It then loads the new library into the same TTilelib object and gives each tile
 * the count recorded for its name. The result is saved as the new library's stock. carried is
 * reset first, so it reports only this call.
 */
#include "app/content/DlcStockCarry.h"

#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/TileStock.h"

#include <QHash>

#include <memory>

IoResult CarryStock(const QString& oldLibrary, const QString& newLibrary, CarriedStock& carried) {
    carried = {};
    TileStock oldStock;
    if (IoResult loaded = oldStock.load(oldLibrary); !loaded) return loaded;
    // An old stock that is not known leaves carried at zero and writes no new stock.
    if (!oldStock.known()) return {};

    auto library = std::make_unique<TTilelib>();
    if (IoResult loaded = library->LoadTilelib(LibDataFile(oldLibrary)); !loaded) return loaded;
    QHash<QString, std::int32_t> owned; // by tile file name, the first tile of a name
    // Tiles whose count is zero are not recorded, so they carry nothing and are not counted as
    // dropped.
    for (int id = 0; id < library->usedSlots(); ++id)
        if (oldStock.owned(id) > 0 && !owned.contains(library->itemName(id)))
            owned.insert(library->itemName(id), oldStock.owned(id));

    if (IoResult loaded = library->LoadTilelib(LibDataFile(newLibrary)); !loaded) return loaded;
    TileStock newStock;
    for (int id = 0; id < library->usedSlots(); ++id) {
        const auto found = owned.constFind(library->itemName(id));
        // A new tile with no matching name is set to 0 explicitly.
        if (found == owned.cend()) {
            newStock.setOwned(id, 0);
            continue;
        }
        newStock.setOwned(id, *found);
        // Erased on first use, so a name repeated in the new library gives its count to the first
        // such tile only; the names left over are the dropped count.
        owned.erase(found);
        ++carried.kept;
    }
    carried.dropped = static_cast<int>(owned.size());
    // Saved for exactly the new library's used slots.
    return newStock.save(newLibrary, library->usedSlots());
}
