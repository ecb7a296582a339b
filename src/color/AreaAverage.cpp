#include "color/AreaAverage.h"

#include "color/ColorConvert.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int N = AreaGridSide;

// One pixel as its alpha (0..255) and its channels weighted by alpha (0..255 * 255).
struct WeightedPixel {
    std::int32_t a;
    std::int32_t r;
    std::int32_t g;
    std::int32_t b;
};

struct ReadOpaque {
    static WeightedPixel read(QRgb p) {
        return {255, 255 * qRed(p), 255 * qGreen(p), 255 * qBlue(p)};
    }
};

struct ReadStraight {
    static WeightedPixel read(QRgb p) {
        const int a = qAlpha(p);
        return {a, a * qRed(p), a * qGreen(p), a * qBlue(p)};
    }
};

struct ReadPremultiplied {
    static WeightedPixel read(QRgb p) {
        return {qAlpha(p), 255 * qRed(p), 255 * qGreen(p), 255 * qBlue(p)};
    }
};

// The eight equal parts of [lo, hi) along one axis, as nine boundaries.
using Boundaries = std::array<double, N + 1>;

Boundaries splitEvenly(double lo, double hi) {
    Boundaries b;
    for (int k = 0; k < N; ++k) b[k] = lo + (hi - lo) * k / N;
    b[N] = hi;
    return b;
}

// The pixels one part [from, to) touches: first..last inclusive. The pixels strictly between are
// covered whole; firstWeight and lastWeight are the covered fractions of the two end pixels (when
// only one pixel is touched, firstWeight holds its fraction and lastWeight is 0).
struct Span {
    int first;
    int last;
    double firstWeight;
    double lastWeight;
};

Span spanOf(double from, double to) {
    Span s;
    s.first = static_cast<int>(std::floor(from));
    s.last = static_cast<int>(std::ceil(to)) - 1;
    if (s.first == s.last) {
        s.firstWeight = to - from;
        s.lastWeight = 0;
    } else {
        s.firstWeight = s.first + 1 - from;
        s.lastWeight = to - s.last;
    }
    return s;
}

using Spans = std::array<Span, N>;

Spans spansOf(const Boundaries& b) {
    Spans spans;
    for (int k = 0; k < N; ++k) spans[k] = spanOf(b[k], b[k + 1]);
    return spans;
}

// Unweighted channel sums (a, r, g, b) of the pixels one grid cell touches on one or more
// scanlines, kept apart by column: its first column, the columns it covers whole, its last column.
// A column's coverage is the same on every scanline, so scanlines that a grid row covers whole can
// be added up exactly in integers and weighted once at the end.
struct ColumnSums {
    std::int64_t first[4];
    std::int64_t inner[4];
    std::int64_t last[4];
};
using RowOfColumnSums = ColumnSums[N];

// Adds the pixels line[from..to) to sum. Runs of up to 65536 pixels are summed in 32-bit locals,
// which keeps the loop in registers and cannot overflow (65536 * 255 * 255 < 2^32).
template <class Reader> void addPixels(const QRgb* line, int from, int to, std::int64_t (&sum)[4]) {
    for (int x0 = from; x0 < to; x0 += 65536) {
        const int x1 = std::min(to, x0 + 65536);
        std::uint32_t a = 0, r = 0, g = 0, b = 0;
        for (int x = x0; x < x1; ++x) {
            const WeightedPixel p = Reader::read(line[x]);
            a += p.a;
            r += p.r;
            g += p.g;
            b += p.b;
        }
        sum[0] += a;
        sum[1] += r;
        sum[2] += g;
        sum[3] += b;
    }
}

// Adds one scanline to the column sums of the eight cells of a grid row.
template <class Reader>
void addLine(const QRgb* line, const Spans& columns, RowOfColumnSums& sums) {
    for (int j = 0; j < N; ++j) {
        const Span& s = columns[j];
        addPixels<Reader>(line, s.first, s.first + 1, sums[j].first);
        addPixels<Reader>(line, s.first + 1, s.last, sums[j].inner);
        addPixels<Reader>(line, s.last, s.last + 1, sums[j].last);
    }
}

// Per grid cell and channel (a, r, g, b): the coverage-weighted sum.
using WeightedRow = double[N][4];

