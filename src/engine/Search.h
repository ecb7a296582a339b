#pragma once
// The tile search: gives every cell of a laid-out, sampled project a tile from the project library.

#include "base/Progress.h"
#include "engine/Candidates.h"
#include "engine/GoodTileList.h"
#include "engine/ProjectTypes.h"

#include <functional>
#include <span>
#include <vector>

class TMosaicProject;
class TTilelib;

struct SearchCallbacks {
    // Told the share done at fixed points; asked there whether to stop.
    Progress progress;
    // Called when a ring cell finds no tile (the desktop sounds the system beep).
    std::function<void()> beep;
};

// One run of the search over a project and its library. Before it the caller has laid out and
// sampled the cells, cleared tiles and use counts, and set the library's ItemEnable.
class TileSearch {
public:
    // space chooses the colours the candidates are ranked in, and the placement pass compares in.
    TileSearch(TMosaicProject& project, TTilelib& lib, const TRenderOptions& options,
               TGoodTileList& candidates, SearchCallbacks callbacks = {},
               MatchSpace space = MatchSpace::Rgb);

    // Makes owned[t] (0 beyond the span) a hard limit on the uses of tile t in every pass. When the
    // caps cannot fill every cell of priority 0 to 2, the run leaves as many cells empty as the
    // caps fall short, chosen from the lowest priority up and, within a priority, those whose
    // source colour lies nearest the grout colour, which shows where no cap lies.
    void setStock(std::span<const std::int32_t> owned);

    // False when the run was cancelled; the cells searched so far keep their tiles.
    bool Search_withoptions();
    void Search_Pos_for_tile();
    void Kel_Search_Tile_for_pos_Scanline(std::int32_t priority);
    void Kel_Search_Tile_for_pos_Random(std::int32_t priority);
    void Search_Tile_for_AddOn(bool randomsearch, std::int32_t priority);

    // Replaces the packed ranking by another reading of the candidate list (tests and benchmarks
    // compare the two).
    using RankingFn = std::function<void(const TCell& cell, TGoodTileList& list)>;
    void setRanking(RankingFn ranking) { ranking_ = std::move(ranking); }

    // The free functions below, keeping the ranker's copy of the use counts in step.
    void Cell_SetTile(TCell& cell, std::int32_t TileID);
    void Cell_SetTile_R(TCell& cell, std::int32_t TileID, std::int32_t Rid);
    void Cell_SetDither_R(int x, int y);
    void Cell_SetDither_addonR(int ID);

private:
    // Gives cell one of its best RandomLevel candidates; false when it has none.
    bool chooseFor(TCell& cell);
    // Whether the cell at index (grid cells by row, then ring cells) waits for a tile in this pass.
    bool waiting(const TCell& cell, int index, std::int32_t priority) const;
    // Marks the cells the stock cannot fill (see setStock).
    void reserveEmptyCells();
    bool leftEmpty(int index) const;
    // Whether tile t has caps left under the stock.
    bool inStock(int t) const;
    // The placement pass's difference of a cell and a tile's unturned description.
    double placementDifference(const TCell& cell, int cellIndex, int t);
    // Reports progress; false once the run is cancelled.
    bool pump();

    TMosaicProject& project_;
    TTilelib& lib_;
    const TRenderOptions& options_;
    TGoodTileList& candidates_;
    SearchCallbacks callbacks_;
    CandidateRanker ranker_;
    RankingFn ranking_;
    int cellsDone_ = 0;
    int cellsTotal_ = 1;
    bool stopped_ = false;
    std::vector<std::int32_t> stock_;                      // empty: no stock limit
    std::vector<char> leftEmpty_;                          // by index, cells the stock leaves empty
    std::vector<CandidateRanker::PackedCell> packedCells_; // grid cells, for Lab placement
};

// cell takes the library tile TileID, whose UseCount grows by one. The old tile's count is the
// caller's business (the search fills empty cells; a hand edit gives the old tile's use back).
void Cell_SetTile(TTilelib& lib, TCell& cell, std::int32_t TileID);
// As Cell_SetTile, and the cell turned to orientation Rid: Rotate = Rid * 2 pi / 6.
void Cell_SetTile_R(TTilelib& lib, TCell& cell, std::int32_t TileID, std::int32_t Rid);

// target with the share factor of the error src - tile added to its ci1 and grid bytes.
TimgColorInfo DitherSpread(const TimgColorInfo& src, const TimgColorInfo& tile,
                           const TimgColorInfo& target, float factor);
