/*
 * Checks the colour packing helpers and the single-colour conversions: TAlphaColor and Trgba
 * packing, RGBtoLab, RGBtoHSV, HSVtoRGB, Luma, EnhanceColor and ClampByte. Most tests are tables
 * of hand-worked cases. Their comments show the arithmetic, including where truncation rather than
 * rounding decides the value.
 */
#include "color/ColorConvert.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// A plain RGB triple for the case tables.
struct Rgb {
    int r;
    int g;
    int b;
};

} // namespace

TEST(ColorPacking, MakeAlphaColorPutsAlphaOnTopAndSplitsBack) {
    const TAlphaColor c = MakeAlphaColor(0x12, 0x34, 0x56, 0x78);
    // The packed value puts alpha in the top byte, then red, green and blue.
    EXPECT_EQ(c, 0x78123456u);
    const ColorParts parts = SplitAlphaColor(c);
    EXPECT_EQ(parts.a, 0x78);
    EXPECT_EQ(parts.r, 0x12);
    EXPECT_EQ(parts.g, 0x34);
    EXPECT_EQ(parts.b, 0x56);
    EXPECT_EQ(MakeAlphaColor(255, 255, 255, 255), 0xFFFFFFFFu);
}

TEST(ColorPacking, MakeRgbaKeepsLowBytesRedFirstInMemory) {
    // 0x1FF and 0x102 do not fit in a byte, so only their low bytes, 0xFF and 0x02, are kept.
    const Trgba c = MakeRgba(0x1FF, 0x102, 3, 255);
    unsigned char bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ(bytes[3], 255);
}

TEST(ColorPacking, AlphaColorIsBlueGreenRedAlphaInMemory) {
    const TAlphaColor c = MakeAlphaColor(1, 2, 3, 4);
    unsigned char bytes[4];
    // The bytes in memory order are blue, green, red, alpha, which is how a 0xAARRGGBB value lies
    // when stored little-endian.
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 4);
}

TEST(RgbToLab, KnownColours) {
    struct Case {
        Rgb in;
        // a and b are offset by 128 so that they can be held as non-negative ints.
        std::array<int, 3> lab; // L, a + 128, b + 128
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 128, 128}},        {{255, 255, 255}, {100, 128, 128}},
        {{128, 128, 128}, {76, 128, 128}}, // no gamma linearisation
        {{255, 0, 0}, {53, 208, 195}},     {{0, 255, 0}, {88, 42, 211}},
        {{0, 0, 255}, {32, 207, 20}},      {{1, 1, 1}, {4, 128, 128}}, // linear branch near black
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RGBtoLab(c.in.r, c.in.g, c.in.b), c.lab)
            << "rgb " << c.in.r << "," << c.in.g << "," << c.in.b;
    }
}

TEST(RgbToHsv, HueSaturationValueOfPrimariesAndMixes) {
    struct Case {
        Rgb in;
        double h, s, v;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0},          {{255, 0, 0}, 0, 100, 100}, // 360 wrapped to 0
        {{255, 255, 0}, 60, 100, 100},                             // 420 wrapped to 60
        {{0, 255, 0}, 120, 100, 100},  {{0, 255, 255}, 180, 100, 100},
        {{0, 0, 255}, 240, 100, 100},  {{255, 0, 255}, 300, 100, 100},
        {{255, 255, 255}, 0, 0, 100},  {{0, 0, 51}, 240, 100, 20},
    };
    for (const Case& c : cases) {
        // The fourth value is 255. Saturation and value run from 0 to 100, so (0, 0, 51) gives
        // value 51 / 255 = 20 percent.
        const THSVColor hsv = RGBtoHSV({c.in.r, c.in.g, c.in.b, 255});
        EXPECT_DOUBLE_EQ(hsv.h, c.h) << "rgb " << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_DOUBLE_EQ(hsv.s, c.s) << "rgb " << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_DOUBLE_EQ(hsv.v, c.v) << "rgb " << c.in.r << "," << c.in.g << "," << c.in.b;
    }
}

TEST(RgbToHsv, HueStaysBelow360) {
    // Red is the maximum and green is below blue: the raw hue lies just under 360.
    const THSVColor hsv = RGBtoHSV({255, 0, 1, 255});
    EXPECT_GE(hsv.h, 0);
    EXPECT_LT(hsv.h, 360);
    // The raw hue is 60 * (0 - 1) / 255 + 360.
    EXPECT_NEAR(hsv.h, 360 - 60.0 / 255, 1e-9);
}

