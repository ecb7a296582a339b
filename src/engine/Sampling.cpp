// Sampling the source picture (MainImage, half the mosaic's pixel size) under every cell.

#include "engine/Sampling.h"

#include "color/ColorConvert.h"
#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"

#include <QImage>

#include <algorithm>

namespace {

TRectF clippedSourceRect(const TRectF& cellRect, float scale, int width, int height) {
    const auto mapped = [scale](float v) { return static_cast<float>(double(v) * scale); };
    TRectF r{std::max(mapped(cellRect.Left), 0.0f), std::max(mapped(cellRect.Top), 0.0f),
             std::min(mapped(cellRect.Right), static_cast<float>(width - 1)),
             std::min(mapped(cellRect.Bottom), static_cast<float>(height - 1))};
    if (r.Right <= r.Left || r.Bottom <= r.Top) return {0, 0, 0, 0};
    return r;
}

// Raises the saturation of every grid colour and rebuilds ci1 from the enhanced grid under the
// cap mask; ci4 and the grid's rgb and Lab keep the plain values.
void enhanceGrid(TimgColorInfo& info, double enhance) {
    std::int32_t sumR = 0, sumG = 0, sumB = 0, sumW = 0;
    for (int k = 0; k < 64; ++k) {
        Trgba& px = info.ci64[k].rgba;
        THSVColor hsv = RGBtoHSV({px.r, px.g, px.b, 0});
        hsv.s = std::min(hsv.s * enhance, 100.0);
        const TColorRGBY rgb = HSVtoRGB(hsv);
        px.r = static_cast<std::uint8_t>(rgb.r);
        px.g = static_cast<std::uint8_t>(rgb.g);
        px.b = static_cast<std::uint8_t>(rgb.b);
        const std::int32_t w = CapMaskWeights[k];
        sumR += rgb.r * w;
        sumG += rgb.g * w;
        sumB += rgb.b * w;
        sumW += w;
    }
    const TColorInfo15 whole = ColorInfoFromRgb(sumR / sumW, sumG / sumW, sumB / sumW);
    info.ci1.rgb = whole.rgb;
    info.ci1.Lab = whole.Lab;
    info.ci1.rgba = whole.rgba;
}

// Samples cells 0..count-1 in parallel, a chunk at a time, reporting progress and honouring a
// stop request between chunks. Cells are independent, so the result equals sampling in order.
template <typename SampleOne>
bool sampleInChunks(int count, const Progress& progress, SampleOne&& sampleOne) {
    constexpr int Chunk = 512;
    for (int start = 0; start < count; start += Chunk) {
        if (progress.cancelled()) return false;
        const int end = std::min(count, start + Chunk);
#pragma omp parallel for schedule(dynamic, 8)
        for (int n = start; n < end; ++n) sampleOne(n);
        progress.report(static_cast<int>(100LL * end / count));
    }
    return true;
}

QImage argb32(const QImage& image) {
    return image.format() == QImage::Format_ARGB32 ? image
                                                   : image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TimgColorInfo SampleCellColor(const QImage& image, float imageScale, double enhance,
                              const TRectF& cellRect) {
    TimgColorInfo info = ReadImgColorInfo(
        image, clippedSourceRect(cellRect, imageScale, image.width(), image.height()));
    enhanceGrid(info, enhance);
    return info;
}

bool TMosaicProject::Cell_ReadColorFromMI_2017(const QImage& mainImage, double mainImageScale,
                                               const Progress& progress) {
    const QImage image = argb32(mainImage);
    const auto scale = static_cast<float>(mainImageScale);
    const int rows = cfg.Vcc, cols = cfg.Hcc;
    return sampleInChunks(rows * cols, progress, [&](int n) {
        TCell& c = Cells[n / cols][n % cols];
        c.ICinfo = SampleCellColor(image, scale, cfg.SrcColorEnhance, c.CellRect);
    });
}

bool TMosaicProject::AddonCell_ReadColorFromMI_2017(const QImage& mainImage, double mainImageScale,
                                                    const Progress& progress) {
    const QImage image = argb32(mainImage);
    const auto scale = static_cast<float>(mainImageScale);
    return sampleInChunks(cfg.AddonTilesCount, progress, [&](int e) {
        AddonTiles[e].ICinfo =
            SampleCellColor(image, scale, cfg.SrcColorEnhance, AddonTiles[e].CellRect);
    });
}
