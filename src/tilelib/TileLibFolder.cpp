/*
 * Builds the paths of a library folder's files, checks stored tile names and reads a library
 * file's leading bytes without loading it. It also lists the library folders under the two roots.
 * ListTileLibs clears its lists and fills them through appendLibrariesOf, which keeps only folders
 * that hold an imagelib.dat and reads each one's name with ReadLibCfg.
 */
#include "tilelib/TileLibFolder.h"

#include "base/ShortText.h"
#include "base/StagedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString JoinPath(const QString& folder, const QString& entry) {
    // Both '/' and the native separator count as an existing end, so on Windows "C:\libs\" plus
    // "a" gives "C:\libs\a" with no doubled separator; an empty folder yields entry unchanged.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + entry;
    return folder + u'/' + entry;
}

bool IsPlainFileName(const QString& name) {
    // A letter followed by a colon, as in "C:x", names a drive-relative path on Windows, so it is
    // refused like a separator.
    const bool drive = name.size() >= 2 && name[1] == u':' && name[0].isLetter();
    return name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') && !drive;
}

QString LibDataFile(const QString& folder) {
    return JoinPath(folder, QStringLiteral("imagelib.dat"));
}

QString LibPreviewFile(const QString& folder) {
    return JoinPath(folder, QStringLiteral("preview.jpg"));
}

bool IsTileLibFolder(const QString& folder) {
    return QFileInfo(LibDataFile(folder)).isFile();
}

TtileLibCfg ReadLibCfg(const QString& file) {
    TtileLibCfg cfg = DefaultTileLibCfg();
    QFile data(file);
    // A failed or short read leaves the unread bytes at their defaults, since read copies only as
    // many bytes as the file has.
    if (data.open(QIODevice::ReadOnly)) data.read(reinterpret_cast<char*>(&cfg), sizeof cfg);
    return cfg;
}

std::int32_t ReadLibCount(const QString& file) {
    std::int32_t count = 0;
    QFile data(file);
    if (data.open(QIODevice::ReadOnly) && data.seek(TileLibFile::CountOffset))
        data.read(reinterpret_cast<char*>(&count), sizeof count);
    return count;
}

namespace {

void appendLibrariesOf(const QString& root, QStringList& names, QStringList& paths) {
    if (root.isEmpty()) return;
    const QFileInfoList folders = QDir(root).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath();
        // A folder being written (or left by a killed run) is no library yet.
        if (IsStagingName(folder.fileName()) || !IsTileLibFolder(path)) continue;
        names.append(ToQString(ReadLibCfg(LibDataFile(path)).name));
        paths.append(path);
    }
}

} // namespace

void ListTileLibs(const QString& packagedRoot, const QString& userRoot, QStringList& names,
                  QStringList& paths) {
    names.clear();
    paths.clear();
    appendLibrariesOf(packagedRoot, names, paths);
    appendLibrariesOf(userRoot, names, paths);
}
