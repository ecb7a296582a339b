// The greedy fill in priority order with error diffusion, and the optional placement pass that
// puts every tile once at the free cell that suits it best.

#include "engine/Search.h"

#include "color/CieLab.h"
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

// The fill passes in order. Search_withoptions runs a grid pass and then a ring pass for each, so
// priority 0 cells take tiles first. Cells with any other PriLevel never wait in any pass.
constexpr std::int32_t Priorities[] = {0, 1, 2};

// A cell waits only while it is enabled, still has no tile (TileID -1) and has this pass's
// priority.
bool eligible(const TCell& c, std::int32_t priority) {
    return c.enable && c.TileID == -1 && c.PriLevel == priority;
}

// Adds the scaled error to one byte. Example: value 200, error 40 and factor 7/16 give 217.5,
// stored as 217; value 10, error -40 and factor 0.5 give -10, stored as 0.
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
        // Searches from start to the end first, then from 0 to start. Example: five flags, start
        // 3, only cell 1 waiting: find(3, 5) gives -1 and find(0, 3) gives 1.
        const int n = static_cast<int>(flags_.size());
        if (const int i = find(start, n); i >= 0) return i;
        return find(0, start);
    }
    void filled(int i) { flags_[i] = 0; }

private:
    int find(int from, int to) const {
        // An empty range, such as find(0, 0) when start is 0, finds nothing without calling
        // memchr.
        if (from >= to) return -1;
        const void* hit = std::memchr(flags_.data() + from, 1, std::size_t(to - from));
        return hit ? static_cast<int>(static_cast<const char*>(hit) - flags_.data()) : -1;
    }
    std::vector<char> flags_;
};

} // namespace

// The error is the source cell's whole colour minus the tile's, per channel. The same error goes
// to the target's whole colour, whose alpha becomes 255, and to every grid entry, whose packed rgb
// is rebuilt while its alpha stays.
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
                       TGoodTileList& candidates, SearchCallbacks callbacks, MatchSpace space)
    : project_(project), lib_(lib), options_(options), candidates_(candidates),
      callbacks_(std::move(callbacks)), ranker_(lib, space) {}

// Padding with zeros to usedSlots lets stock_[t] be read for every slot, and tiles beyond the span
// get no uses. Example: owned {3, 2} with 4 used slots becomes {3, 2, 0, 0}. An empty span keeps
// stock_ empty, which means no limit.
void TileSearch::setStock(std::span<const std::int32_t> owned) {
    stock_.assign(owned.begin(), owned.end());
    if (!stock_.empty()) stock_.resize(std::max<std::size_t>(stock_.size(), lib_.usedSlots()), 0);
    ranker_.setStock(stock_);
}

bool TileSearch::leftEmpty(int index) const {
    // An index beyond leftEmpty_, as before reserveEmptyCells has sized it, counts as not left
    // empty.
    return index < int(leftEmpty_.size()) && leftEmpty_[index];
}

bool TileSearch::inStock(int t) const {
    return stock_.empty() || lib_.items[t].UseCount < stock_[t];
}

bool TileSearch::waiting(const TCell& cell, int index, std::int32_t priority) const {
    return eligible(cell, priority) && !leftEmpty(index);
}

void TileSearch::reserveEmptyCells() {
    // leftEmpty_ covers every grid cell and then every ring cell, all cleared, so without stock no
    // cell is reserved. caps sums the uses each enabled tile has left. Example: stock 5, RepeatMax
    // 3 with RepeatMaxOn, and UseCount 1 leave 2.
    const TprojectCFG& cfg = project_.cfg;
    const int gridCount = cfg.Vcc * cfg.Hcc;
    leftEmpty_.assign(std::size_t(gridCount + std::max(cfg.AddonTilesCount, 0)), 0);
    if (stock_.empty()) return;
    std::int64_t caps = 0;
    for (int t = 0; t < lib_.usedSlots(); ++t) {
        if (!lib_.ItemEnable[t]) continue;
        const std::int32_t limit =
            options_.RepeatMaxOn ? std::min(stock_[t], options_.RepeatMax) : stock_[t];
        caps += std::max(0, limit - lib_.items[t].UseCount);
    }
    struct Fillable {
        std::int32_t priority;
        double nearGrout;
        int index;
    };
    std::vector<Fillable> fillable;
    const ColorParts grout = SplitAlphaColor(options_.GroutColor);
    const CieLab groutLab = LabFromSrgb(grout.r, grout.g, grout.b);
    int index = 0;
    project_.forEachCell([&](const TCell& c) {
        // index counts every cell forEachCell visits, fillable or not. It lines up with leftEmpty_
        // only while forEachCell walks the grid rows first and then the ring cells, the order
        // waiting's index uses.
        if (c.enable && c.TileID == -1 && c.PriLevel >= 0 && c.PriLevel < PriorityNoFill) {
            const Trgba& s = c.ICinfo.ci1.rgba;
            fillable.push_back(
                {c.PriLevel, Ciede2000(LabFromSrgb(s.r, s.g, s.b), groutLab), index});
        }
        ++index;
    });
    // Example: 100 fillable cells and 90 caps leave the first 10 cells after sorting empty.
    const std::int64_t shortfall = std::int64_t(fillable.size()) - caps;
    if (shortfall <= 0) return;
    // The least important first: the last priority filled, then the cells nearest the grout.
    std::sort(fillable.begin(), fillable.end(), [](const Fillable& a, const Fillable& b) {
        if (a.priority != b.priority) return a.priority > b.priority;
        if (a.nearGrout != b.nearGrout) return a.nearGrout < b.nearGrout;
        return a.index < b.index;
    });
    for (std::int64_t i = 0; i < shortfall; ++i) leftEmpty_[fillable[i].index] = 1;
}

