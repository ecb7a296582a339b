/*
 * Formats the closing line, with the path in the platform's separators.
 */
#include "base/WrittenText.h"

#include <QDir>

QString WrittenText(const QString& what, const QString& where) {
    return QStringLiteral("%1 written to %2").arg(what, QDir::toNativeSeparators(where));
}
