/*
 * Sorts colours into classes of hue, saturation and value, then paints the occupied classes as
 * colour wheels. CountLibraryColors and CountProjectColors feed each colour through CountColor
 * into a TColorRange. DrawColorRange then replaces the bitmap and marks each class whose count is
 * above zero with a dot on a wheel. A ring of pure hues surrounds each wheel as a key.
 */
#include "output/ColorRange.h"

#include "color/ColorConvert.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int WheelSize = 360;
constexpr QPointF WheelCentre{180, 180};
// The angle of hue class k in radians: k * 6 degrees, clockwise on screen from the positive x axis.
constexpr double RadiansPerClass = 37.69911184307752 / 360;

TAlphaColor hsvColor(double h, double s, double v) {
    const TColorRGBY c = HSVtoRGB({h, s, v});
    return MakeAlphaColor(c.r, c.g, c.b, 255);
}

void dot(QPainter& canvas, QPointF centre, int hueClass, double distance, double radius,
         TAlphaColor color) {
    const double angle = hueClass * RadiansPerClass;
    const QPointF p(centre.x() + distance * std::cos(angle),
                    centre.y() + distance * std::sin(angle));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(color));
    canvas.drawEllipse(QRectF(p.x() - radius, p.y() - radius, 2 * radius, 2 * radius));
}

void rings(QPainter& canvas, QPointF centre, std::initializer_list<double> radii) {
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    for (double r : radii) canvas.drawEllipse(centre, r, r);
}

// The ring of pure hues between the two outer rings.
void hueRing(QPainter& canvas, QPointF centre, int hueClass) {
    // The pure hues sit at radius 175, between the rings at 170 and 180.
    dot(canvas, centre, hueClass, 175, 4, hsvColor(6 * hueClass, 99, 99));
}

void drawThreeWheels(QPainter& canvas, const TColorRange& range) {
    for (int w = 0; w < ToneClasses; ++w) {
        // The centre x is (2 - w) * 360 + 180: value class 0 goes on the right wheel at 900, class
        // 2 on the left at 180.
        const QPointF centre((2 - w) * WheelSize + WheelCentre.x(), WheelCentre.y());
        rings(canvas, centre, {180, 170, 150, 130, 110});
        for (int j = 0; j < ToneClasses; ++j)
            for (int k = 0; k < 60; ++k) {
                hueRing(canvas, centre, k);
                // The saturation class sets the dot's distance from the centre: 120, 140 or 160,
                // each between two of the drawn rings.
                if (range.hsvCount[k][j][w] > 0)
                    dot(canvas, centre, k, 120 + 20 * j, 9,
                        hsvColor(6 * k, 33 * (j + 1), 33 * (w + 1)));
            }
    }
}

void drawOneWheel(QPainter& canvas, const TColorRange& range) {
    rings(canvas, WheelCentre, {180, 170, 150});
    for (int k = 0; k < 60; ++k) {
        hueRing(canvas, WheelCentre, k);
        if (range.hueCount[k] > 0) dot(canvas, WheelCentre, k, 160, 9, hsvColor(6 * k, 99, 99));
    }
}

int toneClass(double value) {
    // Divides on a 0 to 100 scale: 33 gives class 0, 34 and 67 give class 1, 68 and 100 give class
    // 2. The clamp keeps any value outside that scale within the three classes.
    return std::clamp(static_cast<int>(value) / 34, 0, ToneClasses - 1);
}

} // namespace

void CountColor(TColorRange& range, TAlphaColor color) {
    const ColorParts c = SplitAlphaColor(color);
    const THSVColor hsv = RGBtoHSV({c.r, c.g, c.b, 0});
    // Six degrees per class, so a hue of 125 degrees falls in class 20.
    const int hue = std::clamp(static_cast<int>(hsv.h) / 6, 0, HueClasses - 1);
    ++range.hsvCount[hue][toneClass(hsv.s)][toneClass(hsv.v)];
    ++range.hueCount[std::clamp(static_cast<int>(hsv.h / 6), 0, HueClasses - 1)];
}

TColorRange CountLibraryColors(const TTilelib& library) {
    TColorRange range{};
    for (int t = 0; t < library.usedSlots(); ++t)
        CountColor(range, library.items[t].ICinfo.ci1.rgb);
    return range;
}

TColorRange CountProjectColors(const TMosaicProject& project) {
    TColorRange range{};
    const TprojectCFG& cfg = project.cfg;
    for (int y = 0; y < std::clamp(cfg.Vcc, 0, GridStorage); ++y)
        for (int x = 0; x < std::clamp(cfg.Hcc, 0, GridStorage); ++x)
            CountColor(range, project.Cells[y][x].ICinfo.ci1.rgb);
    for (int i = 0; i < std::clamp(cfg.AddonTilesCount, 0, AddonStorage); ++i)
        CountColor(range, project.AddonTiles[i].ICinfo.ci1.rgb);
    return range;
}

void DrawColorRange(QImage& bitmap, const TColorRange& range, int style) {
    if (style != ColorRangeThreeWheels && style != ColorRangeOneWheel) return;
    const int width = style == ColorRangeThreeWheels ? 3 * WheelSize : WheelSize;
    // The bitmap is replaced outright, so its earlier size and contents never carry over; the
    // white fill is the chart's background.
    bitmap = QImage(width, WheelSize, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    QPainter canvas(&bitmap);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setOpacity(1.0);
    if (style == ColorRangeThreeWheels)
        drawThreeWheels(canvas, range);
    else
        drawOneWheel(canvas, range);
}
