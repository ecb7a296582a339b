#include "engine/Candidates.h"

#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <algorithm>

bool TileAvailabilityCheck(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, std::int32_t tileid) {
    if (options.RepeatMaxOn && lib.items[tileid].UseCount >= options.RepeatMax) return false;
    if (!options.RepeatRadiusOn) return true;
    const int radius = options.RepeatRadius;
    const TprojectCFG& cfg = project.cfg;
    if (cfg.ProjectPatternType == PatternTypeGrid) {
        for (int y = std::max(cell.CellY - radius, 0);
             y <= std::min(cell.CellY + radius, cfg.Vcc - 1); ++y)
            for (int x = std::max(cell.CellX - radius, 0);
                 x <= std::min(cell.CellX + radius, cfg.Hcc - 1); ++x)
                if (project.Cells[y][x].TileID == tileid) return false;
    } else if (cfg.ProjectPatternType == PatternTypeRings) {
        for (int e = std::max(cell.CellAID - radius, 0);
             e <= std::min(cell.CellAID + radius, cfg.AddonTilesCount - 1); ++e)
            if (project.AddonTiles[e].TileID == tileid) return false;
    }
    return true;
}
