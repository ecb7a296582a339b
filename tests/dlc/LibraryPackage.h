#pragma once
// Content packages for the downloader's tests: a new, empty tile library packed as a ZIP file.

#include "DlcTestSupport.h"

#include "packing/ZipWriter.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

#include <memory>

namespace dlctest {

// Every file below root with its content.
inline QMap<QString, QByteArray> FilesBelow(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), DlcFolders::read(path));
    }
    return files;
}

// A package of the given entries.
inline QByteArray PackageOf(const std::vector<ZipEntry>& entries) {
    QTemporaryDir work;
    EXPECT_TRUE(WriteZip(work.filePath("p.zip"), entries).ok);
    return DlcFolders::read(work.filePath("p.zip"));
}

// A new, empty library named name packed as a package whose entries lie below prefix. A library
// file is large: each package is made once for all tests.
inline QByteArray LibraryPackage(const QString& name, const QString& prefix) {
    static QMap<QString, QByteArray> made;
    const QString key = name + '|' + prefix;
    if (made.contains(key)) return made.value(key);
    QTemporaryDir work;
    const QString library = work.filePath("library");
    QDir().mkpath(library);
    auto lib = std::make_unique<TTilelib>();
    EXPECT_TRUE(CreateTileLib(*lib, library, name, {40, 40, TileUnitPixel, 100, 40, 40}).ok);
    std::vector<ZipEntry> entries;
    for (const auto& [path, bytes] : FilesBelow(library).asKeyValueRange())
        entries.push_back({prefix + path, bytes});
    EXPECT_TRUE(WriteZip(work.filePath("p.zip"), entries).ok);
    made.insert(key, DlcFolders::read(work.filePath("p.zip")));
    return made.value(key);
}

} // namespace dlctest
