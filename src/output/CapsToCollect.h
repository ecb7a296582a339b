#pragma once
// "Caps to collect next": the colours the mosaic lacks, ranked by how much one more cap of the
// colour would lower the total as-built error.

#include "base/Progress.h"
#include "output/DrawInputs.h"

#include <QImage>

#include <vector>

struct CapToCollect {
    TAlphaColor colour;
    int count;        // cells whose error such caps would lower by at least MinCollectGain
    double gain;      // what one more cap lowers the total by (its best cell)
    double totalGain; // what count caps lower the total by
};

// The colours the windows list.
constexpr int CapsToCollectShown = 10;

// A cap is worth collecting for a cell when it lowers the cell's error by this much at least.
constexpr double MinCollectGain = 2.0;

// Up to most colours. Candidates are the colours that would make single cells of priority 0 to 2
// match their source exactly (given the share of the cell a cap covers and the grout), gathered
// into small groups; each round takes the candidate whose one cap lowers the total most, and the
// cells it serves then count with their new error. Empty when nothing would gain or when
// cancelled.
std::vector<CapToCollect> CapsToCollect(const DrawInputs& inputs, int most,
                                        const Progress& progress = {});

// The list as swatches: one row per colour with its count, 64 pixels high, 320 wide.
QImage CapsToCollectSwatches(const std::vector<CapToCollect>& caps);

// The line over the swatches: "3 colours, 41 caps in all, lowering the total error by 512.7." (one
// colour and cap: "1 colour, 1 cap"); "No cap would lower the error visibly." for an empty list.
QString CapsToCollectSummary(const std::vector<CapToCollect>& caps);
