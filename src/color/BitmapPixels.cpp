// Pixel-by-pixel colour operations on Format_ARGB32 scanlines.
#include "color/BitmapOps.h"

#include "color/BitmapCanvas.h"
#include "color/ColorConvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

using namespace bitmapcanvas;

namespace {

// Calls pixelOp(QRgb&) on every pixel of an ARGB32 image.
template <class PixelOp> void ForEachPixel(QImage& image, PixelOp pixelOp) {
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = 0; x < w; ++x) pixelOp(line[x]);
    }
}

// One channel's share of Luma per byte value. Summing the three shares in the order Luma adds its
// products gives exactly Luma's value.
using LumaShare = std::array<double, 256>;
constexpr LumaShare MakeLumaShare(double factor) {
    LumaShare share{};
    for (int i = 0; i < 256; ++i) share[i] = factor * i;
    return share;
}
constexpr LumaShare LumaRed = MakeLumaShare(0.299);
constexpr LumaShare LumaGreen = MakeLumaShare(0.587);
constexpr LumaShare LumaBlue = MakeLumaShare(0.114);

using ByteTable = std::array<std::uint8_t, 256>;
ByteTable ShiftTable(int delta) {
    delta = std::clamp(delta, -255, 255); // any larger shift clamps every value alike
    ByteTable table;
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(ClampByte(i + delta));
    return table;
}

// Trunc(amount * difference). Beyond one full range every value clamps alike, so the shift is
// limited to that (which also keeps the conversion defined); a non-finite amount shifts nothing.
int ScaledShift(float amount, int difference) {
    const float shift = amount * static_cast<float>(difference);
    if (!std::isfinite(shift)) return 0;
    return static_cast<int>(std::clamp(shift, -255.0f, 255.0f));
}

constexpr int MaskAlphaThreshold = 128;

// A 32-bit picture of the given size whose pixels carry the mask's alpha in their top byte: the
// mask itself when it has that size and such a format (the final mosaic stretches its masks once
// per tile size), else the mask stretched onto a transparent picture of that size. Alpha is the
// same premultiplied or not, and an identity drawing leaves it as it is.
QImage MaskAlphaAt(const QImage& mask, QSize size) {
    const QImage::Format f = mask.format();
    if (mask.size() == size &&
        (f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied ||
         f == QImage::Format_RGB32))
        return mask;
    QImage stretched(size, PaintFormat);
    if (stretched.isNull()) return stretched;
    stretched.fill(Qt::transparent);
    if (!mask.isNull()) {
        SmoothPainter canvas(stretched);
        canvas.drawImage(QRectF(stretched.rect()), mask);
    }
    return stretched;
}

} // namespace

void GrayscaleBitmap(QImage& bmp) {
    if (!MakeStraightArgb(bmp)) return;
    ForEachPixel(bmp, [](QRgb& p) {
        const int y =
            static_cast<int>(LumaRed[qRed(p)] + LumaGreen[qGreen(p)] + LumaBlue[qBlue(p)]);
        p = qRgba(y, y, y, qAlpha(p));
    });
}

void ShiftBitmapColors(QImage& bmp, int dr, int dg, int db) {
    if (!MakeStraightArgb(bmp)) return;
    const ByteTable red = ShiftTable(dr);
    const ByteTable green = ShiftTable(dg);
    const ByteTable blue = ShiftTable(db);
    ForEachPixel(bmp, [&](QRgb& p) {
        p = qRgba(red[qRed(p)], green[qGreen(p)], blue[qBlue(p)], qAlpha(p));
    });
}

void ShiftBitmapTowards(QImage& bmp, const TimgColorInfo& from, const TimgColorInfo& to,
                        float amount) {
    const ColorParts a = SplitAlphaColor(from.ci1.rgb);
    const ColorParts b = SplitAlphaColor(to.ci1.rgb);
    ShiftBitmapColors(bmp, ScaledShift(amount, b.r - a.r), ScaledShift(amount, b.g - a.g),
                      ScaledShift(amount, b.b - a.b));
}

void ApplyAlphaMask(const QImage& mask, QImage& target) {
    if (!MakeStraightArgb(target)) return;
    const QImage alpha = MaskAlphaAt(mask, target.size());
    if (alpha.isNull()) return;

    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = 0; y < target.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
        const auto* alphaLine = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const int a = qAlpha(alphaLine[x]);
            line[x] = a < MaskAlphaThreshold ? 0 : (line[x] & 0x00FFFFFF) | (QRgb(a) << 24);
        }
    }
}
