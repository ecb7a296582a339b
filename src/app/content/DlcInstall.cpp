#include "app/content/DlcInstall.h"

#include "app/startup/UnzipPackage.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

DlcInstall Failed(const QString& message) {
    return {DlcInstall::Status::Failed, message, {}};
}

// The top-level names of the package that are already in target, in package order.
QStringList ExistingNames(const std::vector<PackageEntry>& entries, const QString& target) {
    QStringList names;
    const QDir dir(target);
    for (const PackageEntry& entry : entries) {
        const QString top = entry.path.section('/', 0, 0);
        if (!top.isEmpty() && !names.contains(top) && QFileInfo::exists(dir.filePath(top)))
            names.append(top);
    }
    return names;
}

} // namespace

IoResult FetchDlcPackage(DlcDownloader& downloader, const TdlcItem& item,
                         const Progress& progress) {
    if (const auto refused = DlcTargetRefusal(item)) return IoResult::failure(*refused);
    if (DLC_LocalFileOK(item.LocalFile, item.size)) return {};
    return downloader.DLC_Download(item.url, item.LocalFile, {item.size, 0}, progress);
}

DlcInstall InstallDlcPackage(const TdlcItem& item, bool replaceExisting, const Progress& progress) {
    if (!DLC_LocalFileOK(item.LocalFile, item.size))
        return {DlcInstall::Status::NotDownloaded,
                QStringLiteral("The package \"%1\" has not been downloaded.").arg(item.name),
                {}};
    if (const auto refused = DlcTargetRefusal(item)) return Failed(*refused);
    std::vector<PackageEntry> entries;
    if (const IoResult read = ReadPackageEntries(item.LocalFile, entries); !read)
        return Failed(read.message);
    qint64 unpacked = 0;
    for (const PackageEntry& entry : entries) {
        unpacked += std::min(entry.size, DlcMaxUnpackedBytes + 1);
        if (unpacked > DlcMaxUnpackedBytes)
            return Failed(QStringLiteral("The package \"%1\" was not installed: unpacked it "
                                         "would hold more than %2 bytes.")
                              .arg(item.name)
                              .arg(DlcMaxUnpackedBytes));
    }

    const QStringList existing = ExistingNames(entries, item.targetpath);
    if (!existing.isEmpty() && !replaceExisting)
        return {DlcInstall::Status::NeedsConfirmation,
                QStringLiteral("Installing \"%1\" replaces what is in \"%2\": %3. Replace it?")
                    .arg(item.name, QDir::toNativeSeparators(item.targetpath),
                         existing.join(QStringLiteral(", "))),
                existing};

    const IoResult unpackedResult = UnzipPackage(item.LocalFile, item.targetpath, progress);
    if (unpackedResult.cancelled)
        return {DlcInstall::Status::Cancelled, unpackedResult.message, {}};
    if (!unpackedResult) return Failed(unpackedResult.message);
    return {};
}
