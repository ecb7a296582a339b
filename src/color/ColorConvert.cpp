#include "color/ColorConvert.h"

#include <algorithm>
#include <cmath>

namespace {

// Round half to even: the default rounding mode of the floating-point unit.
int roundEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

int trunc255(double x) {
    return static_cast<int>(x * 255);
}

// CIE f(t) with the linear segment near black; the cube root is taken as a power on purpose.
double matchingLabF(double t) {
    return t > 0.008856 ? std::pow(t, 0.3333333333333333) : 7.787 * t + 0.13793103448275862;
}

} // namespace

Trgba MakeRgba(int r, int g, int b, int a) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
}

TAlphaColor MakeAlphaColor(int r, int g, int b, int a) {
    return (static_cast<TAlphaColor>(a) << 24) + (static_cast<TAlphaColor>(r) << 16) +
           (static_cast<TAlphaColor>(g) << 8) + static_cast<TAlphaColor>(b);
}

ColorParts SplitAlphaColor(TAlphaColor c) {
    return {static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xFF),
            static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

std::array<int, 3> RGBtoLab(int r, int g, int b) {
    // D65 white: the X and Z divisors are 255 times 0.950456 and 1.088754.
    const double x = (0.412453 * r + 0.357580 * g + 0.180423 * b) / 242.36628;
    const double y = (0.212671 * r + 0.715160 * g + 0.072169 * b) / 255;
    const double z = (0.019334 * r + 0.119193 * g + 0.950227 * b) / 277.63227;

    // Above the threshold L and f(Y) share Y's cube root; below it L has its own linear form.
    const double fy = matchingLabF(y);
    const double l = y > 0.008856 ? 116 * fy - 16 : 903.3 * y;
    const double a = 500 * (matchingLabF(x) - fy);
    const double bb = 200 * (fy - matchingLabF(z));
    return {roundEven(l), roundEven(a) + 128, roundEven(bb) + 128};
}

THSVColor RGBtoHSV(const TColorRGBY& c) {
    const int max = std::max({c.r, c.g, c.b});
    const int min = std::min({c.r, c.g, c.b});
    const double delta = max - min;
    const double s = max != 0 ? delta * 255 / max : 0;

    double h = 0;
    if (s != 0) {
        if (c.r == max)
            h = 60 * (c.g - c.b) / delta + 360;
        else if (c.g == max)
            h = 60 * (c.b - c.r) / delta + 120;
        else
            h = 60 * (c.r - c.g) / delta + 240;
    }
    while (h >= 360) h -= 360;
    while (h < 0) h += 360;
    return {h, s * 100 / 255, max * 100.0 / 255};
}

TColorRGBY HSVtoRGB(const THSVColor& c) {
    const double hue = c.h / 360;
    const double s = c.s / 100;
    const double v = c.v / 100;

    TColorRGBY out{};
    if (s == 0) {
        out.r = out.g = out.b = trunc255(v);
    } else {
        const double h6 = (hue - std::floor(hue)) * 6;
        const double i = std::floor(h6);
        const double f = h6 - i;
        const double p = v * (1 - s);
        const double q = v * (1 - s * f);
        const double t = v * (1 - s * (1 - f));
        // A hue a hair below a whole turn can round h6 up to 6; that is sector 0 with f = 0.
        double rgb[3];
        switch (static_cast<int>(i) % 6) {
        case 0:
            rgb[0] = v, rgb[1] = t, rgb[2] = p;
            break;
        case 1:
            rgb[0] = q, rgb[1] = v, rgb[2] = p;
            break;
        case 2:
            rgb[0] = p, rgb[1] = v, rgb[2] = t;
            break;
        case 3:
            rgb[0] = p, rgb[1] = q, rgb[2] = v;
            break;
        case 4:
            rgb[0] = t, rgb[1] = p, rgb[2] = v;
            break;
        default:
            rgb[0] = v, rgb[1] = p, rgb[2] = q;
            break;
        }
        out.r = trunc255(rgb[0]);
        out.g = trunc255(rgb[1]);
        out.b = trunc255(rgb[2]);
    }
    out.y = Luma(out.r, out.g, out.b);
    return out;
}

int Luma(int r, int g, int b) {
    return static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
}

TAlphaColor EnhanceColor(TAlphaColor c, float factor) {
    const ColorParts parts = SplitAlphaColor(c);
    THSVColor hsv = RGBtoHSV({parts.r, parts.g, parts.b, parts.a});
    // Saturation and value stay within 0 to 100 whatever the factor.
    hsv.s = std::clamp(hsv.s * factor, 0.0, 100.0);
    hsv.v = std::clamp(hsv.v * factor, 0.0, 100.0);
    const TColorRGBY rgb = HSVtoRGB(hsv);
    return MakeAlphaColor(rgb.r, rgb.g, rgb.b, 255);
}

int ClampByte(int x) {
    return std::clamp(x, 0, 255);
}
