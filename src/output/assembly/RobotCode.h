#pragma once
// Code for a pick-and-place robot: for one page of the mosaic's grid, every cap picked from its
// feeder panel and set down at its place, kind by kind, in a G-code-like text.

#include "base/Progress.h"
#include "engine/MosaicProject.h"
#include "output/assembly/FeederTable.h"
#include "tilelib/TileLib.h"

#include <QString>
#include <QStringList>

#include <optional>

// The robot's panels and moves.
namespace RobotPanel {
constexpr int Columns = 8;           // caps per panel row
constexpr int Rows = 10;             // rows per panel
constexpr int Caps = Columns * Rows; // caps a panel holds
constexpr float PitchX = 20.0f;      // distance between panel columns
constexpr float PitchY = 20.0f;      // distance between panel rows
constexpr float PlaceOffsetX = -400; // added to the X of every place position
} // namespace RobotPanel

// The page settings of the robot window.
struct RobotPageSetup {
    int tilesAcross = 10; // "Horz Tile Count per page", from 1
    int tilesDown = 10;   // "Vert Tile Count per page", from 1
    int pageX = 0;        // "PageID X", from 0
    int pageY = 0;        // "PageID Y", from 0
};

// What is wrong with the setup (a count below 1, a page below 0), or nothing.
std::optional<QString> ValidateRobotPageSetup(const RobotPageSetup& setup);

// Pages across and down: the grid's columns and rows divided by the tiles per page, rounded up.
struct RobotPageCount {
    int across;
    int down;
};
RobotPageCount RobotPages(const TprojectCFG& cfg, const RobotPageSetup& setup);

// Robot_UpdateInfo: the window's info labels.
struct RobotInfoTexts {
    QString horizontal; // "Horizontal Tile Count :" Hcc
    QString vertical;   // "Vertical Tile Count :" Vcc
    QString size;       // "Mosaic size: " W " x " H unit
    QString pages;      // "Page count: " across " x " down " = " product
};
RobotInfoTexts Robot_UpdateInfo(const TprojectCFG& cfg, const QString& unitText,
                                const RobotPageSetup& setup);

// The grid cells of the setup's page: columns x1..x2 and rows y1..y2, cut at the grid's last
// column and row. A page beyond the grid gives an empty range.
struct RobotCellRange {
    int x1, y1, x2, y2;
    int cells() const { return x2 < x1 || y2 < y1 ? 0 : (x2 - x1 + 1) * (y2 - y1 + 1); }
};
RobotCellRange RobotPageRange(const TprojectCFG& cfg, const RobotPageSetup& setup);

// A move: "g0 X" x " Y" y, both "%4.2f" with a '.' decimal point.
QString RobotMove(double x, double y);

// Robot_PageCode: appends the code of the cells in range to lines. For every library tile j in
// order: a feeder header (also for tiles without a cell on the page), then for each of its cells,
// column by column and down each column, the pick move at the next panel position of feeder
// j + 1, the pick sequence, the place move relative to the page's first cell and the place
// sequence; a panel change after every 80 caps; the tile's cap count. Then the return to feeder
// 1. progress follows the caps placed; false when cancelled, lines then hold what was written.
bool Robot_PageCode(const TMosaicProject& project, const TTilelib& library,
                    const FeederTable& feeders, const RobotCellRange& range, QStringList& lines,
                    const Progress& progress = {});

// "Single Page Robot Code": the page header "(** Page X" px "Y" py "  **)" and the page's code.
// Empty when cancelled.
QStringList RobotPageProgram(const TMosaicProject& project, const TTilelib& library,
                             const FeederTable& feeders, const RobotPageSetup& setup,
                             const Progress& progress = {});

// The "Lines:" label: "Lines: " and the number of lines, empty ones included.
QString RobotLinesText(const QStringList& lines);
