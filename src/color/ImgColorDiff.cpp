/*
 * Measures how far apart two colour descriptions are. Both measures compare the rgba bytes only,
 * so alpha plays no part.
 */
#include "color/ImgColorInfo.h"

namespace {

// Squared RGB distance, for example (10, 20, 30) against (13, 16, 30) gives 9 + 16 + 0 = 25; at
// most 3 x 255^2 = 195075.
int rgbDistanceSquared(const TColorInfo15& a, const TColorInfo15& b) {
    const int dr = a.rgba.r - b.rgba.r;
    const int dg = a.rgba.g - b.rgba.g;
    const int db = a.rgba.b - b.rgba.b;
    return dr * dr + dg * dg + db * db;
}

} // namespace

double ImgColorDiff(const TimgColorInfo& a, const TimgColorInfo& b, float weightL, float weightC,
                    bool rgbMatch) {
    const TColorInfo15* const pairsA[5] = {&a.ci1, &a.ci4[0], &a.ci4[1], &a.ci4[2], &a.ci4[3]};
    const TColorInfo15* const pairsB[5] = {&b.ci1, &b.ci4[0], &b.ci4[1], &b.ci4[2], &b.ci4[3]};
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        const int rgb = rgbDistanceSquared(*pairsA[i], *pairsB[i]);
        if (rgbMatch) {
            sum += rgb;
        } else {
            // Only L* (Lab.X) is compared; a* and b* are not read.
            const double dL = pairsA[i]->Lab.X - pairsB[i]->Lab.X;
            sum += dL * dL * weightL + rgb * static_cast<double>(weightC);
        }
    }
    return sum;
}

std::int32_t ImgColorDiffMasked(const TimgColorInfo& a, const TimgColorInfo& b) {
    std::int32_t sum = 0;
    for (int k = 0; k < 64; ++k)
        sum += CapMaskWeights[k] * rgbDistanceSquared(a.ci64[k], b.ci64[k]);
    // The whole-area colour adds with weight 1, so the total is at most 425 x 195075 = 82906875,
    // within int32.
    return sum + rgbDistanceSquared(a.ci1, b.ci1);
}
