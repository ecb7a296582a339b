#include "capgen/CapPhoto.h"
#include "capgen/CapDesign.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Calls visit(pixel, distance from the given centre) for every pixel of the picture.
void ForEachPixel(const QImage& image, QPointF centre,
                  const std::function<void(QRgb, double)>& visit) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            visit(line[x], std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()));
    }
}

bool NearColour(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// A pure red cap with a red motif, so every pixel of it can be told from the grey table.
CapDesign RedCap(CapDesign d) {
    d.Dominant = QColor(220, 0, 0);
    d.Accent = QColor(140, 0, 0);
    d.Finish = CapFinish::Lacquer;
    d.Table = QColor(200, 200, 200);
    return d;
}

bool IsRed(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}

} // namespace

TEST(DrawCapPhoto, MakesASquarePictureOfTheAskedSize) {
    const CapDesign d = MakeCapDesigns(1, 9).front();
    for (const int size : {1, 17, 64, 480, 1000}) {
        const QImage image = DrawCapPhoto(d, size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
    }
    EXPECT_TRUE(DrawCapPhoto(d, 0).isNull());
    EXPECT_TRUE(DrawCapPhoto(d, -4).isNull());
}

TEST(DrawCapPhoto, SameSeedGivesTheSamePixels) {
    const std::vector<CapDesign> first = MakeCapDesigns(12, 77);
    const std::vector<CapDesign> second = MakeCapDesigns(12, 77);
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(DrawCapPhoto(first[i], 200), DrawCapPhoto(second[i], 200)) << i;
}

TEST(DrawCapPhoto, DifferentSeedsGiveDifferentPixels) {
    const std::vector<CapDesign> a = MakeCapDesigns(12, 77);
    const std::vector<CapDesign> b = MakeCapDesigns(12, 78);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NE(DrawCapPhoto(a[i], 200), DrawCapPhoto(b[i], 200)) << i;
}

// The mosaic cuts each tile with the circle inscribed in its picture and describes the colours of
// the whole picture, so the table must not show inside that circle. One full colour cycle covers
// white, grey and silver caps too.
TEST(DrawCapPhoto, InscribedCircleShowsCapNotTable) {
    constexpr int size = 240;
    for (const CapDesign& d : MakeCapDesigns(CapColorCycle, 5)) {
        const QImage image = DrawCapPhoto(d, size);
        int inside = 0, tableLike = 0;
        ForEachPixel(image, QPointF(size / 2.0, size / 2.0), [&](QRgb pixel, double r) {
            if (r > 0.4 * size) return;
            ++inside;
            tableLike += NearColour(pixel, d.Table, 6);
        });
        EXPECT_LT(tableLike, inside / 10)
            << d.Dominant.name().toStdString() << " on " << d.Table.name().toStdString();
    }
}

// The skirt reaches almost to the picture's edges; the table and the shadow are left to the
// corners.
TEST(DrawCapPhoto, CapFillsThePictureUpToItsCorners) {
    constexpr int size = 400;
    for (const CapDesign& planned : MakeCapDesigns(40, 21)) {
        const CapDesign d = RedCap(planned);
        const QImage image = DrawCapPhoto(d, size);
        int ring = 0, redRing = 0, corners = 0, redCorners = 0;
        ForEachPixel(image, QPointF(size / 2.0, size / 2.0), [&](QRgb pixel, double r) {
            if (r < 0.43 * size) {
                ++ring;
                redRing += IsRed(pixel);
            } else if (r > 0.6 * size) {
                ++corners;
                redCorners += IsRed(pixel);
            }
        });
        EXPECT_GT(redRing, ring * 97 / 100);
        EXPECT_EQ(redCorners, 0);
        EXPECT_GT(corners, 0);
    }
}

// Walking round the cap just inside the crimp tips crosses the skirt once per crimp.
TEST(DrawCapPhoto, SkirtHasTwentyOneCrimps) {
    constexpr int size = 800;
    for (const CapDesign& planned : MakeCapDesigns(10, 4)) {
        const CapDesign d = RedCap(planned);
        const QImage image = DrawCapPhoto(d, size);
        const QPointF centre(size * (0.5 + d.CentreDx), size * (0.5 + d.CentreDy));
        const double radius = 0.975 * d.Radius * size;
        constexpr int samples = 4000;
        std::vector<bool> red(samples);
        for (int i = 0; i < samples; ++i) {
            const double angle = 2 * std::numbers::pi * i / samples;
            const QPoint p =
                (centre + radius * QPointF(std::cos(angle), std::sin(angle))).toPoint();
            red[i] = IsRed(reinterpret_cast<const QRgb*>(image.constScanLine(p.y()))[p.x()]);
        }
        // A majority over a short arc keeps grain and anti-aliasing from splitting a crossing.
        constexpr int reach = 6;
        std::vector<bool> smooth(samples);
        for (int i = 0; i < samples; ++i) {
            int votes = 0;
            for (int k = -reach; k <= reach; ++k) votes += red[(i + k + samples) % samples];
            smooth[i] = votes > reach;
        }
        int runs = 0;
        for (int i = 0; i < samples; ++i) runs += smooth[i] && !smooth[(i + samples - 1) % samples];
        EXPECT_EQ(runs, 21);
    }
}

// The print covers a minor part of the top, so the cap's average colour stays close to its
// lacquer: vivid caps keep their hue.
TEST(DrawCapPhoto, AverageColourKeepsTheLacquerHue) {
    constexpr int size = 160;
    for (const CapDesign& d : MakeCapDesigns(240, 8)) {
        if (d.Dominant.hsvSaturationF() < 0.7 || d.Dominant.valueF() < 0.4) continue;
        const QImage image = DrawCapPhoto(d, size);
        double r = 0, g = 0, b = 0;
        int n = 0;
        ForEachPixel(image, QPointF(size / 2.0, size / 2.0), [&](QRgb pixel, double distance) {
            if (distance > 0.45 * size) return;
            r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel), ++n;
        });
        const QColor average(static_cast<int>(r / n), static_cast<int>(g / n),
                             static_cast<int>(b / n));
        double hueGap = std::abs(average.hsvHueF() - d.Dominant.hsvHueF()) * 360;
        hueGap = std::min(hueGap, 360 - hueGap);
        EXPECT_LT(hueGap, 25) << d.Dominant.name().toStdString() << " averages to "
                              << average.name().toStdString() << " with print "
                              << static_cast<int>(d.Print) << " in "
                              << d.Accent.name().toStdString();
    }
}
