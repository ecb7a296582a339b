// The greedy fill in priority order with error diffusion, and the optional placement pass that
// puts every tile once at the free cell that suits it best.

#include "engine/Search.h"

#include "color/ColorConvert.h"
#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"
#include "engine/Random.h"
#include "tilelib/TileLib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr std::int32_t Priorities[] = {0, 1, 2};

bool eligible(const TCell& c, std::int32_t priority) {
    return c.enable && c.TileID == -1 && c.PriLevel == priority;
}

std::uint8_t spread(std::uint8_t value, double error, float factor) {
    // The sum is rounded to a 32-bit float, then clamped and cut towards zero.
    const auto v = static_cast<float>(value + error * factor);
    if (v > 255) return 255;
    if (v < 0) return 0;
    return static_cast<std::uint8_t>(v);
}

// The cells still waiting for a tile in one fill pass, by linear index. Only the pass itself gives
// tiles to cells, so the flags are taken once at its start and cleared as cells are filled; the
// walk from a start index is then a byte scan instead of a pass over the cell records.
class WaitingCells {
public:
    template <typename IsWaiting> WaitingCells(int count, IsWaiting&& isWaiting) : flags_(count) {
        for (int i = 0; i < count; ++i) flags_[i] = isWaiting(i) ? 1 : 0;
    }

    // The first waiting cell from start on, wrapping round at the end; -1 if none waits.
    int firstFrom(int start) const {
        const int n = static_cast<int>(flags_.size());
        if (const int i = find(start, n); i >= 0) return i;
        return find(0, start);
    }
    void filled(int i) { flags_[i] = 0; }

private:
    int find(int from, int to) const {
        if (from >= to) return -1;
        const void* hit = std::memchr(flags_.data() + from, 1, std::size_t(to - from));
        return hit ? static_cast<int>(static_cast<const char*>(hit) - flags_.data()) : -1;
    }
    std::vector<char> flags_;
};

} // namespace

TimgColorInfo DitherSpread(const TimgColorInfo& src, const TimgColorInfo& tile,
                           const TimgColorInfo& target, float factor) {
    TimgColorInfo result = target;
    const double eR = double(src.ci1.rgba.r) - tile.ci1.rgba.r;
    const double eG = double(src.ci1.rgba.g) - tile.ci1.rgba.g;
    const double eB = double(src.ci1.rgba.b) - tile.ci1.rgba.b;
    Trgba& whole = result.ci1.rgba;
    whole = {spread(whole.r, eR, factor), spread(whole.g, eG, factor), spread(whole.b, eB, factor),
             255};
    for (TColorInfo15& entry : result.ci64) {
        Trgba& px = entry.rgba;
        px.r = spread(px.r, eR, factor);
        px.g = spread(px.g, eG, factor);
        px.b = spread(px.b, eB, factor);
        entry.rgb = MakeAlphaColor(px.r, px.g, px.b, px.a);
    }
    return result;
}

TileSearch::TileSearch(TMosaicProject& project, TTilelib& lib, const TRenderOptions& options,
                       TGoodTileList& candidates, SearchCallbacks callbacks)
    : project_(project), lib_(lib), options_(options), candidates_(candidates),
      callbacks_(std::move(callbacks)), ranker_(lib) {}

bool TileSearch::pump() {
    callbacks_.progress.report(
        static_cast<int>(std::min<long long>(100, 100LL * cellsDone_ / cellsTotal_)));
    stopped_ = stopped_ || callbacks_.progress.cancelled();
    return !stopped_;
}

bool TileSearch::Search_withoptions() {
    const TprojectCFG& cfg = project_.cfg;
    const int gridSteps = cfg.Vcc * cfg.Hcc;
    cellsDone_ = 0;
    stopped_ = false;
    cellsTotal_ = std::max(1, (options_.UseAll ? lib_.usedSlots() : 0) +
                                  3 * (gridSteps + std::max(cfg.AddonTilesCount, 0)));
    if (options_.UseAll) Search_Pos_for_tile();
    for (std::int32_t p : Priorities) {
        if (options_.ScanlineSearch)
            Kel_Search_Tile_for_pos_Scanline(p);
        else
            Kel_Search_Tile_for_pos_Random(p);
        Search_Tile_for_AddOn(!options_.ScanlineSearch, p);
    }
    if (stopped_) return false;
    project_.cfg.searchDone = true;
    cellsDone_ = cellsTotal_;
    pump();
    return true;
}

bool TileSearch::chooseFor(TCell& cell) {
    if (ranking_)
        ranking_(cell, candidates_);
    else
        ranker_.rank(project_, lib_, options_, cell, candidates_, false);
    if (candidates_.Count <= 0) return false;
    const TGoodTile& pick =
        candidates_.Tiles[Random(std::min(candidates_.Count, options_.RandomLevel))];
    Cell_SetTile_R(cell, pick.tileid, pick.RotateID);
    return true;
}

