#pragma once
// Colour records shared by every module; several of them are part of the project and library files.

#include "base/FileRecord.h"

#include <cstdint>

// 32-bit colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using TAlphaColor = std::uint32_t;

struct TVector3D {
    float X;
    float Y;
    float Z;
    float W;
};
VERLANTO_RECORD(TVector3D, 16);

// Four bytes, red first in memory (unlike TAlphaColor).
struct Trgba {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
};
VERLANTO_RECORD(Trgba, 4);

// Kept in the files for layout only; always zero.
struct THSL {
    float h;
    float s;
    float l;
};
VERLANTO_RECORD(THSL, 12);

// The colour of one picture area in several forms at once.
struct TColorInfo15 {
    TVector3D Lab; // L*, a*, b* as whole numbers, W = 1
    THSL hsl;
    TAlphaColor rgb;
    Trgba rgba;
};
VERLANTO_RECORD(TColorInfo15, 36);
VERLANTO_FIELD(TColorInfo15, Lab, 0);
VERLANTO_FIELD(TColorInfo15, hsl, 16);
VERLANTO_FIELD(TColorInfo15, rgb, 28);
VERLANTO_FIELD(TColorInfo15, rgba, 32);

// Hue in degrees [0, 360), saturation and value 0 to 100.
struct THSVColor {
    double h;
    double s;
    double v;
};

// r, g, b 0 to 255; y is the luma on output of HSVtoRGB (callers may put alpha there on input).
struct TColorRGBY {
    std::int32_t r;
    std::int32_t g;
    std::int32_t b;
    std::int32_t y;
};

// Colour description of a picture area at three resolutions.
struct TimgColorInfo {
    TColorInfo15 ci1;      // whole area, weighted by CapMaskWeights
    TColorInfo15 ci4[4];   // quadrants: top left, top right, bottom left, bottom right
    TColorInfo15 ci64[64]; // 8 x 8 grid, entry 8*y + x
};
VERLANTO_RECORD(TimgColorInfo, 2484);
VERLANTO_FIELD(TimgColorInfo, ci1, 0);
VERLANTO_FIELD(TimgColorInfo, ci4, 36);
VERLANTO_FIELD(TimgColorInfo, ci64, 180);
