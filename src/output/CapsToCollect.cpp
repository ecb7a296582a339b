/*
 * Suggests cap colours to collect next. For each cell that matches its source badly, it works out
 * the cap colour that would make the cell match, and groups those colours into cubes of L*a*b*. It
 * then picks groups greedily; each pick takes over the error of the cells it helps before the next
 * pick is weighed. The picks can be drawn as a swatch sheet or summed up in a sentence.
 */
#include "output/CapsToCollect.h"

#include "color/ColorConvert.h"
#include "output/AsBuiltCells.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Candidate groups are cubes of this side in L*a*b*; this many of the fullest are weighed.
constexpr double GroupSide = 6;
constexpr std::size_t MaxCandidates = 240;
// The share of a cell a cap covers where no cap lies yet: the mean of the cells that have one.
constexpr double RoundCapShare = 0.785;

struct Candidate {
    std::array<double, 3> linear;
    int members = 0;
};

// The colour a cap covering share of the cell must have for the cell to match its source.
std::array<double, 3> idealCap(const AsBuiltCell& c, double share,
                               const std::array<double, 3>& grout) {
    const auto target = LinearRgbFromLab(c.source);
    std::array<double, 3> cap;
    for (int k = 0; k < 3; ++k)
        cap[k] = std::clamp((target[k] - (1 - share) * grout[k]) / share, 0.0, 1.0);
    return cap;
}

} // namespace

std::vector<CapToCollect> CapsToCollect(const DrawInputs& inputs, int most,
                                        const Progress& progress) {
    std::vector<CapToCollect> result;
    // Measuring takes the first 40 of progress, working out the errors takes 40 to 90, and picking
    // takes the rest.
    std::vector<AsBuiltCell> cells = AsBuiltCells(inputs, progress.part(0, 40));
    if (progress.cancelled()) return result;
    // Only cells of the fillable priorities take part.
    std::erase_if(
        cells, [](const AsBuiltCell& c) { return c.priority < 0 || c.priority >= PriorityNoFill; });
    const auto grout = LinearOf(inputs.options.GroutColor);

    double shareSum = 0;
    int withTile = 0;
    for (const AsBuiltCell& c : cells)
        if (c.hasTile) shareSum += 1 - c.groutShare, ++withTile;
    // Cells without a tile are assumed to get the mean cover of the cells that have one.
    const double typicalShare = withTile > 0 ? shareSum / withTile : RoundCapShare;

    std::vector<double> error(cells.size());
    std::vector<double> share(cells.size());
    std::map<std::tuple<int, int, int>, Candidate> groups;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const AsBuiltCell& c = cells[i];
        error[i] = Ciede2000(c.source, AsBuiltLab(c, grout));
        // The floor of 0.05 keeps idealCap's division away from zero for a cell its cap barely
        // covers.
        share[i] = c.hasTile ? std::max(1 - c.groutShare, 0.05) : typicalShare;
        // The error left is never negative, so a cell already within MinCollectGain cannot gain
        // enough and proposes no colour.
        if (error[i] < MinCollectGain) continue;
        const auto cap = idealCap(c, share[i], grout);
        const CieLab lab = LabFromLinearRgb(cap[0], cap[1], cap[2]);
        // Example: L 50 falls in cube 8, since floor(50 / 6) is 8.
        Candidate& g =
            groups[{int(std::floor(lab.L / GroupSide)), int(std::floor(lab.a / GroupSide)),
                    int(std::floor(lab.b / GroupSide))}];
        for (int k = 0; k < 3; ++k) g.linear[k] += cap[k];
        ++g.members;
    }
    std::vector<Candidate> candidates;
    for (auto& [key, g] : groups) {
        // A group's colour is the mean of its members' ideal caps, in linear light.
        for (double& v : g.linear) v /= g.members;
        candidates.push_back(g);
    }
    // The stable sort keeps the map's key order among equal counts, so the cut to MaxCandidates
    // always keeps the same groups.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.members > b.members; });
    if (candidates.size() > MaxCandidates) candidates.resize(MaxCandidates);

    // The error every candidate would leave in every cell, worked out once.
    std::vector<std::vector<float>> leaves(candidates.size(), std::vector<float>(cells.size()));
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Every cell is treated as covered by the candidate at its own share, with grout on
            // the rest.
            AsBuiltCell with = cells[i];
            for (int ch = 0; ch < 3; ++ch) with.capLight[ch] = share[i] * candidates[k].linear[ch];
            with.groutShare = 1 - share[i];
            leaves[k][i] = float(Ciede2000(with.source, AsBuiltLab(with, grout)));
        }
        progress.report(40 + int(50 * (k + 1) / candidates.size()));
        if (progress.cancelled()) return {};
    }

    std::vector<char> taken(candidates.size(), 0);
    // Stops at most picks, or sooner when no candidate gains MinCollectGain in any cell.
    while (int(result.size()) < most) {
        CapToCollect best{0, 0, 0, 0};
        std::size_t bestIndex = candidates.size();
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            if (taken[k]) continue;
            CapToCollect c{0, 0, 0, 0};
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const double gain = error[i] - leaves[k][i];
                if (gain < MinCollectGain) continue;
                ++c.count;
                c.totalGain += gain;
                c.gain = std::max(c.gain, gain);
            }
            // Candidates are ranked by their largest gain in one cell; count and totalGain are
            // only reported. Starting from a gain of 0 with a strict >, the first of several equal
            // candidates wins.
            if (c.count > 0 && c.gain > best.gain) best = c, bestIndex = k;
        }
        if (bestIndex == candidates.size()) break;
        taken[bestIndex] = 1;
        // The cells the pick helps now carry its error, so later candidates are scored only
        // against what remains.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (error[i] - leaves[bestIndex][i] >= MinCollectGain) error[i] = leaves[bestIndex][i];
        const auto& lin = candidates[bestIndex].linear;
        best.colour =
            MakeAlphaColor(LinearToSrgb(lin[0]), LinearToSrgb(lin[1]), LinearToSrgb(lin[2]), 255);
        result.push_back(best);
    }
    progress.report(100);
    return result;
}

