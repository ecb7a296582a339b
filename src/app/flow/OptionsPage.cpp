/*
 * Converts the options page's values into render options and back. The two directions are not
 * exact inverses: reading truncates counts and levels toward zero, while showing rounds the dither
 * fraction back to a whole percent.
 */
#include "app/flow/OptionsPage.h"

#include <cmath>

TRenderOptions ReadOptions(const OptionsPageValues& page) {
    // Truncates toward zero, so a repeat max of 12.9 becomes 12.
    const auto whole = [](double v) { return static_cast<std::int32_t>(std::trunc(v)); };
    TRenderOptions o{};
    o.UseAll = page.useAll;
    o.RepeatMaxOn = page.repeatMaxOn;
    o.RepeatRadiusOn = page.repeatRadiusOn;
    o.RepeatMax = whole(page.repeatMax);
    o.RepeatRadius = whole(page.repeatRadius);
    o.RandomLevel = whole(page.randomLevel);
    o.WeightL = static_cast<float>(page.weightL);
    o.WeightC = static_cast<float>(page.weightC);
    o.DitherOn = page.dither;
    // Turns the percent into a fraction: 37 becomes 0.37, stored as a float.
    o.DitherLevel = static_cast<float>(page.ditherLevel / 100);
    o.ScanlineSearch = page.scanlineSearch;
    o.RgbMatch = page.rgbMatch;
    o.MainImageBackground = page.mainImageBackground;
    o.GroutColor = page.groutColor;
    o.AlphaBlend = page.alphaBlend;
    o.ColorAdjust = page.colorAdjust;
    return o;
}

OptionsPageValues OptionsPageOf(const TRenderOptions& o) {
    // The braced values must follow the field order of OptionsPageValues; swapping two doubles or
    // two bools would still compile.
    return {o.ScanlineSearch, o.DitherOn,
            // The level is kept as a fraction in single precision; the page shows whole percents.
            std::round(double(o.DitherLevel) * 100), o.RgbMatch, o.WeightL, o.WeightC,
            double(o.RandomLevel), o.UseAll, o.RepeatMaxOn, double(o.RepeatMax), o.RepeatRadiusOn,
            double(o.RepeatRadius), o.ColorAdjust, o.AlphaBlend, o.MainImageBackground,
            o.GroutColor};
}

// Gives the same text as WholePercentText: 99.9 shows "99%".
QString DitherLabel(double percent) {
    return QStringLiteral("%1%").arg(static_cast<qint64>(std::trunc(percent)));
}
