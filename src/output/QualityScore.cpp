/*
 * Scores a mosaic against its source picture. ScoredCells collects each enabled cell together with
 * the light of the source under it. ScoreMosaic draws the mosaic small twice, once with the user's
 * options and once as built, on two threads. It then measures every cell's mean and quarter means
 * in both pictures with CIEDE2000 against the source. Summarise reduces each set of errors to a
 * mean and a nearest-rank 95th percentile, per cap and per quarter.
 */
#include "output/QualityScore.h"

#include "output/FinalMosaic.h"
#include "output/ProjectPicture.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// Tiles made from descriptions are prepared at twice the cell's size, so their shape's edge is
// smooth when laid down.
constexpr int ScoreTileSide = 2 * ScoreCellPixels;
// The largest side a score picture gets.
constexpr double MaxScoreSide = 1 << 14;

// The larger cell side is given ScoreCellPixels pixels, and the larger mosaic side is capped at
// MaxScoreSide. With cell 20, scale is 8 / 20 = 0.4; a 50000-unit side would then span 20000
// pixels, so the scale drops to 0.4 × 16384 / 20000 = 0.32768.
double scoreScale(const TprojectCFG& cfg) {
    const double cell = std::max(cfg.CellWdf, cfg.CellHtf);
    // A cell size that is zero, negative or NaN gives scale 0, which DrawScorePicture treats as
    // nothing to draw.
    if (!(cell > 0)) return 0;
    const double scale = ScoreCellPixels / cell;
    const double side = std::max(cfg.FullWidthF, cfg.FullHeightF) * scale;
    return side > MaxScoreSide ? scale * MaxScoreSide / side : scale;
}

TRectF scaled(const TRectF& r, double s) {
    return {float(r.Left * s), float(r.Top * s), float(r.Right * s), float(r.Bottom * s)};
}

// Quarter and whole errors of one cell against the source.
struct CellErrors {
    double whole;
    std::array<double, 4> quarters;
};
// Quarters are compared by position, so quarter q of the source is set against quarter q of the
// picture.
CellErrors errors(const CellLight& source, const CellLight& picture) {
    CellErrors e{Ciede2000(source.whole.lab(), picture.whole.lab()), {}};
    for (int q = 0; q < 4; ++q)
        e.quarters[q] = Ciede2000(source.quarters[q].lab(), picture.quarters[q].lab());
    return e;
}

} // namespace

TRenderOptions AsBuiltOptions(const TRenderOptions& options) {
    // A copy is changed, so the caller's options keep their colour shift, blend and background.
    TRenderOptions asBuilt = options;
    asBuilt.ColorAdjust = 0;
    asBuilt.AlphaBlend = 0;
    asBuilt.MainImageBackground = false;
    return asBuilt;
}

ScoreSummary Summarise(std::vector<double> errors) {
    if (errors.empty()) return {};
    double sum = 0;
    for (double e : errors) sum += e;
    // For 10 errors the rank is ceil(9.5) - 1 = 9, the largest value; for 1 error it is 0.
    const std::size_t rank =
        std::size_t(std::ceil(0.95 * double(errors.size()))) - 1; // nearest rank, 0-based
    // The vector is a by-value copy, so reordering it here leaves the caller's errors untouched.
    // nth_element only partly orders it, which is enough to place the value at rank.
    std::nth_element(errors.begin(), errors.begin() + std::ptrdiff_t(rank), errors.end());
    return {sum / double(errors.size()), errors[rank]};
}

ScorePicture DrawScorePicture(const DrawInputs& inputs, const TRenderOptions& options,
                              ScoreBackground background, const Progress& progress) {
    const TprojectCFG& cfg = inputs.project.cfg;
    ScorePicture out;
    out.scale = scoreScale(cfg);
    // Ceiling rounding gives a partial last cell its own pixel. The result is checked on the next
    // line, which also covers NaN and zero scale.
    const int w = int(std::ceil(cfg.FullWidthF * out.scale));
    const int h = int(std::ceil(cfg.FullHeightF * out.scale));
    if (!(out.scale > 0) || w < 1 || h < 1) return out;
    out.image = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // The picture starts transparent, so with ScoreBackground::Transparent every pixel outside the
    // tiles stays empty.
    out.image.fill(Qt::transparent);
    DrawInputs small = WithOptions(inputs, options);
    small.descriptionTileSide = ScoreTileSide;
    // Each drawing uses one thread, since ScoreMosaic already draws two of these pictures side by
    // side.
    small.speed.threads = 1;
    if (background == ScoreBackground::AsOptionsSay) PaintFinalBackground(small, out.image);
    // Any failure from Draw_FinalMosaic, a cancel included, leaves a null image. ScoreMosaic
    // checks for cancellation before it reads a null image as a mosaic without size.
    if (!Draw_FinalMosaic(small, out.image, out.scale, progress)) out.image = QImage();
    return out;
}

