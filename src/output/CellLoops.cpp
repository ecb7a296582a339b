/*
 * Walks the project's cells and hands each one to the single-cell drawer its draw mode selects,
 * either for the whole mosaic or for a source range, and measures the pixel bounds of all cells.
 * Both drawings share one loop: grid rows up to the clamped counts, with each cell passed through
 * a filter, then every ring cell. Progress is reported and cancellation checked between batches.
 * The first failed cell ends the walk, leaving the cells before it on the canvas.
 */
#include "output/CellLoops.h"

#include "output/CellViews.h"
#include "output/DrawModes.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace {

struct GridPos {
    int x;
    int y;
};

// One cell by the mode table. gridPos is set for grid cells; the photo view draws only those.
IoResult drawCell(const DrawInputs& in, QPainter& canvas, const TCell& cell,
                  std::optional<GridPos> gridPos, int mode, double scale, TPointF offset) {
    // A mode not listed falls to the default, draws nothing and still returns success.
    switch (mode) {
    case dmEdge:
        Draw_onecell_edge(cell, canvas, scale, offset);
        break;
    case dmSourceColor:
        Draw_onecell_FillColor(cell, canvas, scale, offset);
        break;
    case dmTileColor:
        Draw_onecell_FillTilecolor(cell, in.library, canvas, scale, offset);
        break;
    case dmTileIdColor:
    case dmTileIdOutline:
        Draw_onecell_TileID(cell, in.library, canvas, scale, mode == dmTileIdColor, offset,
                            in.idTextSize);
        break;
    case dmTilePhoto:
        // Ring cells arrive without a grid position, so the photo view leaves them undrawn.
        if (gridPos)
            return Draw_onecell_tilephoto(in.project, in.library, gridPos->x, gridPos->y, canvas,
                                          scale, offset);
        break;
    case dmPriorityNumber:
    case dmPriorityColor:
        Draw_onecell_Priority(cell, canvas, mode, scale, offset);
        break;
    default:
        break;
    }
    return {};
}

// The shared loop of both drawings: grid rows (those cells the filter accepts), then ring cells.
template <typename GridFilter>
IoResult drawCells(const DrawInputs& in, QPainter& canvas, int mode, double scale, TPointF offset,
                   const Progress& progress, GridFilter&& drawGridCell) {
    const TprojectCFG& cfg = in.project.cfg;
    // Clamping keeps a count larger than the fixed storage from indexing past the cell arrays; a
    // negative count draws no rows.
    const int rows = std::clamp(cfg.Vcc, 0, GridStorage);
    const int cols = std::clamp(cfg.Hcc, 0, GridStorage);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const TCell& cell = in.project.Cells[y][x];
            if (!drawGridCell(cell)) continue;
            if (IoResult r = drawCell(in, canvas, cell, GridPos{x, y}, mode, scale, offset); !r)
                return r;
        }
        // Reported after each finished row: with 40 rows the values run 0, 2, 5 and so on up to
        // 97. Inside the loop rows is at least 1, so this never divides by zero.
        progress.report(y * 100 / rows);
        if (progress.cancelled()) return IoResult::cancel();
    }
    const int addons = std::clamp(cfg.AddonTilesCount, 0, AddonStorage);
    // Below 200 ring cells step is 1, so every cell reports and checks for cancellation; with 250
    // cells step is 2, so every second one does.
    const int step = std::max(1, addons / 100);
    for (int i = 0; i < addons; ++i) {
        if (IoResult r =
                drawCell(in, canvas, in.project.AddonTiles[i], std::nullopt, mode, scale, offset);
            !r)
            return r;
        if (i % step != 0) continue;
        progress.report(i * 100 / addons);
        if (progress.cancelled()) return IoResult::cancel();
    }
    return {};
}

// Whether the rectangles share some area; touching edges are not enough.
bool intersects(const TRectF& a, const TRectF& b) {
    // A cell whose right edge equals the range's left edge is therefore not drawn.
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

IoResult Draw_Allcell(const DrawInputs& inputs, QPainter& canvas, int drawMode, double scale,
                      const Progress& progress) {
    const IoResult result = drawCells(inputs, canvas, drawMode, scale, {0, 0}, progress,
                                      [](const TCell&) { return true; });
    return result;
}

IoResult Draw_CellsByRange(const DrawInputs& inputs, QPainter& canvas, const TRectF& srcRange,
                           int drawMode, double scale, const Progress& progress) {
    // With Left 100 and scale 0.5 every cell moves 50 pixels left, which puts the range's corner
    // at the origin.
    const TPointF offset{static_cast<float>(-srcRange.Left * scale),
                         static_cast<float>(-srcRange.Top * scale)};
    // Only grid cells go through the filter; ring cells are drawn wherever they lie.
    IoResult result =
        drawCells(inputs, canvas, drawMode, scale, offset, progress,
                  [&](const TCell& c) { return intersects(c.CellRectReal, srcRange); });
    // The frame follows only a complete pass; a cancelled or failed drawing gets none.
    if (result) {
        canvas.save();
        canvas.setOpacity(1.0);
        canvas.setPen(QPen(Qt::black, 1.0));
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(QRectF(0, 0, srcRange.width() * scale, srcRange.height() * scale));
        canvas.restore();
    }
    return result;
}

TRectF Cells_boundary_PX(const TMosaicProject& project) {
    const TprojectCFG& cfg = project.cfg;
    // Mosaic units to pixels, as the sizing derived the cell's pixel size from its unit size.
    const double fx = cfg.CellWdf > 0 ? cfg.CellWdPx / cfg.CellWdf : 1.0;
    const double fy = cfg.CellHtf > 0 ? cfg.CellHtPx / cfg.CellHtf : 1.0;
    // Empty until the first cell, so the bounds grow from a real rectangle rather than from the
    // origin.
    std::optional<TRectF> bounds;
    const auto include = [&](const TCell& c) {
        const TRectF r{static_cast<float>(c.CellRectReal.Left * fx),
                       static_cast<float>(c.CellRectReal.Top * fy),
                       static_cast<float>(c.CellRectReal.Right * fx),
                       static_cast<float>(c.CellRectReal.Bottom * fy)};
        if (!bounds) {
            bounds = r;
            return;
        }
        bounds->Left = std::min(bounds->Left, r.Left);
        bounds->Top = std::min(bounds->Top, r.Top);
        bounds->Right = std::max(bounds->Right, r.Right);
        bounds->Bottom = std::max(bounds->Bottom, r.Bottom);
    };
    for (int y = 0; y < std::clamp(cfg.Vcc, 0, GridStorage); ++y)
        for (int x = 0; x < std::clamp(cfg.Hcc, 0, GridStorage); ++x) include(project.Cells[y][x]);
    for (int i = 0; i < std::clamp(cfg.AddonTilesCount, 0, AddonStorage); ++i)
        include(project.AddonTiles[i]);
    return bounds.value_or(TRectF{0, 0, 0, 0});
}
