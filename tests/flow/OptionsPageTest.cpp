/*
 * Checks that the options page maps to and from TRenderOptions: the defaults survive the round
 * trip, and page values that come as fractions are cut to whole numbers.
 */
#include "app/flow/OptionsPage.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(OptionsPage, TheDefaultPageGivesTheDefaultOptionsExactly) {
    const TRenderOptions defaults = DefaultRenderOptions();
    const TRenderOptions read = ReadOptions(OptionsPageOf(defaults));
    // memcmp requires the round trip to give back the defaults byte for byte.
    EXPECT_EQ(std::memcmp(&read, &defaults, sizeof read), 0);
    EXPECT_EQ(DitherLabel(OptionsPageOf(defaults).ditherLevel), "100%");
}

TEST(OptionsPage, CountsAndLevelsAreCutToWholeNumbers) {
    OptionsPageValues page = OptionsPageOf(DefaultRenderOptions());
    // 10.9 becomes 10 and 3.99 becomes 3, so counts are cut toward zero, not rounded. The dither
    // percentage 37 becomes 0.37.
    page.randomLevel = 10.9;
    page.repeatMax = 500.7;
    page.repeatRadius = 3.99;
    page.ditherLevel = 37;
    page.scanlineSearch = true;
    page.rgbMatch = true;
    page.mainImageBackground = true;
    page.groutColor = 0xFF102030;
    const TRenderOptions o = ReadOptions(page);
    EXPECT_EQ(o.RandomLevel, 10);
    EXPECT_EQ(o.RepeatMax, 500);
    EXPECT_EQ(o.RepeatRadius, 3);
    EXPECT_FLOAT_EQ(o.DitherLevel, 0.37f);
    EXPECT_TRUE(o.ScanlineSearch);
    EXPECT_TRUE(o.RgbMatch);
    EXPECT_TRUE(o.MainImageBackground);
    EXPECT_EQ(o.GroutColor, 0xFF102030u);
    // 99.6 shows as 99%, so the label is cut as well.
    EXPECT_EQ(DitherLabel(99.6), "99%");
}
