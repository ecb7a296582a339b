/*
 * Checks the CIELAB conversions and the CIEDE2000 colour difference against reference values. It
 * tests Ciede2000 on pairs of Lab colours in both argument orders, LabFromSrgb on black, white,
 * primaries and a grey, and the round trips between 8-bit sRGB, linear RGB and Lab.
 */
#include "color/CieLab.h"

#include <gtest/gtest.h>

namespace {

// Two Lab colours and the difference expected between them.
struct DifferencePair {
    CieLab x;
    CieLab y;
    double expected;
};

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal, 2005), chosen to cover the hue-angle
// wrap-around, the mean-hue cases, neutral colours and the rotation term.
const DifferencePair Pairs[] = {
    {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {{50, 0, 0}, {50, -1, 2}, 2.3669},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
    {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
    {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
    {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
    {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
    {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000Test, MatchesThePublishedPairsBothWays) {
    for (const DifferencePair& p : Pairs) {
        // The 1e-4 tolerance matches the four decimals of the expected values.
        EXPECT_NEAR(Ciede2000(p.x, p.y), p.expected, 1e-4)
            << p.x.L << " " << p.x.a << " " << p.x.b << " / " << p.y.L << " " << p.y.a << " "
            << p.y.b;
        // Swapping the arguments must give the same difference.
        EXPECT_NEAR(Ciede2000(p.y, p.x), p.expected, 1e-4);
    }
}

TEST(Ciede2000Test, EqualColoursDifferByNothingAndBlackFromWhiteByAHundred) {
    // Identical colours must give exactly 0, not just a tiny value.
    EXPECT_EQ(Ciede2000({40, 20, -10}, {40, 20, -10}), 0);
    // Two neutrals whose mean lightness is 50: S_L is 1 and the difference is the lightness step.
    EXPECT_NEAR(Ciede2000({0, 0, 0}, {100, 0, 0}), 100, 1e-9);
}

struct SrgbCase {
    int r, g, b;
    CieLab lab;
    double tolerance;
};

TEST(CieLabTest, SrgbColoursHaveTheirStandardLab) {
    // Black is expected to be exact. The grey's reference has only two decimals, so its tolerance
    // is looser.
    const SrgbCase cases[] = {
        {0, 0, 0, {0, 0, 0}, 1e-9},
        {255, 255, 255, {100, 0, 0}, 2e-3},
        {255, 0, 0, {53.2408, 80.0925, 67.2032}, 2e-3},
        {0, 255, 0, {87.7347, -86.1827, 83.1793}, 2e-3},
        {0, 0, 255, {32.2970, 79.1875, -107.8602}, 2e-3},
        {119, 119, 119, {50.03, 0, 0}, 1e-2}, // the grey of lightness 50
    };
    for (const SrgbCase& c : cases) {
        const CieLab lab = LabFromSrgb(c.r, c.g, c.b);
        EXPECT_NEAR(lab.L, c.lab.L, c.tolerance) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.a, c.lab.a, c.tolerance) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.b, c.lab.b, c.tolerance) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(CieLabTest, LabAndLinearRgbRoundTripAndTheTransferCurveInverts) {
    // Every byte value must come back exactly after a trip through linear light, so LinearToSrgb's
    // rounding recovers the original byte.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(LinearToSrgb(SrgbToLinear(std::uint8_t(v))), v);
    // The triples include a grey, a pure primary and values near zero.
    const double rgb[][3] = {{0.2, 0.5, 0.9}, {1, 0, 0}, {0.001, 0.002, 0.0005}, {0.7, 0.7, 0.7}};
    for (const auto& c : rgb) {
        // Each linear triple must survive Lab and back to within 1e-6 per channel.
        const auto back = LinearRgbFromLab(LabFromLinearRgb(c[0], c[1], c[2]));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c[i], 1e-6);
    }
}

} // namespace
