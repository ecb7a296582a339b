#pragma once
// The straightforward reading of the candidate ranking: every enabled, available tile in every
// orientation through ImgColorDiffMasked (or its reading in L*a*b*), offered to the list in tile
// order. The packed ranking must give exactly the same list.

#include "color/CieLab.h"
#include "color/ImgColorInfo.h"
#include "engine/Candidates.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <cmath>

// ImgColorDiffMasked with every colour's r, g, b replaced by its doubled, rounded L*, a*, b*.
inline std::int32_t LabDiffMasked(const TimgColorInfo& a, const TimgColorInfo& b) {
    const auto squared = [](const Trgba& x, const Trgba& y) {
        const CieLab p = LabFromSrgb(x.r, x.g, x.b), q = LabFromSrgb(y.r, y.g, y.b);
        const long d[3] = {std::lround(2 * p.L) - std::lround(2 * q.L),
                           std::lround(2 * p.a) - std::lround(2 * q.a),
                           std::lround(2 * p.b) - std::lround(2 * q.b)};
        return std::int32_t(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    };
    std::int32_t sum = squared(a.ci1.rgba, b.ci1.rgba);
    for (int k = 0; k < 64; ++k) sum += CapMaskWeights[k] * squared(a.ci64[k].rgba, b.ci64[k].rgba);
    return sum;
}

inline std::int32_t ReferenceDifference(const TimgColorInfo& a, const TimgColorInfo& b,
                                        MatchSpace space) {
    return space == MatchSpace::Lab ? LabDiffMasked(a, b) : ImgColorDiffMasked(a, b);
}

inline void ReferenceGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                                  const TRenderOptions& options, const TCell& cell,
                                  TGoodTileList& gtl, bool bypassAC,
                                  MatchSpace space = MatchSpace::Rgb) {
    gtl.clear();
    for (int t = 0; t < lib.Count; ++t) {
        if (!lib.ItemEnable[t]) continue;
        if (!bypassAC && !TileAvailabilityCheck(project, lib, options, cell, t)) continue;
        std::int32_t best = ReferenceDifference(cell.ICinfo, lib.items[t].ICinfoRot[0], space);
        std::int32_t bestR = 0;
        for (int r = 1; r < 6; ++r) {
            const std::int32_t d =
                ReferenceDifference(cell.ICinfo, lib.items[t].ICinfoRot[r], space);
            if (d < best) {
                best = d;
                bestR = r;
            }
        }
        gtl.TryAddTile_R(t, bestR, best);
    }
}
