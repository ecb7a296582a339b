#pragma once
// Where the robot picks each kind of cap: the origin of every feeder panel, in robot units.
// Feeders are numbered from 1; tile j is fed from feeder j + 1, and feeder 1 is also the robot's
// return position. The user sees and edits the table; the program keeps it in its settings.

#include "base/Geometry.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

class QSettings;

// Point f at index f (index 0 is kept for numbering and not used).
using FeederTable = std::vector<TPointF>;

// The points a new table starts with: (-500, 0), (0, 0), (0, 300), (0, 0), (0, 0) for feeders
// 0 to 4, then further panels in a row 300 apart, continuing from feeder 1 to feeder 2: feeder f
// at (0, 300 * (f - 1)).
TPointF DefaultFeederPoint(int feeder);
FeederTable DefaultFeederTable(int feeders);

// Feeder f of table, or its default point where the table does not reach.
TPointF FeederPoint(const FeederTable& table, int feeder);

// table with feeder's point set to point; the table grows with default points to reach it.
FeederTable WithFeederPoint(FeederTable table, int feeder, TPointF point);

// How many feeders (1 to the result) the feeder table window lists for a library of `tiles`:
// every feeder a tile uses and every feeder the table names.
int FeedersShown(const FeederTable& table, int tiles);

// The row header of feeder f in the feeder table window: "Feeder f (tile f - 1)".
QString FeederRowLabel(int feeder);

// A coordinate as the feeder table shows it: "%4.2f" with a '.' decimal point.
QString FeederCoordinateText(float value);

// A coordinate typed into the feeder table ('.' or the regional decimal separator), or nothing.
std::optional<float> ParseFeederCoordinate(const QString& text);

// The table as text: a line "feeder X Y" per point, numbers with a '.' decimal point.
QString FeederTableText(const FeederTable& table);

// Reads the text form. Blank lines and lines starting with '#' are skipped; feeders the text
// does not name keep their default points. A line that is not "feeder X Y" with a feeder number
// from 0 to 10001 gives the message naming it.
std::variant<FeederTable, QString> ParseFeederTable(const QString& text);

// The table kept in the program's settings, or the default table of five points.
FeederTable LoadFeederTable(QSettings& settings);
void SaveFeederTable(QSettings& settings, const FeederTable& table);
