// Laying out cells: the pattern grid and the concentric rings, clearing tiles, hit-testing.

#include "engine/MosaicProject.h"
#include "engine/Random.h"

#include "pattern/Pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// Example: rStart 10, rInc 5, ring 2 and cellSpace 4 give a radius of 20, a circumference of about
// 125.66 and a count of 31; a commonDivisor of 6 makes it 30.
std::int32_t CellsPerRing(std::int32_t ring, std::int32_t commonDivisor, double rStart, double rInc,
                          double cellSpace) {
    // A spacing of 0 or below has no count; settings validation refuses it before a layout.
    if (!(cellSpace > 0)) return 0;
    const double circumference = (ring * rInc + rStart) * 2 * std::numbers::pi;
    const double count = std::trunc(circumference / cellSpace);
    // A count that is no number has no cells; one beyond an Int32 is cut to the largest, which no
    // layout reaches: it stops at the storage's 10000 cells.
    if (std::isnan(count)) return 0;
    // The count is clamped in double before the cast, since converting a double outside the Int32
    // range to an integer is undefined behaviour.
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    auto n = static_cast<std::int32_t>(std::clamp(count, Low, High));
    // Integer division rounds down to a multiple, so a count below the divisor becomes 0 and
    // Cell_Reset skips the ring.
    if (commonDivisor > 0) n = (n / commonDivisor) * commonDivisor;
    return n;
}

namespace {

TRectF scaled(const TRectF& r, float scale) {
    return {r.Left * scale, r.Top * scale, r.Right * scale, r.Bottom * scale};
}

// The fields every freshly laid-out cell starts with.
void startCell(TCell& c) {
    c.NewTypeCell = true;
    c.TileID = -1;
    c.enable = true;
    c.SplitLevel = 0;
    c.PriLevel = 1;
}

float distance(TPointF a, TPointF b) {
    return static_cast<float>(std::hypot(double(a.X) - b.X, double(a.Y) - b.Y));
}

// Divides a mouse position on a view drawn at scale back into mosaic units.
TPointF mosaicPoint(float mx, float my, float scale) {
    return {static_cast<float>(double(mx) / scale), static_cast<float>(double(my) / scale)};
}

// The starting best distance: a hit must be strictly nearer than this to be chosen.
constexpr float NoCellDistance = 1e8f;

} // namespace

