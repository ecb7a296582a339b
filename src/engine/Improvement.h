#pragma once
// The improvement pass after the search ("Optimise"): it changes the tiles and turns of filled
// cells to lower the total masked difference between each cell's colours and its tile, keeping
// every limit of the search in force.

#include "base/Progress.h"
#include "engine/Candidates.h"
#include "engine/ProjectTypes.h"

#include <cstdint>
#include <span>

class TMosaicProject;
class TTilelib;

struct ImprovementReport {
    std::int64_t before = 0; // total difference of the cells the pass may change, before it
    std::int64_t after = 0;  // and after it; never more than before
    int changedCells = 0;    // cells that got another tile or turn
    int passes = 0;
    bool cancelled = false; // stopped on request; what was changed so far is kept and consistent
};

// Works on the filled, enabled cells of priority 0 to 2, comparing each cell's ICinfo (which the
// caller samples again after the search, so that the dithering errors are gone) with the tile's
// description in its best orientation, in space. Moves, each taken only when it lowers the total:
// - a cell takes a better tile of its candidate list that still has uses left;
// - two cells exchange their tiles; a swap never makes the cell of the earlier priority worse.
// Limits kept: RepeatMax, the repeat radius, owned[t] as a hard limit when the span is not empty
// (0 beyond it), disabled tiles, and every cell that is empty, "No Fill" or disabled stays as it
// is. UseCount of the library follows the moves. Cells are visited in an order drawn from the
// process's random generator, so a seeded run is repeated exactly.
ImprovementReport ImproveMosaic(TMosaicProject& project, TTilelib& lib,
                                const TRenderOptions& options, std::span<const std::int32_t> owned,
                                MatchSpace space, const Progress& progress = {});
