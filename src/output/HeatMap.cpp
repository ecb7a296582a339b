/*
 * Colours each scored cell by its as-built error, interpolating linearly between five stops from
 * green to red, and fills the cell's shape with that colour. The legend draws the same stops as a
 * gradient bar with a mark under each, so the bar and the cells agree. Draw_HeatMap gives the
 * first 80 percent of the progress to scoring the mosaic. NextWorstCell ranks the scored cells by
 * falling error and steps through that ranking, wrapping at the end.
 */
#include "output/HeatMap.h"

#include "color/ColorConvert.h"
#include "output/CellViews.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The stops must rise in error, because HeatColor takes the first stop at or above the error as
// the upper end.
struct Stop {
    double error;
    int r, g, b;
};
constexpr Stop Stops[] = {{0, 26, 152, 80},
                          {5, 145, 207, 96},
                          {10, 254, 224, 139},
                          {15, 252, 141, 89},
                          {HeatScaleTop, 215, 48, 39}};

// A negative Y marks a ring cell, with X as its index; otherwise X and Y name a grid cell.
const TCell& cellAt(const TMosaicProject& project, CellHit at) {
    return at.Y < 0 ? project.AddonTiles[at.X] : project.Cells[at.Y][at.X];
}

constexpr int LegendHeight = 56;

} // namespace

TAlphaColor HeatColor(double error) {
    // NaN fails the comparison too, so it is drawn as 0.
    if (!(error > 0)) error = 0;
    const Stop* upper = std::find_if(std::begin(Stops), std::end(Stops),
                                     [error](const Stop& s) { return s.error >= error; });
    // Errors beyond the last stop find none, so they take the last stop's red.
    if (upper == std::end(Stops)) --upper;
    if (upper == std::begin(Stops) || error >= upper->error)
        return MakeAlphaColor(upper->r, upper->g, upper->b, 255);
    const Stop& lower = *(upper - 1);
    // For example, at 7.5 between stops 5 and 10, f is 0.5 and red is 145 + 0.5 × 109 = 199.5,
    // rounded to 200.
    const double f = (error - lower.error) / (upper->error - lower.error);
    const auto mix = [f](int a, int b) { return int(std::lround(a + f * (b - a))); };
    return MakeAlphaColor(mix(lower.r, upper->r), mix(lower.g, upper->g), mix(lower.b, upper->b),
                          255);
}

IoResult Draw_HeatMap(const DrawInputs& inputs, QPainter& canvas, double scale,
                      const Progress& progress) {
    const ScoreResult scored = ScoreMosaic(inputs, progress.part(0, 80));
    if (!scored.result) return scored.result;
    for (const CellScore& c : scored.score.cells) {
        const TCell& cell = cellAt(inputs.project, c.cell);
        Draw_onecell_shape(canvas, cell, true, 1, HeatColor(c.asBuilt), scale, {0, 0});
    }
    progress.report(100);
    return {};
}

QImage HeatLegend(int width) {
    QImage legend(std::max(width, 1), LegendHeight, QImage::Format_ARGB32_Premultiplied);
    legend.fill(Qt::white);
    QPainter canvas(&legend);
    const double margin = 16;
    const double barWidth = std::max(1.0, legend.width() - 2 * margin);
    const QRectF bar(margin, 20, barWidth, 14);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    // Dividing by HeatScaleTop maps the stops to 0 through 1, the last stop ending the bar.
    for (const Stop& s : Stops) gradient.setColorAt(s.error / HeatScaleTop, QColor(s.r, s.g, s.b));
    canvas.fillRect(bar, gradient);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.drawRect(bar);
    // Text needs the fonts of a GUI application; without one the legend is the bar alone.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return legend;
    QFont font = canvas.font();
    font.setPixelSize(11);
    canvas.setFont(font);
    canvas.drawText(QRectF(margin, 2, barWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("As-built difference per cap (CIEDE2000)"));
    for (const Stop& s : Stops) {
        // Each mark sits at the same fraction of the bar as its stop in the gradient.
        const double x = bar.left() + barWidth * s.error / HeatScaleTop;
        canvas.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + 4));
        const QString mark =
            s.error >= HeatScaleTop ? QStringLiteral("%1+").arg(s.error) : QString::number(s.error);
        canvas.drawText(QRectF(x - 20, bar.bottom() + 4, 40, 16), Qt::AlignCenter, mark);
    }
    return legend;
}

QImage WithHeatLegend(const QImage& picture) {
    const QImage legend = HeatLegend(picture.width());
    // HeatLegend is at least one pixel wide, so a zero-width picture still gets its legend.
    QImage both(std::max(picture.width(), legend.width()), picture.height() + legend.height(),
                QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::white);
    QPainter canvas(&both);
    canvas.drawImage(QPointF(0, 0), picture);
    canvas.drawImage(QPointF(0, picture.height()), legend);
    return both;
}

std::optional<CellHit> NextWorstCell(std::span<const CellScore> cells,
                                     std::optional<CellHit> current) {
    if (cells.empty()) return std::nullopt;
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps the input order among equal errors, so the walk is the same every
    // time.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return cells[a].asBuilt > cells[b].asBuilt;
    });
    if (current)
        for (std::size_t i = 0; i < order.size(); ++i)
            if (cells[order[i]].cell == *current) return cells[order[(i + 1) % order.size()]].cell;
    return cells[order.front()].cell;
}
