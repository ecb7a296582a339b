#pragma once
// "--grout-color auto": the grout colour that lowers the as-built score most.

#include "base/Progress.h"
#include "output/DrawInputs.h"

#include <optional>

struct GroutChoice {
    TAlphaColor colour;
    double score; // the as-built mean over caps this colour gives
};

// Searches the colours for the lowest as-built mean (one sample per cap), starting from the best
// of the source picture's mean colour, the options' grout colour, black, grey and white, and
// stepping through the RGB cube with shrinking steps. The result is never worse than the source's
// mean or the current grout. Nothing when the mosaic has no cell to measure or when cancelled.
std::optional<GroutChoice> BestGroutColor(const DrawInputs& inputs, const Progress& progress = {});
