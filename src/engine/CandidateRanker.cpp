// The engine's inner loop: the masked colour difference between one cell and every tile in six
// orientations, kept exactly equal to ImgColorDiffMasked.
//
// With weights w, cell values a and tile values b over the same lanes,
//     sum w (a - b)^2 = sum w a^2 + sum w b^2 - 2 sum (w a) b,
// so per tile and orientation only the dot product of the weighted cell vector with the packed
// tile vector is left, a 16-bit multiply-add the compiler vectorises.
//
// Most tiles cannot enter the list, and cheap bounds find them. Per channel the grid part splits
// into the difference of the weighted means and the difference of the deviations about them:
//     sum w d^2 = (sum w d)^2 / W + |a~ - b~|^2,   | |a~| - |b~| | <= |a~ - b~| <= |a~| + |b~|,
// which gives a lower and an upper bound from a few sums per description. A first pass bounds
// every tile in every orientation (floats widened by a safety margin, vectorised over tiles).
// The upper bounds give a value that at least 100 eligible tiles stay under, so the list's worst
// entry will end below it; the second pass computes the exact difference only where the lower
// bound is under that value and under the list's worst entry so far. A bound never skips a tile
// or orientation that could enter the list, so the list is the same as without it.

#include "engine/Candidates.h"

#include "base/InstructionSets.h"
#include "color/CieLab.h"
#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"
#include "engine/RepeatWindow.h"
#include "tilelib/TileLib.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int Orientations = 6;
constexpr int Lanes = CandidateRanker::Lanes;
constexpr std::int32_t NoDiff = std::numeric_limits<std::int32_t>::max();
constexpr float NoBound = std::numeric_limits<float>::max();

// Bound fields per description: grid sums r, g, b; ci1 r, g, b; grid spreads r, g, b.
constexpr int BoundFields = 9;

// The floats are widened by far more than their rounding: values stay below 2^28, and the
// summaries are exact or computed in doubles.
constexpr float LowScale = 0.99999f, HighScale = 1.00001f, Slack = 4.0f;

// The grid entries that carry weight, then the whole-area colour with weight 1.
struct LaneWeights {
    std::array<std::int8_t, 64> gridIndex{}; // lane entry -> grid index, -1 for ci1
    std::array<std::int16_t, Lanes> weight{};
    int entries = 0;

    LaneWeights() {
        for (int k = 0; k < 64; ++k)
            if (CapMaskWeights[k] > 0) add(k, static_cast<std::int16_t>(CapMaskWeights[k]));
        add(-1, 1);
    }
    void add(int k, std::int16_t w) {
        gridIndex[entries] = static_cast<std::int8_t>(k);
        for (int ch = 0; ch < 3; ++ch) weight[entries * 3 + ch] = w;
        ++entries;
    }
};

const LaneWeights& laneWeights() {
    static const LaneWeights weights;
    return weights;
}

// The three values one colour of a description has in the match space. Lab values are doubled and
// rounded, so that every weighted value and sum stays within the 16- and 32-bit lanes.
std::array<int, 3> channelValues(const Trgba& c, MatchSpace space) {
    if (space == MatchSpace::Rgb) return {c.r, c.g, c.b};
    const CieLab lab = LabFromSrgb(c.r, c.g, c.b);
    return {int(std::lround(2 * lab.L)), int(std::lround(2 * lab.a)), int(std::lround(2 * lab.b))};
}

