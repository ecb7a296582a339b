#include "pattern/PackagedPatterns.h"

#include "pattern/Pattern.h"

namespace {

// Factor that pushes rows or columns of round caps together into a hexagonal packing.
constexpr double HexPitch = 0.88;

// A group of cols x rows round caps. Positions outside the group keep the default entry.
TpatternCfg RoundCaps(int cols, int rows) {
    TpatternCfg pattern = DefaultPatternCfg();
    pattern.HorzGroupCount = cols;
    pattern.VertGroupCount = rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) pattern.CellGroup[r][c].CellShape = Shape::Ellipse;
    return pattern;
}

// Two columns; the second one shifted down by half a cell, columns at the given pitch.
TpatternCfg StaggeredColumns(double pitch) {
    TpatternCfg pattern = RoundCaps(2, 1);
    pattern.Hscale = static_cast<float>(pitch);
    pattern.CellGroup[0][1].Voffset = 0.5;
    for (int c = 0; c < 2; ++c) pattern.CellGroup[0][c].Hscale = pitch;
    return pattern;
}

// Two rows; the second one shifted right by half a cell, rows at the given pitch.
TpatternCfg StaggeredRows(double pitch) {
    TpatternCfg pattern = RoundCaps(1, 2);
    pattern.Vscale = static_cast<float>(pitch);
    pattern.CellGroup[1][0].Hoffset = 0.5;
    for (int r = 0; r < 2; ++r) pattern.CellGroup[r][0].Vscale = pitch;
    return pattern;
}

} // namespace

std::vector<std::pair<std::string, TpatternCfg>> PackagedPatterns() {
    return {
        {"20_Ellipse.pat", RoundCaps(1, 1)},
        {"20_Ellipse_11.pat", StaggeredColumns(1.0)},
        {"20_Ellipse_12.pat", StaggeredColumns(HexPitch)},
        {"20_Ellipse_21.pat", StaggeredRows(1.0)},
        {"20_Ellipse_22.pat", StaggeredRows(HexPitch)},
    };
}
