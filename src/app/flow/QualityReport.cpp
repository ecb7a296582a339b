/*
 * Builds the texts that report a mosaic's quality score, the extra options' effects, the caps
 * worth collecting and the worst cells. Scores come from ScoreMosaic on the session's draw inputs.
 * Every other function only formats a result it is given. Most numbers go through one two-decimal
 * formatter, so 11.8 prints as "11.80".
 */
#include "app/flow/QualityReport.h"

#include "app/flow/Session.h"
#include "base/CountText.h"
#include "output/HeatMap.h"

#include <QColor>

#include <algorithm>

namespace {

// Fixed notation with two decimals, so 3 prints as "3.00" and the columns of the report line up.
QString number(double value) {
    return QString::number(value, 'f', 2);
}

// Mean first, then the 95th percentile, matching the order named in the heading of ScoreLines.
QString summaryText(const ScoreSummary& s) {
    return number(s.mean) + QStringLiteral(" / ") + number(s.p95);
}

// One line per picture: the per-cap summary and the summary taken with four samples per cap (the
// quarterCaps field).
QString pictureLine(const QString& name, const PictureScore& score) {
    return QStringLiteral("  %1 %2 one sample per cap, %3 four samples per cap")
        .arg(name, summaryText(score.perCap), summaryText(score.quarterCaps));
}

} // namespace

// Scores the same drawing inputs the session draws from, so the score describes what the outputs
// show.
ScoreResult ScoreSession(const Session& session, const Progress& progress) {
    return ScoreMosaic(SessionDrawInputs(session), progress);
}

QStringList ScoreLines(const MosaicScore& score) {
    return {QStringLiteral("Score (CIEDE2000 to the source picture, mean / 95th percentile):"),
            pictureLine(QStringLiteral("as drawn:"), score.seen),
            pictureLine(QStringLiteral("as built:"), score.asBuilt)};
}

// Uses only the per-cap means, not the 95th percentiles or the four-sample figures.
QString ScoreStatusText(const MosaicScore& score) {
    return QStringLiteral("Difference to the picture (mean CIEDE2000): shown %1, as built %2")
        .arg(number(score.seen.perCap.mean), number(score.asBuilt.perCap.mean));
}

QStringList ExtrasLines(const ExtrasReport& report) {
    QStringList lines;
    // An absent leftEmpty adds no line. Zero gives the "every cell has a cap" line, and any other
    // count gives the shortage line, such as "3 cells left empty".
    if (report.leftEmpty) {
        lines.append(*report.leftEmpty == 0
                         ? QStringLiteral("Stock: every cell has a cap.")
                         : QStringLiteral("Stock: %1 left empty, the caps owned are too few.")
                               .arg(CountText(*report.leftEmpty, "cell", "cells")));
    }
    // Each optional part of the report adds its line only when present, so a run with none of the
    // options gives an empty list.
    if (const auto& i = report.improvement)
        lines.append(QStringLiteral("Optimise: total difference %1 -> %2 (%3 changed in %4).")
                         .arg(i->before)
                         .arg(i->after)
                         .arg(CountText(i->changedCells, "cell", "cells"),
                              CountText(i->passes, "pass", "passes")));
    // The colour is stored as an RGBA value and shown as QColor's name, a "#rrggbb" text.
    if (const auto& g = report.grout)
        lines.append(QStringLiteral("Grout colour: %1 (as-built mean %2).")
                         .arg(QColor::fromRgba(g->colour).name(), number(g->score)));
    return lines;
}

QString RenderedMessage(const ExtrasReport& report) {
    const QStringList extras = ExtrasLines(report);
    const QString done = QStringLiteral("Project rendered successfully!");
    // Only the fixed message when no option did anything; otherwise the extras follow after one
    // empty line.
    return extras.isEmpty() ? done : done + QStringLiteral("\n\n") + extras.join(QLatin1Char('\n'));
}

QStringList CapsToCollectLines(const std::vector<CapToCollect>& caps) {
    // An empty list still gives one line, so the caller always has something to show.
    if (caps.empty())
        return {QStringLiteral("Caps to collect next: none would lower the error visibly.")};
    QStringList lines{QStringLiteral("Caps to collect next:")};
    for (const CapToCollect& c : caps)
        lines.append(QStringLiteral("  %1  %2 caps, the first lowers the total error by %3, all of "
                                    "them by %4")
                         .arg(QColor::fromRgba(c.colour).name())
                         .arg(c.count)
                         .arg(number(c.gain), number(c.totalGain)));
    return lines;
}

// Walks the cells worst first by handing NextWorstCell the previous hit each time. It stops after
// count lines or when every cell has been listed, whichever comes first.
QStringList WorstCellLines(const MosaicScore& score, const TMosaicProject& project, int count) {
    QStringList lines;
    std::optional<CellHit> at;
    for (int i = 0; i < count && i < int(score.cells.size()); ++i) {
        at = NextWorstCell(score.cells, at);
        // NextWorstCell returns only the cell's position, so its CellScore is looked up again to
        // print the as-built value.
        const auto found = std::find_if(score.cells.begin(), score.cells.end(),
                                        [&](const CellScore& c) { return c.cell == *at; });
        // A negative row marks a ring cell, which is indexed by X into AddonTiles; any other hit
        // is a grid cell at Cells[row][column].
        const TCell& cell = at->Y < 0 ? project.AddonTiles[at->X] : project.Cells[at->Y][at->X];
        const QString where = at->Y < 0 ? QStringLiteral("ring cell %1").arg(at->X)
                                        : QStringLiteral("column %1, row %2").arg(at->X).arg(at->Y);
        lines.append(QStringLiteral("  %1: tile %2, %3")
                         .arg(where)
                         .arg(cell.TileID)
                         .arg(number(found->asBuilt)));
    }
    return lines;
}
