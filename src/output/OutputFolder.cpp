#include "output/OutputFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool CanWriteFolder(const QString& path) {
    QFileInfo probeAt(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Up to the first part of the path that exists: the missing ones are made in it.
    while (!probeAt.exists()) {
        const QString parent = probeAt.path();
        if (parent == probeAt.filePath()) return false;
        probeAt = QFileInfo(parent);
    }
    if (!probeAt.isDir()) return false;
    QTemporaryFile probe(probeAt.filePath() + QStringLiteral("/.verlanto-probe-XXXXXX"));
    return probe.open();
}
