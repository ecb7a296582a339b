#pragma once
// Changing the tile of one cell by hand. Every edit keeps the tiles' use counts in step with the
// cells: the old tile gives one use back and the new one takes one, because the guide cards and
// the statistics read the counts.

#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// What a hand edit changes in a cell.
struct CellState {
    std::int32_t TileID;
    double Rotate;
    bool operator==(const CellState&) const = default;
};

// One cell's tile and rotation before and after an edit.
struct CellChange {
    CellHit cell;
    CellState before;
    CellState after;
    bool changesCell() const { return before != after; }
};

// The cell a hit names: grid cell Cells[Y][X], or ring cell X when Y is -1; none outside the
// current layout.
TCell* CellAt(TMosaicProject& project, CellHit hit);
const TCell* CellAt(const TMosaicProject& project, CellHit hit);

CellState StateOf(const TCell& cell);

// Visits the cells of the layout with their addresses: grid cells row by row, then ring cells.
template <typename Fn> void ForEachCellHit(const TMosaicProject& project, Fn&& fn) {
    const TprojectCFG& cfg = project.cfg;
    const int rows = std::clamp(cfg.Vcc, 0, GridStorage);
    const int cols = std::clamp(cfg.Hcc, 0, GridStorage);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) fn(project.Cells[y][x], CellHit{x, y});
    const int rings = std::clamp(cfg.AddonTilesCount, 0, AddonStorage);
    for (int e = 0; e < rings; ++e) fn(project.AddonTiles[e], CellHit{e, -1});
}

// The picker's choice: a grid cell takes the tile turned to orientation rotateId
// (Cell_SetTile_R), a ring cell only the tile. None when the cell or the tile does not exist.
std::optional<CellChange> AssignCandidate(TMosaicProject& project, TTilelib& lib, CellHit hit,
                                          std::int32_t tile, std::int32_t rotateId);

// The pen: the cell takes the tile and keeps its rotation. None when the cell or the tile does not
// exist.
std::optional<CellChange> PaintTile(TMosaicProject& project, TTilelib& lib, CellHit hit,
                                    std::int32_t tile);

// Puts a recorded state back into its cell (undo and redo), counts included.
void RestoreCell(TMosaicProject& project, TTilelib& lib, CellHit hit, const CellState& state);
