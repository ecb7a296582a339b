#pragma once
// Ranking the tiles of the project library for one cell.

#include "engine/GoodTileList.h"
#include "engine/ProjectTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class TMosaicProject;
class TTilelib;

// Whether tileid may be placed in cell under the repeat limits of options.
bool TileAvailabilityCheck(const TMosaicProject& project, const TTilelib& lib,
                           const TRenderOptions& options, const TCell& cell, std::int32_t tileid);

// The descriptions of a library's tiles in all six orientations, packed for the masked difference:
// built once per search, then used for every cell. Results equal ranking with ImgColorDiffMasked.
class CandidateRanker {
public:
    explicit CandidateRanker(const TTilelib& lib);

    // Refills list with the best candidates for cell: enabled tiles, and unless bypassAC those
    // the repeat limits allow, each in its best orientation.
    void rank(const TMosaicProject& project, const TTilelib& lib, const TRenderOptions& options,
              const TCell& cell, TGoodTileList& list, bool bypassAC);

    // Keeps the ranker's copy of the use counts in step when the search gives a tile to a cell.
    void countUse(std::int32_t tileid);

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

private:
    void markRepeatBlocked(const TMosaicProject& project, const TRenderOptions& options,
                           const TCell& cell);

    int count_;
    std::vector<std::int16_t> values_;     // [tile][orientation][lane]
    std::vector<std::int32_t> sumSquares_; // [tile][orientation]
    std::vector<float> boundFields_;       // [field][orientation][tile]
    std::vector<float> bounds_;            // per cell: [orientation][tile] low, then per tile
                                           // lowest low and lowest high
    std::vector<std::int32_t> useCounts_;  // UseCount of every tile, packed
    std::vector<std::uint32_t> blockedStamp_;
    std::uint32_t stamp_ = 0;
};

// Refills gtl with the candidates for cell (a ranker built for this one call).
void GetGoodTileList(const TMosaicProject& project, const TTilelib& lib,
                     const TRenderOptions& options, const TCell& cell, TGoodTileList& gtl,
                     bool bypassAC);