TRectF ScoreRect(const TCell& cell, CellHit at, const TprojectCFG& cfg, double scale) {
    // A stretched tile lies on whole pixels; the others where the cell is.
    const bool gridCell = at.Y >= 0;
    if (StretchedTile(cell, gridCell)) return StretchedTileRect(cell.CellRectReal, cfg, scale);
    return scaled(cell.CellRectReal, scale);
}

std::vector<ScoredCell> ScoredCells(const DrawInputs& inputs) {
    std::vector<ScoredCell> cells;
    // A picture that is already 32-bit is used without conversion.
    const QImage source = inputs.mainImage.format() == QImage::Format_ARGB32 ||
                                  inputs.mainImage.format() == QImage::Format_RGB32
                              ? inputs.mainImage
                              : inputs.mainImage.convertToFormat(QImage::Format_ARGB32);
    const TprojectCFG& cfg = inputs.project.cfg;
    const auto add = [&](const TCell& c, CellHit at) {
        // The cells hold pointers into inputs.project, so the result is valid only while that
        // project lives and is not changed.
        if (c.enable) cells.push_back({&c, at, {}});
    };
    // The clamps keep the loops inside the stored arrays: a negative count visits nothing, and a
    // count above storage stops at the storage size.
    for (int y = 0; y < std::clamp(cfg.Vcc, 0, GridStorage); ++y)
        for (int x = 0; x < std::clamp(cfg.Hcc, 0, GridStorage); ++x)
            add(inputs.project.Cells[y][x], {x, y});
    for (int e = 0; e < std::clamp(cfg.AddonTilesCount, 0, AddonStorage); ++e)
        add(inputs.project.AddonTiles[e], {e, -1});
#pragma omp parallel for schedule(static)
    // Each iteration writes only its own element, and the vector is not resized inside the loop,
    // so the iterations can run in parallel.
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].source =
            SumCellLight(source, scaled(cells[i].cell->CellRect, inputs.mainImageScale));
    // Cells whose rectangle misses the source have zero area. They are dropped rather than scored,
    // so they add no errors to the summaries.
    std::erase_if(cells, [](const ScoredCell& c) { return !(c.source.whole.area > 0); });
    return cells;
}

ScoreResult ScoreMosaic(const DrawInputs& inputs, const Progress& progress) {
    ScoreResult out;
    const std::vector<ScoredCell> cells = ScoredCells(inputs);
    if (cells.empty()) return out;
    // The two pictures are drawn at once, the as-built one beside the one that reports.
    ScorePicture built;
    // The as-built picture reports quietly, so only the picture as drawn moves the progress, over
    // 0 to 90.
    std::jthread beside([&] {
        built = DrawScorePicture(inputs, AsBuiltOptions(inputs.options),
                                 ScoreBackground::AsOptionsSay, progress.quiet());
    });
    const ScorePicture seen = DrawScorePicture(inputs, inputs.options,
                                               ScoreBackground::AsOptionsSay, progress.part(0, 90));
    // built is written by the other thread, so it is read only after the join.
    beside.join();
    if (progress.cancelled()) return {{}, IoResult::cancel()};
    if (seen.image.isNull() || built.image.isNull())
        return {{}, IoResult::failure(QStringLiteral("The mosaic has no size to measure."))};

    // Each picture is measured at its own scale, because the two drawings need not share one.
    const auto cellErrors = [&](const ScoredCell& c, const ScorePicture& picture) {
        return errors(c.source,
                      SumCellLight(picture.image,
                                   ScoreRect(*c.cell, c.at, inputs.project.cfg, picture.scale)));
    };
    // The vector is sized in advance, so the parallel loop only assigns by index.
    std::vector<std::pair<CellErrors, CellErrors>> measured(cells.size());
#pragma omp parallel for schedule(static)
    for (std::size_t i = 0; i < cells.size(); ++i)
        measured[i] = {cellErrors(cells[i], seen), cellErrors(cells[i], built)};

    std::vector<double> seenWhole, seenQuarters, builtWhole, builtQuarters;
    out.score.cells.reserve(cells.size());
    // This serial pass keeps the order of ScoredCells: grid cells row by row, then ring cells.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ScoredCell& c = cells[i];
        const auto& [s, b] = measured[i];
        out.score.cells.push_back({c.at, s.whole, b.whole});
        seenWhole.push_back(s.whole);
        builtWhole.push_back(b.whole);
        // Each cap adds four quarter errors, so the quarter summaries cover four times as many
        // samples as the per-cap ones.
        seenQuarters.insert(seenQuarters.end(), s.quarters.begin(), s.quarters.end());
        builtQuarters.insert(builtQuarters.end(), b.quarters.begin(), b.quarters.end());
    }
    out.score.seen = {Summarise(std::move(seenWhole)), Summarise(std::move(seenQuarters))};
    out.score.asBuilt = {Summarise(std::move(builtWhole)), Summarise(std::move(builtQuarters))};
    progress.report(100);
    return out;
}
