#pragma once
// How good a mosaic is: the CIEDE2000 difference between the source picture and the mosaic, both
// reduced to one sample per cap (the mean over the cell) and to four (its quarters). It is
// measured on the picture as drawn and, separately, "as built": the caps as they are, with no
// colour shift, no blend with the source and grout between them, since a real board can neither
// tint a cap nor show the photograph through it.

#include "base/Progress.h"
#include "engine/MosaicProject.h"
#include "output/CellMeans.h"
#include "output/DrawInputs.h"

#include <QImage>

#include <vector>

// The picture the score measures is drawn with this many pixels across a cell.
constexpr int ScoreCellPixels = 8;

// The render options of the as-built picture: options without colour shift and blend, on grout.
TRenderOptions AsBuiltOptions(const TRenderOptions& options);

struct ScoreSummary {
    double mean = 0;
    double p95 = 0; // the 95th percentile (nearest rank)
};
// Mean and 95th percentile of errors; zeros for none.
ScoreSummary Summarise(std::vector<double> errors);

struct PictureScore {
    ScoreSummary perCap;      // one sample per cap
    ScoreSummary quarterCaps; // four samples per cap
};

struct CellScore {
    CellHit cell;   // (column, row), or (ring index, -1)
    double seen;    // CIEDE2000 of the cell's means in the picture as drawn
    double asBuilt; // and as built
};

struct MosaicScore {
    PictureScore seen;
    PictureScore asBuilt;
    // Every enabled cell that lies on the source picture: grid cells row by row, then ring cells.
    std::vector<CellScore> cells;
};

// The final picture drawn small for measuring, at scale (picture pixels per mosaic unit): tiles
// from their descriptions, on the background options give, or on a transparent one.
struct ScorePicture {
    QImage image; // Format_ARGB32_Premultiplied
    double scale = 0;
};
enum class ScoreBackground { AsOptionsSay, Transparent };
ScorePicture DrawScorePicture(const DrawInputs& inputs, const TRenderOptions& options,
                              ScoreBackground background, const Progress& progress = {});

// A cell the score measures, with the light of the source under it.
struct ScoredCell {
    const TCell* cell;
    CellHit at;
    CellLight source;
};
// The enabled cells whose area lies (at least in part) on the source picture.
std::vector<ScoredCell> ScoredCells(const DrawInputs& inputs);
// The rectangle of the cell at at (a ring cell has Y -1) in a score picture: where its tile lies.
TRectF ScoreRect(const TCell& cell, CellHit at, const TprojectCFG& cfg, double scale);

// Scores the project as the inputs draw it and as built. A project without cells scores zeros.
// Fails only when cancelled or when the mosaic has no size to draw.
struct ScoreResult {
    MosaicScore score;
    IoResult result;
};
ScoreResult ScoreMosaic(const DrawInputs& inputs, const Progress& progress = {});