TEST(HsvToRgb, EverySectorTruncates) {
    struct Case {
        double h;
        Rgb out;
    };
    // Full saturation and value; half-way hues give 127.5, which truncates to 127.
    const Case cases[] = {
        {0, {255, 0, 0}},   {30, {255, 127, 0}},  {60, {255, 255, 0}},  {90, {127, 255, 0}},
        {120, {0, 255, 0}}, {150, {0, 255, 127}}, {180, {0, 255, 255}}, {210, {0, 127, 255}},
        {240, {0, 0, 255}}, {270, {127, 0, 255}}, {300, {255, 0, 255}}, {330, {255, 0, 127}},
        {720, {255, 0, 0}}, {-90, {127, 0, 255}}, // hue taken modulo a full turn
    };
    for (const Case& c : cases) {
        const TColorRGBY rgb = HSVtoRGB({c.h, 100, 100});
        EXPECT_EQ(rgb.r, c.out.r) << "hue " << c.h;
        EXPECT_EQ(rgb.g, c.out.g) << "hue " << c.h;
        EXPECT_EQ(rgb.b, c.out.b) << "hue " << c.h;
    }
}

TEST(HsvToRgb, GreyAndHueJustBelowAFullTurn) {
    // Zero saturation gives grey. Value 50 is 127.5, which truncates to 127.
    const TColorRGBY grey = HSVtoRGB({123, 0, 50});
    EXPECT_EQ(grey.r, 127);
    EXPECT_EQ(grey.g, 127);
    EXPECT_EQ(grey.b, 127);

    // h / 360 - floor rounds up to a whole turn: still red, not an undefined sector.
    const TColorRGBY red = HSVtoRGB({-1e-20, 100, 100});
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(red.b, 0);
}

TEST(HsvToRgb, RoundTripTruncatesAndCarriesLuma) {
    // Truncation turns red 10 into 9. y is the luma of the returned (9, 20, 30), not of the
    // original colour.
    const TColorRGBY back = HSVtoRGB(RGBtoHSV({10, 20, 30, 255}));
    EXPECT_EQ(back.r, 9);
    EXPECT_EQ(back.g, 20);
    EXPECT_EQ(back.b, 30);
    EXPECT_EQ(back.y, 17); // 2.691 + 11.74 + 3.42 = 17.851
}

TEST(LumaValue, TruncatesTheWeightedSum) {
    struct Case {
        Rgb in;
        int luma;
    };
    const Case cases[] = {
        {{128, 128, 128}, 127}, // the sum is a hair below 128
        {{255, 0, 0}, 76},      {{0, 255, 0}, 149}, {{0, 0, 255}, 29},
        {{0, 0, 0}, 0},         {{9, 20, 30}, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Luma(c.in.r, c.in.g, c.in.b), c.luma)
            << "rgb " << c.in.r << "," << c.in.g << "," << c.in.b;
}

TEST(EnhanceColorTest, RaisesSaturationAndValueAndMakesOpaque) {
    struct Case {
        TAlphaColor in;
        float factor;
        TAlphaColor out;
    };
    const Case cases[] = {
        {0xFFC86432, 1.2f, 0xFFF05F17},  // (200, 100, 50) -> (240, 95, 23)
        {0xFF0A141E, 1.0f, 0xFF09141E},  // factor 1 is the truncating round trip
        {0x000A141E, 1.0f, 0xFF09141E},  // input alpha dropped
        {0xFFC86464, 10.0f, 0xFFFF0000}, // saturation and value capped at 100
        {0xFFC86432, 0.0f, 0xFF000000},  // factor 0 leaves black
        {0xFFC86432, -1.0f, 0xFF000000}, // nothing below 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnhanceColor(c.in, c.factor), c.out)
            << std::hex << "colour " << c.in << " factor " << c.factor;
}

TEST(ClampByteTest, ClampsToByteRange) {
    // The extremes INT_MIN and INT_MAX must clamp without overflow.
    const std::pair<int, int> cases[] = {{-5, 0},    {0, 0},     {1, 1},       {254, 254},
                                         {255, 255}, {300, 255}, {INT_MIN, 0}, {INT_MAX, 255}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ClampByte(in), out) << in;
}
