/*
 * Delivers three pieces of content in order (help, patterns, library) after clearing what killed
 * runs left. Each piece is copied from the program's resources to disk, through AtomicFile, only
 * when no file of that name exists yet. The two zips are then unpacked through UnzipPackage when
 * their mark is missing, with the observer told when each unpack starts and ends. Any failure
 * returns at once, so later pieces wait for the next start.
 */
#include "app/startup/UnpackContent.h"

#include "base/AtomicFile.h"
#include "resources/PackagedResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One MiB per read keeps memory use bounded however large the resource is.
constexpr qint64 CopyChunk = 1 << 20;

QString Join(const QString& folder, const char* entry) {
    return folder + '/' + entry;
}

// Copies a resource into a new file that appears only once it is complete.
IoResult WriteResource(const char* resource, const QString& file) {
    QFile in(resource);
    // A resource that cannot be opened is reported as a damaged program, not as a write failure.
    if (!in.open(QIODevice::ReadOnly))
        return IoResult::failure(
            QString("The program is damaged: its packaged file \"%1\" is missing").arg(resource));
    AtomicFile out(file);
    const auto failed = [&](const QString& why) {
        return IoResult::failure(
            QString("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(file), why));
    };
    if (!out.open()) return failed(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(CopyChunk);
        // An empty read before atEnd means the resource stopped giving data; without this check
        // the loop would never end.
        if (chunk.isEmpty()) return failed(QString("its packaged file cannot be read"));
        if (!out.write(chunk)) return failed(out.errorString());
    }
    // Every early return above skips commit.
    if (!out.commit()) return failed(out.errorString());
    return {};
}

IoResult WriteIfMissing(const char* resource, const QString& file) {
    // Only existence is checked, not content or size, so any existing file of that name is kept as
    // it is.
    if (QFileInfo::exists(file)) return {};
    return WriteResource(resource, file);
}

IoResult Unpack(const QString& label, const QString& zipFile, const QString& target,
                const UnpackObserver& observer, const QString& mark = {}) {
    if (observer.packageStarted) observer.packageStarted(label);
    IoResult result = UnzipPackage(zipFile, target, observer.entryProgress, mark);
    if (observer.packageFinished) observer.packageFinished();
    return result;
}

} // namespace

IoResult UnpackContent(const AppFolders& folders, const UnpackObserver& observer) {
    using namespace PackagedContent;
    RegisterPackagedResources();
    // The list of entries that could not be removed is ignored; leftovers do not stop delivery.
    ClearInterruptedWork(folders);

    // Help comes first, so a failure here also stops the patterns and the library.
    if (IoResult help = WriteIfMissing(PackagedResource::Help, Join(folders.user, HelpFile)); !help)
        return help;

    const QString patternsZip = Join(folders.user, PatternsZip);
    if (IoResult written = WriteIfMissing(PackagedResource::Patterns, patternsZip); !written)
        return written;
    // The mark alone decides: while "20_Ellipse.pat" is present, a later start unpacks nothing
    // even if other pattern files were deleted.
    if (!QFileInfo::exists(Join(folders.userPatterns, PatternsMark)) &&
        QFileInfo::exists(patternsZip)) {
        // Passing the mark makes it move last, so a run killed during the move leaves the mark
        // missing and the next start unpacks again.
        if (IoResult unpacked =
                Unpack(PatternsLabel, patternsZip, folders.userPatterns, observer, PatternsMark);
            !unpacked)
            return unpacked;
    }

    const QString libraryZip = Join(folders.userTilelibs, LibraryZip);
    if (IoResult written = WriteIfMissing(PackagedResource::CapLibrary, libraryZip); !written)
        return written;
    const QString libraryFolder = Join(folders.userTilelibs, Library);
    // For the library, the folder's existence is the mark, so a library folder the user emptied is
    // not refilled.
    if (!QFileInfo::exists(libraryFolder) && QFileInfo::exists(libraryZip))
        return Unpack(Library, libraryZip, libraryFolder, observer);
    return {};
}