// Fills lanes with the values of info and returns its summary.
CandidateRanker::Summary pack(const TimgColorInfo& info, std::int16_t* lanes, MatchSpace space) {
    const LaneWeights& lw = laneWeights();
    CandidateRanker::Summary s{0, {0, 0, 0}, channelValues(info.ci1.rgba, space), {0, 0, 0}};
    std::array<std::int64_t, 3> gridSquares{0, 0, 0};
    std::fill(lanes, lanes + Lanes, std::int16_t{0});
    for (int e = 0; e < lw.entries; ++e) {
        const int k = lw.gridIndex[e];
        const auto values = k < 0 ? s.wholeRgb : channelValues(info.ci64[k].rgba, space);
        for (int ch = 0; ch < 3; ++ch) {
            const int w = lw.weight[e * 3 + ch];
            lanes[e * 3 + ch] = static_cast<std::int16_t>(values[ch]);
            s.sumSquares += w * values[ch] * values[ch];
            if (k < 0) continue;
            s.gridSums[ch] += w * values[ch];
            gridSquares[ch] += w * values[ch] * values[ch];
        }
    }
    for (int ch = 0; ch < 3; ++ch) {
        const double centred =
            double(gridSquares[ch]) - double(s.gridSums[ch]) * s.gridSums[ch] / CapMaskWeightTotal;
        s.gridSpread[ch] = std::sqrt(std::max(centred, 0.0));
    }
    return s;
}

std::array<float, BoundFields> boundFields(const CandidateRanker::Summary& s) {
    std::array<float, BoundFields> f{};
    for (int ch = 0; ch < 3; ++ch) {
        f[ch] = float(s.gridSums[ch]);
        f[3 + ch] = float(s.wholeRgb[ch]);
        f[6 + ch] = float(s.gridSpread[ch]);
    }
    return f;
}

// What one ranking reads; the pointers stay null for checks that are off.
struct RankingInput {
    const std::int16_t* weighted; // w * a for the cell
    std::int32_t cellSumSquares;
    std::array<float, BoundFields> cell;
    int count;
    const std::int16_t* values;
    const std::int32_t* sumSquares;
    const float* boundFields;
    const bool* enabled;
    const std::int32_t* useCounts;
    const std::int32_t* useLimits;
    const std::uint32_t* blockedStamp;
    std::uint32_t stamp;
    float* bounds;
};

// The bounds of one orientation for tiles t to t + lanes of Vector (float or a GCC vector of
// floats), folded into the lowest low and high bound per tile.
template <typename Vector> struct BoundStep {
    static Vector load(const float* p) {
        Vector v;
        std::memcpy(&v, p, sizeof(Vector));
        return v;
    }
    static void store(float* p, Vector v) { std::memcpy(p, &v, sizeof(Vector)); }

    __attribute__((always_inline)) static void run(const std::array<float, BoundFields>& cell,
                                                   const float* const* fields, float* low,
                                                   float* lowest, float* highest, int t,
                                                   bool firstOrientation) {
        constexpr float InverseWeight = 1.0f / CapMaskWeightTotal;
        Vector common = Vector{} + 0.0f, near = Vector{} + 0.0f, far = Vector{} + 0.0f;
        for (int ch = 0; ch < 3; ++ch) {
            const Vector mean = cell[ch] - load(fields[ch] + t);
            const Vector whole = cell[3 + ch] - load(fields[3 + ch] + t);
            const Vector spread = load(fields[6 + ch] + t);
            const Vector spreadLow = cell[6 + ch] - spread, spreadHigh = cell[6 + ch] + spread;
            common += mean * mean * InverseWeight + whole * whole;
            near += spreadLow * spreadLow;
            far += spreadHigh * spreadHigh;
        }
        const Vector lowBound = (common + near) * LowScale - Slack;
        const Vector highBound = (common + far) * HighScale + Slack;
        store(low + t, lowBound);
        const Vector lowSoFar = firstOrientation ? lowBound : load(lowest + t);
        const Vector highSoFar = firstOrientation ? highBound : load(highest + t);
        store(lowest + t, lowBound < lowSoFar ? lowBound : lowSoFar);
        store(highest + t, highBound < highSoFar ? highBound : highSoFar);
    }
};

template <> inline float BoundStep<float>::load(const float* p) {
    return *p;
}
template <> inline void BoundStep<float>::store(float* p, float v) {
    *p = v;
}

using Float16 = float __attribute__((vector_size(64)));

