// The engine's inner loop: the masked colour difference between one cell and every tile in six
// orientations, kept exactly equal to ImgColorDiffMasked.
//
// With weights w, cell values a and tile values b over the same lanes,
//     sum w (a - b)^2 = sum w a^2 + sum w b^2 - 2 sum (w a) b,
// so per tile and orientation only the dot product of the weighted cell vector with the packed
// tile vector is left, a 16-bit multiply-add the compiler vectorises. Before it, a lower bound
// from the weighted channel sums (Cauchy-Schwarz: sum w d^2 >= (sum w d)^2 / sum w) skips the
// orientations that cannot enter the list; the bound never skips one that could, so the list is
// the same as without it.

#include "engine/Candidates.h"

#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <omp.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int Orientations = 6;
constexpr int Lanes = CandidateRanker::Lanes;
constexpr std::int32_t NoDiff = std::numeric_limits<std::int32_t>::max();

// The grid entries that carry weight, then the whole-area colour with weight 1.
struct LaneWeights {
    std::array<std::int8_t, 64> gridIndex{}; // lane entry -> grid index, -1 for ci1
    std::array<std::int16_t, Lanes> weight{};
    int entries = 0;

    LaneWeights() {
        for (int k = 0; k < 64; ++k)
            if (CapMaskWeights[k] > 0) {
                gridIndex[entries] = static_cast<std::int8_t>(k);
                for (int ch = 0; ch < 3; ++ch)
                    weight[entries * 3 + ch] = static_cast<std::int16_t>(CapMaskWeights[k]);
                ++entries;
            }
        gridIndex[entries] = -1;
        for (int ch = 0; ch < 3; ++ch) weight[entries * 3 + ch] = 1;
        ++entries;
    }
};

const LaneWeights& laneWeights() {
    static const LaneWeights weights;
    return weights;
}

std::array<int, 3> channels(const Trgba& c) {
    return {c.r, c.g, c.b};
}

// Fills lanes with the values of info and returns its per-orientation sums.
CandidateRanker::Orientation pack(const TimgColorInfo& info, std::int16_t* lanes) {
    const LaneWeights& lw = laneWeights();
    CandidateRanker::Orientation o{
        0, {0, 0, 0}, {info.ci1.rgba.r, info.ci1.rgba.g, info.ci1.rgba.b}};
    std::fill(lanes, lanes + Lanes, std::int16_t{0});
    for (int e = 0; e < lw.entries; ++e) {
        const int k = lw.gridIndex[e];
        const auto values = channels(k < 0 ? info.ci1.rgba : info.ci64[k].rgba);
        for (int ch = 0; ch < 3; ++ch) {
            const int w = lw.weight[e * 3 + ch];
            lanes[e * 3 + ch] = static_cast<std::int16_t>(values[ch]);
            o.sumSquares += w * values[ch] * values[ch];
            if (k >= 0) o.gridSums[ch] += w * values[ch];
        }
    }
    return o;
}

std::int32_t wholeAreaTerm(const std::array<std::int32_t, 3>& a,
                           const std::array<std::int32_t, 3>& b) {
    std::int32_t sum = 0;
    for (int ch = 0; ch < 3; ++ch) sum += (a[ch] - b[ch]) * (a[ch] - b[ch]);
    return sum;
}

// A lower bound of the masked difference that costs a handful of operations.
std::int64_t lowerBound(const CandidateRanker::Orientation& a,
                        const CandidateRanker::Orientation& b) {
    std::int64_t bound = wholeAreaTerm(a.wholeRgb, b.wholeRgb);
    for (int ch = 0; ch < 3; ++ch) {
        const std::int64_t d = a.gridSums[ch] - b.gridSums[ch];
        bound += d * d / CapMaskWeightTotal;
    }
    return bound;
}

} // namespace

CandidateRanker::CandidateRanker(const TTilelib& lib)
    : count_(lib.usedSlots()), values_(std::size_t(count_) * Orientations * Lanes),
      orientations_(std::size_t(count_) * Orientations), useCounts_(count_),
      blockedStamp_(count_, 0), partial_(std::clamp(omp_get_max_threads(), 1, 64)) {
    for (int t = 0; t < count_; ++t) {
        useCounts_[t] = lib.items[t].UseCount;
        for (int r = 0; r < Orientations; ++r) {
            const std::size_t slot = std::size_t(t) * Orientations + r;
            orientations_[slot] = pack(lib.items[t].ICinfoRot[r], &values_[slot * Lanes]);
        }
    }
}

