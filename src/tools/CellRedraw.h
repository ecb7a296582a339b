#pragma once
// Redrawing the final picture where a hand edit changed it. The old tile may stick out beyond the
// new tile's shape, so the area is painted again from the background up: every cell whose drawn
// area overlaps it is drawn again, clipped to it, lower tile numbers first as in the whole
// picture. The view never shows a cap that is not in the project.

#include "base/IoResult.h"
#include "output/DrawInputs.h"
#include "tools/CellEdit.h"

#include <QImage>
#include <QRect>

#include <span>
#include <vector>

// The picture pixels (device pixels at screenScale) the cell covers in state.
QRect CellStateArea(const TprojectCFG& cfg, const TCell& cell, const CellState& state, double scale,
                    double screenScale);

// The pixels of picture that the changes touch: each cell's area before and after.
QRect ChangedArea(const TMosaicProject& project, std::span<const CellChange> changes,
                  const QImage& picture, double scale);

// The cells drawn again for area, in drawing order: enabled cells with a tile of the library
// whose drawn area overlaps area; lower tile numbers first, and for one tile grid cells row by row
// before ring cells.
std::vector<CellHit> RedrawSet(const DrawInputs& inputs, const QRect& area, double scale,
                               double screenScale);

// Paints the background inside area (picture pixels) and draws the cells of RedrawSet there with
// Draw_FinalMosaic_OneCell, clipped to area. Stops at a tile photo that cannot be read.
IoResult RedrawFinalArea(const DrawInputs& inputs, QImage& picture, double scale,
                         const QRect& area);
