#include "output/TilePipeline.h"

#include "base/InstructionSets.h"
#include "color/BitmapOps.h"
#include "color/ColorConvert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// The pixel loops below work on the bytes of 32-bit pixels in memory order: blue, green, red,
// alpha on a little-endian machine. Each stage is a loop over a row that vector instructions can
// run.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

namespace {

// Colour shift and blend count as off at this amount and below.
constexpr double EffectThreshold = 0.05;
// Mask alpha below this clears the pixel.
constexpr int MaskAlphaThreshold = 128;

// Thirty-two bytes, eight pixels; GCC and Clang turn its operators into vector instructions.
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));

// A colour shift as two saturating steps per byte: add up, then subtract down. The bytes repeat
// every pixel (memory order), the alpha bytes are 0.
struct ByteShift {
    Bytes32 up{};
    Bytes32 down{};
};

// Trunc(amount * (to - from)) per channel.
ByteShift colourShift(const TTileItem& tile, const TCell& cell, const TRenderOptions& options) {
    ByteShift shift;
    if (!(options.ColorAdjust > EffectThreshold)) return shift;
    const ColorParts from = SplitAlphaColor(tile.ICinfo.ci1.rgb);
    const ColorParts to = SplitAlphaColor(cell.ICinfo.ci1.rgb);
    const auto amount = [&](int a, int b) {
        return static_cast<int>(
            std::clamp(std::trunc(options.ColorAdjust * (b - a)), -255.0, 255.0));
    };
    const int perByte[3] = {amount(from.b, to.b), amount(from.g, to.g), amount(from.r, to.r)};
    for (int i = 0; i < 32; ++i) {
        const int d = i % 4 < 3 ? perByte[i % 4] : 0;
        shift.up[i] = static_cast<std::uint8_t>(std::max(d, 0));
        shift.down[i] = static_cast<std::uint8_t>(std::max(-d, 0));
    }
    return shift;
}

