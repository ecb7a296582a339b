// Reading and writing imagelib.dat. Only the bytes that carry data travel: the header, the slots
// of the Count tiles and the enable flags. The unused slots are all zeros in the file; saving
// leaves them as a hole (no disk blocks where the file system supports sparse files) and loading
// does not read them.
#include "tilelib/TileLib.h"

#include "base/AtomicFile.h"
#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int64_t SlotSize = sizeof(TTileItem);

// Reads up to size bytes at offset; returns how many arrived, -1 on a read error.
qint64 readAt(QFile& file, qint64 offset, void* target, qint64 size) {
    if (size <= 0) return 0;
    if (!file.seek(offset)) return -1;
    return file.read(static_cast<char*>(target), size);
}

IoResult readError(const QFile& file) {
    return IoResult::failure(
        QStringLiteral("Cannot read file \"%1\". %2")
            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

} // namespace

IoResult TTilelib::LoadTilelib(const QString& filename) {
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return IoResult::failure(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(filename), file.errorString()));
    const qint64 fileSize = file.size();
    const auto damaged = [&filename](const QString& why) {
        return IoResult::failure(QStringLiteral("The library file %1 is damaged: %2.")
                                     .arg(QDir::toNativeSeparators(filename), why));
    };
    // The file always has the same length; a shorter one lost tiles, and saving it again would
    // lose them for good.
    if (fileSize != TileLibFile::Size)
        return damaged(QStringLiteral("it holds %1 bytes, a library file always %2")
                           .arg(fileSize)
                           .arg(TileLibFile::Size));

    // The header and the names go over copies first, so that a refused file changes nothing.
    TileLibFileHeader header{cfg, Count};
    if (readAt(file, 0, &header, sizeof header) < 0) return readError(file);
    if (header.Count < 0 || header.Count > TileLibCapacity)
        return damaged(QStringLiteral("it claims %1 tiles (at most %2)")
                           .arg(header.Count)
                           .arg(TileLibCapacity));
    for (int i = 0; i < header.Count; ++i) {
        decltype(TTileItem::name) name{};
        if (readAt(file, TileLibFile::ItemsOffset + i * SlotSize, &name, sizeof name) < 0)
            return readError(file);
        if (!IsPlainFileName(ToQString(name)))
            return damaged(QStringLiteral("tile %1 is named \"%2\", which is no file name in the "
                                          "library's folders")
                               .arg(i)
                               .arg(ToQString(name)));
    }

    // From here on the object takes the file's content; a read error part way leaves what was read
    // so far, as a short file does.
    noteWrittenSlots();
    cfg = header.cfg;
    Count = header.Count;
    AssignText(cfg.Rootpath, JoinPath(QFileInfo(filename).absolutePath(), QString()));

    auto* const itemBytes = reinterpret_cast<char*>(items);
    const qint64 usedBytes = Count * SlotSize;
    if (readAt(file, TileLibFile::ItemsOffset, itemBytes, usedBytes) < 0) return readError(file);

    // The slots an earlier library left behind get the zeros of the file.
    const qint64 staleEnd = dirtySlots_ * SlotSize;
    if (staleEnd > usedBytes) std::memset(itemBytes + usedBytes, 0, staleEnd - usedBytes);
    dirtySlots_ = Count;

    auto* const enableFlags = reinterpret_cast<unsigned char*>(ItemEnable);
    const qint64 enableRead =
        readAt(file, TileLibFile::ItemEnableOffset, enableFlags, TileLibCapacity);
    if (enableRead < 0) return readError(file);
    // Any non-zero byte means enabled; kept as 0 and 1 so the flags are valid bools.
    for (qint64 i = 0; i < enableRead; ++i) enableFlags[i] = enableFlags[i] != 0;

    for (int i = 0; i < Count; ++i) {
        std::memset(items[i].Reserved, 0, sizeof items[i].Reserved);
        std::memset(items[i].Padding, 0, sizeof items[i].Padding);
    }
    return {};
}

IoResult TTilelib::SaveTilelib() const {
    return WriteTilelib(LibDataFile(rootFolder()));
}

IoResult TTilelib::WriteTilelib(const QString& target) const {
    AtomicFile file(target);
    const TileLibFileHeader header{cfg, Count};
    const bool written =
        file.open() && file.write(&header, sizeof header) &&
        file.write(items, usedSlots() * SlotSize) &&
        // Growing the file to its full length leaves the unused slots as a hole of zeros.
        file.resize(TileLibFile::Size) &&
        file.writeAt(TileLibFile::ItemEnableOffset, ItemEnable, TileLibCapacity) && file.commit();
    if (!written)
        return IoResult::failure(QStringLiteral("Cannot write file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(target), file.errorString()));
    return {};
}