// A value that at least GoodTileCapacity eligible tiles have an upper bound below, or NoBound.
// The bounds are counted in buckets of a sixteenth of an octave, read from the float's bits.
class HighBoundHistogram {
public:
    void clear() { std::fill(std::begin(counts_), std::end(counts_), std::uint16_t{0}); }
    void add(float bound) { ++counts_[bucket(bound)]; }
    float limit() const {
        int total = 0;
        for (int b = 0; b < Buckets; ++b)
            if ((total += counts_[b]) >= GoodTileCapacity)
                return b + 1 < Buckets
                           ? std::bit_cast<float>(std::uint32_t(b + 1 + Offset) << Shift)
                           : NoBound;
        return NoBound;
    }

private:
    static constexpr int Shift = 19;        // keep 4 mantissa bits
    static constexpr int Offset = 127 << 4; // the bucket of 1.0
    static constexpr int Buckets = 40 << 4; // 1 to 2^40
    static int bucket(float bound) {
        const int key = int(std::bit_cast<std::uint32_t>(std::max(bound, 1.0f)) >> Shift) - Offset;
        return std::min(key, Buckets - 1);
    }
    std::uint16_t counts_[Buckets];
};

bool eligibleTile(const RankingInput& in, int t) {
    return in.enabled[t] && !(in.useCounts && in.useCounts[t] >= in.useLimits[t]) &&
           !(in.blockedStamp && in.blockedStamp[t] == in.stamp);
}

// The masked difference from the packed lanes: cell and tile sums of squares less twice the dot
// product of the weighted cell lanes with the tile lanes.
__attribute__((always_inline)) inline std::int32_t lanesDifference(const std::int16_t* weighted,
                                                                   std::int32_t cellSumSquares,
                                                                   const std::int16_t* tile,
                                                                   std::int32_t tileSumSquares) {
    std::int32_t dot = 0;
    for (int i = 0; i < Lanes; ++i) dot += std::int32_t(weighted[i]) * tile[i];
    return cellSumSquares + tileSumSquares - 2 * dot;
}

using PackedDifferenceFn = std::int32_t(const std::int16_t*, std::int32_t, const std::int16_t*,
                                        std::int32_t);

VERLANTO_FOR_X86_64_V4 std::int32_t packedDifferenceV4(const std::int16_t* weighted,
                                                       std::int32_t cellSumSquares,
                                                       const std::int16_t* tile,
                                                       std::int32_t tileSumSquares) {
    return lanesDifference(weighted, cellSumSquares, tile, tileSumSquares);
}
VERLANTO_FOR_AVX2 std::int32_t packedDifferenceAvx2(const std::int16_t* weighted,
                                                    std::int32_t cellSumSquares,
                                                    const std::int16_t* tile,
                                                    std::int32_t tileSumSquares) {
    return lanesDifference(weighted, cellSumSquares, tile, tileSumSquares);
}
std::int32_t packedDifferenceBaseline(const std::int16_t* weighted, std::int32_t cellSumSquares,
                                      const std::int16_t* tile, std::int32_t tileSumSquares) {
    return lanesDifference(weighted, cellSumSquares, tile, tileSumSquares);
}

std::int32_t packedDifference(const std::int16_t* weighted, std::int32_t cellSumSquares,
                              const std::int16_t* tile, std::int32_t tileSumSquares) {
    return ForInstructionSet<PackedDifferenceFn>(packedDifferenceBaseline, packedDifferenceAvx2,
                                                 packedDifferenceV4)(weighted, cellSumSquares, tile,
                                                                     tileSumSquares);
}

