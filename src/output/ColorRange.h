#pragma once
// The colour range chart: a coarse hue, saturation and value histogram of the colours a project
// needs or a library offers, drawn as colour wheels with a dot for every occupied class.

#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QImage>

#include <cstdint>

// Classes: hue 0 to 59 (6 degrees each; a 61st entry stays 0), saturation and value 0 to 2
// (0-33, 34-67, 68-100).
constexpr int HueClasses = 61;
constexpr int ToneClasses = 3;

struct TColorRange {
    std::int32_t hsvCount[HueClasses][ToneClasses][ToneClasses]; // [hue][saturation][value]
    std::int32_t hueCount[HueClasses];
};

// Adds one colour (its alpha ignored) to the histogram.
void CountColor(TColorRange& range, TAlphaColor color);

// The whole-area colours of every tile of the library, enabled or not.
TColorRange CountLibraryColors(const TTilelib& library);
// The source colours of every laid-out grid and ring cell, whatever their state.
TColorRange CountProjectColors(const TMosaicProject& project);

// Chart styles.
constexpr int ColorRangeThreeWheels = 10; // one wheel per value class, bright on the left
constexpr int ColorRangeOneWheel = 20;    // hues alone

// Sizes bitmap for the style (1080 x 360 or 360 x 360) and draws the chart; any other style
// leaves the bitmap as it is.
void DrawColorRange(QImage& bitmap, const TColorRange& range, int style);
