#pragma once
// Showing a colour description to the user: its whole-area colour, its 8 x 8 grid, and a card of
// a tile's photograph with both below it.

#include "color/ColorTypes.h"

class QImage;
class QPainter;

constexpr int ColorSwatchSize = 64; // the swatch is a square of this side
constexpr int TileColorCardWidth = 128;
constexpr int TileColorCardHeight = 192;

// Fills (x, y)-(x + 64, y + 64) with ci1.rgb, corners rounded with radius 5.
void DrawColorSwatch(QPainter& canvas, float x, float y, const TimgColorInfo& info);
// Fills a 7 x 7 square per grid entry k = 8 i + j at (x + 8 j, y + 8 i) with ci64[k].rgb, corner
// radius 1, leaving one-pixel gaps between the squares.
void DrawColorGrid(QPainter& canvas, float x, float y, const TimgColorInfo& info);
// target becomes a 128 x 192 transparent Format_ARGB32 card: photo fitted and centred into the
// top 128 x 128, the swatch at (0, 128) and the grid at (64, 128).
void DrawTileColorCard(const TimgColorInfo& info, const QImage& photo, QImage& target);
