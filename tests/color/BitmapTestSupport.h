#pragma once
// Pictures and pixel access for the tests of the picture operations.

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace bitmaptest {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb OpaqueBlack = 0xFF000000;

// A w x h picture in format whose pixel (x, y) is colourAt(x, y), written through scanlines.
inline QImage Painted(int w, int h, const std::function<QRgb(int, int)>& colourAt,
                      QImage::Format format = QImage::Format_ARGB32) {
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = colourAt(x, y);
    }
    return image;
}

inline QImage Solid(int w, int h, QRgb colour, QImage::Format format = QImage::Format_ARGB32) {
    return Painted(
        w, h, [colour](int, int) { return colour; }, format);
}

// Pixel (x, y) of a 32-bit picture as stored.
inline QRgb At(const QImage& image, int x, int y) {
    EXPECT_EQ(image.depth(), 32);
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// Whether every channel of a and b differs by at most tolerance.
inline bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Every pixel of the rectangle equals colour.
inline bool AllEqual(const QImage& image, const QRect& rect, QRgb colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (At(image, x, y) != colour) return false;
    return true;
}

inline bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (At(a, x, y) != At(b, x, y)) return false;
    return true;
}

} // namespace bitmaptest
