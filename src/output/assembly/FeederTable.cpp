/*
 * Keeps the robot's feeder points as a vector indexed by feeder number and fills every gap with
 * that feeder's default point, so lookups, edits, text parsing and settings loading all agree on
 * the point of a feeder nobody named. FeederTableText and ParseFeederTable form one round trip,
 * SaveFeederTable and LoadFeederTable another. WithFeederPoint returns an edited copy and leaves
 * the caller's table alone.
 */
#include "output/assembly/FeederTable.h"

#include "tilelib/TileLibTypes.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// These fixed points cover indices 0 to 4 only. Index 2's (0, 300) is also what the row formula
// gives for feeder 2.
constexpr TPointF SetFeeders[] = {{-500, 0}, {0, 0}, {0, 300}, {0, 0}, {0, 0}};
constexpr int SetFeederCount = static_cast<int>(std::size(SetFeeders));
constexpr float PanelRowStep = 300;
// Tile j uses feeder j + 1, so the largest library needs feeders 0 to 10001.
constexpr int FeederCountMax = TileLibCapacity + 1;

const QString SettingsArray = QStringLiteral("RobotFeeders");

} // namespace

TPointF DefaultFeederPoint(int feeder) {
    if (feeder >= 0 && feeder < SetFeederCount) return SetFeeders[feeder];
    // Any feeder outside 0 to 4, negatives included: feeder 5 gives (0, 1200), feeder -1 gives (0,
    // -600).
    return {0, PanelRowStep * static_cast<float>(feeder - 1)};
}

FeederTable DefaultFeederTable(int feeders) {
    FeederTable table;
    for (int f = 0; f < feeders; ++f) table.push_back(DefaultFeederPoint(f));
    return table;
}

TPointF FeederPoint(const FeederTable& table, int feeder) {
    if (feeder >= 0 && feeder < static_cast<int>(table.size()))
        return table[static_cast<std::size_t>(feeder)];
    return DefaultFeederPoint(feeder);
}

FeederTable WithFeederPoint(FeederTable table, int feeder, TPointF point) {
    // A feeder outside 0 to FeederCountMax - 1 returns the table unchanged, so edits never grow it
    // past that size.
    if (feeder < 0 || feeder >= FeederCountMax) return table;
    // Gaps are filled with defaults so that each index stays equal to its feeder number.
    while (static_cast<int>(table.size()) <= feeder)
        table.push_back(DefaultFeederPoint(static_cast<int>(table.size())));
    table[static_cast<std::size_t>(feeder)] = point;
    return table;
}

int FeedersShown(const FeederTable& table, int tiles) {
    // One is subtracted because index 0 is never listed: a table of 12 entries with 5 tiles shows
    // 11 feeders.
    return std::max(static_cast<int>(table.size()) - 1, tiles);
}

QString FeederRowLabel(int feeder) {
    return QStringLiteral("Feeder %1 (tile %2)").arg(feeder).arg(feeder - 1);
}

QString FeederCoordinateText(float value) {
    return QString::asprintf("%4.2f", static_cast<double>(value)).trimmed();
}

std::optional<float> ParseFeederCoordinate(const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    float value = trimmed.toFloat(&ok);
    // The '.' form is tried first so "1.5" always parses; the user's locale then accepts forms
    // such as "1,5".
    if (!ok) value = QLocale().toFloat(trimmed, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString FeederTableText(const FeederTable& table) {
    QString text;
    for (std::size_t f = 0; f < table.size(); ++f)
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(f)
                    .arg(QString::number(table[f].X, 'g', 9), QString::number(table[f].Y, 'g', 9));
    return text;
}

std::variant<FeederTable, QString> ParseFeederTable(const QString& text) {
    FeederTable table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Any run of whitespace, commas or semicolons separates words, so "3, 10.5; 20" gives
        // three words.
        const QStringList words = line.split(QRegularExpression(QStringLiteral("[\\s,;]+")));
        bool okF = false, okX = false, okY = false;
        // A line with any other word count leaves okF false and fails below.
        const int f = words.size() == 3 ? words[0].toInt(&okF) : -1;
        const float x = words.size() == 3 ? words[1].toFloat(&okX) : 0;
        const float y = words.size() == 3 ? words[2].toFloat(&okY) : 0;
        if (!okF || !okX || !okY || f < 0 || f >= FeederCountMax)
            return QStringLiteral("Feeder table line %1 is not \"feeder X Y\": %2")
                .arg(n + 1)
                .arg(line);
        // A feeder named twice keeps its last line's point.
        while (static_cast<int>(table.size()) <= f)
            table.push_back(DefaultFeederPoint(static_cast<int>(table.size())));
        table[static_cast<std::size_t>(f)] = {x, y};
    }
    return table;
}

FeederTable LoadFeederTable(QSettings& settings) {
    const int size = settings.beginReadArray(SettingsArray);
    FeederTable table;
    for (int f = 0; f < std::min(size, FeederCountMax); ++f) {
        settings.setArrayIndex(f);
        const TPointF fallback = DefaultFeederPoint(f);
        table.push_back({settings.value(QStringLiteral("x"), fallback.X).toFloat(),
                         settings.value(QStringLiteral("y"), fallback.Y).toFloat()});
    }
    settings.endArray();
    // A missing or empty array gives the five-point default table.
    return table.empty() ? DefaultFeederTable(SetFeederCount) : table;
}

void SaveFeederTable(QSettings& settings, const FeederTable& table) {
    // The stored count is the size that beginReadArray returns on load.
    settings.beginWriteArray(SettingsArray, static_cast<int>(table.size()));
    for (std::size_t f = 0; f < table.size(); ++f) {
        settings.setArrayIndex(static_cast<int>(f));
        settings.setValue(QStringLiteral("x"), table[f].X);
        settings.setValue(QStringLiteral("y"), table[f].Y);
    }
    settings.endArray();
}
