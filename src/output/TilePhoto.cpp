/*
 * Gives drawing access to library tiles. IsLibraryTile checks an id against the library's used
 * slots, and LoadTilePhoto reads the prepared photo. DescriptionTile builds a tile picture without
 * a photo by resampling the description's 8 x 8 colour grid bilinearly.
 */
#include "output/TilePhoto.h"

#include "tilelib/ReadyPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool IsLibraryTile(const TTilelib& library, int id) {
    // Valid ids run from 0 to usedSlots - 1. Negative ids are refused before the comparison.
    return id >= 0 && id < library.usedSlots();
}

IoResult LoadTilePhoto(const TTilelib& library, int id, QImage& photo) {
    return ReadReadyPicture(library, id, photo);
}

QImage DescriptionTile(const TimgColorInfo& info, QSize size) {
    QImage tile(size, QImage::Format_ARGB32);
    // An empty size gives a null image, returned before the aspect ratio divides by the height.
    if (tile.isNull()) return tile;
    // The centred part of the 8 x 8 grid with the tile's aspect.
    const double aspect = double(size.width()) / size.height();
    // For size 32 x 16 the aspect is 2, so gridW is 8, gridH is 4 and top is 2: the tile samples
    // the middle four grid rows across all eight columns.
    const double gridW = aspect >= 1 ? 8 : 8 * aspect;
    const double gridH = aspect >= 1 ? 8 / aspect : 8;
    const double left = (8 - gridW) / 2, top = (8 - gridH) / 2;
    struct Tap {
        int i0, i1;
        float w1;
    };
    const auto taps = [](double start, double length, int count) {
        std::vector<Tap> t(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Grid values sit at cell centres, so the pixel centre is shifted by half a cell and
            // then clamped to 0..7, which repeats the edge values. For 32 columns over 8, pixel 0
            // maps to -0.375, which becomes 0, and pixel 31 maps to 7.375, which becomes 7.
            const double p = std::clamp(start + (i + 0.5) * length / count - 0.5, 0.0, 7.0);
            const int i0 = int(p);
            // At p = 7 both taps are 7 and the weight is 0, so the last grid value is never read
            // past the grid.
            t[std::size_t(i)] = {i0, std::min(i0 + 1, 7), float(p - i0)};
        }
        return t;
    };
    const std::vector<Tap> columns = taps(left, gridW, size.width());
    const std::vector<Tap> rows = taps(top, gridH, size.height());
    for (int y = 0; y < size.height(); ++y) {
        const Tap& ry = rows[std::size_t(y)];
        auto* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const Tap& cx = columns[std::size_t(x)];
            // The grid is stored row by row, 8 entries to a row.
            const auto at = [&](int gx, int gy) { return info.ci64[8 * gy + gx].rgb; };
            const QRgb p00 = at(cx.i0, ry.i0), p01 = at(cx.i1, ry.i0);
            const QRgb p10 = at(cx.i0, ry.i1), p11 = at(cx.i1, ry.i1);
            const auto mix = [&](int (*channel)(QRgb)) {
                const float top = channel(p00) + cx.w1 * (channel(p01) - channel(p00));
                const float bottom = channel(p10) + cx.w1 * (channel(p11) - channel(p10));
                // Each channel is interpolated across the row first, then down the column, and
                // rounded. The weights lie between 0 and 1, so the result stays within 0..255.
                return int(std::lround(top + ry.w1 * (bottom - top)));
            };
            // qRgb sets alpha to 255, which makes every tile pixel opaque.
            out[x] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
        }
    }
    return tile;
}
