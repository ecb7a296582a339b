/*
 * Measures each scored cell in an as-built drawing with a transparent background. It records the
 * mean linear cap light per unit of area and the share of the cell left uncovered, so AsBuiltLab
 * can add any grout's light afterwards.
 */
#include "output/AsBuiltCells.h"

#include "color/ColorConvert.h"
#include "output/QualityScore.h"

std::vector<AsBuiltCell> AsBuiltCells(const DrawInputs& inputs, const Progress& progress) {
    std::vector<AsBuiltCell> cells;
    const std::vector<ScoredCell> scored = ScoredCells(inputs);
    const ScorePicture caps = DrawScorePicture(inputs, AsBuiltOptions(inputs.options),
                                               ScoreBackground::Transparent, progress);
    if (caps.image.isNull() || progress.cancelled()) return cells;
    cells.reserve(scored.size());
    for (const ScoredCell& s : scored) {
        const LightSum light =
            SumCellLight(caps.image, ScoreRect(*s.cell, s.at, inputs.project.cfg, caps.scale))
                .whole;
        // The defaults, no cap light and groutShare 1, make a cell with no measured area read as
        // pure grout.
        AsBuiltCell c{s.at, s.cell->PriLevel, s.cell->TileID >= 0, s.source.whole.lab(), {}, 1};
        if (light.area > 0) {
            for (int k = 0; k < 3; ++k) c.capLight[k] = light.rgb[k] / light.area;
            // Example: 78.5 covered out of an area of 100 gives 0.215; the max stops the share
            // from going negative.
            c.groutShare = std::max(0.0, 1 - light.covered / light.area);
        }
        cells.push_back(c);
    }
    return cells;
}

std::array<double, 3> LinearOf(TAlphaColor colour) {
    const ColorParts p = SplitAlphaColor(colour);
    return {SrgbToLinear(std::uint8_t(p.r)), SrgbToLinear(std::uint8_t(p.g)),
            SrgbToLinear(std::uint8_t(p.b))};
}

// Light adds linearly. Example: share 0.2 of grout light 0.5 adds 0.1 per channel.
CieLab AsBuiltLab(const AsBuiltCell& cell, const std::array<double, 3>& grout) {
    return LabFromLinearRgb(cell.capLight[0] + cell.groutShare * grout[0],
                            cell.capLight[1] + cell.groutShare * grout[1],
                            cell.capLight[2] + cell.groutShare * grout[2]);
}