double TileSearch::placementDifference(const TCell& cell, int cellIndex, int t) {
    // In Rgb space the full descriptions are compared with the render weights. Otherwise all grid
    // cells are packed on first use and kept for the rest of the run, and the tile is compared
    // unturned. cellIndex is row * Hcc + column, so only grid cells can be passed.
    if (ranker_.space() == MatchSpace::Rgb)
        return ImgColorDiff(cell.ICinfo, lib_.items[t].ICinfo, options_.WeightL, options_.WeightC,
                            options_.RgbMatch);
    if (packedCells_.empty()) {
        const TprojectCFG& cfg = project_.cfg;
        packedCells_.reserve(std::size_t(cfg.Vcc) * cfg.Hcc);
        for (int i = 0; i < cfg.Vcc; ++i)
            for (int j = 0; j < cfg.Hcc; ++j)
                packedCells_.push_back(ranker_.packCell(project_.Cells[i][j].ICinfo));
    }
    return ranker_.difference(packedCells_[cellIndex], t, 0);
}

bool TileSearch::pump() {
    // Example: 150 of 300 steps reports 50, and the min holds the value at 100. Once set, stopped_
    // stays set, so every later pump returns false.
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
    // One step per library slot for the placement pass, plus one per grid and ring cell for each
    // of the three priorities. Example: a 10 x 10 grid with 20 ring cells and UseAll off gives
    // 360. The floor of 1 keeps pump from dividing by zero.
    cellsTotal_ = std::max(1, (options_.UseAll ? lib_.usedSlots() : 0) +
                                  3 * (gridSteps + std::max(cfg.AddonTilesCount, 0)));
    // Reserving first means the placement pass, which skips left-empty cells, also respects the
    // stock shortfall.
    reserveEmptyCells();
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
    // The pick is uniform among the first min(Count, RandomLevel) candidates. Count 3 with
    // RandomLevel 10 draws Random(3); a RandomLevel of 1 or less always takes the first, because
    // Random returns 0 for n <= 1.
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
    // Row by row, left to right. The dither pushes error right and into the next row, into cells
    // this pass has not reached, so each later choice sees the error of the cells before it.
    // Cancellation is checked only between rows.
    if (!pump()) return;
    const TprojectCFG& cfg = project_.cfg;
    for (int y = 0; y < cfg.Vcc; ++y) {
        for (int x = 0; x < cfg.Hcc; ++x) {
            TCell& c = project_.Cells[y][x];
            if (waiting(c, y * cfg.Hcc + x, priority) && chooseFor(c)) Cell_SetDither_R(x, y);
        }
        cellsDone_ += cfg.Hcc;
        if (!pump()) return;
    }
}

void TileSearch::Kel_Search_Tile_for_pos_Random(std::int32_t priority) {
    // Each of the n attempts draws a start and fills the first waiting cell from there, wrapping
    // round. A cell whose candidate list comes back empty stays flagged and can be taken by later
    // attempts, so some cells may end the pass empty.
    const TprojectCFG& cfg = project_.cfg;
    const int n = cfg.Vcc * cfg.Hcc;
    const auto cellAt = [&](int i) -> TCell& { return project_.Cells[i / cfg.Hcc][i % cfg.Hcc]; };
    WaitingCells cells(n, [&](int i) { return waiting(cellAt(i), i, priority); });
    if (!pump()) return;
    for (int attempt = 0; attempt < n; ++attempt) {
        const int start = Random(n);
        ++cellsDone_;
        if (!pump()) return;
        const int i = cells.firstFrom(start);
        if (i < 0) continue;
        if (chooseFor(cellAt(i))) {
            cells.filled(i);
            Cell_SetDither_R(i % cfg.Hcc, i / cfg.Hcc);
        }
    }
}

