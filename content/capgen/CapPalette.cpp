#include "capgen/CapPalette.h"

#include <algorithm>
#include <array>

namespace {

struct ColorBand {
    double Low;
    double High;
};

// HSV value and saturation bands of the chromatic classes; the value bands sit inside the thirds
// dark [0, 1/3), mid [1/3, 2/3) and light [2/3, 1].
constexpr std::array<ColorBand, CapValueClasses> ValueBands{
    {{0.12, 0.22}, {0.42, 0.60}, {0.84, 0.98}}};
constexpr std::array<ColorBand, CapSaturationClasses> SaturationBands{
    {{0.78, 0.96}, {0.48, 0.66}, {0.22, 0.36}}};

struct Neutral {
    double Hue; // degrees
    double Saturation;
    double Value;
    CapFinish Finish;
};

// Black, greys, white, cream and the metals. The neutral lacquers stay clear of the table's value
// range (0.76 to 0.86), so a grey or white cap never melts into the table.
constexpr std::array<Neutral, CapNeutralCount> Neutrals{{
    {0, 0.00, 0.07, CapFinish::Lacquer},   // black
    {0, 0.00, 0.96, CapFinish::Lacquer},   // white
    {0, 0.03, 0.70, CapFinish::Metal},     // silver
    {0, 0.00, 0.50, CapFinish::Lacquer},   // mid grey
    {45, 0.58, 0.84, CapFinish::Metal},    // gold
    {0, 0.00, 0.30, CapFinish::Lacquer},   // dark grey
    {45, 0.10, 0.95, CapFinish::Lacquer},  // cream
    {210, 0.07, 0.64, CapFinish::Metal},   // steel
    {0, 0.00, 0.64, CapFinish::Lacquer},   // light grey
    {50, 0.46, 0.70, CapFinish::Metal},    // brass
    {220, 0.18, 0.16, CapFinish::Lacquer}, // charcoal
    {22, 0.62, 0.70, CapFinish::Metal},    // copper
}};

constexpr int ChromaticSlotsPerNeutral = 9;

double WrapDegrees(double degrees) {
    while (degrees >= 360) degrees -= 360;
    while (degrees < 0) degrees += 360;
    return degrees;
}

QColor FromHsv(double hueDegrees, double saturation, double value) {
    return QColor::fromHsvF(static_cast<float>(WrapDegrees(hueDegrees) / 360.0),
                            static_cast<float>(std::clamp(saturation, 0.0, 1.0)),
                            static_cast<float>(std::clamp(value, 0.0, 1.0)));
}

// Each hue class is split into five steps of 6 degrees, the classes of the colour range chart.
constexpr int HueSteps = 5;

PlannedColor ChromaticColor(int index, int cycle, int hueShift, SplitMix64& rng) {
    // index 0..107. Within each run of 12 the hue classes come in steps of 5 (neighbours far
    // apart); each run of 36 meets every hue class at all three value classes. The 6-degree step
    // moves on with the saturation class and the cycle, so two cycles meet every step of every
    // hue class at every value class.
    const int position = index % CapHueClasses;
    const int run = index / CapHueClasses;
    const int hueClass = (5 * position + hueShift) % CapHueClasses;
    const int valueClass = (position + run) % CapValueClasses;
    const int saturationClass = run / CapValueClasses;
    const int step = (saturationClass + CapSaturationClasses * cycle) % HueSteps;
    const double hue = 30.0 * hueClass + 6.0 * step + rng.Uniform(1.5, 4.5);
    const ColorBand& value = ValueBands[valueClass];
    const ColorBand& saturation = SaturationBands[saturationClass];
    // Drawn one at a time, last channel first: the order of a call's arguments is the compiler's
    // choice, and the same seed must give the same caps whichever compiler built the program.
    const double v = rng.Uniform(value.Low, value.High);
    const double s = rng.Uniform(saturation.Low, saturation.High);
    return {FromHsv(hue, s, v), CapFinish::Lacquer};
}

PlannedColor NeutralColor(int index, SplitMix64& rng) {
    const Neutral& n = Neutrals[index];
    const double v = n.Value + rng.Uniform(-0.025, 0.025);
    const double s = n.Saturation * rng.Uniform(0.85, 1.15);
    const double h = n.Hue + rng.Uniform(-4, 4);
    return {FromHsv(h, s, v), n.Finish};
}

} // namespace

PlannedColor PlannedDominant(int index, int hueShift, SplitMix64& rng) {
    const int slot = index % CapColorCycle;
    const int block = slot / (ChromaticSlotsPerNeutral + 1);
    const int inBlock = slot % (ChromaticSlotsPerNeutral + 1);
    if (inBlock == ChromaticSlotsPerNeutral) return NeutralColor(block, rng);
    return ChromaticColor(block * ChromaticSlotsPerNeutral + inBlock, index / CapColorCycle,
                          hueShift, rng);
}

QColor ContrastAccent(const QColor& dominant, SplitMix64& rng) {
    const double hue = dominant.hsvHueF() < 0 ? 0 : dominant.hsvHueF() * 360.0;
    // Dark and light lacquers print in a far lighter or darker tone of their own hue, so the
    // cap's average keeps its hue and its value class.
    if (dominant.valueF() < 0.3) return ShadeOf(dominant, 0.45);
    if (dominant.valueF() > 0.8 && dominant.hsvSaturationF() > 0.15)
        return ShadeOf(dominant, -0.45);
    const double complement = hue + 180 + rng.Uniform(-30, 30);
    const bool darkCap = dominant.valueF() < 0.5;
    const bool paleCap = !darkCap && dominant.hsvSaturationF() < 0.4;
    const bool lightPrint = darkCap || (!paleCap && rng.Chance(0.5));
    // Mostly white, cream or black: they change a cap's lightness but leave its hue alone.
    if (rng.Chance(0.7)) {
        if (!lightPrint) return FromHsv(0, 0, rng.Uniform(0.06, 0.14));
        return rng.Chance(0.6) ? FromHsv(0, 0, rng.Uniform(0.92, 0.98)) : FromHsv(45, 0.12, 0.95);
    }
    if (darkCap && rng.Chance(0.4)) return FromHsv(rng.Uniform(40, 52), 0.75, 0.96); // gold ink
    if (lightPrint) return FromHsv(complement, 0.45, 0.93);
    if (!paleCap) return FromHsv(complement, 0.7, 0.3);
    switch (rng.Below(3)) {
    case 0:
        return FromHsv(225, 0.8, 0.35); // navy
    case 1:
        return FromHsv(rng.Uniform(350, 365), 0.85, 0.55); // deep red
    default:
        return FromHsv(complement, 0.8, 0.35);
    }
}

QColor ShadeOf(const QColor& color, double valueShift) {
    const double hue = color.hsvHueF() < 0 ? 0 : color.hsvHueF() * 360.0;
    return FromHsv(hue, color.hsvSaturationF(), color.valueF() + valueShift);
}

QColor SecondTone(const QColor& color) {
    return ShadeOf(color, color.valueF() > 0.55 ? -0.24 : 0.24);
}

QColor TableColor(SplitMix64& rng) {
    const double hue = rng.Chance(0.5) ? 35 : 215; // warm wood-white or cool grey
    const double v = rng.Uniform(0.76, 0.86);
    const double s = rng.Uniform(0.0, 0.07);
    return FromHsv(hue + rng.Uniform(-10, 10), s, v);
}
