/*
 * Turns "Name|pattern" filter strings into Qt dialog filters and gives a chosen file name an
 * extension taken from the filter or a default.
 */
#include "app/shell/FileFilters.h"

#include <QFileInfo>
#include <QRegularExpression>

QStringList DialogFilters(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken two at a time and a trailing name without a pattern is dropped:
    // "JPG|*.jpg|Bitmap |*.bmp" gives "JPG (*.jpg)" and "Bitmap (*.bmp)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), parts[i + 1].trimmed());
    return filters;
}

QString WithDefaultExtension(const QString& fileName, const QString& chosenFilter,
                             const QString& defaultExtension) {
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch chosen = pattern.match(chosenFilter);
    QString extension = chosen.hasMatch() ? chosen.captured(1) : defaultExtension;
    // Strips "*." so a default of "*.prj" adds ".prj".
    if (extension.startsWith(QLatin1String("*."))) extension = extension.mid(2);
    return fileName + QLatin1Char('.') + extension;
}