void TMosaicProject::Cell_Reset() {
    cfg.AddonTilesCount = 0;
    // All AddonStorage slots are emptied and disabled, not only the used ones, so every slot
    // starts from a known state.
    for (int e = 0; e < AddonStorage; ++e) {
        TCell& c = AddonTiles[e];
        c.NewTypeCell = false;
        c.TileID = -1;
        c.enable = false;
        c.SplitLevel = 0;
        c.PriLevel = 1;
    }
    const auto canvasScale = static_cast<float>(cfg.CanvasScale);
    const auto cellW = static_cast<float>(cfg.CellWdf);
    const auto cellH = static_cast<float>(cfg.CellHtf);

    if (cfg.ProjectPatternType == PatternTypeGrid) {
        // Cells is indexed by row i and column j, while the pattern functions take the column
        // first.
        for (int i = 0; i < cfg.Vcc; ++i)
            for (int j = 0; j < cfg.Hcc; ++j) {
                TCell& c = Cells[i][j];
                c.CellShape = Pattern_CellShape(patterncfg, j, i);
                c.Rotate = Pattern_CellRotate(patterncfg, j, i);
                c.CellRectReal =
                    Pattern_CellRect(j, i, cellW, cellH, static_cast<float>(cfg.CellgapwdF),
                                     static_cast<float>(cfg.CellgaphtF), patterncfg);
                c.CellCenterReal = c.CellRectReal.center();
                c.CellRect = scaled(c.CellRectReal, canvasScale);
                c.CellPolyReal =
                    ShapePoly(c.CellShape, cfg.CellWdf, cfg.CellHtf, c.Rotate, c.CellCenterReal);
                startCell(c);
                // CellX and CellY are the grid coordinates the repeat-radius test compares.
                c.CellX = j;
                c.CellY = i;
            }
        // A grid layout adds no ring cells, so AddonTilesCount stays 0.
        return;
    }
    if (cfg.ProjectPatternType != PatternTypeRings) return;

    const TPointF centre{static_cast<float>(cfg.FullWidthF / 2),
                         static_cast<float>(cfg.FullHeightF / 2)};
    for (int r = 0; r < cfg.CircleCount; ++r) {
        const std::int32_t n =
            CellsPerRing(r, cfg.Commondivisor, cfg.Rstart, cfg.Rinc, cfg.CellSpace);
        // When n is 0 this step is infinite, but it is never used because the ring is skipped
        // below.
        const double step = 2 * std::numbers::pi / n;
        // Drawn for every ring, also for one without cells, so later rings keep their angles.
        const double start = Random(180) * std::numbers::pi / 180;
        if (n <= 0) continue;
        const double radius = r * cfg.Rinc + cfg.Rstart;
        for (int k = 0; k < n; ++k) {
            const double angle = k * step + start;
            const TPointF p{centre.X + static_cast<float>(radius * std::cos(angle)),
                            centre.Y + static_cast<float>(radius * std::sin(angle))};
            // Ring cells fill AddonTiles in order, and CellAID records each one's index for the
            // radius test on rings.
            TCell& c = AddonTiles[cfg.AddonTilesCount];
            c.CellShape = cfg.BaseTileShape;
            c.CellCenterReal = p;
            c.CellRectReal = {p.X - cellW / 2, p.Y - cellH / 2, p.X + cellW / 2, p.Y + cellH / 2};
            c.CellRect = scaled(c.CellRectReal, canvasScale);
            c.Rotate = 0;
            c.CellPolyReal = ShapePoly(c.CellShape, cfg.CellWdf, cfg.CellHtf, 0, p);
            startCell(c);
            c.CellAID = cfg.AddonTilesCount;
            // Reaching AddonCountMax ends the whole layout at once: later rings are not laid out
            // and draw no start angle.
            if (++cfg.AddonTilesCount >= AddonCountMax) return;
        }
    }
}

// Only TileID is cleared; library use counts are left unchanged.
void TMosaicProject::cell_ClearTileID() {
    forEachCell([](TCell& c) { c.TileID = -1; });
}

// A grid cell must be enabled and contain the point, then competes by distance from its centre.
// Ring cells compete by centre distance alone. A tie keeps the first cell found, and the result
// {e, -1} marks a ring cell.
CellHit TMosaicProject::Cell_GetIdByMouse(float mx, float my, float scale) const {
    const TPointF p = mosaicPoint(mx, my, scale);
    float best = NoCellDistance;
    CellHit result{-1, -1};
    for (int i = 0; i < cfg.Vcc; ++i)
        for (int j = 0; j < cfg.Hcc; ++j) {
            const TCell& c = Cells[i][j];
            if (!c.enable || !c.CellRectReal.contains(p)) continue;
            const float d = distance(c.CellRectReal.center(), p);
            if (d < best) {
                best = d;
                result = {j, i};
            }
        }
    for (int e = 0; e < cfg.AddonTilesCount; ++e) {
        const float d = distance(AddonTiles[e].CellCenterReal, p);
        if (d < best) {
            best = d;
            result = {e, -1};
        }
    }
    return result;
}

// Here a ring cell must contain the point, but its enable flag is not checked; the nearest centre
// wins, the first on a tie.
std::int32_t TMosaicProject::Cell_GetAddonIdByMouse(float mx, float my, float scale) const {
    if (cfg.AddonTilesCount <= 0) return -1;
    const TPointF p = mosaicPoint(mx, my, scale);
    float best = NoCellDistance;
    std::int32_t result = -1;
    for (int e = 0; e < cfg.AddonTilesCount; ++e) {
        const TCell& c = AddonTiles[e];
        if (!c.CellRectReal.contains(p)) continue;
        const float d = distance(c.CellRectReal.center(), p);
        if (d < best) {
            best = d;
            result = e;
        }
    }
    return result;
}
