#pragma once
// Where a mosaic is weakest: every cell filled with the colour of its own as-built error on a
// scale from green (no visible difference) to red, a legend of that scale, and the order in
// which the tile picker's "Next worst cell" walks the cells.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"
#include "output/QualityScore.h"

#include <QImage>

#include <optional>
#include <span>

class QPainter;

// Errors from this CIEDE2000 difference on take the scale's last colour.
constexpr double HeatScaleTop = 20;

// The colour of an error: green at 0, light green at 5, yellow at 10, orange at 15 and red from
// HeatScaleTop on, mixed linearly in between.
TAlphaColor HeatColor(double error);

// Fills the shape of every cell the score measures with the colour of its as-built error.
IoResult Draw_HeatMap(const DrawInputs& inputs, QPainter& canvas, double scale,
                      const Progress& progress = {});

// The legend: the scale as a bar with its marks "0" to "20+" under a title, width x 56 pixels on
// white.
QImage HeatLegend(int width);

// picture with the legend under it.
QImage WithHeatLegend(const QImage& picture);

// The cell after current in the order of falling as-built error (the first cell met goes first
// among equal errors); the worst cell when current is none or not scored, again after the best.
// Nothing when no cell is scored.
std::optional<CellHit> NextWorstCell(std::span<const CellScore> cells,
                                     std::optional<CellHit> current);
