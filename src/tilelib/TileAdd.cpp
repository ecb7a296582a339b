// Adding photographs to a library as new tiles.
#include "tilelib/TileLib.h"

#include "base/ShortText.h"
#include "tilelib/TilePrepare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Fails when the file cannot be opened, is written short or cannot be flushed; the message carries
// the QFile error text.
IoResult WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return IoResult::failure(
            QStringLiteral("Cannot write file \"%1\". %2").arg(Shown(path), file.errorString()));
    return {};
}

// Writes the photograph's bytes as the library's copy of it, replacing a file of that name. A
// photograph picked from the library's own `source` folder is already in place.
IoResult CopyPhoto(const QString& from, const QByteArray& bytes, const QString& to) {
    // canonicalFilePath is empty for a missing file. The isEmpty check keeps two missing paths
    // from counting as one file, so the copy is skipped only when the photograph already sits at
    // the destination.
    const QString fromPath = QFileInfo(from).canonicalFilePath();
    if (!fromPath.isEmpty() && fromPath == QFileInfo(to).canonicalFilePath()) return {};
    QFile old(to);
    if (old.exists() && !old.remove())
        return IoResult::failure(
            QStringLiteral("Cannot replace file \"%1\". %2").arg(Shown(to), old.errorString()));
    return WriteFile(to, bytes);
}

// Only read and decode failures count. A tile with an UnwritableFormat problem still stops the run
// under skipUnreadable.
bool Unreadable(const PreparedTile& tile) {
    return tile.problem == PreparedTile::Problem::UnreadableFile ||
           tile.problem == PreparedTile::Problem::UnreadablePhoto;
}

// How many photographs are prepared at once before they are appended.
constexpr int PrepareBatch = 16;

} // namespace

std::optional<AddImgResult> TTilelib::addRefusal() const {
    // A full library is not a failure: it comes back as LibraryFull with no message, which
    // AddImgFiles tells apart from damage.
    if (Count >= MaxAddedTiles) {
        AddImgResult full;
        full.status = AddStatus::LibraryFull;
        return full;
    }
    if (Count < 0)
        return AddImgResult::failure(
            QStringLiteral("The library is damaged: it claims %1 tiles.").arg(Count));
    if (cfg.widthPx <= 0 || cfg.heightPx <= 0 || cfg.widthPx >= MaxTileSide ||
        cfg.heightPx >= MaxTileSide)
        return AddImgResult::failure(
            QStringLiteral("The library is damaged: its tile pictures are %1 x %2 pixels.")
                .arg(cfg.widthPx)
                .arg(cfg.heightPx));
    return std::nullopt;
}

AddImgResult TTilelib::appendTile(const QString& fullname, const PreparedTile& tile) {
    // GetsourceName and GetFullName build their paths from slot Count's name, so the name must be
    // set before the copy and the write.
    AssignText(items[Count].name, QFileInfo(fullname).fileName());
    // The order of checks matters. An unreadable file stops before anything is written; an
    // undecodable photograph stops only after its copy is in `source`.
    if (tile.problem == PreparedTile::Problem::UnreadableFile)
        return AddImgResult::failure(
            QStringLiteral("Cannot read file \"%1\". %2").arg(Shown(fullname), tile.detail));
    if (const IoResult copied = CopyPhoto(fullname, tile.photo, GetsourceName(Count)); !copied)
        return AddImgResult::failure(copied.message);
    if (tile.problem == PreparedTile::Problem::UnreadablePhoto)
        return AddImgResult::failure(
            QStringLiteral("Cannot load picture \"%1\". %2").arg(Shown(fullname), tile.detail));
    if (tile.problem == PreparedTile::Problem::UnwritableFormat)
        return AddImgResult::failure(
            QStringLiteral("Cannot save picture \"%1\" as \"%2\". %3")
                .arg(Shown(fullname), Shown(GetFullName(Count)), tile.detail));
    if (const IoResult written = WriteFile(GetFullName(Count), tile.readyPicture); !written)
        return AddImgResult::failure(written.message);

    TTileItem& item = items[Count];
    // The descriptions and Count change only after both files are written, so any earlier failure
    // leaves no new tile.
    item.ICinfo = tile.ICinfo;
    std::copy(tile.ICinfoRot.begin(), tile.ICinfoRot.end(), item.ICinfoRot);
    ++Count;
    return {};
}