namespace {

// What one ranking pass needs; the pointers stay null for checks that are off.
struct RankingInput {
    const std::int16_t* weighted; // w * a for the cell
    CandidateRanker::Orientation cell;
    const std::int16_t* values;
    const CandidateRanker::Orientation* orientations;
    const bool* enabled;
    const std::int32_t* useCounts;
    std::int32_t useLimit;
    const std::uint32_t* blockedStamp;
    std::uint32_t stamp;
};

// Compiled for several instruction sets; the best one the processor has is chosen at start-up.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default"))) void
rankTiles(const RankingInput& in, int first, int last, TGoodTileList& list) {
    const std::int16_t* weighted = in.weighted;
    for (int t = first; t < last; ++t) {
        if (!in.enabled[t]) continue;
        if (in.useCounts && in.useCounts[t] >= in.useLimit) continue;
        if (in.blockedStamp && in.blockedStamp[t] == in.stamp) continue;
        std::int32_t best = NoDiff;
        int bestR = 0;
        for (int r = 0; r < Orientations; ++r) {
            const std::size_t slot = std::size_t(t) * Orientations + r;
            const std::int32_t threshold = list.full() ? std::min(best, list.worstDiff()) : best;
            if (lowerBound(in.cell, in.orientations[slot]) >= threshold) continue;
            const std::int16_t* tile = in.values + slot * Lanes;
            std::int32_t dot = 0;
            for (int i = 0; i < Lanes; ++i) dot += std::int32_t(weighted[i]) * tile[i];
            const std::int32_t d = in.cell.sumSquares + in.orientations[slot].sumSquares - 2 * dot;
            if (d < best) {
                best = d;
                bestR = r;
            }
        }
        if (best != NoDiff) list.TryAddTile_R(t, bestR, best);
    }
}

// Merges lists of consecutive tile ranges: equal diffs keep the earlier range first, as if the
// tiles had been offered to one list in order.
void mergeInto(const std::vector<TGoodTileList>& parts, int used, TGoodTileList& list) {
    int next[64] = {};
    while (list.Count < GoodTileCapacity) {
        int from = -1;
        for (int p = 0; p < used; ++p)
            if (next[p] < parts[p].Count &&
                (from < 0 || parts[p].Tiles[next[p]].diff < parts[from].Tiles[next[from]].diff))
                from = p;
        if (from < 0) break;
        const TGoodTile& t = parts[from].Tiles[next[from]++];
        list.insert_R(list.Count, t.tileid, t.RotateID, t.diff);
    }
}

} // namespace

void CandidateRanker::markRepeatBlocked(const TMosaicProject& project,
                                        const TRenderOptions& options, const TCell& cell) {
    ++stamp_;
    const auto block = [this](std::int32_t tileid) {
        if (tileid >= 0 && tileid < count_) blockedStamp_[tileid] = stamp_;
    };
    const int radius = options.RepeatRadius;
    const TprojectCFG& cfg = project.cfg;
    if (cfg.ProjectPatternType == PatternTypeGrid) {
        for (int y = std::max(cell.CellY - radius, 0);
             y <= std::min(cell.CellY + radius, cfg.Vcc - 1); ++y)
            for (int x = std::max(cell.CellX - radius, 0);
                 x <= std::min(cell.CellX + radius, cfg.Hcc - 1); ++x)
                block(project.Cells[y][x].TileID);
    } else if (cfg.ProjectPatternType == PatternTypeRings) {
        for (int e = std::max(cell.CellAID - radius, 0);
             e <= std::min(cell.CellAID + radius, cfg.AddonTilesCount - 1); ++e)
            block(project.AddonTiles[e].TileID);
    }
}

void CandidateRanker::rank(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, TGoodTileList& list,
                           bool bypassAC) {
    list.clear();
    alignas(64) std::int16_t weighted[Lanes];
    RankingInput in{weighted,
                    pack(cell.ICinfo, weighted),
                    values_.data(),
                    orientations_.data(),
                    lib.ItemEnable,
                    nullptr,
                    0,
                    nullptr,
                    0};
    const auto& weights = laneWeights().weight;
    for (int i = 0; i < Lanes; ++i)
        weighted[i] = static_cast<std::int16_t>(weighted[i] * weights[i]);
    if (!bypassAC && options.RepeatMaxOn) {
        in.useCounts = useCounts_.data();
        in.useLimit = options.RepeatMax;
    }
    if (!bypassAC && options.RepeatRadiusOn) {
        markRepeatBlocked(project, options, cell);
        in.blockedStamp = blockedStamp_.data();
        in.stamp = stamp_;
    }

    // Below this many tiles a second thread costs more than it saves.
    constexpr int TilesPerThread = 256;
    const int threads = std::clamp(count_ / TilesPerThread, 1, static_cast<int>(partial_.size()));
    if (threads == 1) {
        rankTiles(in, 0, count_, list);
        return;
    }
#pragma omp parallel for num_threads(threads) schedule(static, 1)
    for (int p = 0; p < threads; ++p) {
        partial_[p].clear();
        rankTiles(in, int(std::int64_t(count_) * p / threads),
                  int(std::int64_t(count_) * (p + 1) / threads), partial_[p]);
    }
    mergeInto(partial_, threads, list);
}

void CandidateRanker::countUse(std::int32_t tileid) {
    if (tileid >= 0 && tileid < count_) ++useCounts_[tileid];
}

void GetGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                     const TRenderOptions& options, const TCell& cell, TGoodTileList& gtl,
                     bool bypassAC) {
    CandidateRanker(lib).rank(project, lib, options, cell, gtl, bypassAC);
}
