/*
 * Decides from an archive's stated sizes whether a package may be unpacked, before anything is
 * written. DlcPackageRefusal runs its checks in order and returns the first refusal. First it
 * compares the sum of entry sizes with limits.maxBytes, then with the free space on the drive
 * found through ExistingFolder. Last it checks each file entry's unpacked-to-packed ratio, except
 * library files, which are held to TileLibFile::Size instead.
 */
#include "app/content/DlcPackageCheck.h"

#include "tilelib/TileLibTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// The folder itself or its nearest parent that exists: where its drive can be asked.
QString ExistingFolder(QString folder) {
    // Climbs to the parent until a folder exists. The second test stops at the root, whose path is
    // itself, so a target on a missing drive ends at that root instead of looping.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder)
        folder = QFileInfo(folder).path();
    return folder;
}

bool IsLibraryFile(const PackageEntry& entry) {
    // Only the last path part is compared, so imagelib.dat in any subfolder of the archive counts
    // as a library file.
    return entry.path.section('/', -1) == QLatin1String("imagelib.dat");
}

} // namespace

std::optional<QString> DlcPackageRefusal(const QString& name,
                                         const std::vector<PackageEntry>& entries,
                                         const QString& targetFolder,
                                         const DlcUnpackLimits& limits) {
    const auto refused = [&](const QString& why) {
        return QStringLiteral("The package \"%1\" was not installed: %2").arg(name, why);
    };
    const QString retry = QStringLiteral("Download it again later; if it stays so, tell the "
                                         "content server's keeper.");
    qint64 total = 0; // stays at most limits.maxBytes, so that adding cannot overflow
    for (const PackageEntry& entry : entries) {
        // Comparing against maxBytes - total instead of adding keeps the sum from overflowing.
        // With 16 GiB allowed and 10 GiB already counted, an entry of 7 GiB is refused.
        if (entry.size > limits.maxBytes - total)
            return refused(QStringLiteral("unpacked it would hold more than %1 bytes. %2")
                               .arg(limits.maxBytes)
                               .arg(retry));
        total += entry.size;
    }
    const QString drive = ExistingFolder(targetFolder);
    // bytesAvailable is -1 when the drive cannot be asked, and then the free-space check is
    // skipped.
    const qint64 free = QStorageInfo(drive).bytesAvailable();
    if (free >= 0 && total > free)
        return refused(QStringLiteral("unpacked it needs %1 bytes, and only %2 are free on the "
                                      "drive of \"%3\". Make room on that drive and try again.")
                           .arg(total)
                           .arg(free)
                           .arg(QDir::toNativeSeparators(drive)));
    for (const PackageEntry& entry : entries) {
        // Folder entries hold no data to check.
        if (entry.folder) continue;
        if (IsLibraryFile(entry)) {
            // The fixed length is required both ways, so a shorter library file is refused as well
            // as a longer one; its ratio is never checked.
            if (entry.size != TileLibFile::Size)
                return refused(QStringLiteral("its library file \"%1\" states %2 bytes, where "
                                              "every library file holds %3. %4")
                                   .arg(entry.path)
                                   .arg(entry.size)
                                   .arg(TileLibFile::Size)
                                   .arg(retry));
            continue;
        }
        // Entries up to ratioFloorBytes are exempt, and a packed size of 0 is taken as 1 so the
        // division is defined. With the defaults, 300 MiB from 1 MiB (ratio 300) is refused, while
        // 150 MiB from 1 MiB passes. The ratio is an integer quotient, so 200.9 counts as 200.
        if (entry.size > limits.ratioFloorBytes &&
            entry.size / std::max<qint64>(entry.packedSize, 1) > limits.maxRatio)
            return refused(QStringLiteral("its entry \"%1\" would unpack from %2 to %3 bytes, "
                                          "more than %4 times its packed size; such a package "
                                          "is made to fill the drive. %5")
                               .arg(entry.path)
                               .arg(entry.packedSize)
                               .arg(entry.size)
                               .arg(limits.maxRatio)
                               .arg(retry));
    }
    return std::nullopt;
}
