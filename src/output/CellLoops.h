#pragma once
// Drawing all cells of the project, or those of a range, in one of the cell view modes.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"

class QPainter;

// Every grid cell row by row, then every ring cell, at scale. Progress is reported once per row
// and about a hundred times over the ring cells, and set back to 0 at the end. Fails, leaving what
// was drawn, only when a tile photo of the photo view cannot be read.
IoResult Draw_Allcell(const DrawInputs& inputs, QPainter& canvas, int drawMode, double scale,
                      const Progress& progress = {});

// The grid cells whose rectangles touch srcRange and all ring cells, moved so that the range's
// top left corner lands on the canvas origin, and a frame around the range in opaque black.
IoResult Draw_CellsByRange(const DrawInputs& inputs, QPainter& canvas, const TRectF& srcRange,
                           int drawMode, double scale, const Progress& progress = {});

// The rectangle in pixels that holds every laid-out cell; all zeros when there is none.
TRectF Cells_boundary_PX(const TMosaicProject& project);