// in + shift, clamped to 0..255 per byte.
__attribute__((always_inline)) inline void shiftRowBody(const std::uint8_t* in, std::uint8_t* out,
                                                        int bytes, const ByteShift& shift) {
    int i = 0;
    for (; i + 32 <= bytes; i += 32) {
        Bytes32 v;
        std::memcpy(&v, in + i, 32);
        Bytes32 up = v + shift.up;
        up |= reinterpret_cast<Bytes32>(up < v); // wrapped past 255
        Bytes32 down = up - shift.down;
        down &= reinterpret_cast<Bytes32>(down <= up); // wrapped below 0
        std::memcpy(out + i, &down, 32);
    }
    for (; i < bytes; ++i) {
        const int v = in[i] + shift.up[i % 32] - shift.down[i % 32];
        out[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

// The source row between stretched rows a and b (b at weight, 256ths) mixed into row at alpha.
__attribute__((always_inline)) inline void blendStretchedRowBody(const std::uint8_t* a,
                                                                 const std::uint8_t* b, int weight,
                                                                 std::uint8_t* row, int bytes,
                                                                 int alpha) {
    const auto wb = static_cast<std::uint16_t>(weight);
    const auto wa = static_cast<std::uint16_t>(256 - weight);
    const auto mix = static_cast<std::uint16_t>(alpha);
    const auto keep = static_cast<std::uint16_t>(256 - alpha);
    for (int i = 0; i < bytes; ++i) {
        const auto source = static_cast<std::uint16_t>(
            static_cast<std::uint16_t>(a[i] * wa + b[i] * wb + 128) >> 8);
        row[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(source * mix + row[i] * keep + 128) >> 8);
    }
}

// Takes each pixel's alpha from the mask: pixels below the threshold are cleared, opaque ones kept
// and the few in between (the shape's rim) premultiplied.
__attribute__((always_inline)) inline void maskRowBody(const uchar* mask, QRgb* row, int pixels) {
    for (int x = 0; x < pixels; ++x)
        row[x] = (row[x] | 0xFF000000u) & (mask[x] >= MaskAlphaThreshold ? ~0u : 0u);
    for (int x = 0; x < pixels; ++x) {
        const unsigned a = mask[x];
        if (a - MaskAlphaThreshold >= 255u - MaskAlphaThreshold) continue;
        const QRgb p = row[x];
        // c * a / 255, rounded.
        const auto mul = [a](unsigned c) {
            const unsigned t = c * a + 128;
            return static_cast<int>((t + (t >> 8)) >> 8);
        };
        row[x] = qRgba(mul(qRed(p)), mul(qGreen(p)), mul(qBlue(p)), static_cast<int>(a));
    }
}

// Each row loop compiled for AVX2 and for the baseline; the version of the instruction set in use
// runs (a processor with AVX-512 runs the AVX2 one).
VERLANTO_FOR_AVX2 void shiftRowAvx2(const std::uint8_t* in, std::uint8_t* out, int bytes,
                                    const ByteShift& shift) {
    shiftRowBody(in, out, bytes, shift);
}
void shiftRowBaseline(const std::uint8_t* in, std::uint8_t* out, int bytes,
                      const ByteShift& shift) {
    shiftRowBody(in, out, bytes, shift);
}
void shiftRow(const std::uint8_t* in, std::uint8_t* out, int bytes, const ByteShift& shift) {
    ForInstructionSet(shiftRowBaseline, shiftRowAvx2, shiftRowAvx2)(in, out, bytes, shift);
}

VERLANTO_FOR_AVX2 void blendStretchedRowAvx2(const std::uint8_t* a, const std::uint8_t* b,
                                             int weight, std::uint8_t* row, int bytes, int alpha) {
    blendStretchedRowBody(a, b, weight, row, bytes, alpha);
}
void blendStretchedRowBaseline(const std::uint8_t* a, const std::uint8_t* b, int weight,
                               std::uint8_t* row, int bytes, int alpha) {
    blendStretchedRowBody(a, b, weight, row, bytes, alpha);
}
void blendStretchedRow(const std::uint8_t* a, const std::uint8_t* b, int weight, std::uint8_t* row,
                       int bytes, int alpha) {
    ForInstructionSet(blendStretchedRowBaseline, blendStretchedRowAvx2,
                      blendStretchedRowAvx2)(a, b, weight, row, bytes, alpha);
}

VERLANTO_FOR_AVX2 void maskRowAvx2(const uchar* mask, QRgb* row, int pixels) {
    maskRowBody(mask, row, pixels);
}
void maskRowBaseline(const uchar* mask, QRgb* row, int pixels) {
    maskRowBody(mask, row, pixels);
}
void maskRow(const uchar* mask, QRgb* row, int pixels) {
    ForInstructionSet(maskRowBaseline, maskRowAvx2, maskRowAvx2)(mask, row, pixels);
}

// A bilinear stretch of a rectangle of an opaque picture (Format_RGB32) over w x h pixels, row by
// row. Rows of the picture are first stretched horizontally, then two neighbouring stretched rows
// are mixed for each tile row; the last two stretched rows are kept. Weights are in 256ths, so
// every product fits 16 bits.
class StretchedSource {
public:
    StretchedSource(const QImage& image, const TRectF& area, int w, int h)
        : image_(image), w_(w), columns_(w), rowTaps_(h) {
        setTaps(area.Left, area.width(), w, image.width(), columns_);
        setTaps(area.Top, area.height(), h, image.height(), rowTaps_);
        for (auto& cached : rows_) cached.pixels.resize(std::size_t(4) * w);
    }

    // Mixes row y into the tile row at weight alpha (256ths).
    void blendInto(int y, std::uint8_t* tileRow, int alpha) {
        const Tap& t = rowTaps_[y];
        const std::uint8_t* a = stretchedRow(t.i0, nullptr);
        blendStretchedRow(a, stretchedRow(t.i1, a), t.weight, tileRow, 4 * w_, alpha);
    }

private:
    struct Tap {
        int i0, i1, weight; // weight of i1 in 256ths
    };
    struct StretchedRow {
        int source = -1;
        std::vector<std::uint8_t> pixels;
    };

    // Pixel i of count covering [start, start + length) samples at its centre.
    static void setTaps(double start, double length, int count, int limit, std::vector<Tap>& taps) {
        for (int i = 0; i < count; ++i) {
            const double p = start + (i + 0.5) * length / count - 0.5;
            const double f = std::floor(p);
            const auto index = [limit](double v) {
                return static_cast<int>(std::clamp(v, 0.0, double(limit - 1)));
            };
            taps[i] = {index(f), index(f + 1),
                       std::clamp(static_cast<int>(std::lround((p - f) * 256)), 0, 256)};
        }
    }

    // Source row sourceRow stretched, from the cache or made in place of the older cached row;
    // the row at keep stays cached.
    const std::uint8_t* stretchedRow(int sourceRow, const std::uint8_t* keep) {
        for (const StretchedRow& cached : rows_)
            if (cached.source == sourceRow) return cached.pixels.data();
        const int victim = rows_[older_].pixels.data() == keep ? 1 - older_ : older_;
        older_ = 1 - victim;
        StretchedRow& slot = rows_[victim];
        slot.source = sourceRow;
        const uchar* line = image_.constScanLine(sourceRow);
        std::uint8_t* out = slot.pixels.data();
        for (const Tap& t : columns_) {
            const uchar* p0 = line + 4 * t.i0;
            const uchar* p1 = line + 4 * t.i1;
            const int w1 = t.weight;
            const int w0 = 256 - t.weight;
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<std::uint8_t>((p0[c] * w0 + p1[c] * w1 + 128) >> 8);
            *out++ = 255;
        }
        return slot.pixels.data();
    }

    const QImage& image_;
    int w_;
    std::vector<Tap> columns_;
    std::vector<Tap> rowTaps_;
    StretchedRow rows_[2];
    int older_ = 0; // the cached row made first
};

} // namespace

QImage CropTilePhoto(const QImage& photo, QSize size) {
    QImage cropped;
    CropToFill(photo, cropped, size.width(), size.height());
    if (cropped.format() != QImage::Format_ARGB32) cropped.convertTo(QImage::Format_ARGB32);
    return cropped;
}

QImage StretchShapeMask(const QImage& mask, QSize size) {
    return mask.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Alpha8);
}

QImage BlendSourceImage(const QImage& mainImage) {
    return mainImage.format() == QImage::Format_RGB32
               ? mainImage
               : mainImage.convertToFormat(QImage::Format_RGB32);
}

QImage ToneAndMaskTile(const QImage& cropped, const QImage& maskAlpha, const TTileItem& tile,
                       const TCell& cell, const TileToning& toning) {
    if (cropped.format() != QImage::Format_ARGB32 || maskAlpha.format() != QImage::Format_Alpha8 ||
        maskAlpha.size() != cropped.size())
        return {};
    const int w = cropped.width();
    const int h = cropped.height();
    QImage toned(w, h, QImage::Format_ARGB32_Premultiplied);
    if (toned.isNull()) return toned;

    const ByteShift shift = colourShift(tile, cell, toning.options);
    const bool blend = toning.options.AlphaBlend > EffectThreshold && !toning.mainImage.isNull() &&
                       toning.mainImage.format() == QImage::Format_RGB32;
    std::optional<StretchedSource> source;
    int weight = 0;
    if (blend) {
        const double s = toning.mainImageScale;
        const TRectF area{static_cast<float>(cell.CellRect.Left * s),
                          static_cast<float>(cell.CellRect.Top * s),
                          static_cast<float>(cell.CellRect.Right * s),
                          static_cast<float>(cell.CellRect.Bottom * s)};
        source.emplace(toning.mainImage, area, w, h);
        weight = std::clamp(static_cast<int>(std::lround(toning.options.AlphaBlend * 256)), 0, 256);
    }

    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = toned.scanLine(y);
        shiftRow(cropped.constScanLine(y), row, 4 * w, shift);
        if (source) source->blendInto(y, row, weight);
        maskRow(maskAlpha.constScanLine(y), reinterpret_cast<QRgb*>(row), w);
    }
    return toned;
}
