#pragma once
// Photographs of the packaged library's caps as users take them: the cap smaller in the picture
// and off-centre, on a 4:3 picture, saved as JPEG. The true circle of the crimp tips comes along.

#include "capgen/CapDesign.h"
#include "capgen/CapPhoto.h"
#include "capgen/SplitMix64.h"
#include "tilelib/CapCircle.h"

#include <QBuffer>
#include <QImage>
#include <QLineF>

#include <cmath>
#include <vector>

namespace capfixture {

// The designs of the packaged library "CapsLib2020_6R" (400 caps from seed 2020).
inline std::vector<CapDesign> PackagedCapDesigns() {
    return MakeCapDesigns(400, 2020);
}

struct ShiftedCap {
    QImage photo;
    CapCircle truth;
};

// Whether found lies within share of the true diameter of truth: its centre and its diameter.
inline bool WithinShare(const CapCircle& found, const CapCircle& truth, double share) {
    const double diameter = 2 * truth.radius;
    return QLineF(found.centre, truth.centre).length() <= share * diameter &&
           std::abs(2 * found.radius - diameter) <= share * diameter;
}

inline QImage ThroughJpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    return QImage::fromData(bytes, "JPG");
}

// design photographed on a width x (width * 3 / 4) picture with the cap's radius a random 17 % to
// 36 % of the width and its centre anywhere that keeps the whole cap in the picture.
inline ShiftedCap ShiftedCapPhoto(CapDesign design, int width, SplitMix64& random) {
    const int height = width * 3 / 4;
    const int cut = (width - height) / 2; // rows above the picture in the square drawing
    design.Radius = random.Uniform(0.17, 0.36);
    const double roomX = 0.5 - design.Radius - 0.01;
    const double roomY = 0.5 * height / width - design.Radius - 0.01;
    design.CentreDx = random.Uniform(-roomX, roomX);
    design.CentreDy = random.Uniform(-roomY, roomY);
    const QImage square = DrawCapPhoto(design, width);
    ShiftedCap shot;
    shot.photo = ThroughJpeg(square.copy(0, cut, width, height));
    shot.truth.centre =
        QPointF(width * (0.5 + design.CentreDx), width * (0.5 + design.CentreDy) - cut);
    shot.truth.radius = design.Radius * width;
    return shot;
}

} // namespace capfixture
