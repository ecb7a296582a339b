#pragma once
// Reducing pictures to a few samples per cap: the mean light over a cell's rectangle and over its
// four quarters, as the eye mixes it from a distance (linear light, not the encoded values).

#include "base/Geometry.h"
#include "color/CieLab.h"

#include <array>

class QImage;

// Light summed over part of a picture: colour weighted by coverage (alpha) and by how much of
// each pixel the part covers, the covered area, and the whole area.
struct LightSum {
    std::array<double, 3> rgb{}; // linear light times alpha times area
    double covered = 0;          // alpha times area
    double area = 0;

    void add(const LightSum& other);
    // The mean light over the area, with what the picture leaves uncovered taken as black.
    std::array<double, 3> mean() const;
    CieLab lab() const;
};

// The whole rectangle and its quarters: top left, top right, bottom left, bottom right.
struct CellLight {
    LightSum whole;
    std::array<LightSum, 4> quarters;
};

// Sums image (Format_ARGB32, Format_RGB32 or Format_ARGB32_Premultiplied) over rect (pixel
// coordinates, clipped to the image), pixels covered in part counting with the covered fraction.
CellLight SumCellLight(const QImage& image, const TRectF& rect);
