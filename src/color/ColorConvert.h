#pragma once
// Scalar colour conversions: packing, L*a*b*, HSV, luma and colour enhancement. All pure.

#include "color/ColorTypes.h"

#include <array>
#include <cstdint>

Trgba MakeRgba(int r, int g, int b, int a);
TAlphaColor MakeAlphaColor(int r, int g, int b, int a);

struct ColorParts {
    int a;
    int r;
    int g;
    int b;
};
ColorParts SplitAlphaColor(TAlphaColor c);

// L, a + 128, b + 128 as whole numbers (8-bit RGB taken as it is, no gamma linearisation).
std::array<int, 3> RGBtoLab(int r, int g, int b);

THSVColor RGBtoHSV(const TColorRGBY& c);
TColorRGBY HSVtoRGB(const THSVColor& c);

int Luma(int r, int g, int b);

// Raises saturation and value by factor (each capped at 100); the result is opaque.
TAlphaColor EnhanceColor(TAlphaColor c, float factor);

int ClampByte(int x);
