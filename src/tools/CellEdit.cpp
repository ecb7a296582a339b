/*
 * Hand edits of single cells, with the library's use counts kept in step. CellAt turns a hit into
 * a grid or ring cell of the current layout. editCell wraps each edit: it captures the state
 * before, releases the old tile and returns the before and after pair that the history stores.
 * RestoreCell writes such a state back.
 */
#include "tools/CellEdit.h"

#include "engine/Search.h"
#include "output/TilePhoto.h"

namespace {

// The cell gives its tile's use back before it takes another; a count never goes below zero.
void releaseTile(TTilelib& lib, const TCell& cell) {
    // A cell with no library tile has no count to give back.
    if (!IsLibraryTile(lib, cell.TileID)) return;
    std::int32_t& uses = lib.items[cell.TileID].UseCount;
    if (uses > 0) --uses;
}

// Runs edit on the cell at hit when both the cell and the tile exist.
template <typename Edit>
std::optional<CellChange> editCell(TMosaicProject& project, TTilelib& lib, CellHit hit,
                                   std::int32_t tile, Edit&& edit) {
    TCell* cell = CellAt(project, hit);
    // Refused before anything changes, so a missing cell or tile leaves both the cell and the
    // counts as they were.
    if (!cell || !IsLibraryTile(lib, tile)) return std::nullopt;
    const CellState before = StateOf(*cell);
    releaseTile(lib, *cell);
    edit(*cell);
    return CellChange{hit, before, StateOf(*cell)};
}

} // namespace

TCell* CellAt(TMosaicProject& project, CellHit hit) {
    // Reuses the bounds checks of the const overload, so both overloads accept exactly the same
    // hits.
    return const_cast<TCell*>(CellAt(std::as_const(project), hit));
}

const TCell* CellAt(const TMosaicProject& project, CellHit hit) {
    const TprojectCFG& cfg = project.cfg;
    if (hit.Y == -1) {
        if (hit.X < 0 || hit.X >= std::min(cfg.AddonTilesCount, AddonStorage)) return nullptr;
        return &project.AddonTiles[hit.X];
    }
    if (hit.X < 0 || hit.Y < 0 || hit.X >= std::min(cfg.Hcc, GridStorage) ||
        hit.Y >= std::min(cfg.Vcc, GridStorage))
        return nullptr;
    return &project.Cells[hit.Y][hit.X];
}

CellState StateOf(const TCell& cell) {
    return {cell.TileID, cell.Rotate};
}

std::optional<CellChange> AssignCandidate(TMosaicProject& project, TTilelib& lib, CellHit hit,
                                          std::int32_t tile, std::int32_t rotateId) {
    return editCell(project, lib, hit, tile, [&](TCell& cell) {
        // Ring cells take no orientation, so rotateId is ignored for them.
        if (hit.Y == -1)
            Cell_SetTile(lib, cell, tile);
        else
            Cell_SetTile_R(lib, cell, tile, rotateId);
    });
}

std::optional<CellChange> PaintTile(TMosaicProject& project, TTilelib& lib, CellHit hit,
                                    std::int32_t tile) {
    return editCell(project, lib, hit, tile, [&](TCell& cell) { Cell_SetTile(lib, cell, tile); });
}

void RestoreCell(TMosaicProject& project, TTilelib& lib, CellHit hit, const CellState& state) {
    TCell* cell = CellAt(project, hit);
    if (!cell) return;
    releaseTile(lib, *cell);
    // A tile outside the library is written back without taking a use, just as releaseTile gives
    // none back for it.
    if (IsLibraryTile(lib, state.TileID))
        Cell_SetTile(lib, *cell, state.TileID);
    else
        cell->TileID = state.TileID;
    // Set last, so the recorded rotation wins over whatever Cell_SetTile leaves.
    cell->Rotate = state.Rotate;
}
