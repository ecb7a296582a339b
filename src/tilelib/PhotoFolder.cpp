/*
 * Expands picked paths into picture files: ExpandPhotoFolders replaces each folder with
 * PhotoFilesIn's listing of it and keeps every other path as given.
 */
#include "tilelib/PhotoFolder.h"

#include <QDir>
#include <QFileInfo>

QStringList PhotoFilesIn(const QString& folder) {
    static const QStringList patterns{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                      QStringLiteral("*.png"), QStringLiteral("*.bmp")};
    QDir dir(folder);
    dir.setNameFilters(patterns);
    QStringList paths;
    // Hidden files are listed too; a folder that cannot be read yields an empty list.
    for (const QFileInfo& file :
         dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        paths.append(file.absoluteFilePath());
    return paths;
}

QStringList ExpandPhotoFolders(const QStringList& paths) {
    QStringList expanded;
    for (const QString& path : paths) {
        if (QFileInfo(path).isDir())
            expanded.append(PhotoFilesIn(path));
        else
            expanded.append(path);
    }
    return expanded;
}