void TileSearch::Kel_Search_Tile_for_pos_Scanline(std::int32_t priority) {
    if (!pump()) return;
    const TprojectCFG& cfg = project_.cfg;
    for (int y = 0; y < cfg.Vcc; ++y) {
        for (int x = 0; x < cfg.Hcc; ++x) {
            TCell& c = project_.Cells[y][x];
            if (eligible(c, priority) && chooseFor(c)) Cell_SetDither_R(x, y);
        }
        cellsDone_ += cfg.Hcc;
        if (!pump()) return;
    }
}

void TileSearch::Kel_Search_Tile_for_pos_Random(std::int32_t priority) {
    const TprojectCFG& cfg = project_.cfg;
    const int n = cfg.Vcc * cfg.Hcc;
    const auto cellAt = [&](int i) -> TCell& { return project_.Cells[i / cfg.Hcc][i % cfg.Hcc]; };
    WaitingCells waiting(n, [&](int i) { return eligible(cellAt(i), priority); });
    if (!pump()) return;
    for (int attempt = 0; attempt < n; ++attempt) {
        const int start = Random(n);
        ++cellsDone_;
        if (!pump()) return;
        const int i = waiting.firstFrom(start);
        if (i < 0) continue;
        if (chooseFor(cellAt(i))) {
            waiting.filled(i);
            Cell_SetDither_R(i % cfg.Hcc, i / cfg.Hcc);
        }
    }
}

void TileSearch::Search_Tile_for_AddOn(bool randomsearch, std::int32_t priority) {
    if (!pump()) return;
    const int n = project_.cfg.AddonTilesCount;
    WaitingCells waiting(n, [&](int e) { return eligible(project_.AddonTiles[e], priority); });
    for (int attempt = 0; attempt < n; ++attempt) {
        const int start = randomsearch ? Random(n) : 0;
        ++cellsDone_;
        if (!pump()) return;
        const int e = waiting.firstFrom(start);
        if (e < 0) continue;
        if (chooseFor(project_.AddonTiles[e])) {
            waiting.filled(e);
            Cell_SetDither_addonR(e);
        } else if (callbacks_.beep) {
            callbacks_.beep();
        }
    }
}

void TileSearch::Search_Pos_for_tile() {
    if (!pump()) return;
    const TprojectCFG& cfg = project_.cfg;
    for (int t = 0; t < lib_.usedSlots(); ++t) {
        ++cellsDone_;
        if (!pump()) return;
        double best = 4294967295.0;
        TCell* position = nullptr;
        const int colOffset = Random(cfg.Hcc);
        const int rowOffset = Random(cfg.Vcc);
        const TimgColorInfo& tile = lib_.items[t].ICinfo;
        for (int i = 0; i < cfg.Vcc; ++i) {
            const int row = (i + rowOffset) % cfg.Vcc;
            for (int j = 0; j < cfg.Hcc; ++j) {
                TCell& c = project_.Cells[row][(j + colOffset) % cfg.Hcc];
                if (!c.enable || c.TileID != -1) continue;
                const double d = ImgColorDiff(c.ICinfo, tile, options_.WeightL, options_.WeightC,
                                              options_.RgbMatch);
                if (d < best) {
                    best = d;
                    position = &c;
                }
            }
        }
        if (position) Cell_SetTile(*position, t);
    }
}

void TileSearch::Cell_SetTile(TCell& cell, std::int32_t TileID) {
    cell.TileID = TileID;
    ++lib_.items[TileID].UseCount;
    ranker_.countUse(TileID);
}

void TileSearch::Cell_SetTile_R(TCell& cell, std::int32_t TileID, std::int32_t Rid) {
    Cell_SetTile(cell, TileID);
    cell.Rotate = Rid * 2 * std::numbers::pi / 6;
}

void TileSearch::Cell_SetDither_R(int x, int y) {
    if (!options_.DitherOn) return;
    const TprojectCFG& cfg = project_.cfg;
    const TCell& c = project_.Cells[y][x];
    const TimgColorInfo& tile = lib_.items[c.TileID].ICinfo;
    const double f = options_.DitherLevel;
    struct Neighbour {
        int dx, dy;
        double weight;
    };
    static constexpr Neighbour FloydSteinberg[] = {
        {1, 0, 7.0 / 16}, {-1, 1, 3.0 / 16}, {0, 1, 5.0 / 16}, {1, 1, 1.0 / 16}};
    for (const Neighbour& n : FloydSteinberg) {
        const int nx = x + n.dx, ny = y + n.dy;
        if (nx < 0 || nx >= cfg.Hcc || ny >= cfg.Vcc) continue;
        TCell& target = project_.Cells[ny][nx];
        target.ICinfo =
            DitherSpread(c.ICinfo, tile, target.ICinfo, static_cast<float>(n.weight * f));
    }
}

void TileSearch::Cell_SetDither_addonR(int ID) {
    if (!options_.DitherOn || ID + 1 >= project_.cfg.AddonTilesCount) return;
    const TCell& c = project_.AddonTiles[ID];
    TCell& next = project_.AddonTiles[ID + 1];
    next.ICinfo =
        DitherSpread(c.ICinfo, lib_.items[c.TileID].ICinfo, next.ICinfo, options_.DitherLevel);
}