QImage CapsToCollectSwatches(const std::vector<CapToCollect>& caps) {
    constexpr int RowHeight = 64, Width = 320;
    // At least one row, so an empty list still gives a blank image.
    QImage sheet(Width, std::max<int>(1, int(caps.size())) * RowHeight,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter canvas(&sheet);
    canvas.setRenderHint(QPainter::Antialiasing);
    // Text is drawn only under a QGuiApplication; otherwise the sheet shows the swatches alone.
    const bool text = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    for (int i = 0; i < int(caps.size()); ++i) {
        const QRectF swatch(8, i * RowHeight + 4, RowHeight - 8, RowHeight - 8);
        canvas.setPen(QPen(Qt::black, 1));
        canvas.setBrush(QColor::fromRgba(caps[i].colour));
        canvas.drawEllipse(swatch);
        if (!text) continue;
        canvas.drawText(QRectF(RowHeight + 8, i * RowHeight, Width - RowHeight - 16, RowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("%1  x %2")
                            .arg(QColor::fromRgba(caps[i].colour).name())
                            .arg(caps[i].count));
    }
    return sheet;
}

QString CapsToCollectSummary(const std::vector<CapToCollect>& caps) {
    if (caps.empty()) return QStringLiteral("No cap would lower the error visibly.");
    int count = 0;
    double gain = 0;
    for (const CapToCollect& c : caps) count += c.count, gain += c.totalGain;
    return QStringLiteral("%1 %2, %3 %4 in all, lowering the total error by %5.")
        .arg(caps.size())
        .arg(caps.size() == 1 ? QStringLiteral("colour") : QStringLiteral("colours"))
        .arg(count)
        .arg(count == 1 ? QStringLiteral("cap") : QStringLiteral("caps"))
        .arg(gain, 0, 'f', 1);
}
