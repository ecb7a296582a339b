#pragma once
// The final picture: every cell shows its tile's photo cut to the cell's shape, turned with the
// cell, pulled towards the source colour under it and blended with the source picture.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"

#include <QImage>
#include <QRect>

#include <optional>

// Grid cells turned by less than this (radians) are stretched into their rectangles unturned.
constexpr double GridTurnThreshold = 0.01;
// Whether the tile of a cell is stretched into the cell's rectangle rather than centred on the
// cell and turned: a grid cell (not a ring cell) that is not turned.
bool StretchedTile(const TCell& cell, bool gridCell);
// The picture rectangle a stretched tile fills at scale: the cell's rectangle, with its edges on
// whole pixels in a direction where the cells meet without a gap, so that neighbours share a pixel
// edge and no partly covered pixel lets the grout through between them. Where there is a gap, the
// edges stay where they are, so that a gap below a pixel shows as a faint line. A cell narrower
// than a pixel keeps its exact size.
TRectF StretchedTileRect(const TRectF& cellRect, const TprojectCFG& cfg, double scale);

// Draws the tiles of all enabled cells onto picture, which already holds the background. Points
// are cell-space points times scale, in the picture's logical pixels (its device pixel ratio
// applies). Tiles are drawn in library order, so where cells overlap the higher tile index lies
// on top; within one tile, grid cells go by pattern position and then row by row, ring cells by
// index. Cells whose tile lies outside the library are not drawn.
//
// The picture is converted to Format_ARGB32_Premultiplied unless it is that or Format_RGB32.
// Progress follows the tiles and ends at 0. Fails, keeping the tiles drawn before, when a tile
// photo cannot be read.
IoResult Draw_FinalMosaic(const DrawInputs& inputs, QImage& picture, double scale,
                          const Progress& progress = {});

// Draws one cell's tile over what the picture shows there (after a hand edit), with a mask made
// from the cell's own shape, turned by the cell's rotation and centred on the cell. With a clip
// (picture pixels), only the pixels inside it change.
IoResult Draw_FinalMosaic_OneCell(const DrawInputs& inputs, QImage& picture, const TCell& cell,
                                  double scale, std::optional<QRect> clip = {});

// The pixels of a picture with device pixel ratio screenScale that Draw_FinalMosaic_OneCell may
// change for cell at scale; empty when it draws nothing there.
QRect OneCellArea(const TprojectCFG& cfg, const TCell& cell, double scale, double screenScale);
