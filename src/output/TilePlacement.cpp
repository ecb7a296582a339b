#include "output/TilePlacement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Point samples per picture pixel side are capped here: beyond it a shrink adds no visible
// smoothness, only time.
constexpr int MaxSamplesPerSide = 8;

double linearScale(const QTransform& t) {
    return std::sqrt(std::abs(t.determinant()));
}

int samplesPerSide(double scale) {
    if (!(scale > 0)) return 1;
    return std::clamp(static_cast<int>(std::ceil(1.0 / scale - 1e-6)), 1, MaxSamplesPerSide);
}

// The tile at half its size (odd last rows and columns dropped), each pixel the mean of a 2 x 2
// block.
QImage halved(const QImage& tile) {
    const int w = tile.width() / 2;
    const int h = tile.height() / 2;
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(tile.constScanLine(2 * y));
        const auto* b = reinterpret_cast<const QRgb*>(tile.constScanLine(2 * y + 1));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
            // Red and blue, then alpha and green, summed two lanes at a time.
            std::uint32_t rb = 0, ag = 0;
            for (QRgb q : p) {
                rb += q & 0x00FF00FF;
                ag += (q >> 8) & 0x00FF00FF;
            }
            rb = ((rb + 0x00020002) >> 2) & 0x00FF00FF;
            ag = ((ag + 0x00020002) >> 2) & 0x00FF00FF;
            dst[x] = rb | (ag << 8);
        }
    }
    return out;
}

// Fixed-point tile coordinates keep 15 bits of whole pixels. A box whose pixels map further from
// the tile (a cell squeezed to a line) is sampled in floating point instead.
bool fitsFixedPoint(const QTransform& fromPicture, const QRect& box) {
    constexpr double Limit = 1 << 14;
    const QRectF reach = fromPicture.mapRect(QRectF(box));
    return reach.left() > -Limit && reach.top() > -Limit && reach.right() < Limit &&
           reach.bottom() < Limit;
}

// Averages n x n point samples per pixel; the tile is shrunk. Tile coordinates are fixed-point
// numbers with 16 fraction bits, so a sample is a shift and an add away from its pixel.
void sampleBoxes(const QImage& tile, const QTransform& fromPicture, const QRect& box, int n,
                 QImage& out) {
    constexpr double One = 65536;
    const uchar* const bits = tile.constBits();
    const qsizetype stride = tile.bytesPerLine();
    // Unsigned comparison also refuses negative coordinates.
    const auto w = static_cast<std::uint32_t>(tile.width()) << 16;
    const auto h = static_cast<std::uint32_t>(tile.height()) << 16;
    // Whether (u, v) lies inside the tile shrunk by (spanU, spanV) at its far sides: then the box
    // from (u, v) spanning that far does too. A span as wide as the tile leaves no such point.
    const auto inside = [w, h](std::int32_t u, std::int32_t v, std::uint32_t spanU = 0,
                               std::uint32_t spanV = 0) {
        return spanU < w && spanV < h && static_cast<std::uint32_t>(u) < w - spanU &&
               static_cast<std::uint32_t>(v) < h - spanV;
    };
    const auto fixed = [](double value) {
        return static_cast<std::int32_t>(std::floor(value * One));
    };

    const double step = 1.0 / n;
    // Tile coordinates move by (dux, dvx) per sample to the right and (duy, dvy) per sample down,
    // and by (dupx, dvpx) per picture pixel to the right.
    const std::int32_t dux = fixed(fromPicture.m11() * step);
    const std::int32_t dvx = fixed(fromPicture.m12() * step);
    const std::int32_t duy = fixed(fromPicture.m21() * step);
    const std::int32_t dvy = fixed(fromPicture.m22() * step);
    const std::int32_t dupx = fixed(fromPicture.m11());
    const std::int32_t dvpx = fixed(fromPicture.m12());
    // The samples of a pixel lie in the parallelogram of its four corner samples: within
    // [minU, minU + spanU] x [minV, minV + spanV] of its first sample.
    const std::int32_t last = n - 1;
    const std::int32_t cornersU[] = {0, last * dux, last * duy, last * (dux + duy)};
    const std::int32_t cornersV[] = {0, last * dvx, last * dvy, last * (dvx + dvy)};
    const auto [minU, maxU] = std::minmax_element(std::begin(cornersU), std::end(cornersU));
    const auto [minV, maxV] = std::minmax_element(std::begin(cornersV), std::end(cornersV));
    const auto spanU = static_cast<std::uint32_t>(*maxU - *minU);
    const auto spanV = static_cast<std::uint32_t>(*maxV - *minV);
    const auto count = static_cast<std::uint32_t>(n * n);
    // Whole sums of samples divided by their count, rounded; a power of two count shifts.
    const int countShift = std::has_single_bit(count) ? std::countr_zero(count) : -1;
    const auto mean = [count, countShift](std::uint32_t total) {
        total += count / 2;
        return countShift >= 0 ? total >> countShift : total / count;
    };

    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Tile point of the row's first sample, at the centre of its first pixel's first
        // sub-square.
        const QPointF rowStart =
            fromPicture.map(QPointF(box.left() + 0.5 * step, box.top() + y + 0.5 * step));
        std::int32_t u0 = fixed(rowStart.x());
        std::int32_t v0 = fixed(rowStart.y());
        for (int x = 0; x < box.width(); ++x, u0 += dupx, v0 += dvpx) {
            const bool allInside = inside(u0 + *minU, v0 + *minV, spanU, spanV);
            // Sums of blue and red, and of green and alpha, two 16-bit lanes each: 64 samples of
            // 255 fit.
            std::uint32_t rb = 0, ag = 0;
            for (std::int32_t j = 0; j < n; ++j) {
                std::int32_t u = u0 + duy * j;
                std::int32_t v = v0 + dvy * j;
                for (int i = 0; i < n; ++i, u += dux, v += dvx) {
                    if (!allInside && !inside(u, v)) continue;
                    const QRgb p =
                        reinterpret_cast<const QRgb*>(bits + (v >> 16) * stride)[u >> 16];
                    rb += p & 0x00FF00FF;
                    ag += (p >> 8) & 0x00FF00FF;
                }
            }
            line[x] = qRgba(mean(rb >> 16), mean(ag & 0xFFFF), mean(rb & 0xFFFF), mean(ag >> 16));
        }
    }
}

