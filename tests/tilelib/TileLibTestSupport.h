#pragma once
// Shared helpers of the tile library tests: filled tiles, library files and raw file access.

#include "base/ShortText.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tilelibtest {

// A tile whose every byte depends on seed: name "tile<seed>.jpg", a use count and colour
// descriptions of arbitrary bytes. Reserved bytes stay zero, as in every sound file.
inline TTileItem filledTile(int seed) {
    TTileItem tile{};
    tile.name.assign("tile" + std::to_string(seed) + ".jpg");
    tile.UseCount = 3 * seed + 1;
    auto* colour = reinterpret_cast<std::uint8_t*>(&tile.ICinfo);
    const std::size_t colourBytes = sizeof(TTileItem) - offsetof(TTileItem, ICinfo);
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (std::size_t i = 0; i < colourBytes; ++i) {
        state = state * 1664525u + 1013904223u;
        colour[i] = static_cast<std::uint8_t>(state >> 24);
    }
    return tile;
}

// Fills lib with count tiles (seeds firstSeed, firstSeed + 1, ...), a configuration named name in
// folder, and enable flags that differ from tile to tile.
inline void fillLibrary(TTilelib& lib, const QString& folder, const char* name, int count,
                        int firstSeed = 0) {
    lib.cfg = DefaultTileLibCfg();
    AssignText(lib.cfg.Rootpath, JoinPath(folder, QString()));
    lib.cfg.name.assign(name);
    lib.cfg.Widthf = 30.5f;
    lib.cfg.Heightf = 20.25f;
    lib.cfg.SizeUnit = TileUnitMillimetre;
    lib.cfg.DPI = 200;
    lib.Count = count;
    for (int i = 0; i < count; ++i) lib.items[i] = filledTile(firstSeed + i);
    for (int i = 0; i < TileLibCapacity; ++i) lib.ItemEnable[i] = (i + firstSeed) % 3 != 0;
}

inline std::vector<char> headerBytes(const TTilelib& lib) {
    const TileLibFileHeader header{lib.cfg, lib.Count};
    const auto* bytes = reinterpret_cast<const char*>(&header);
    return {bytes, bytes + sizeof header};
}

inline std::vector<char> slotBytes(const TTilelib& lib, int slotCount) {
    const auto* bytes = reinterpret_cast<const char*>(lib.items);
    return {bytes, bytes + slotCount * sizeof(TTileItem)};
}

inline std::vector<char> enableBytes(const TTilelib& lib) {
    const auto* bytes = reinterpret_cast<const char*>(lib.ItemEnable);
    return {bytes, bytes + TileLibCapacity};
}

inline QByteArray readFileRange(const QString& path, qint64 offset, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return {};
    return file.read(size);
}

inline bool writeFileRange(const QString& path, qint64 offset, const void* data, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) &&
           file.write(static_cast<const char*>(data), size) == size;
}

inline bool equalBytes(const QByteArray& a, const std::vector<char>& b) {
    return static_cast<std::size_t>(a.size()) == b.size() &&
           std::equal(b.begin(), b.end(), a.constData());
}

} // namespace tilelibtest
