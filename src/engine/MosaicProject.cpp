/*
 * Sets up a mosaic project's cell storage, clears the tiles, turns the mosaic's sizes from its
 * unit into pixels, and counts and measures the cells of a grid or a ring layout. The constructor
 * binds Cells and AddonTiles to blocks allocated once, and clear() then empties the tiles.
 * MainSize_Update fills the pixel fields that the size checks on loading read. The cell count and
 * size methods choose their formula by cfg.ProjectPatternType and return 0 for an unknown kind.
 */
#include "engine/MosaicProject.h"

#include "pattern/Pattern.h"

#include <algorithm>
#include <limits>
#include <optional>

// Cells and AddonTiles point into grid_ and addons_, which works because the header declares those
// two first, so they are built before the pointers are taken.
TMosaicProject::TMosaicProject()
    : grid_(std::make_unique<GridBlock>()), addons_(std::make_unique<AddonBlock>()), cfg{},
      patterncfg(DefaultPatternCfg()), Cells(grid_->rows), AddonTiles(addons_->cells) {
    clear();
}

void TMosaicProject::clear() {
    // Only rows and columns 0 to 99 are cleared: row and column 100 of the 101-wide storage, and
    // every ring cell, keep their TileID.
    for (int i = 0; i < GridCountMax; ++i)
        for (int j = 0; j < GridCountMax; ++j) Cells[i][j].TileID = -1;
    cfg.searchDone = false;
}

// A worked case: 8 inch at 300 PPI gives 2400 px, and 254 mm at 300 PPI gives 254 / 25.4 * 300 =
// 3000 px.
void TMosaicProject::MainSize_Update() {
    // Millimetres are divided by 25.4 before the multiplication, in that order.
    const auto toPixels = [this](double value) -> std::optional<double> {
        switch (cfg.CanvasUnit) {
        case UnitInch:
            return value * cfg.CanvasPPI;
        case UnitMillimetre:
            return value / 25.4 * cfg.CanvasPPI;
        case UnitPixel:
            return value;
        default:
            return std::nullopt;
        }
    };
    // Probing with 0 only tests whether the unit is known; for an unknown unit every pixel field
    // keeps its old value.
    if (toPixels(0)) {
        cfg.FullWidthPX = *toPixels(cfg.FullWidthF);
        cfg.FullHeightpx = *toPixels(cfg.FullHeightF);
        cfg.CellWdPx = *toPixels(cfg.CellWdf);
        cfg.CellHtPx = *toPixels(cfg.CellHtf);
        cfg.CellgapwdPX = *toPixels(cfg.CellgapwdF);
        cfg.cellgapHtpx = *toPixels(cfg.CellgaphtF);
    }
    // These copies and the scale resets run even for an unknown unit, so WidthPx then repeats
    // whatever FullWidthPX held before.
    cfg.WidthPx = cfg.FullWidthPX;
    cfg.HeightPx = cfg.FullHeightpx;
    cfg.PreviewScale = 1.0;
    cfg.CanvasScale = 1.0;
    cfg.CellPlanScale = 1.0;
}

std::int32_t TMosaicProject::GetProjectCellCount() const {
    switch (cfg.ProjectPatternType) {
    case PatternTypeGrid:
        // For example, 40 columns by 30 rows give 1200 cells.
        return cfg.Hcc * cfg.Vcc;
    case PatternTypeRings: {
        // Summed in 64 bits and cut to the Int32 range, so that huge rings cannot overflow.
        std::int64_t sum = 0;
        // A CircleCount of 0 or below runs no ring and yields 0.
        for (std::int32_t r = 0; r < cfg.CircleCount; ++r)
            sum += CellsPerRing(r, cfg.Commondivisor, cfg.Rstart, cfg.Rinc, cfg.CellSpace);
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
    }
    default:
        return 0;
    }
}

std::int32_t TMosaicProject::LaidOutCellCount() const {
    // The grid part is Hcc * Vcc whatever the pattern type is, and the ring cells are added on
    // top.
    return cfg.Hcc * cfg.Vcc + cfg.AddonTilesCount;
}

TPointF TMosaicProject::GetProjectSizeByPattern() const {
    // Both extents start at 0, so an empty grid measures (0, 0), and left or top offsets are never
    // subtracted.
    float width = 0;
    float height = 0;
    for (int i = 0; i < cfg.Vcc; ++i)
        for (int j = 0; j < cfg.Hcc; ++j) {
            const TRectF r = Pattern_CellRect(
                j, i, static_cast<float>(cfg.CellWdf), static_cast<float>(cfg.CellHtf),
                static_cast<float>(cfg.CellgapwdF), static_cast<float>(cfg.CellgaphtF), patterncfg);
            width = std::max(width, r.Right);
            height = std::max(height, r.Bottom);
        }
    return {width, height};
}

TPointF TMosaicProject::GetProjectSize() const {
    switch (cfg.ProjectPatternType) {
    case PatternTypeGrid:
        return GetProjectSizeByPattern();
    case PatternTypeRings: {
        // The side is the outermost ring's diameter plus the larger cell side: 3 rings, Rinc 10,
        // Rstart 5 and cells 4 by 6 give 2 * (2 * 10 + 5) + 6 = 56.
        const double side = 2 * ((cfg.CircleCount - 1) * cfg.Rinc + cfg.Rstart) +
                            std::max(cfg.CellWdf, cfg.CellHtf);
        return {static_cast<float>(side), static_cast<float>(side)};
    }
    default:
        return {0, 0};
    }
}
