/*
 * Turns one page of the mosaic's grid into robot code lines. RobotPages and RobotPageRange cut the
 * grid into pages of tilesAcross by tilesDown cells. Robot_PageCode walks a page tile kind by tile
 * kind and emits, for each cell, a pick at the next slot of that kind's feeder panel and a place
 * relative to the page's first cell. RobotMove and appendToolSequence produce the text.
 * RobotPageProgram puts the page header in front and returns nothing when cancelled.
 */
#include "output/assembly/RobotCode.h"

#include "output/NumberText.h"

#include <algorithm>

namespace {

int pagesFor(int cells, int perPage) {
    // Rounded-up division: 23 columns at 10 per page give 3 pages. Negative cells count as 0, and
    // a per-page count of 0 or less gives 0 pages.
    return perPage > 0 ? (std::max(cells, 0) + perPage - 1) / perPage : 0;
}

QString moveNumber(double value) {
    // asprintf formats like C printf with a '.' decimal point: 3.5 gives "3.50", padded to at
    // least 4 characters.
    return QString::asprintf("%4.2f", value);
}

// The tool steps around a pick (toolCommand M202) or a place (M102).
void appendToolSequence(QStringList& lines, const QString& toolCommand) {
    // Six lines: M201, a wait, the tool command, a wait, M101 and a wait.
    const QString wait = QStringLiteral("G4P 500");
    lines << QStringLiteral("M201") << wait << toolCommand << wait << QStringLiteral("M101")
          << wait;
}

} // namespace

std::optional<QString> ValidateRobotPageSetup(const RobotPageSetup& setup) {
    if (setup.tilesAcross < 1 || setup.tilesDown < 1)
        return QStringLiteral("The tile counts per page must be at least 1.");
    // Checks run in the order counts, pages, and the first failing message is returned.
    if (setup.pageX < 0 || setup.pageY < 0) return QStringLiteral("Page numbers start at 0.");
    return std::nullopt;
}

RobotPageCount RobotPages(const TprojectCFG& cfg, const RobotPageSetup& setup) {
    return {pagesFor(cfg.Hcc, setup.tilesAcross), pagesFor(cfg.Vcc, setup.tilesDown)};
}

RobotInfoTexts Robot_UpdateInfo(const TprojectCFG& cfg, const QString& unitText,
                                const RobotPageSetup& setup) {
    const RobotPageCount pages = RobotPages(cfg, setup);
    return {QStringLiteral("Horizontal Tile Count :%1").arg(cfg.Hcc),
            QStringLiteral("Vertical Tile Count :%1").arg(cfg.Vcc), MosaicSizeLabel(cfg, unitText),
            QStringLiteral("Page count: %1 x %2 = %3")
                .arg(pages.across)
                .arg(pages.down)
                .arg(pages.across * pages.down)};
}

RobotCellRange RobotPageRange(const TprojectCFG& cfg, const RobotPageSetup& setup) {
    // A negative page gives x2 below x1, which cells() reads as empty.
    if (setup.pageX < 0 || setup.pageY < 0) return {0, 0, -1, -1};
    const int x1 = setup.pageX * setup.tilesAcross;
    const int y1 = setup.pageY * setup.tilesDown;
    // Example: with Hcc 23 and tilesAcross 10, pageX 2 gives columns 20..22, while pageX 3 gives
    // 30..22, an empty range.
    const int lastColumn = std::min(cfg.Hcc, GridCountMax) - 1;
    const int lastRow = std::min(cfg.Vcc, GridCountMax) - 1;
    return {x1, y1, std::min(lastColumn, x1 + setup.tilesAcross - 1),
            std::min(lastRow, y1 + setup.tilesDown - 1)};
}

QString RobotMove(double x, double y) {
    return QStringLiteral("g0 X") + moveNumber(x) + QStringLiteral(" Y") + moveNumber(y);
}

bool Robot_PageCode(const TMosaicProject& project, const TTilelib& library,
                    const FeederTable& feeders, const RobotCellRange& range, QStringList& lines,
                    const Progress& progress) {
    using namespace RobotPanel;
    // An empty range never enters the cell loops, so a total of 0 is never divided by.
    const int total = range.cells();
    int placed = 0;
    for (int j = 0; j < library.usedSlots(); ++j) {
        const int feeder = j + 1;
        const TPointF origin = FeederPoint(feeders, feeder);
        // k is the slot on the current panel and restarts after Caps caps; n counts all of the
        // tile's caps on the page.
        int k = 0;
        int n = 0;
        lines << QStringLiteral("(***Feeder ID%1  ===================================***)")
                     .arg(feeder);
        for (int x = range.x1; x <= range.x2; ++x)
            for (int y = range.y1; y <= range.y2; ++y) {
                const TCell& cell = project.Cells[y][x];
                if (cell.TileID != j) continue;
                ++placed;
                progress.report(placed * 100 / total);
                // Slot k lies at column k % Columns and row k / Columns: k 13 is column 5, row 1,
                // which is 100 and 20 from the feeder origin.
                lines << RobotMove((k % Columns) * PitchX + origin.X,
                                   (k / Columns) * PitchY + origin.Y);
                appendToolSequence(lines, QStringLiteral("M202"));
                const TPointF c = cell.CellRectReal.center();
                // Places are measured from the centre of the page's top-left cell in CellRectReal
                // units, so every page starts at its own zero, then X is shifted by PlaceOffsetX.
                const TPointF c0 = project.Cells[range.y1][range.x1].CellRectReal.center();
                lines << RobotMove(double(c.X) - c0.X + PlaceOffsetX, double(c.Y) - c0.Y);
                appendToolSequence(lines, QStringLiteral("M102"));
                lines << QString();
                ++n;
                if (++k == Caps) {
                    lines << QStringLiteral(
                        "(***change new panel! ----------------------------------***)");
                    k = 0;
                }
            }
        lines << QStringLiteral("(***Tile count: %1  ***)").arg(n) << QString() << QString();
        // Cancel is seen only between tiles, so a tile's block in lines is always complete.
        if (progress.cancelled()) return false;
    }
    const TPointF home = FeederPoint(feeders, 1);
    lines << QStringLiteral(
                 "(***Finished, return to zero pos ----------------------------------***)")
          << RobotMove(home.X, home.Y);
    // Resets the progress display once the page is done.
    progress.report(0);
    return true;
}

QStringList RobotPageProgram(const TMosaicProject& project, const TTilelib& library,
                             const FeederTable& feeders, const RobotPageSetup& setup,
                             const Progress& progress) {
    QStringList lines{QStringLiteral("(** Page X%1Y%2  **)").arg(setup.pageX).arg(setup.pageY)};
    // A cancel discards the header too and returns an empty list.
    if (!Robot_PageCode(project, library, feeders, RobotPageRange(project.cfg, setup), lines,
                        progress))
        return {};
    return lines;
}

QString RobotLinesText(const QStringList& lines) {
    return QStringLiteral("Lines: %1").arg(lines.size());
}
