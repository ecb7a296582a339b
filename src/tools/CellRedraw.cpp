/*
 * Finds the part of the final picture that cell changes touch and paints only that part again.
 * ChangedArea unites each changed cell's area before and after the change. RedrawFinalArea then
 * paints the background there and draws the cells RedrawSet picks, in tile order.
 */
#include "tools/CellRedraw.h"

#include "output/FinalMosaic.h"
#include "output/ProjectPicture.h"
#include "output/TilePhoto.h"

#include <algorithm>

QRect CellStateArea(const TprojectCFG& cfg, const TCell& cell, const CellState& state, double scale,
                    double screenScale) {
    // A copy, so the project's cell stays as it is; only the tile and the rotation differ from it.
    TCell drawn = cell;
    drawn.TileID = state.TileID;
    drawn.Rotate = state.Rotate;
    return OneCellArea(cfg, drawn, scale, screenScale);
}

QRect ChangedArea(const TMosaicProject& project, std::span<const CellChange> changes,
                  const QImage& picture, double scale) {
    // Starts empty, and uniting with an empty rectangle yields the other one, so no changes give
    // an empty area.
    QRect area;
    const double d = picture.devicePixelRatio();
    for (const CellChange& change : changes) {
        const TCell* cell = CellAt(project, change.cell);
        if (!cell) continue;
        area |= CellStateArea(project.cfg, *cell, change.before, scale, d);
        area |= CellStateArea(project.cfg, *cell, change.after, scale, d);
    }
    return area.intersected(picture.rect());
}

std::vector<CellHit> RedrawSet(const DrawInputs& inputs, const QRect& area, double scale,
                               double screenScale) {
    struct Entry {
        std::int32_t tile;
        CellHit hit;
    };
    std::vector<Entry> entries;
    ForEachCellHit(inputs.project, [&](const TCell& cell, CellHit hit) {
        if (!cell.enable || !IsLibraryTile(inputs.library, cell.TileID)) return;
        if (OneCellArea(inputs.project.cfg, cell, scale, screenScale).intersects(area))
            entries.push_back({cell.TileID, hit});
    });
    // Stable, so the cells of one tile keep the walk's layout order: tile 5 at (0,0), tile 2 at
    // ring 0 and tile 5 at (1,0) come out as ring 0, (0,0), (1,0).
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.tile < b.tile; });
    std::vector<CellHit> hits;
    hits.reserve(entries.size());
    for (const Entry& e : entries) hits.push_back(e.hit);
    return hits;
}

IoResult RedrawFinalArea(const DrawInputs& inputs, QImage& picture, double scale,
                         const QRect& area) {
    const QRect clip = area.intersected(picture.rect());
    if (clip.isEmpty()) return {};
    PaintFinalBackground(inputs, picture, clip);
    // CellAt finds each hit because the hits come from ForEachCellHit over the same layout. The
    // first failed draw ends the loop and leaves the remaining cells undrawn.
    for (const CellHit hit : RedrawSet(inputs, clip, scale, picture.devicePixelRatio()))
        if (IoResult drawn = Draw_FinalMosaic_OneCell(inputs, picture, *CellAt(inputs.project, hit),
                                                      scale, clip);
            !drawn)
            return drawn;
    return {};
}
