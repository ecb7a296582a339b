/*
 * Picks the cells the picker moves to: a neighbour for an arrow key, or the worst-matching cell
 * not yet visited. VisitedCells keeps one flag per storage slot.
 */
#include "tools/CellWalk.h"

#include "tools/CellEdit.h"
#include "tools/PickerCellInfo.h"

#include <algorithm>

std::optional<CellHit> NeighbourCell(const TMosaicProject& project, CellHit from, CellStep step) {
    const bool back = step == CellStep::Left || step == CellStep::Up;
    CellHit to = from;
    // Ring cells run along their number whichever arrow is pressed.
    if (from.Y == -1)
        to.X += back ? -1 : 1;
    else if (step == CellStep::Left || step == CellStep::Right)
        to.X += back ? -1 : 1;
    else
        to.Y += back ? -1 : 1;
    // Both ends must exist: Up from ring 0 gives X -1, which CellAt rejects.
    if (!CellAt(project, from) || !CellAt(project, to)) return std::nullopt;
    return to;
}

void VisitedCells::mark(CellHit hit) {
    seen_[slot(hit)] = true;
}
bool VisitedCells::has(CellHit hit) const {
    return seen_[slot(hit)];
}
void VisitedCells::clear() {
    std::fill(seen_.begin(), seen_.end(), false);
}

std::size_t VisitedCells::slot(CellHit hit) {
    // Ring cells sit after the whole grid storage; grid cell Y 2, X 3 takes slot 2 * GridStorage +
    // 3.
    if (hit.Y == -1) return GridStorage * GridStorage + std::size_t(hit.X);
    return std::size_t(hit.Y) * GridStorage + std::size_t(hit.X);
}

std::optional<CellHit> WorstCell(const TMosaicProject& project, const TTilelib& lib,
                                 const VisitedCells& visited) {
    std::optional<CellHit> worst;
    std::int32_t worstDiff = 0;
    ForEachCellHit(project, [&](const TCell& cell, CellHit hit) {
        if (!cell.enable || visited.has(hit)) return;
        const std::optional<std::int32_t> diff = CellTileDiff(cell, lib);
        // The !worst test takes the first candidate even when its difference is 0 or less.
        if (diff && (!worst || *diff > worstDiff)) {
            worst = hit;
            worstDiff = *diff;
        }
    });
    return worst;
}
