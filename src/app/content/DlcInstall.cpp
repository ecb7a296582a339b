/*
 * Installs a downloaded content package in stages. Its file, target and entries are checked; Place
 * works out which folders and top-level files it replaces; and when these already hold something,
 * the caller is asked for confirmation. Tile libraries about to be swapped are locked, every entry
 * is extracted into staging folders, and stock counts are optionally carried into the new
 * libraries. PutInPlace then commits the staged folders and renames the files in. Until
 * PutInPlace, writes go only into staging folders. FetchDlcPackage is the separate download step
 * whose result InstallDlcPackage checks first.
 */
#include "app/content/DlcInstall.h"

#include "app/content/DlcStockCarry.h"
#include "app/startup/UnzipPackage.h"
#include "base/FolderLock.h"
#include "base/StagedFolder.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// A failure names no replaced files, and replacesStock stays false.
DlcInstall Failed(const QString& message) {
    return {DlcInstall::Status::Failed, message, {}};
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What the package puts in place: folders replaced as a whole (by their name in the target, ""
// for the target itself) and top-level files replaced one by one.
struct Placement {
    // The cleaned target path. folders holds "" alone when the whole target is swapped.
    QString target;
    QStringList folders;
    QStringList files;

    // The empty name stands for the target itself: with target "T", "" gives "T" and "a" gives
    // "T/a".
    QString folderPath(const QString& name) const {
        return name.isEmpty() ? target : target + '/' + name;
    }
    // The folder that holds what is replaced, and the names replaced in it.
    QString holder() const {
        // When the target itself is swapped, what is replaced sits in its parent folder, so the
        // question names the parent.
        return folders == QStringList{QString()} ? QFileInfo(target).path() : target;
    }
    // A folder counts only when it holds an entry, hidden ones included, so an existing empty
    // folder is replaced without asking. A whole-target swap reports the target's own name, as its
    // holder shows it.
    QStringList existing() const {
        QStringList names;
        for (const QString& name : folders) {
            const QDir folder(folderPath(name));
            if (folder.exists() &&
                !folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                names.append(QFileInfo(folderPath(name)).fileName());
        }
        for (const QString& name : files)
            if (QFileInfo::exists(target + '/' + name)) names.append(name);
        return names;
    }
    // True when any replaced folder has a stock file, which is what keepStock would carry.
    bool replacesStock() const {
        for (const QString& name : folders)
            if (QFileInfo::exists(StockFile(folderPath(name)))) return true;
        return false;
    }
};

// The whole target is swapped when it does not exist yet, is already a library, or the package
// holds imagelib.dat at its top. Otherwise each entry is sorted by its first path segment: e.g.
// "a/x.png" makes "a" a replaced folder, and "readme.txt" a replaced file.
Placement Place(const std::vector<PackageEntry>& entries, const QString& target) {
    Placement placement{target, {}, {}};
    const bool makesLibrary =
        std::any_of(entries.begin(), entries.end(), [](const PackageEntry& entry) {
            return !entry.folder && entry.path == QLatin1String("imagelib.dat");
        });
    if (!QFileInfo::exists(target) || IsTileLibFolder(target) || makesLibrary) {
        placement.folders.append(QString());
        return placement;
    }
    for (const PackageEntry& entry : entries) {
        const QString top = entry.path.section('/', 0, 0);
        QStringList& units =
            entry.folder || entry.path.contains('/') ? placement.folders : placement.files;
        // Each top name is added once; an entry whose first segment is empty adds nothing.
        if (!top.isEmpty() && !units.contains(top)) units.append(top);
    }
    return placement;
}

QString StockNote(const QString& library, const CarriedStock& carried) {
    return QStringLiteral("Stock of \"%1\": counts kept for tiles: %2; dropped, as the new library "
                          "has no tile of their file name: %3.")
        .arg(Native(library))
        .arg(carried.kept)
        .arg(carried.dropped);
}

// Puts each staged folder in its target's place and moves each top-level file from scratch into
// the target. A failure stops; what was placed before it stays, each folder whole.
IoResult PutInPlace(const Placement& placement,
                    std::map<QString, std::unique_ptr<StagedFolder>>& staged,
                    const StagedFolder* scratch) {
    // Folders are committed first, in the map's name order, and the first failed commit stops. A
    // commit's non-empty message is kept as a warning and does not stop.
    QStringList warnings;
    for (auto& [name, staging] : staged) {
        const IoResult committed = staging->commit();
        if (!committed) return committed;
        if (!committed.message.isEmpty()) warnings.append(committed.message);
    }
    for (const QString& name : placement.files) {
        const QString to = placement.target + '/' + name;
        // A folder standing where a file goes is refused rather than renamed over.
        if (QFileInfo(to).isDir())
            return IoResult::failure(
                QStringLiteral("Cannot write \"%1\": a folder of that name is in the way. Move "
                               "it elsewhere and install again.")
                    .arg(Native(to)));
        // The scratch folder was made for the target, so each file moves into the target by a
        // rename. errno gives the system's reason when it fails.
        if (std::rename(QFile::encodeName(scratch->path() + '/' + name).constData(),
                        QFile::encodeName(to).constData()) != 0)
            return IoResult::failure(
                QStringLiteral("Cannot write \"%1\": %2")
                    .arg(Native(to),
                         QString::fromStdString(std::generic_category().message(errno))));
    }
    // Success carries the commit warnings joined by line breaks; the text is empty when there were
    // none.
    return IoResult::warning(warnings.join('\n'));
}

} // namespace

IoResult FetchDlcPackage(DlcDownloader& downloader, const TdlcItem& item,
                         const Progress& progress) {
    // The target is checked before a local copy counts as done, so a package with a refused target
    // is never reported fetched.
    if (const auto refused = DlcTargetRefusal(item)) return IoResult::failure(*refused);
    // A local file of exactly the listed size counts as already downloaded, and nothing is
    // requested.
    if (DLC_LocalFileOK(item.LocalFile, item.size)) return {};
    return downloader.DLC_Download(item.url, item.LocalFile, {item.size, 0}, progress);
}

DlcInstall InstallDlcPackage(const TdlcItem& item, const DlcInstallOptions& options,
                             const Progress& progress, const DlcUnpackLimits& limits) {
    // Checks run in this order: downloaded, target allowed, entries readable, package acceptable.
    // The first that fails returns before anything is written.
    if (!DLC_LocalFileOK(item.LocalFile, item.size))
        return {DlcInstall::Status::NotDownloaded,
                QStringLiteral("The package \"%1\" has not been downloaded.").arg(item.name),
                {}};
    if (const auto refused = DlcTargetRefusal(item)) return Failed(*refused);
    std::vector<PackageEntry> entries;
    if (const IoResult read = ReadPackageEntries(item.LocalFile, entries); !read)
        return Failed(read.message);
    if (const auto refused = DlcPackageRefusal(item.name, entries, item.targetpath, limits))
        return Failed(*refused);

    const Placement placement = Place(entries, QDir::cleanPath(item.targetpath));
    const QStringList existing = placement.existing();
    // Without replaceExisting, the result carries the names and whether stock is at stake, so the
    // caller can ask and run again with the options set.
    if (!existing.isEmpty() && !options.replaceExisting) {
        DlcInstall ask{
            DlcInstall::Status::NeedsConfirmation,
            QStringLiteral("Installing \"%1\" replaces what is in \"%2\": %3. Replace it?")
                .arg(item.name, Native(placement.holder()), existing.join(QStringLiteral(", "))),
            existing, placement.replacesStock()};
        if (ask.replacesStock)
            ask.message += QStringLiteral(" The stock counts of what it replaces are dropped "
                                          "unless you keep them.");
        return ask;
    }

    // A library another writer is changing (a command, the library editor) is not replaced under
    // it; the locks are held until the swaps are done.
    std::vector<FolderLock> locks;
    // Only folders that are tile libraries now are locked. A lock that cannot be held stops the
    // install before anything is staged.
    for (const QString& name : placement.folders) {
        const QString folder = placement.folderPath(name);
        if (!IsTileLibFolder(folder)) continue;
        locks.push_back(FolderLock::take(folder));
        if (!locks.back().held())
            return Failed(QStringLiteral("The package \"%1\" was not installed: %2")
                              .arg(item.name, locks.back().problem()));
    }

    // Staging folders beside what they replace, on the same drive, so that each is put in place
    // by a rename.
    std::map<QString, std::unique_ptr<StagedFolder>> staged;
    // Each staging folder is keyed by its name in placement.folders ("" for the whole target), and
    // destination looks entries up by that key.
    for (const QString& name : placement.folders) {
        auto staging = std::make_unique<StagedFolder>(placement.folderPath(name));
        if (!staging->isValid())
            return Failed(QStringLiteral("The package \"%1\" was not installed: %2")
                              .arg(item.name, staging->errorString()));
        staged.emplace(name, std::move(staging));
    }
    std::unique_ptr<StagedFolder> scratch;
    // A scratch folder is made only when the package has top-level files.
    if (!placement.files.isEmpty()) {
        scratch = std::make_unique<StagedFolder>(placement.target);
        if (!scratch->isValid())
            return Failed(QStringLiteral("The package \"%1\" was not installed: %2")
                              .arg(item.name, scratch->errorString()));
    }
    // With a whole-target swap, every entry goes under that one staging folder. Otherwise an entry
    // whose top is a replaced folder goes into that folder's staging with its top cut off:
    // "a/x.png" lands in a's staging as "x.png". Anything else is a top-level file and goes to
    // scratch.
    const auto destination = [&](const QString& path) {
        if (const auto whole = staged.find(QString()); whole != staged.end())
            return whole->second->path() + '/' + path;
        const QString top = path.section('/', 0, 0);
        if (const auto folder = staged.find(top); folder != staged.end())
            return QDir(folder->second->path()).filePath(path.section('/', 1));
        return scratch->path() + '/' + path;
    };
    const IoResult extracted = ExtractPackage(item.LocalFile, destination, progress);
    // A cancel is told apart from a failure, and both return before anything is placed.
    if (extracted.cancelled) return {DlcInstall::Status::Cancelled, extracted.message, {}};
    if (!extracted) return Failed(extracted.message);

    QStringList notes;
    // Stock moves only between libraries, so both the old folder and its staged replacement must
    // be tile libraries. A stock that cannot be carried stops the install before anything is
    // placed.
    if (options.keepStock) {
        for (const auto& [name, staging] : staged) {
            const QString old = placement.folderPath(name);
            if (!IsTileLibFolder(old) || !IsTileLibFolder(staging->path())) continue;
            CarriedStock carried;
            if (const IoResult kept = CarryStock(old, staging->path(), carried); !kept)
                return Failed(QStringLiteral("The package \"%1\" was not installed, as the stock "
                                             "could not be kept: %2")
                                  .arg(item.name, kept.message));
            // A note is added only when some count was kept or dropped.
            if (carried.kept + carried.dropped > 0) notes.append(StockNote(old, carried));
        }
    }
    // Placing comes last, after every check, the extraction and the stock carrying have succeeded.
    // Warnings from placing join the stock notes in the Installed message.
    const IoResult placed = PutInPlace(placement, staged, scratch.get());
    if (!placed) return Failed(placed.message);
    if (!placed.message.isEmpty()) notes.append(placed.message);
    return {DlcInstall::Status::Installed, notes.join('\n'), {}};
}
