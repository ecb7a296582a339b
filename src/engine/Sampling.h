#pragma once
// Reading the colour of the source picture under every cell.

#include "engine/ProjectTypes.h"

class QImage;

// Describes the part of image under cellRect (mapped by imageScale and clipped to the picture),
// raises the saturation of the 8 x 8 grid by enhance and recomputes the whole-cell colour from it.
// image must be Format_ARGB32.
TimgColorInfo SampleCellColor(const QImage& image, float imageScale, double enhance,
                              const TRectF& cellRect);
