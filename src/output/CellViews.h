#pragma once
// Drawing one cell in a view mode: its outline, a colour fill, its tile number, its tile photo or
// its search priority. Points are cell-space points times scale, moved by offset. Every routine
// draws with the painter it is given and leaves the painter's state as it found it.

#include "base/IoResult.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

class QPainter;

// The cell's outline in opaque black, then, if fill is set, its shape filled with color at
// opacity. Round cells (shape 20) are a 60-segment ellipse in the cell rectangle turned by the
// cell's rotation; every other cell is its outline polygon, which the layout already turned.
void Draw_onecell_shape(QPainter& canvas, const TCell& cell, bool fill, float opacity,
                        TAlphaColor color, double scale, TPointF offset);

void Draw_onecell_edge(const TCell& cell, QPainter& canvas, double scale, TPointF PXoffset);

// The shape filled with the source colour; nothing for a disabled cell.
void Draw_onecell_FillColor(const TCell& cell, QPainter& canvas, double scale, TPointF PXoffset);
void Draw_onecell_FillColor(const TMosaicProject& project, int x, int y, QPainter& canvas,
                            double scale, TPointF PXoffset);

// The shape filled with the tile's average colour; the outline alone for a cell without a tile
// of the library.
void Draw_onecell_FillTilecolor(const TCell& cell, const TTilelib& library, QPainter& canvas,
                                double scale, TPointF PXoffset);

// The cell filled with its tile colour (or outlined), with the tile number centred on top in
// textSize pixels. Numbers over a fill are white on a dark source colour (average of red, green
// and blue at most 128), black otherwise; numbers over an outline are always black.
void Draw_onecell_TileID(const TCell& cell, const TTilelib& library, QPainter& canvas, double scale,
                         bool fillcolor, TPointF PXoffset, float textSize);

// The tile photo of grid cell (x, y) stretched over its rectangle, unrotated; a cell without a
// tile of the library shows its source colour. The photo is read for every call.
IoResult Draw_onecell_tilephoto(const TMosaicProject& project, const TTilelib& library, int x,
                                int y, QPainter& canvas, double scale, TPointF PXoffset = {0, 0});

// Text colour over a cell's source colour: white for a dark one (average at most 128), else black.
TAlphaColor TextColorOver(const TCell& cell);

// The priority views (dmPriorityNumber and dmPriorityColor) of an enabled cell: its standard
// shape, unrotated, in its rectangle, filled with the source colour. Number view: the level
// written over it, "No Fill" cells left blank. Colour view: the fill fades with the level and
// "No Fill" cells are crossed out. Any other mode draws nothing.
void Draw_onecell_Priority(const TCell& Cell, QPainter& canvas, int mode, double scale,
                           TPointF PXoffset = {0, 0});
