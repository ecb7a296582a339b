/*
 * Converts between 8-bit sRGB, linear light and CIE L*a*b* with the D65 white, and measures colour
 * difference with CIEDE2000. Decoding reads a 256-entry table built on first use. LabFromSrgb
 * clamps each channel to a byte, decodes it through that table and hands linear values to
 * LabFromLinearRgb, which turns them into XYZ, divides by the white and applies the piecewise f.
 * LinearRgbFromLab runs those steps backwards without clamping, and LinearToSrgb clamps and
 * encodes.
 */
#include "color/CieLab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The sRGB primaries with the D65 white, and that white.
constexpr double WhiteX = 0.95047, WhiteY = 1.0, WhiteZ = 1.08883;
// Exact fractions make labF's two branches meet without a jump: Kappa * Epsilon = 8, so (8 + 16) /
// 116 = 6/29, the cube root of Epsilon.
constexpr double Epsilon = 216.0 / 24389.0; // (6/29)^3
constexpr double Kappa = 24389.0 / 27.0;

double labF(double t) {
    return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16) / 116;
}
double labFInverse(double f) {
    // Testing the cube against Epsilon splits at the same point as labF, f = 6/29, because cubing
    // is increasing.
    const double cube = f * f * f;
    return cube > Epsilon ? cube : (116 * f - 16) / Kappa;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

} // namespace

const std::array<float, 256>& SrgbToLinearTable() {
    // A function-local static is initialised once, thread-safely, and the returned reference stays
    // valid until exit.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Linear below 0.04045, else the 2.4 power curve; i = 128 gives c ≈ 0.502 and about
            // 0.216 linear.
            t[i] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

int LinearToSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    // Clamping first keeps the result within 0..255; lround rounds halves away from zero.
    return static_cast<int>(std::lround(encoded * 255));
}

CieLab LabFromLinearRgb(double r, double g, double b) {
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / WhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / WhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / WhiteZ;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

CieLab LabFromSrgb(int r, int g, int b) {
    const auto lin = [](int v) {
        // Out-of-range inputs clamp, so 300 reads as 255 and -5 as 0.
        return SrgbToLinear(static_cast<std::uint8_t>(std::clamp(v, 0, 255)));
    };
    return LabFromLinearRgb(lin(r), lin(g), lin(b));
}

std::array<double, 3> LinearRgbFromLab(const CieLab& lab) {
    const double fy = (lab.L + 16) / 116;
    const double x = labFInverse(fy + lab.a / 500) * WhiteX;
    const double y = labFInverse(fy) * WhiteY;
    const double z = labFInverse(fy - lab.b / 200) * WhiteZ;
    return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
            -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

double Ciede2000(const CieLab& x, const CieLab& y) {
    // Chroma of the averaged colours decides how much a* is stretched.
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    const double hp1 = hueAngle(x.b, a1), hp2 = hueAngle(y.b, a2);

    const double dL = y.L - x.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    // With either chroma zero the hue is undefined, so dh stays 0 and hMean below keeps the plain
    // sum of the hues.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        // Wraps dh into -180..180: hues 350 and 10 give 10 - 350 = -340, plus 360 = 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double lMean = (x.L + y.L) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        // Hues more than 180 apart average across 0: 350 and 10 sum to 360, not below 360, so the
        // mean is 0, not 180.
        if (std::abs(hp1 - hp2) <= 180)
            hMean /= 2;
        else
            hMean = hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * cpMean;
    const double sH = 1 + 0.015 * cpMean * t;
    const double cpMean7 = std::pow(cpMean, 7);
    const double rC = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    // dTheta peaks at 30 for a mean hue of 275 and fades away from it, so the rotation term rT
    // acts mostly on blues.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rT = -std::sin(radians(2 * dTheta)) * rC;

    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}
