#pragma once
// The straightforward reading of the candidate ranking: every enabled, available tile in every
// orientation through ImgColorDiffMasked, offered to the list in tile order. The packed ranking
// must give exactly the same list.

#include "color/ImgColorInfo.h"
#include "engine/Candidates.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

inline void ReferenceGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                                  const TRenderOptions& options, const TCell& cell,
                                  TGoodTileList& gtl, bool bypassAC) {
    gtl.clear();
    for (int t = 0; t < lib.Count; ++t) {
        if (!lib.ItemEnable[t]) continue;
        if (!bypassAC && !TileAvailabilityCheck(project, lib, options, cell, t)) continue;
        std::int32_t best = ImgColorDiffMasked(cell.ICinfo, lib.items[t].ICinfoRot[0]);
        std::int32_t bestR = 0;
        for (int r = 1; r < 6; ++r) {
            const std::int32_t d = ImgColorDiffMasked(cell.ICinfo, lib.items[t].ICinfoRot[r]);
            if (d < best) {
                best = d;
                bestR = r;
            }
        }
        gtl.TryAddTile_R(t, bestR, best);
    }
}
