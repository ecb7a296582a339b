#pragma once
// Content packages for the downloader's tests: a new, empty tile library packed as a ZIP file.

#include "DlcTestSupport.h"

#include "packing/ZipWriter.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileStock.h"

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

// Makes folder a library named name whose tiles have the given file names (their pictures are
// small files in `ready`, not photographs), with stock counts for the first tiles if given.
inline void MakeLibrary(const QString& folder, const QString& name, const QStringList& tiles,
                        const std::vector<std::int32_t>& stock = {}) {
    QDir().mkpath(folder);
    auto lib = std::make_unique<TTilelib>();
    ASSERT_TRUE(CreateTileLib(*lib, folder, name, {40, 40, TileUnitPixel, 100, 40, 40}).ok);
    for (int id = 0; id < tiles.size(); ++id) {
        lib->items[id].name.assign(tiles[id].toStdString());
        ASSERT_TRUE(DlcFolders::write(folder + "/ready/" + tiles[id], tiles[id].toUtf8()));
    }
    lib->Count = static_cast<std::int32_t>(tiles.size());
    ASSERT_TRUE(lib->SaveTilelib().ok);
    if (stock.empty()) return;
    TileStock counts;
    for (std::size_t id = 0; id < stock.size(); ++id) counts.setOwned(int(id), stock[id]);
    ASSERT_TRUE(counts.save(folder, lib->Count).ok);
}

// The library in folder packed as a package whose entries lie below prefix.
inline QByteArray PackedLibrary(const QString& folder, const QString& prefix) {
    std::vector<ZipEntry> entries;
    for (const auto& [path, bytes] : FilesBelow(folder).asKeyValueRange())
        entries.push_back({prefix + path, bytes});
    return PackageOf(entries);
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
    made.insert(key, PackedLibrary(library, prefix));
    return made.value(key);
}

} // namespace dlctest