AddImgResult TTilelib::AddImgFile2(const QString& fullname) {
    if (auto refusal = addRefusal()) return *refusal;
    return appendTile(
        fullname, PrepareTile(fullname, QFileInfo(fullname).fileName(), cfg.widthPx, cfg.heightPx));
}

AddImgResult TTilelib::AddImgFiles(const QStringList& fullnames, const Progress& progress,
                                   const AddImgOptions& options) {
    AddImgResult outcome;
    const int total = static_cast<int>(fullnames.size());
    // Batches of PrepareBatch limit how many prepared pictures are held at once. For example, 40
    // files run as batches 0-15, 16-31 and 32-39.
    for (int start = 0; start < total; start += PrepareBatch) {
        if (progress.cancelled()) {
            outcome.status = AddStatus::Cancelled;
            return outcome;
        }
        const int end = std::min(total, start + PrepareBatch);

        // Prepare the files that will become tiles: new names (each once), as many as there is
        // room for. Preparing only reads, so it runs on all cores; the library and its folder
        // change only below, one file after the other.
        std::vector<QString> names(end - start);
        std::vector<char> wanted(end - start, 0);
        QSet<QString> namesWanted;
        // room starts from the free slots. When Count is MaxAddedTiles - 3, at most 3 files of the
        // batch are prepared ahead.
        int room = MaxAddedTiles - std::max(Count, 0);
        for (int i = start; i < end; ++i) {
            QString& name = names[i - start];
            name = QFileInfo(fullnames[i]).fileName();
            // A name repeated in the batch is prepared only for its first file. The repeat is
            // skipped below once the first is appended, or else prepared there on demand.
            if (room > 0 && !ImgFileExists(name) && !namesWanted.contains(name)) {
                namesWanted.insert(name);
                wanted[i - start] = 1;
                --room;
            }
        }
        std::vector<PreparedTile> prepared(end - start);
        const int widthPx = cfg.widthPx;
        const int heightPx = cfg.heightPx;
        // With an unusable tile size nothing is prepared ahead; the loop below stops at
        // addRefusal, or refuses each file there, before any preparing.
        if (widthPx > 0 && heightPx > 0) {
#pragma omp parallel for schedule(dynamic)
            // Each iteration writes only its own element of prepared. Dynamic scheduling hands out
            // files one by one as threads free up.
            for (int i = start; i < end; ++i)
                if (wanted[i - start])
                    prepared[i - start] = PrepareTile(fullnames[i], names[i - start], widthPx,
                                                      heightPx, options.findCap);
        }

        for (int i = start; i < end; ++i) {
            // This is checked again because files appended earlier in this loop, including an
            // earlier file of the same name, now count as tiles.
            if (ImgFileExists(names[i - start])) {
                outcome.skipped.append(fullnames[i]);
                continue;
            }
            if (auto refusal = addRefusal()) {
                // Any refusal other than a full library is damage and ends the run. A full library
                // only refuses the remaining files one by one.
                if (refusal->status != AddStatus::LibraryFull) return *refusal;
                outcome.status = AddStatus::LibraryFull;
                outcome.refused.append(fullnames[i]);
                continue;
            }
            // A photograph skipped above leaves room for one that was not prepared.
            if (!wanted[i - start])
                prepared[i - start] =
                    PrepareTile(fullnames[i], names[i - start], widthPx, heightPx, options.findCap);
            const PreparedTile& tile = prepared[i - start];
            if (options.skipUnreadable && Unreadable(tile)) {
                if (!outcome.unreadable.contains(names[i - start]))
                    outcome.unreadable.append(names[i - start]);
                continue;
            }
            // A failure returns at once but carries the lists gathered so far, so the caller still
            // learns what was skipped, refused or left out.
            if (AddImgResult added = appendTile(fullnames[i], tile); !added) {
                added.unreadable = outcome.unreadable;
                added.capNotFound = outcome.capNotFound;
                added.skipped = outcome.skipped;
                added.refused = outcome.refused;
                return added;
            }
            if (tile.capNotFound) outcome.capNotFound.append(names[i - start]);
        }
        // Progress is reported as percent of files handled after each batch. total is above zero
        // here, because the loop runs only when there are files.
        progress.report(100 * end / total);
    }
    return outcome;
}
