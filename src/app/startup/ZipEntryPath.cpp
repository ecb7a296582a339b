/*
 * Turns an archive entry name into a relative path below the target folder, or refuses it when the
 * name is absolute, climbs out, or could be read differently on Windows.
 */
#include "app/startup/ZipEntryPath.h"

#include <QStringList>

#include <algorithm>

namespace {

// Parts such as "..." or ".. " that Windows reads as "." or "..".
bool OnlyDotsAndBlanks(const QString& part) {
    return std::all_of(part.begin(), part.end(), [](QChar c) { return c == '.' || c == ' '; });
}

} // namespace

std::optional<QString> SafeEntryPath(const QString& entryName) {
    QString name = entryName;
    name.replace('\\', '/');
    // Backslashes become slashes first, so "\x" fails this leading-slash test and "a\..\..\x"
    // fails the climbing check below.
    if (name.startsWith('/') || name.contains(':') || name.contains(QChar(0))) return std::nullopt;

    QStringList parts;
    for (const QString& part : name.split('/', Qt::SkipEmptyParts)) {
        if (part == ".") continue;
        if (part == "..") {
            // A ".." with no earlier part left to drop would climb above the start, so "a/../.."
            // fails at its second "..".
            if (parts.isEmpty()) return std::nullopt;
            parts.removeLast();
        } else if (OnlyDotsAndBlanks(part)) {
            return std::nullopt;
        } else {
            parts.append(part);
        }
    }
    return parts.join('/');
}