// Compiled into a version per instruction set below.
__attribute__((always_inline)) inline void rankTilesBody(const RankingInput& in,
                                                         TGoodTileList& list) {
    const int n = in.count;
    float* lowest = in.bounds + std::size_t(Orientations) * n;
    float* highest = lowest + n;
    for (int r = 0; r < Orientations; ++r) {
        const float* fields[BoundFields];
        for (int f = 0; f < BoundFields; ++f)
            fields[f] = in.boundFields + std::size_t(f * Orientations + r) * n;
        float* low = in.bounds + std::size_t(r) * n;
        int t = 0;
        for (; t + 16 <= n; t += 16)
            BoundStep<Float16>::run(in.cell, fields, low, lowest, highest, t, r == 0);
        for (; t < n; ++t) BoundStep<float>::run(in.cell, fields, low, lowest, highest, t, r == 0);
    }

    HighBoundHistogram histogram;
    histogram.clear();
    for (int t = 0; t < n; ++t)
        if (eligibleTile(in, t)) histogram.add(highest[t]);
    const float limit = histogram.limit();

    const std::int16_t* weighted = in.weighted;
    for (int t = 0; t < n; ++t) {
        if (lowest[t] > limit || (list.full() && lowest[t] >= float(list.worstDiff()))) continue;
        if (!eligibleTile(in, t)) continue;
        std::int32_t best = NoDiff;
        int bestR = 0;
        for (int r = 0; r < Orientations; ++r) {
            const float low = in.bounds[std::size_t(r) * n + t];
            const std::int32_t threshold = list.full() ? std::min(best, list.worstDiff()) : best;
            if (low > limit || low >= float(threshold)) continue;
            const std::size_t slot = std::size_t(t) * Orientations + r;
            const std::int32_t d = lanesDifference(weighted, in.cellSumSquares,
                                                   in.values + slot * Lanes, in.sumSquares[slot]);
            if (d < best) {
                best = d;
                bestR = r;
            }
        }
        if (best != NoDiff) list.TryAddTile_R(t, bestR, best);
    }
}

VERLANTO_FOR_X86_64_V4 void rankTilesV4(const RankingInput& in, TGoodTileList& list) {
    rankTilesBody(in, list);
}
VERLANTO_FOR_AVX2 void rankTilesAvx2(const RankingInput& in, TGoodTileList& list) {
    rankTilesBody(in, list);
}
void rankTilesBaseline(const RankingInput& in, TGoodTileList& list) {
    rankTilesBody(in, list);
}

void rankTiles(const RankingInput& in, TGoodTileList& list) {
    ForInstructionSet(rankTilesBaseline, rankTilesAvx2, rankTilesV4)(in, list);
}
} // namespace

CandidateRanker::CandidateRanker(const TTilelib& lib, MatchSpace space)
    : count_(lib.usedSlots()), space_(space), values_(std::size_t(count_) * Orientations * Lanes),
      sumSquares_(std::size_t(count_) * Orientations),
      boundFields_(std::size_t(count_) * Orientations * BoundFields),
      bounds_(std::size_t(count_) * (Orientations + 2)), useCounts_(count_),
      blockedStamp_(count_, 0) {
    const std::size_t n = std::size_t(count_);
    for (int t = 0; t < count_; ++t) {
        useCounts_[t] = lib.items[t].UseCount;
        for (int r = 0; r < Orientations; ++r) {
            const std::size_t slot = std::size_t(t) * Orientations + r;
            const Summary s = pack(lib.items[t].ICinfoRot[r], &values_[slot * Lanes], space_);
            sumSquares_[slot] = s.sumSquares;
            const auto fields = boundFields(s);
            for (int f = 0; f < BoundFields; ++f)
                boundFields_[(f * Orientations + r) * n + t] = fields[f];
        }
    }
}

void CandidateRanker::markRepeatBlocked(const TMosaicProject& project,
                                        const TRenderOptions& options, const TCell& cell) {
    ++stamp_;
    VisitRepeatWindow(project, cell, options.RepeatRadius, [this](std::int32_t tileid) {
        if (tileid >= 0 && tileid < count_) blockedStamp_[tileid] = stamp_;
        return true;
    });
}

