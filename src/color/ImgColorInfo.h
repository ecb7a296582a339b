#pragma once
// Colour descriptions of picture areas and the two difference measures the tile search uses.

#include "base/Geometry.h"
#include "color/ColorTypes.h"

#include <array>
#include <cstdint>

class QImage;

// Weights of the 8 x 8 grid following a circle inscribed in it; they sum to 424.
extern const std::array<std::int32_t, 64> CapMaskWeights;
constexpr std::int32_t CapMaskWeightTotal = 424;

// Fills an entry from r, g, b: rgb and rgba opaque, Lab with the 128 offsets removed, hsl zero.
TColorInfo15 ColorInfoFromRgb(int r, int g, int b);

// Describes rect (pixel coordinates of image, clipped to it) reduced to 8 x 8 by area averaging
// (AreaAverage8x8: alpha-weighted means, any format, ARGB32 read without a copy). ci64[k].rgb keeps
// the mean alpha of its grid cell; every other colour is opaque and every Lab has W 1. A null image
// or a rect with no area inside it reads as a transparent area: black entries whose ci64 rgb is 0.
void ReadImgColorInfo(const QImage& image, const TRectF& rect, TimgColorInfo& result);
TimgColorInfo ReadImgColorInfo(const QImage& image, const TRectF& rect);

// Lightness and colour difference over the whole area and its quadrants. Smaller is better.
double ImgColorDiff(const TimgColorInfo& a, const TimgColorInfo& b, float weightL, float weightC,
                    bool rgbMatch);

// Mask-weighted RGB difference over the 8 x 8 grid plus the unweighted whole-area difference.
std::int32_t ImgColorDiffMasked(const TimgColorInfo& a, const TimgColorInfo& b);
