#pragma once
// The as-built picture taken apart per cell: the light its caps give and the area they leave to
// the grout. Any grout colour's as-built score then follows without drawing again, which is what
// choosing a grout colour and the caps to collect next need.

#include "base/Progress.h"
#include "color/CieLab.h"
#include "engine/MosaicProject.h"
#include "output/DrawInputs.h"

#include <array>
#include <vector>

struct AsBuiltCell {
    CellHit at;
    std::int32_t priority;
    bool hasTile;
    CieLab source;                  // the source picture's mean over the cell
    std::array<double, 3> capLight; // linear light of the caps over the cell, per unit of area
    double groutShare;              // the share of the cell's area no cap covers
};

// The cells the score measures, from the as-built picture drawn without background. Empty when
// cancelled or when the mosaic has no size.
std::vector<AsBuiltCell> AsBuiltCells(const DrawInputs& inputs, const Progress& progress = {});

// The linear light of an 8-bit sRGB colour.
std::array<double, 3> LinearOf(TAlphaColor colour);

// The cell's as-built colour with grout of linear light grout.
CieLab AsBuiltLab(const AsBuiltCell& cell, const std::array<double, 3>& grout);
