/*
 * Builds bottle-cap designs that depend only on the seed. MakeCapDesigns draws one hue shift for
 * the whole set. Each index then gets its own SplitMix64, mixed from seed and index, which picks
 * in a fixed order the dominant colour, a weighted print, accent, glyph, logo, repeat count and
 * the photograph's placement, light and table.
 */
#include "capgen/CapDesign.h"

#include "capgen/CapPalette.h"

#include <array>
#include <numbers>
#include <string_view>

namespace {

struct WeightedPrint {
    CapPrint Print;
    int Weight;
};

// The weights add up to 100, so each is a percentage; Glyph is the most likely at 18.
constexpr std::array<WeightedPrint, 8> PrintWeights{{
    {CapPrint::Solid, 10},
    {CapPrint::Ring, 14},
    {CapPrint::TwoTone, 10},
    {CapPrint::Star, 12},
    {CapPrint::Stripes, 12},
    {CapPrint::Sunburst, 10},
    {CapPrint::Glyph, 18},
    {CapPrint::Logo, 14},
}};

CapPrint PickPrint(SplitMix64& rng) {
    int total = 0;
    for (const WeightedPrint& p : PrintWeights) total += p.Weight;
    // Worked example: with pick = 30, Solid leaves 20, Ring leaves 6, and 6 < 10 picks TwoTone.
    int pick = rng.Below(total);
    for (const WeightedPrint& p : PrintWeights) {
        if (pick < p.Weight) return p.Print;
        pick -= p.Weight;
    }
    return CapPrint::Solid;
}

int PickRepeat(CapPrint print, SplitMix64& rng) {
    switch (print) {
    case CapPrint::Star:
        return 5 + rng.Below(4); // 5 to 8 points
    case CapPrint::Stripes:
        return 2 + rng.Below(3); // 2 to 4 bars
    case CapPrint::Sunburst:
        return 12 + 4 * rng.Below(4); // 12 to 24 rays
    default:
        return 1;
    }
}

// Each design has its own generator, so design i is the same whatever the count.
SplitMix64 DesignRandom(std::uint64_t seed, int index) {
    // Adding 1 keeps index 0 from leaving the seed unchanged. The mixer's first output then seeds
    // the design's own generator.
    SplitMix64 mixer(seed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(index) + 1)));
    return SplitMix64(mixer.Next());
}

CapDesign MakeCapDesign(int index, std::uint64_t seed, int hueShift) {
    SplitMix64 rng = DesignRandom(seed, index);
    CapDesign d;
    const PlannedColor planned = PlannedDominant(index, hueShift, rng);
    d.Dominant = planned.Color;
    d.Finish = planned.Finish;
    d.Print = PickPrint(rng);
    // Only the ContrastAccent branch draws from rng.
    d.Accent =
        d.Print == CapPrint::TwoTone ? SecondTone(d.Dominant) : ContrastAccent(d.Dominant, rng);
    constexpr std::string_view glyphs(CapGlyphs);
    // The string_view stops at the terminator, so the 33 letters and digits are the choices.
    d.Glyph = glyphs[rng.Below(static_cast<int>(glyphs.size()))];
    d.Logo = static_cast<CapLogo>(rng.Below(CapLogoCount));
    d.Repeat = PickRepeat(d.Print, rng);
    d.Variant = rng.Chance(0.5);

    d.CentreDx = rng.Uniform(-0.008, 0.008);
    d.CentreDy = rng.Uniform(-0.008, 0.008);
    d.Radius = rng.Uniform(0.472, 0.488);
    d.Turn = rng.Uniform(0, 2 * std::numbers::pi);
    d.LightAngle = rng.Uniform(0.55, 0.9) * std::numbers::pi; // from the upper left
    d.Table = TableColor(rng);
    d.GrainSeed = rng.Next();
    return d;
}

} // namespace

std::vector<CapDesign> MakeCapDesigns(int count, std::uint64_t seed) {
    std::vector<CapDesign> designs;
    // A count of zero or below gives an empty list.
    if (count <= 0) return designs;
    designs.reserve(static_cast<std::size_t>(count));
    // The hue shift comes from a fresh generator on the seed, shared by every design in the set.
    const int hueShift = SplitMix64(seed).Below(CapHueClasses);
    for (int i = 0; i < count; ++i) designs.push_back(MakeCapDesign(i, seed, hueShift));
    return designs;
}
