#pragma once
// The cells a repeat radius covers around a cell: the square window of side 2R + 1 on a grid
// (cut at the grid's edges), the cells up to R before and after it in numbering on rings.

#include "engine/MosaicProject.h"

#include <algorithm>

// Calls visit(tileId) for every cell of the window until visit returns false; false then.
template <typename Visit>
bool VisitRepeatWindow(const TMosaicProject& project, const TCell& cell, int radius,
                       Visit&& visit) {
    const TprojectCFG& cfg = project.cfg;
    if (cfg.ProjectPatternType == PatternTypeGrid) {
        for (int y = std::max(cell.CellY - radius, 0);
             y <= std::min(cell.CellY + radius, cfg.Vcc - 1); ++y)
            for (int x = std::max(cell.CellX - radius, 0);
                 x <= std::min(cell.CellX + radius, cfg.Hcc - 1); ++x)
                if (!visit(project.Cells[y][x].TileID)) return false;
    } else if (cfg.ProjectPatternType == PatternTypeRings) {
        for (int e = std::max(cell.CellAID - radius, 0);
             e <= std::min(cell.CellAID + radius, cfg.AddonTilesCount - 1); ++e)
            if (!visit(project.AddonTiles[e].TileID)) return false;
    }
    return true;
}