void TileSearch::Search_Tile_for_AddOn(bool randomsearch, std::int32_t priority) {
    // Ring cells follow the grid cells in leftEmpty_, hence gridCount + e. Without randomsearch
    // every attempt starts at 0, which fills the cells in numbering order, the direction the ring
    // dither passes error.
    if (!pump()) return;
    const int n = project_.cfg.AddonTilesCount;
    const int gridCount = project_.cfg.Vcc * project_.cfg.Hcc;
    WaitingCells cells(
        n, [&](int e) { return waiting(project_.AddonTiles[e], gridCount + e, priority); });
    for (int attempt = 0; attempt < n; ++attempt) {
        const int start = randomsearch ? Random(n) : 0;
        ++cellsDone_;
        if (!pump()) return;
        const int e = cells.firstFrom(start);
        if (e < 0) continue;
        if (chooseFor(project_.AddonTiles[e])) {
            cells.filled(e);
            Cell_SetDither_addonR(e);
        } else if (callbacks_.beep) {
            callbacks_.beep();
        }
    }
}

void TileSearch::Search_Pos_for_tile() {
    // Each library slot in turn goes to the free grid cell with the smallest difference. Both
    // offsets are drawn before the stock check, so every slot uses two draws. They rotate the
    // scan, so a tie, which the strict < gives to the first cell seen, does not always favour the
    // top-left. If no difference falls below the start value, the tile stays unplaced.
    if (!pump()) return;
    const TprojectCFG& cfg = project_.cfg;
    for (int t = 0; t < lib_.usedSlots(); ++t) {
        ++cellsDone_;
        if (!pump()) return;
        double best = 4294967295.0;
        TCell* position = nullptr;
        const int colOffset = Random(cfg.Hcc);
        const int rowOffset = Random(cfg.Vcc);
        if (!inStock(t)) continue;
        for (int i = 0; i < cfg.Vcc; ++i) {
            const int row = (i + rowOffset) % cfg.Vcc;
            for (int j = 0; j < cfg.Hcc; ++j) {
                const int column = (j + colOffset) % cfg.Hcc;
                TCell& c = project_.Cells[row][column];
                const int index = row * cfg.Hcc + column;
                if (!c.enable || c.TileID != -1 || leftEmpty(index)) continue;
                const double d = placementDifference(c, index, t);
                if (d < best) {
                    best = d;
                    position = &c;
                }
            }
        }
        if (position) Cell_SetTile(*position, t);
    }
}

void Cell_SetTile(TTilelib& lib, TCell& cell, std::int32_t TileID) {
    cell.TileID = TileID;
    ++lib.items[TileID].UseCount;
}

void Cell_SetTile_R(TTilelib& lib, TCell& cell, std::int32_t TileID, std::int32_t Rid) {
    Cell_SetTile(lib, cell, TileID);
    // Rotate is in radians, a sixth of a turn per step: Rid 3 gives pi.
    cell.Rotate = Rid * 2 * std::numbers::pi / 6;
}

void TileSearch::Cell_SetTile(TCell& cell, std::int32_t TileID) {
    ::Cell_SetTile(lib_, cell, TileID);
    ranker_.countUse(TileID);
}

void TileSearch::Cell_SetTile_R(TCell& cell, std::int32_t TileID, std::int32_t Rid) {
    ::Cell_SetTile_R(lib_, cell, TileID, Rid);
    ranker_.countUse(TileID);
}

void TileSearch::Cell_SetDither_R(int x, int y) {
    // The right neighbour takes 7/16 of the error, the lower-left 3/16, the lower 5/16 and the
    // lower-right 1/16, each times DitherLevel. Neighbours outside the grid are skipped, and dy is
    // never negative. Filled neighbours are changed too.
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
    // A ring cell passes its whole error, scaled only by DitherLevel, to the next cell in
    // numbering; the last cell passes nothing.
    if (!options_.DitherOn || ID + 1 >= project_.cfg.AddonTilesCount) return;
    const TCell& c = project_.AddonTiles[ID];
    TCell& next = project_.AddonTiles[ID + 1];
    next.ICinfo =
        DitherSpread(c.ICinfo, lib_.items[c.TileID].ICinfo, next.ICinfo, options_.DitherLevel);
}
