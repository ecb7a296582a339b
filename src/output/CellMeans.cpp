#include "output/CellMeans.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Adds w times the light of pixel p (coverage-weighted) to rgb and w times its coverage to covered.
// Opaque pixels, the common case, take the table alone.
inline void addPixel(QRgb p, bool premultiplied, float w, float* rgb, float& covered) {
    const int a = qAlpha(p);
    if (a == 255) {
        rgb[0] += w * SrgbToLinear(std::uint8_t(qRed(p)));
        rgb[1] += w * SrgbToLinear(std::uint8_t(qGreen(p)));
        rgb[2] += w * SrgbToLinear(std::uint8_t(qBlue(p)));
        covered += w;
        return;
    }
    if (a == 0) return;
    if (premultiplied) p = qUnpremultiply(p);
    const float wa = w * float(a) / 255;
    rgb[0] += wa * SrgbToLinear(std::uint8_t(qRed(p)));
    rgb[1] += wa * SrgbToLinear(std::uint8_t(qGreen(p)));
    rgb[2] += wa * SrgbToLinear(std::uint8_t(qBlue(p)));
    covered += wa;
}

// Sums the part of image in [left, right) x [top, bottom), in pixel coordinates. Each row is
// summed in floats (a row of a cell holds few pixels), the rows in doubles.
LightSum sumOver(const QImage& image, double left, double top, double right, double bottom) {
    LightSum sum;
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, double(image.width()));
    bottom = std::min(bottom, double(image.height()));
    if (!(right > left && bottom > top)) return sum;
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const QRgb opaque = image.format() == QImage::Format_RGB32 ? 0xFF000000u : 0;
    const int x0 = int(std::floor(left)), x1 = int(std::ceil(right));
    const int y0 = int(std::floor(top)), y1 = int(std::ceil(bottom));
    // Column weights: the covered part of the first and last column, 1 between.
    const float firstW = float(std::min(right, x0 + 1.0) - left);
    const float lastW = float(right - std::max(left, x1 - 1.0));
    for (int y = y0; y < y1; ++y) {
        const double wy = std::min(bottom, y + 1.0) - std::max(top, double(y));
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        float rgb[3] = {0, 0, 0};
        float covered = 0;
        addPixel(row[x0] | opaque, premultiplied, firstW, rgb, covered);
        for (int x = x0 + 1; x < x1 - 1; ++x)
            addPixel(row[x] | opaque, premultiplied, 1, rgb, covered);
        if (x1 - 1 > x0) addPixel(row[x1 - 1] | opaque, premultiplied, lastW, rgb, covered);
        for (int c = 0; c < 3; ++c) sum.rgb[c] += wy * rgb[c];
        sum.covered += wy * covered;
    }
    sum.area = (right - left) * (bottom - top);
    return sum;
}

} // namespace

void LightSum::add(const LightSum& other) {
    for (int c = 0; c < 3; ++c) rgb[c] += other.rgb[c];
    covered += other.covered;
    area += other.area;
}

std::array<double, 3> LightSum::mean() const {
    if (!(area > 0)) return {0, 0, 0};
    return {rgb[0] / area, rgb[1] / area, rgb[2] / area};
}

CieLab LightSum::lab() const {
    const auto m = mean();
    return LabFromLinearRgb(m[0], m[1], m[2]);
}

CellLight SumCellLight(const QImage& image, const TRectF& rect) {
    CellLight light;
    if (image.isNull()) return light;
    const double midX = (double(rect.Left) + rect.Right) / 2;
    const double midY = (double(rect.Top) + rect.Bottom) / 2;
    light.quarters[0] = sumOver(image, rect.Left, rect.Top, midX, midY);
    light.quarters[1] = sumOver(image, midX, rect.Top, rect.Right, midY);
    light.quarters[2] = sumOver(image, rect.Left, midY, midX, rect.Bottom);
    light.quarters[3] = sumOver(image, midX, midY, rect.Right, rect.Bottom);
    for (const LightSum& q : light.quarters) light.whole.add(q);
    return light;
}
