/*
 * Decides whether a tile may go into a cell by checking its use count against RepeatMax, then the
 * repeat window around the cell.
 */
#include "engine/Candidates.h"

#include "engine/MosaicProject.h"
#include "engine/RepeatWindow.h"
#include "tilelib/TileLib.h"

bool TileAvailabilityCheck(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, std::int32_t tileid) {
    // A use count already equal to RepeatMax blocks the tile.
    if (options.RepeatMaxOn && lib.items[tileid].UseCount >= options.RepeatMax) return false;
    if (!options.RepeatRadiusOn) return true;
    return VisitRepeatWindow(project, cell, options.RepeatRadius,
                             [tileid](std::int32_t placed) { return placed != tileid; });
}
