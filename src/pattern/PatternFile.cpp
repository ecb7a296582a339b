/*
 * Reads, writes and lists pattern files that are raw copies of a TpatternCfg record. Loading
 * copies the file's bytes over a copy of the caller's record and hands it back only if
 * ValidatePattern accepts it. Saving goes through QSaveFile, so a failed write leaves any existing
 * file as it was.
 */
#include "pattern/PatternFile.h"

#include "pattern/Pattern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

PatternLoadResult LoadPatternFile(const QString& fileName, TpatternCfg& pattern) {
    QFile file(fileName);
    if (!file.exists()) return {}; // the caller's record (default or zeroed) stays in use

    const QString shownName = QFileInfo(fileName).fileName();
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Pattern file \"%1\" could not be read.").arg(shownName)};

    // A short file overwrites only the bytes it has; the rest keeps the caller's values.
    TpatternCfg loaded = pattern;
    // At most sizeof(TpatternCfg) bytes are read, so extra bytes in a longer file are ignored, and
    // memcpy copies only what was read.
    const QByteArray bytes = file.read(sizeof(TpatternCfg));
    std::memcpy(&loaded, bytes.constData(), static_cast<std::size_t>(bytes.size()));

    if (const auto problem = ValidatePattern(loaded))
        return {false, QStringLiteral("Pattern file \"%1\" cannot be used. %2")
                           .arg(shownName, QString::fromStdString(*problem))};
    // The caller's record changes only here, after validation has passed.
    pattern = loaded;
    return {};
}

bool SavePatternFile(const QString& fileName, const TpatternCfg& pattern) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto written = file.write(reinterpret_cast<const char*>(&pattern), sizeof pattern);
    // commit is reached only when the whole record was written; without commit the target file is
    // left as it was.
    return written == static_cast<qint64>(sizeof pattern) && file.commit();
}

namespace {

void AppendPatternFiles(const QString& folder, QStringList& names, QStringList& paths) {
    if (folder.isEmpty()) return; // QDir would read an empty path as the working folder
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pat")}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        names.append(info.fileName());
        paths.append(info.absoluteFilePath());
    }
}

} // namespace

void ListPatternFiles(const QString& packagedFolder, const QString& userFolder, QStringList& names,
                      QStringList& paths) {
    names.clear();
    paths.clear();
    // Packaged files come first in the lists, then the user's; a name found in both folders
    // appears twice.
    AppendPatternFiles(packagedFolder, names, paths);
    AppendPatternFiles(userFolder, names, paths);
}
