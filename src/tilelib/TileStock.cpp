/*
 * Keeps per-tile cap counts in memory and moves them to and from stock.dat, which is a 16-byte
 * header followed by one 32-bit count per tile. owned_ grows only as far as the highest id set, so
 * later ids read as 0. known_ becomes true on any setOwned or successful load and false on clear.
 * load checks everything in local copies before touching the object.
 */
#include "tilelib/TileStock.h"

#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr char Magic[4] = {'V', 'S', 'T', 'K'};

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString StockFile(const QString& folder) {
    return JoinPath(folder, QStringLiteral("stock.dat"));
}

std::int32_t TileStock::owned(int id) const {
    // Any id outside the vector, including a negative one, reads as 0 rather than failing.
    return id >= 0 && id < int(owned_.size()) ? owned_[id] : 0;
}

void TileStock::setOwned(int id, std::int32_t count) {
    if (id < 0 || id >= TileLibCapacity) return;
    // Growing pads with zeros: setting id 5 on an empty stock makes six entries, five of them 0.
    if (id >= int(owned_.size())) owned_.resize(std::size_t(id) + 1, 0);
    // Counts are clamped, not refused: -3 stores 0 and 2000000 stores MaxOwned.
    owned_[id] = std::clamp(count, 0, MaxOwned);
    known_ = true;
}

std::vector<std::int32_t> TileStock::counts(int tiles) const {
    // A negative tiles gives an empty vector.
    std::vector<std::int32_t> result(std::size_t(std::max(tiles, 0)), 0);
    for (int t = 0; t < int(result.size()); ++t) result[t] = owned(t);
    return result;
}

void TileStock::clear() {
    known_ = false;
    owned_.clear();
}

IoResult TileStock::load(const QString& folder) {
    const QString fileName = StockFile(folder);
    QFile file(fileName);
    if (!file.exists()) {
        clear();
        return {};
    }
    const auto refuse = [&](const QString& why) {
        return IoResult::failure(
            QStringLiteral("The stock file %1 is damaged: %2 To start a new stock with every "
                           "count 0, run: verlanto library stock \"%3\" --reset")
                .arg(native(fileName), why, native(folder)));
    };
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(native(fileName), file.errorString()));
    TStockFileHeader header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.Magic, Magic, sizeof Magic) != 0)
        return refuse(QStringLiteral("it is not a stock file."));
    if (header.Version != StockFileVersion)
        return refuse(QStringLiteral("it has version %1.").arg(header.Version));
    // Bounding Count before sizing the vector caps the read at 10001 entries, 40004 bytes,
    // whatever a damaged header claims.
    if (header.Count < 0 || header.Count > TileLibCapacity)
        return refuse(QStringLiteral("it claims %1 tiles.").arg(header.Count));
    std::vector<TStockEntry> entries(std::size_t(header.Count));
    const qint64 bytes = qint64(entries.size() * sizeof(TStockEntry));
    if (file.read(reinterpret_cast<char*>(entries.data()), bytes) != bytes)
        return refuse(QStringLiteral("it ends early."));
    std::vector<std::int32_t> owned(entries.size());
    for (std::size_t t = 0; t < entries.size(); ++t) {
        if (entries[t].Owned < 0 || entries[t].Owned > MaxOwned)
            return refuse(QStringLiteral("tile %1 has %2 caps.").arg(t).arg(entries[t].Owned));
        owned[t] = entries[t].Owned;
    }
    // owned_ and known_ change only here, after every entry has passed, so a refused file leaves
    // the previous stock as it was.
    owned_ = std::move(owned);
    known_ = true;
    return {};
}

IoResult TileStock::save(const QString& folder, int tiles) const {
    const QString fileName = StockFile(folder);
    QSaveFile file(fileName);
    TStockFileHeader header{};
    std::memcpy(header.Magic, Magic, sizeof Magic);
    header.Version = StockFileVersion;
    // tiles is clamped to 0 to TileLibCapacity, and tiles past owned_ are written as 0, so the
    // file covers exactly header.Count tiles.
    header.Count = std::clamp(tiles, 0, TileLibCapacity);
    std::vector<TStockEntry> entries(std::size_t(header.Count));
    for (int t = 0; t < header.Count; ++t) entries[t].Owned = owned(t);
    const qint64 bytes = qint64(entries.size() * sizeof(TStockEntry));
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header &&
        file.write(reinterpret_cast<const char*>(entries.data()), bytes) == bytes && file.commit();
    if (!written)
        return IoResult::failure(QStringLiteral("Cannot write file \"%1\". %2")
                                     .arg(native(fileName), file.errorString()));
    return {};
}
