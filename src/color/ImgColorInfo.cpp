#include "color/ImgColorInfo.h"

#include "color/AreaAverage.h"
#include "color/ColorConvert.h"

#include <numeric>

constexpr std::array<std::int32_t, 64> CapMaskWeights = {
    0, 0,  3,  7,  7,  3,  0,  0, //
    0, 8,  9,  10, 10, 9,  8,  0, //
    3, 9,  10, 10, 10, 10, 9,  3, //
    7, 10, 10, 10, 10, 10, 10, 7, //
    7, 10, 10, 10, 10, 10, 10, 7, //
    3, 9,  10, 10, 10, 10, 9,  3, //
    0, 8,  9,  10, 10, 9,  8,  0, //
    0, 0,  3,  7,  7,  3,  0,  0,
};
static_assert(std::accumulate(CapMaskWeights.begin(), CapMaskWeights.end(), 0) ==
              CapMaskWeightTotal);

TColorInfo15 ColorInfoFromRgb(int r, int g, int b) {
    const std::array<int, 3> lab = RGBtoLab(r, g, b);
    TColorInfo15 info{};
    info.Lab = {static_cast<float>(lab[0]), static_cast<float>(lab[1] - 128),
                static_cast<float>(lab[2] - 128), 1.0f};
    info.rgb = MakeAlphaColor(r, g, b, 255);
    info.rgba = MakeRgba(r, g, b, 255);
    return info;
}

namespace {

// Mean of the 4 x 4 grid entries of one quadrant (0 top left, 1 top right, 2 bottom left,
// 3 bottom right), truncated.
TColorInfo15 quadrantInfo(const TColorInfo15 (&grid)[64], int quadrant) {
    const int x0 = quadrant % 2 * 4;
    const int y0 = quadrant / 2 * 4;
    int r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + 4; ++y) {
        for (int x = x0; x < x0 + 4; ++x) {
            const Trgba& c = grid[8 * y + x].rgba;
            r += c.r;
            g += c.g;
            b += c.b;
        }
    }
    return ColorInfoFromRgb(r / 16, g / 16, b / 16);
}

// Mean of the grid under CapMaskWeights, truncated: the round cap without the corners.
TColorInfo15 maskedInfo(const TColorInfo15 (&grid)[64]) {
    int r = 0, g = 0, b = 0;
    for (int k = 0; k < 64; ++k) {
        const Trgba& c = grid[k].rgba;
        r += CapMaskWeights[k] * c.r;
        g += CapMaskWeights[k] * c.g;
        b += CapMaskWeights[k] * c.b;
    }
    return ColorInfoFromRgb(r / CapMaskWeightTotal, g / CapMaskWeightTotal, b / CapMaskWeightTotal);
}

} // namespace

void ReadImgColorInfo(const QImage& image, const TRectF& rect, TimgColorInfo& result) {
    // Nothing to read leaves the 8 x 8 bitmap transparent, as drawing nothing into it would.
    AreaGrid grid{};
    AreaAverage8x8(image, rect, grid);

    for (int k = 0; k < 64; ++k) {
        const ColorParts c = SplitAlphaColor(grid[k]);
        result.ci64[k] = ColorInfoFromRgb(c.r, c.g, c.b);
        result.ci64[k].rgb = grid[k]; // keeps the averaged alpha
    }
    for (int q = 0; q < 4; ++q) result.ci4[q] = quadrantInfo(result.ci64, q);
    result.ci1 = maskedInfo(result.ci64);
}

TimgColorInfo ReadImgColorInfo(const QImage& image, const TRectF& rect) {
    TimgColorInfo result{};
    ReadImgColorInfo(image, rect, result);
    return result;
}