// One bilinear sample at each pixel's centre; the tile is not shrunk. Taps outside the tile count
// as transparent, so its edges fade over one pixel.
void sampleBilinear(const QImage& tile, const QTransform& fromPicture, const QRect& box,
                    QImage& out) {
    const int w = tile.width();
    const int h = tile.height();
    const auto tap = [&](int u, int v) -> QRgb {
        if (u < 0 || v < 0 || u >= w || v >= h) return 0;
        return reinterpret_cast<const QRgb*>(tile.constScanLine(v))[u];
    };
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const QPointF p = fromPicture.map(QPointF(box.left() + x + 0.5, box.top() + y + 0.5));
            const double fu = p.x() - 0.5;
            const double fv = p.y() - 0.5;
            const double u0 = std::floor(fu);
            const double v0 = std::floor(fv);
            if (u0 < -1 || v0 < -1 || u0 >= w || v0 >= h) {
                line[x] = 0;
                continue;
            }
            const int iu = static_cast<int>(u0);
            const int iv = static_cast<int>(v0);
            const double tu = fu - u0;
            const double tv = fv - v0;
            double a = 0, r = 0, g = 0, b = 0;
            const auto add = [&](QRgb c, double weight) {
                a += weight * qAlpha(c);
                r += weight * qRed(c);
                g += weight * qGreen(c);
                b += weight * qBlue(c);
            };
            add(tap(iu, iv), (1 - tu) * (1 - tv));
            add(tap(iu + 1, iv), tu * (1 - tv));
            add(tap(iu, iv + 1), (1 - tu) * tv);
            add(tap(iu + 1, iv + 1), tu * tv);
            const auto byte = [](double value) {
                return static_cast<int>(std::clamp(std::lround(value), 0L, 255L));
            };
            line[x] = qRgba(byte(r), byte(g), byte(b), byte(a));
        }
    }
}

} // namespace

PlacedTile PlaceTile(const QImage& tile, QTransform toPicture, QSize pictureSize) {
    if (tile.isNull() || tile.format() != QImage::Format_ARGB32_Premultiplied ||
        !toPicture.isInvertible())
        return {};
    // The picture pixels the tile touches.
    const QRectF bounds = toPicture.mapRect(QRectF(0, 0, tile.width(), tile.height()))
                              .intersected(QRectF(QPointF(0, 0), QSizeF(pictureSize)));
    if (bounds.isEmpty()) return {};
    const QRect box(QPoint(static_cast<int>(std::floor(bounds.left())),
                           static_cast<int>(std::floor(bounds.top()))),
                    QPoint(static_cast<int>(std::ceil(bounds.right())) - 1,
                           static_cast<int>(std::ceil(bounds.bottom())) - 1));

    // Halve while the picture shrinks the tile four times or more; a halved pixel stands for a
    // 2 x 2 block, so the map first doubles its coordinates.
    QImage source = tile;
    while (linearScale(toPicture) <= 0.25 && source.width() >= 2 && source.height() >= 2) {
        source = halved(source);
        if (source.isNull()) return {};
        toPicture = QTransform::fromScale(2, 2) * toPicture;
    }

    PlacedTile placed{QImage(box.size(), QImage::Format_ARGB32_Premultiplied), box.topLeft()};
    if (placed.pixels.isNull()) return {};
    const QTransform fromPicture = toPicture.inverted();
    const int n = samplesPerSide(linearScale(toPicture));
    if (n > 1 && fitsFixedPoint(fromPicture, box))
        sampleBoxes(source, fromPicture, box, n, placed.pixels);
    else
        sampleBilinear(source, fromPicture, box, placed.pixels);
    return placed;
}

void CompositeTile(QImage& picture, const PlacedTile& tile, std::optional<QRect> clip) {
    if (tile.pixels.isNull()) return;
    QRect box = QRect(tile.at, tile.pixels.size()).intersected(QRect(QPoint(0, 0), picture.size()));
    if (clip) box = box.intersected(*clip);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(picture.scanLine(y)) + box.left();
        const auto* src =
            reinterpret_cast<const QRgb*>(tile.pixels.constScanLine(y - tile.at.y())) +
            (box.left() - tile.at.x());
        for (int x = 0; x < box.width(); ++x) {
            const QRgb s = src[x];
            const std::uint32_t sa = qAlpha(s);
            if (sa == 0) continue;
            if (sa == 255) {
                dst[x] = s;
                continue;
            }
            const std::uint32_t keep = 255 - sa;
            const QRgb d = dst[x];
            const auto mix = [keep](std::uint32_t sc, std::uint32_t dc) {
                return sc + (dc * keep + 127) / 255;
            };
            dst[x] = qRgba(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)),
                           mix(qBlue(s), qBlue(d)), mix(sa, qAlpha(d)));
        }
    }
}