void addWeighted(const RowOfColumnSums& sums, const Spans& columns, double rowWeight,
                 WeightedRow& out) {
    for (int j = 0; j < N; ++j) {
        const ColumnSums& s = sums[j];
        const Span& span = columns[j];
        for (int c = 0; c < 4; ++c) {
            const double line = span.firstWeight * static_cast<double>(s.first[c]) +
                                static_cast<double>(s.inner[c]) +
                                span.lastWeight * static_cast<double>(s.last[c]);
            out[j][c] += rowWeight * line;
        }
    }
}

// Visits every covered scanline once. A scanline that lies wholly inside one grid row goes into
// that row's integer sums; one cut by a row boundary is weighted by its coverage of each row it
// touches.
template <class Reader>
void accumulate(const QImage& image, const Boundaries& yb, const Spans& rows, const Spans& columns,
                WeightedRow (&out)[N]) {
    RowOfColumnSums whole[N] = {};
    int row = 0;
    for (int y = rows[0].first; y <= rows[N - 1].last; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        while (rows[row].last < y) ++row;
        const auto coverage = [&](int m) {
            return std::min(y + 1.0, yb[m + 1]) - std::max<double>(y, yb[m]);
        };
        if (coverage(row) == 1) {
            addLine<Reader>(line, columns, whole[row]);
            continue;
        }
        RowOfColumnSums cut = {};
        addLine<Reader>(line, columns, cut);
        for (int m = row; m < N && rows[m].first <= y; ++m)
            addWeighted(cut, columns, coverage(m), out[m]);
    }
    for (int m = 0; m < N; ++m) addWeighted(whole[m], columns, 1, out[m]);
}

int roundToByte(double x) {
    return std::clamp(static_cast<int>(std::nearbyint(x)), 0, 255);
}

// Averages the rectangle (left, top)-(right, bottom), which lies inside the image and has an area,
// from an image of one of the three directly readable formats.
void averageInside(const QImage& image, double left, double top, double right, double bottom,
                   AreaGrid& grid) {
    const Boundaries xb = splitEvenly(left, right);
    const Boundaries yb = splitEvenly(top, bottom);
    const Spans columns = spansOf(xb);
    const Spans rows = spansOf(yb);

    WeightedRow sums[N] = {};
    switch (image.format()) {
    case QImage::Format_RGB32:
        accumulate<ReadOpaque>(image, yb, rows, columns, sums);
        break;
    case QImage::Format_ARGB32:
        accumulate<ReadStraight>(image, yb, rows, columns, sums);
        break;
    default: // ARGB32_Premultiplied
        accumulate<ReadPremultiplied>(image, yb, rows, columns, sums);
        break;
    }

    for (int m = 0; m < N; ++m) {
        for (int j = 0; j < N; ++j) {
            const double(&s)[4] = sums[m][j];
            const double area = (xb[j + 1] - xb[j]) * (yb[m + 1] - yb[m]);
            const int a = roundToByte(s[0] / area);
            // Dividing the alpha-weighted sums by the alpha sum gives the straight colour.
            const bool visible = s[0] > 0;
            const int r = visible ? roundToByte(s[1] / s[0]) : 0;
            const int g = visible ? roundToByte(s[2] / s[0]) : 0;
            const int b = visible ? roundToByte(s[3] / s[0]) : 0;
            grid[N * m + j] = MakeAlphaColor(r, g, b, a);
        }
    }
}

bool readDirectly(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

bool AreaAverage8x8(const QImage& image, const TRectF& rect, AreaGrid& grid) {
    if (image.isNull()) return false;
    if (std::isnan(rect.Left) || std::isnan(rect.Top) || std::isnan(rect.Right) ||
        std::isnan(rect.Bottom))
        return false;
    const double left = std::max<double>(rect.Left, 0);
    const double top = std::max<double>(rect.Top, 0);
    const double right = std::min<double>(rect.Right, image.width());
    const double bottom = std::min<double>(rect.Bottom, image.height());
    if (left >= right || top >= bottom) return false;

    if (readDirectly(image.format())) {
        averageInside(image, left, top, right, bottom, grid);
    } else {
        // Convert only the pixels the rectangle touches. Moving the rectangle by whole pixels is
        // exact, so the weights are the same as for a directly readable image.
        const int x0 = static_cast<int>(std::floor(left));
        const int y0 = static_cast<int>(std::floor(top));
        const QRect box(x0, y0, static_cast<int>(std::ceil(right)) - x0,
                        static_cast<int>(std::ceil(bottom)) - y0);
        const QImage part = image.copy(box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        averageInside(part, left - x0, top - y0, right - x0, bottom - y0, grid);
    }
    return true;
}
