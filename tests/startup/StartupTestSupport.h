#pragma once
// Shared helpers of the start-up tests: file contents, snapshots of folder trees and fixed dates.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

namespace startuptest {

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file and folder below root, files with their modification time. Folders (ending in "/")
// carry no time: making and removing a temporary folder inside one changes its time.
inline QMap<QString, QDateTime> snapshot(const QString& root) {
    QMap<QString, QDateTime> entries;
    const QDir dir(root);
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = dir.relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            entries.insert(name + '/', QDateTime());
        else
            entries.insert(name, it.fileInfo().lastModified());
    }
    return entries;
}

// Sets the modification time of every file below root to a fixed day long past, so that any
// later write shows.
inline QDateTime backdateFiles(const QString& root) {
    const QDateTime past(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(past, QFileDevice::FileModificationTime);
    }
    return past;
}

} // namespace startuptest