CandidateRanker::PackedCell CandidateRanker::packCell(const TimgColorInfo& info,
                                                      Summary* summary) const {
    PackedCell packed;
    const Summary s = pack(info, packed.weighted, space_);
    packed.sumSquares = s.sumSquares;
    const auto& weights = laneWeights().weight;
    for (int i = 0; i < Lanes; ++i)
        packed.weighted[i] = static_cast<std::int16_t>(packed.weighted[i] * weights[i]);
    if (summary) *summary = s;
    return packed;
}

void CandidateRanker::rankWith(const TimgColorInfo& info, const Checks& checks,
                               TGoodTileList& list) {
    list.clear();
    Summary summary;
    const PackedCell packed = packCell(info, &summary);
    RankingInput in{};
    in.weighted = packed.weighted;
    in.cellSumSquares = packed.sumSquares;
    in.cell = boundFields(summary);
    in.count = count_;
    in.values = values_.data();
    in.sumSquares = sumSquares_.data();
    in.boundFields = boundFields_.data();
    in.bounds = bounds_.data();
    in.enabled = checks.enabled;
    in.useCounts = checks.useCounts;
    in.useLimits = checks.useLimits;
    in.blockedStamp = checks.blockedStamp;
    in.stamp = checks.stamp;
    rankTiles(in, list);
}

std::int32_t CandidateRanker::difference(const PackedCell& cell, int t, int r) const {
    const std::size_t slot = std::size_t(t) * Orientations + r;
    return packedDifference(cell.weighted, cell.sumSquares, &values_[slot * Lanes],
                            sumSquares_[slot]);
}

TGoodTile CandidateRanker::bestOrientation(const PackedCell& cell, int t) const {
    TGoodTile best{t, 0, difference(cell, t, 0)};
    for (int r = 1; r < Orientations; ++r)
        if (const std::int32_t d = difference(cell, t, r); d < best.diff) best = {t, r, d};
    return best;
}

void CandidateRanker::setStock(std::span<const std::int32_t> owned) {
    stock_.assign(owned.begin(), owned.end());
    limitsKey_ = -1;
}

const std::int32_t* CandidateRanker::useLimits(const TRenderOptions& options) {
    const std::int64_t key = options.RepeatMaxOn ? options.RepeatMax : -2;
    if (key != limitsKey_) {
        const std::int32_t repeatLimit =
            options.RepeatMaxOn ? options.RepeatMax : std::numeric_limits<std::int32_t>::max();
        limits_.assign(count_, repeatLimit);
        if (!stock_.empty())
            for (int t = 0; t < count_; ++t)
                limits_[t] = std::min(limits_[t], t < int(stock_.size()) ? stock_[t] : 0);
        limitsKey_ = key;
    }
    return limits_.data();
}

void CandidateRanker::rank(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, TGoodTileList& list,
                           bool bypassAC) {
    Checks checks{lib.ItemEnable};
    if (!bypassAC && (options.RepeatMaxOn || !stock_.empty())) {
        checks.useCounts = useCounts_.data();
        checks.useLimits = useLimits(options);
    }
    if (!bypassAC && options.RepeatRadiusOn) {
        markRepeatBlocked(project, options, cell);
        checks.blockedStamp = blockedStamp_.data();
        checks.stamp = stamp_;
    }
    rankWith(cell.ICinfo, checks, list);
}

void CandidateRanker::rankAmong(const TCell& cell, const bool* allowed, TGoodTileList& list) {
    rankWith(cell.ICinfo, Checks{allowed}, list);
}

void CandidateRanker::countUse(std::int32_t tileid) {
    if (tileid >= 0 && tileid < count_) ++useCounts_[tileid];
}

void CandidateRanker::countRelease(std::int32_t tileid) {
    if (tileid >= 0 && tileid < count_) --useCounts_[tileid];
}

void GetGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                     const TRenderOptions& options, const TCell& cell, TGoodTileList& gtl,
                     bool bypassAC) {
    CandidateRanker(lib).rank(project, lib, options, cell, gtl, bypassAC);
}
