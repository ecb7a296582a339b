/*
 * Checks MakeCapDesigns, which draws a list of cap designs from a count and a seed. A seed must
 * always give the same designs and fixed colours, earlier designs must not change as the count
 * grows, and different seeds must differ. The lists must cover every hue, value, neutral and
 * metal, keep printed motifs visible against the lacquer and keep each cap framed inside its
 * picture. Small helpers sort a QColor by 30-degree hue band, value third and saturation.
 */
#include "capgen/CapDesign.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

int HueClass(const QColor& c) {
    // Qt reports hue -1 for achromatic colours, which lands in band 0, so IsChromatic is applied
    // first where the band matters.
    return static_cast<int>(c.hsvHueF() * 360.0 / 30.0) % 12;
}
int ValueClass(const QColor& c) {
    // min keeps value 1.0 in the top third instead of creating a fourth class.
    return std::min(2, static_cast<int>(c.valueF() * 3.0));
}
bool IsChromatic(const QColor& c) {
    // Excludes Qt's hue -1 for achromatic colours, and near-greys up to saturation 0.15.
    return c.hsvHueF() >= 0 && c.hsvSaturationF() > 0.15;
}

double Distance(const QColor& a, const QColor& b) {
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

} // namespace

TEST(MakeCapDesigns, SameSeedGivesTheSameDesigns) {
    EXPECT_EQ(MakeCapDesigns(200, 42), MakeCapDesigns(200, 42));
}

// The packaged library is drawn at build time: the colours drawn for a seed are fixed, whichever
// compiler built the generator (the values of the caps the program has always shipped).
TEST(MakeCapDesigns, TheColoursOfASeedDoNotDependOnTheCompiler) {
    const std::vector<CapDesign> designs = MakeCapDesigns(12, 2020);
    struct Expected {
        int index;
        QRgb dominant;
        QRgb table;
    };
    // Exact ARGB values for three designs of seed 2020; any change in how colours are drawn from
    // the seed breaks them.
    for (const Expected& e : {Expected{0, 0xff230721, 0xffd1d1d1}, // chromatic
                              Expected{9, 0xff0d0d0d, 0xffbcbfc4}, // neutral
                              Expected{11, 0xff97211b, 0xffc5c9d2}}) {
        EXPECT_EQ(designs[e.index].Dominant.rgb(), e.dominant) << e.index;
        EXPECT_EQ(designs[e.index].Table.rgb(), e.table) << e.index;
    }
}

TEST(MakeCapDesigns, EarlierDesignsDoNotDependOnTheCount) {
    const std::vector<CapDesign> few = MakeCapDesigns(10, 7);
    const std::vector<CapDesign> many = MakeCapDesigns(500, 7);
    ASSERT_EQ(few.size(), 10u);
    ASSERT_EQ(many.size(), 500u);
    // Design i must not depend on how many designs follow, so the first 10 of 500 equal the 10
    // drawn alone.
    for (std::size_t i = 0; i < few.size(); ++i) EXPECT_EQ(few[i], many[i]) << i;
}

TEST(MakeCapDesigns, DifferentSeedsGiveDifferentDesigns) {
    const std::vector<CapDesign> a = MakeCapDesigns(100, 1);
    const std::vector<CapDesign> b = MakeCapDesigns(100, 2);
    int same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i].Dominant == b[i].Dominant;
    // Up to four equal dominant colours out of 100 are tolerated as chance.
    EXPECT_LT(same, 5);
}

TEST(MakeCapDesigns, NoCountGivesNoDesigns) {
    EXPECT_TRUE(MakeCapDesigns(0, 1).empty());
    // A negative count is treated like zero.
    EXPECT_TRUE(MakeCapDesigns(-3, 1).empty());
}

// 360 caps meet every hue class (30 degrees wide) as dark, mid and light colours, and each hue
// class comes both vivid and pale, whatever the seed.
TEST(MakeCapDesigns, ThreeHundredSixtyCapsCoverEveryHueAtEveryValue) {
    // Seeds include 0 and the largest 64-bit value, the extremes of the seed range.
    for (const std::uint64_t seed : {0ull, 1ull, 20240607ull, 0xFFFFFFFFFFFFFFFFull}) {
        SCOPED_TRACE(seed);
        std::array<std::array<int, 3>, 12> hueValue{};
        std::array<int, 12> vivid{}, pale{};
        for (const CapDesign& d : MakeCapDesigns(360, seed)) {
            // Neutrals and metals are left out. The rest are counted per hue band and value third,
            // and as vivid above saturation 0.7 or pale below 0.4.
            if (!IsChromatic(d.Dominant) || d.Finish == CapFinish::Metal) continue;
            const int hue = HueClass(d.Dominant);
            ++hueValue[hue][ValueClass(d.Dominant)];
            vivid[hue] += d.Dominant.hsvSaturationF() > 0.7;
            pale[hue] += d.Dominant.hsvSaturationF() < 0.4;
        }
        for (int h = 0; h < 12; ++h) {
            for (int v = 0; v < 3; ++v)
                EXPECT_GT(hueValue[h][v], 0) << "hue " << h << " value " << v;
            EXPECT_GT(vivid[h], 0) << "hue " << h;
            EXPECT_GT(pale[h], 0) << "hue " << h;
        }
    }
}

TEST(MakeCapDesigns, NeutralsAndMetalsAreIncluded) {
    int black = 0, white = 0, grey = 0, silver = 0, gold = 0;
    for (const CapDesign& d : MakeCapDesigns(CapColorCycle, 5)) {
        const QColor c = d.Dominant;
        const bool neutral = c.hsvSaturationF() < 0.12;
        // Metals are counted apart: silver as neutral, gold as hue band 1 (30 to 60 degrees) with
        // saturation above 0.3.
        if (d.Finish == CapFinish::Metal) {
            silver += neutral;
            gold += HueClass(c) == 1 && c.hsvSaturationF() > 0.3;
            continue;
        }
        black += neutral && c.valueF() < 0.15;
        white += neutral && c.valueF() > 0.9;
        grey += neutral && c.valueF() > 0.25 && c.valueF() < 0.75;
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_GE(grey, 3);
    EXPECT_GT(silver, 0);
    EXPECT_GT(gold, 0);
}

// A printed motif must be visible, and the shade of a two-tone cap must stay a shade.
TEST(MakeCapDesigns, PrintColoursStandApartFromTheLacquer) {
    for (const CapDesign& d : MakeCapDesigns(600, 11)) {
        const double distance = Distance(d.Accent, d.Dominant);
        // A two-tone accent keeps the lacquer hue within 0.01 (3.6 degrees) yet lies more than 20
        // RGB units away. Other prints need over 90 units, and solid caps are not checked.
        if (d.Print == CapPrint::TwoTone) {
            EXPECT_GT(distance, 20);
            EXPECT_NEAR(d.Accent.hsvHueF(), d.Dominant.hsvHueF(), 0.01);
        } else if (d.Print != CapPrint::Solid) {
            EXPECT_GT(distance, 90)
                << d.Dominant.name().toStdString() << " " << d.Accent.name().toStdString();
        }
    }
}

TEST(MakeCapDesigns, PhotographsAreFramedTightly) {
    for (const CapDesign& d : MakeCapDesigns(300, 3)) {
        EXPECT_GE(d.Radius, 0.47);
        EXPECT_LE(d.Radius, 0.49);
        // The crimp tips stay inside the picture.
        EXPECT_LT(d.Radius + std::max(std::abs(d.CentreDx), std::abs(d.CentreDy)), 0.5);
    }
}
