/*
 * Scores a grout colour as the mean CIEDE2000 difference between each cap as built and the source
 * colour under it, then searches the RGB cube for the lowest score. GroutObjective splits the
 * cells once into those the grout reaches and those it does not, adding up the second group's
 * error in advance, so each score recomputes only the reached cells. BestGroutColor spends the
 * first half of the progress building the cells, then picks the best of five starting colours and
 * refines it by pattern search.
 */
#include "output/GroutChoice.h"

#include "color/ColorConvert.h"
#include "output/AsBuiltCells.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;

class GroutObjective {
public:
    // reached_ points into cells_, which is never resized after this loop, so the pointers stay
    // valid.
    explicit GroutObjective(std::vector<AsBuiltCell> cells) : cells_(std::move(cells)) {
        // Cells the grout does not reach add the same error whatever its colour.
        for (const AsBuiltCell& c : cells_) {
            // For these cells the grout colour does not matter, so black stands in for any grout.
            if (c.groutShare > 1e-9)
                reached_.push_back(&c);
            else
                fixed_ += Ciede2000(c.source, AsBuiltLab(c, {0, 0, 0}));
        }
    }

    double operator()(const Rgb& colour) const {
        const auto grout = LinearOf(MakeAlphaColor(colour[0], colour[1], colour[2], 255));
        double sum = fixed_;
        for (const AsBuiltCell* c : reached_) sum += Ciede2000(c->source, AsBuiltLab(*c, grout));
        // Divides by every cell, reached or not; callers check empty() first.
        return sum / double(cells_.size());
    }

    // The source picture's mean colour over the cells.
    Rgb sourceMean() const {
        std::array<double, 3> sum{0, 0, 0};
        for (const AsBuiltCell& c : cells_) {
            const auto lin = LinearRgbFromLab(c.source);
            for (int k = 0; k < 3; ++k) sum[k] += lin[k];
        }
        Rgb mean;
        // The mean is taken in linear light and only then coded back to sRGB.
        for (int k = 0; k < 3; ++k) mean[k] = LinearToSrgb(sum[k] / double(cells_.size()));
        return mean;
    }

    bool empty() const { return cells_.empty(); }

private:
    std::vector<AsBuiltCell> cells_;
    std::vector<const AsBuiltCell*> reached_;
    double fixed_ = 0;
};

} // namespace

std::optional<GroutChoice> BestGroutColor(const DrawInputs& inputs, const Progress& progress) {
    const GroutObjective score(AsBuiltCells(inputs, progress.part(0, 50)));
    if (score.empty() || progress.cancelled()) return std::nullopt;

    const ColorParts current = SplitAlphaColor(inputs.options.GroutColor);
    const Rgb starts[] = {score.sourceMean(),
                          {current.r, current.g, current.b},
                          {0, 0, 0},
                          {128, 128, 128},
                          {255, 255, 255}};
    Rgb best = starts[0];
    double bestScore = score(best);
    for (const Rgb& s : starts)
        if (const double v = score(s); v < bestScore) best = s, bestScore = v;

    // Pattern search: try a step up and down each channel, move to the best, halve the step
    // when nothing helps.
    int round = 0;
    // The step runs 64, 32, …, 1; a round at step 1 that finds nothing better halves it to 0,
    // which ends the loop.
    for (int step = 64; step >= 1; ++round) {
        Rgb next = best;
        double nextScore = bestScore;
        for (int k = 0; k < 3; ++k)
            for (int sign : {-1, 1}) {
                Rgb trial = best;
                trial[k] = std::clamp(trial[k] + sign * step, 0, 255);
                // At a cube face the clamp can leave the colour unchanged, which would only score
                // best again.
                if (trial == best) continue;
                if (const double v = score(trial); v < nextScore) next = trial, nextScore = v;
            }
        if (nextScore < bestScore) {
            best = next;
            bestScore = nextScore;
        } else {
            step /= 2;
        }
        // Every round, moving or halving, advances the bar by one percent from 50; it stops at 99
        // until the end.
        progress.report(std::min(99, 50 + round));
        if (progress.cancelled()) return std::nullopt;
    }
    progress.report(100);
    return GroutChoice{MakeAlphaColor(best[0], best[1], best[2], 255), bestScore};
}
