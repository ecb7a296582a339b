/*
 * Builds the tile pen's rows, one per used library slot in index order, each a thumbnail fitted on
 * white and the index as text.
 */
#include "tools/TilePen.h"

#include "color/BitmapOps.h"
#include "output/TilePhoto.h"

TilePenList TilePen_Fill(const TTilelib& lib) {
    TilePenList list;
    list.rows.reserve(lib.usedSlots());
    for (int i = 0; i < lib.usedSlots(); ++i) {
        QImage photo;
        list.loaded = LoadTilePhoto(lib, i, photo);
        // A failed read ends the list, so row i stays tile i.
        if (!list.loaded) break;
        TilePenRow row;
        FitBitmapCentered(photo, row.thumbnail, PenThumbnailSize, PenThumbnailSize, 0xFFFFFFFF);
        row.text = QString::number(i);
        list.rows.push_back(std::move(row));
    }
    return list;
}
