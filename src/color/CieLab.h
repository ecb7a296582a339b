#pragma once
// CIE L*a*b* of sRGB colours (D65 white, with the sRGB transfer curve) and the CIEDE2000 colour
// difference. Unlike RGBtoLab, which reads 8-bit values as they are for the program's matching,
// these follow the standards, so that differences mean what the eye sees.

#include <array>
#include <cstdint>

struct CieLab {
    double L;
    double a;
    double b;
};

// Linear light 0 to 1 of an 8-bit sRGB channel value (a table of all 256).
const std::array<float, 256>& SrgbToLinearTable();
inline float SrgbToLinear(std::uint8_t value) {
    return SrgbToLinearTable()[value];
}

// The 8-bit sRGB value of linear light 0 to 1 (clamped), rounded.
int LinearToSrgb(double linear);

// L*a*b* of a linear-light RGB colour (each channel 0 to 1).
CieLab LabFromLinearRgb(double r, double g, double b);
CieLab LabFromSrgb(int r, int g, int b);

// Linear-light RGB of an L*a*b* colour, not clamped to the RGB cube.
std::array<double, 3> LinearRgbFromLab(const CieLab& lab);

// CIEDE2000 with the parametric factors kL = kC = kH = 1. Symmetric; 0 for equal colours.
double Ciede2000(const CieLab& x, const CieLab& y);
