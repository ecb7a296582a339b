#pragma once
// Ranking the tiles of the project library for one cell.

#include "engine/GoodTileList.h"
#include "engine/ProjectTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class TMosaicProject;
class TTilelib;

// Whether tileid may be placed in cell under the repeat limits of options.
bool TileAvailabilityCheck(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, std::int32_t tileid);

// The colours the masked difference compares: the RGB bytes (ImgColorDiffMasked), or CIE L*a*b*
// of those bytes in half units, so that the difference follows what the eye sees.
enum class MatchSpace { Rgb, Lab };

// The descriptions of a library's tiles in all six orientations, packed for the masked difference:
// built once per search, then used for every cell. In RGB results equal ranking with
// ImgColorDiffMasked.
class CandidateRanker {
public:
    explicit CandidateRanker(const TTilelib& lib, MatchSpace space = MatchSpace::Rgb);

    // Refills list with the best candidates for cell: enabled tiles, and unless bypassAC those
    // the repeat limits and the stock allow, each in its best orientation.
    void rank(const TMosaicProject& project, const TTilelib& lib, const TRenderOptions& options,
              const TCell& cell, TGoodTileList& list, bool bypassAC);

    // Refills list with the best candidates for cell among the tiles whose flag is set, with no
    // other check.
    void rankAmong(const TCell& cell, const bool* allowed, TGoodTileList& list);

    // Makes owned[t] a hard limit on the uses of tile t besides the repeat limit (tiles beyond
    // owned may not be used); an empty span lifts it.
    void setStock(std::span<const std::int32_t> owned);

    // Keeps the ranker's copy of the use counts in step when the search gives a tile to a cell.
    void countUse(std::int32_t tileid);
    // The same when a tile leaves a cell.
    void countRelease(std::int32_t tileid);

    // Values per orientation: 52 grid entries of non-zero weight and the whole-area colour, three
    // channels each, padded to a multiple of 32.
    static constexpr int Lanes = 160;

    // What the bounds need of one description, per channel.
    struct Summary {
        std::int32_t sumSquares;              // sum of weight * value^2 over all lanes
        std::array<std::int32_t, 3> gridSums; // sum of weight * value over the grid
        std::array<std::int32_t, 3> wholeRgb; // ci1
        std::array<double, 3> gridSpread;     // weighted norm of the grid about its mean
    };

    // A cell's description packed once for any number of differences.
    struct PackedCell {
        alignas(64) std::int16_t weighted[Lanes]; // weight * value per lane
        std::int32_t sumSquares;
    };
    PackedCell packCell(const TimgColorInfo& info, Summary* summary = nullptr) const;
    // The masked difference of a packed cell and tile t in orientation r.
    std::int32_t difference(const PackedCell& cell, int t, int r) const;
    // Tile t in its best orientation for the cell (the smaller orientation on a tie).
    TGoodTile bestOrientation(const PackedCell& cell, int t) const;

    int tileCount() const { return count_; }
    MatchSpace space() const { return space_; }

private:
    // What a ranking checks besides the difference; the pointers stay null for checks that are off.
    struct Checks {
        const bool* enabled;
        const std::int32_t* useCounts = nullptr;
        const std::int32_t* useLimits = nullptr;
        const std::uint32_t* blockedStamp = nullptr;
        std::uint32_t stamp = 0;
    };
    void rankWith(const TimgColorInfo& info, const Checks& checks, TGoodTileList& list);
    void markRepeatBlocked(const TMosaicProject& project, const TRenderOptions& options,
                           const TCell& cell);
    // The use limit of every tile under options and the stock, brought up to date.
    const std::int32_t* useLimits(const TRenderOptions& options);

    int count_;
    MatchSpace space_;
    std::vector<std::int16_t> values_;     // [tile][orientation][lane]
    std::vector<std::int32_t> sumSquares_; // [tile][orientation]
    std::vector<float> boundFields_;       // [field][orientation][tile]
    std::vector<float> bounds_;            // per cell: [orientation][tile] low, then per tile
                                           // lowest low and lowest high
    std::vector<std::int32_t> useCounts_;  // UseCount of every tile, packed
    std::vector<std::int32_t> stock_;      // owned caps per tile; empty: no stock limit
    std::vector<std::int32_t> limits_;     // use limit per tile for limitsKey_
    std::int64_t limitsKey_ = -1;          // the repeat limit limits_ was made for (-2: none)
    std::vector<std::uint32_t> blockedStamp_;
    std::uint32_t stamp_ = 0;
};

// Refills gtl with the candidates for cell (a ranker built for this one call).
void GetGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                     const TRenderOptions& options, const TCell& cell, TGoodTileList& gtl,
                     bool bypassAC);
