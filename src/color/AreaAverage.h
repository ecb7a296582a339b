#pragma once
// Reduction of a picture rectangle to an 8 x 8 grid of colours by exact area averaging.

#include "base/Geometry.h"
#include "color/ColorTypes.h"

#include <array>

class QImage;

constexpr int AreaGridSide = 8;
using AreaGrid = std::array<TAlphaColor, AreaGridSide * AreaGridSide>;

// Splits rect (clipped to the image) into 8 x 8 equal cells and sets grid[8 * row + column] to
// the area-weighted mean colour of the pixels under each cell; pixels the cell covers only in part
// count with the covered fraction. The means are rounded to the nearest whole number, halves to
// even.
//
// Alpha: colours are averaged weighted by their alpha (as premultiplied pixels blend), so
// transparent pixels add no colour; the result is a straight (not premultiplied) ARGB value whose
// alpha is the mean alpha. A fully transparent cell gives 0.
//
// Formats: ARGB32, RGB32 and ARGB32_Premultiplied are read in place with no allocation. For any
// other format the pixels under rect are first copied and converted, which allocates on every
// call, so callers should pass ARGB32.
//
// Returns false and leaves grid untouched for a null image or a rect with no area inside the image
// (this includes a rect with a NaN coordinate).
bool AreaAverage8x8(const QImage& image, const TRectF& rect, AreaGrid& grid);
