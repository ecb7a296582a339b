/*
 * Paints priority levels onto the cell under the pointer and resets them, reporting whether any
 * level changed.
 */
#include "app/flow/Priority.h"

#include "engine/MosaicProject.h"
#include "output/DrawModes.h"

std::int32_t PriorityViewModeFor(bool asColor) {
    return asColor ? dmPriorityColor : dmPriorityNumber;
}

bool PaintPriority(TMosaicProject& project, float x, float y, float scale, std::int32_t level) {
    const CellHit hit = project.Cell_GetIdByMouse(x, y, scale);
    // A negative X means no cell was hit.
    if (hit.X < 0) return false;
    // A hit with a negative row names the add-on tile at index X instead of a grid cell.
    TCell& cell = hit.Y >= 0 ? project.Cells[hit.Y][hit.X] : project.AddonTiles[hit.X];
    if (cell.PriLevel == level) return false;
    cell.PriLevel = level;
    return true;
}

bool ResetPriorities(TMosaicProject& project) {
    bool changed = false;
    project.forEachCell([&changed](TCell& cell) {
        changed = changed || cell.PriLevel != PriorityDefault;
        cell.PriLevel = PriorityDefault;
    });
    return changed;
}
