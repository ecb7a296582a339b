/*
 * Keeps candidate tiles sorted by ascending diff in a fixed array. TryAddTile_R finds the place by
 * binary search, and insert_R shifts later entries down, dropping the last when the list is full.
 */
#include "engine/GoodTileList.h"

#include <algorithm>

void TGoodTileList::clear() {
    Count = 0;
    for (TGoodTile& t : Tiles) t.tileid = -1;
}

void TGoodTileList::insert_R(int index, std::int32_t tileid, std::int32_t RotateID,
                             std::int32_t diff) {
    for (int i = GoodTileCapacity - 1; i > index; --i) Tiles[i] = Tiles[i - 1];
    Tiles[index] = {tileid, RotateID, diff};
    if (Count < GoodTileCapacity) ++Count;
}

void TGoodTileList::TryAddTile_R(std::int32_t Tileid, std::int32_t RotateID, std::int32_t Diff) {
    // The first entry with a strictly greater diff: equal diffs keep the order they were offered.
    const TGoodTile* place = std::upper_bound(
        Tiles, Tiles + Count, Diff, [](std::int32_t d, const TGoodTile& t) { return d < t.diff; });
    const int index = static_cast<int>(place - Tiles);
    // Example: a full list whose worst diff is 50 rejects 50, since the index then equals Count,
    // but takes 49.
    if (index < Count || Count < GoodTileCapacity) insert_R(index, Tileid, RotateID, Diff);
}
