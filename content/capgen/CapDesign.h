#pragma once
// What one generated bottle cap looks like and how its photograph is taken.

#include <QColor>

#include <cstdint>
#include <vector>

// The printed motif on the lacquered top.
enum class CapPrint : std::uint8_t {
    Solid,    // plain lacquer
    Ring,     // a concentric band
    TwoTone,  // the top split between the lacquer and a shade of it
    Star,     // a star in the middle
    Stripes,  // parallel bars
    Sunburst, // rays in a shade of the lacquer around a small disc
    Glyph,    // one letter or digit
    Logo,     // a small emblem
};

enum class CapLogo : std::uint8_t {
    Heart,
    Diamond,
    Crown,
    Crescent,
    Clover,
    Triangle,
    Bolt,
    Shield
};
inline constexpr int CapLogoCount = 8;

// Lacquer is glossy paint over tinplate; metal caps show bare silver, gold or copper.
enum class CapFinish : std::uint8_t { Lacquer, Metal };

struct CapDesign {
    QColor Dominant; // lacquer or metal colour of the top and skirt
    QColor Accent;   // colour of the printed motif
    CapFinish Finish = CapFinish::Lacquer;
    CapPrint Print = CapPrint::Solid;
    char Glyph = 'A';              // the letter or digit of CapPrint::Glyph
    CapLogo Logo = CapLogo::Heart; // the emblem of CapPrint::Logo
    int Repeat = 5;                // star points, stripe count or sunburst rays
    bool Variant = false;          // second layout of the motif (outlined glyph, split disc, ...)

    // The photograph: positions and sizes are fractions of the picture's side.
    double CentreDx = 0; // cap centre offset from the picture centre
    double CentreDy = 0;
    double Radius = 0.48;  // radius of the crimp tips
    double Turn = 0;       // rotation of the cap about its centre, radians
    double LightAngle = 2; // direction towards the lamp, radians counter-clockwise from +x
    QColor Table;          // the tabletop around the cap
    std::uint64_t GrainSeed = 0;

    friend bool operator==(const CapDesign&, const CapDesign&) = default;
};

// The letters and digits that glyph caps carry.
inline constexpr char CapGlyphs[] = "ABCDEFGHKLMNOPRSTUVWXYZ0123456789";

// count designs, deterministic from seed; design i does not depend on count. The dominant colours
// walk a grid of hue, value and saturation classes plus neutrals and metals, so every block of
// CapColorCycle designs covers the whole grid.
std::vector<CapDesign> MakeCapDesigns(int count, std::uint64_t seed);

inline constexpr int CapHueClasses = 12;
inline constexpr int CapValueClasses = 3;
inline constexpr int CapSaturationClasses = 3;
inline constexpr int CapNeutralCount = 12;
inline constexpr int CapColorCycle =
    CapHueClasses * CapValueClasses * CapSaturationClasses + CapNeutralCount;
