#pragma once
// Writing ZIP archives. Every entry gets the same fixed date, so the same content always gives the
// same archive bytes and a rebuilt archive differs only where its content does.

#include "base/IoResult.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ZipEntry {
    QString name;    // path inside the archive, written as given
    QByteArray data; // content; a name ending in "/" makes a folder entry and ignores it
};

// Replaces zipFile with an archive of the entries in the given order. Names are not checked, so
// archives with any entry name can be made (tests of the reader need unsafe ones).
IoResult WriteZip(const QString& zipFile, const std::vector<ZipEntry>& entries);

// Replaces zipFile with an archive of every file below folder, each named by its path relative to
// folder with "/" between folders, in name order. Files are streamed, not held in memory.
IoResult ZipFolder(const QString& folder, const QString& zipFile);
