#pragma once
// A ranked list of at most 100 candidate tiles for one cell.

#include <cstdint>

struct TGoodTile {
    std::int32_t tileid;   // -1 in an empty slot
    std::int32_t RotateID; // orientation 0 to 5: the tile turned by RotateID * 60 degrees
    std::int32_t diff;     // colour difference, smaller is better
};

constexpr int GoodTileCapacity = 100;

class TGoodTileList {
public:
    std::int32_t Count = 0;
    TGoodTile Tiles[GoodTileCapacity] = {};

    TGoodTileList() { clear(); }

    void clear();
    // Inserts at index, moving the entries from index on one place down (the last one is lost).
    void insert_R(int index, std::int32_t tileid, std::int32_t RotateID, std::int32_t diff);
    // Adds an entry at its ranked place, after entries of equal diff; a full list drops a tile
    // that is not strictly better than its worst entry.
    void TryAddTile_R(std::int32_t Tileid, std::int32_t RotateID, std::int32_t Diff);

    bool full() const { return Count >= GoodTileCapacity; }
    // The diff a new tile must beat to enter a full list.
    std::int32_t worstDiff() const { return Tiles[Count - 1].diff; }
};
