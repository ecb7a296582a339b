/*
 * Reads zip archives with libzip along one shared path: open with consistency checks, then list
 * and vet every entry name. After that, UnzipPackage streams the entries into a staging folder and
 * moves it into the target, ExtractPackage streams them to wherever a caller's function says, and
 * ReadPackageEntries only returns the vetted list. Nothing is written until every name has passed
 * SafeEntryPath, and each entry is checked against its stated size in both directions. One
 * Failures object per archive words every error so that it names the package.
 */
#include "app/startup/UnzipPackage.h"

#include "app/startup/ZipEntryPath.h"
#include "base/MakeFolder.h"
#include "base/StagedFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// A large entry reports progress again after every this many bytes.
constexpr qint64 ProgressStep = 4 << 20;

// zip_discard closes without writing anything back, which fits an archive opened read only.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryReader = std::unique_ptr<zip_file_t, EntryCloser>;

struct Entry {
    // The entry's position in the archive, used to reopen it for reading.
    zip_uint64_t index;
    QString name;            // as stored in the archive
    QString path;            // checked path inside the target
    bool folder;             // a folder entry: its name ends in a separator
    zip_uint64_t size;       // uncompressed bytes, as the archive states them
    zip_uint64_t packedSize; // compressed bytes, as the archive states them
};

// A stated size above qint64's range is capped at its maximum instead of turning negative.
qint64 ClampedSize(zip_uint64_t size) {
    return static_cast<qint64>(std::min<zip_uint64_t>(size, std::numeric_limits<qint64>::max()));
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// Reports the failures of one package, each naming the package.
class Failures {
public:
    // Native separators are applied once here, so every message shows the package path in the
    // system's spelling.
    explicit Failures(const QString& zipFile) : zipFile_(Native(zipFile)) {}

    IoResult damaged(const QString& why) const {
        return IoResult::failure(
            QString("The package \"%1\" is damaged and was not unpacked: %2").arg(zipFile_, why));
    }
    IoResult unsafe(const QString& entryName) const {
        return IoResult::failure(QString("The package \"%1\" was not unpacked: its entry \"%2\" "
                                         "would be written outside the folder it belongs in.")
                                     .arg(zipFile_, entryName));
    }
    IoResult cannotWrite(const QString& path, const QString& why) const {
        return IoResult::failure(QString("The package \"%1\" could not be unpacked: cannot write "
                                         "\"%2\": %3")
                                     .arg(zipFile_, Native(path), why));
    }

private:
    QString zipFile_;
};

QString LibzipText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// ZIP_CHECKCONS makes libzip run stricter consistency checks while opening; on failure archive
// stays empty and libzip's error code becomes the message text.
IoResult OpenArchive(const QString& zipFile, const Failures& failures, Archive& archive) {
    int code = 0;
    archive.reset(
        zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (archive) return {};
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString why = LibzipText(&error);
    // The text belongs to the error, so it is copied into a QString before zip_error_fini releases
    // it.
    zip_error_fini(&error);
    return failures.damaged(why);
}

// Reads and checks every entry's name before anything is written.
IoResult ListEntries(zip_t* archive, const Failures& failures, std::vector<Entry>& entries) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // ZIP_FL_ENC_GUESS has libzip work out each name's encoding and hand it back as UTF-8,
        // which fromUtf8 below expects.
        if (zip_stat_index(archive, i, ZIP_FL_ENC_GUESS, &stat) != 0)
            return failures.damaged(LibzipText(zip_get_error(archive)));
        const QString name = QString::fromUtf8(stat.name);
        // Both slash kinds count, so a folder entry written with a backslash is still treated as a
        // folder.
        const bool folder = name.endsWith('/') || name.endsWith('\\');
        const std::optional<QString> path = SafeEntryPath(name);
        // A folder entry may map to the target itself (an empty path), but a file entry may not,
        // because it would be written in the target folder's place.
        if (!path || (!folder && path->isEmpty())) return failures.unsafe(name);
        entries.push_back(
            {static_cast<zip_uint64_t>(i), name, *path, folder, stat.size, stat.comp_size});
    }
    return {};
}

// Writes one entry into target, reading it to its end so that libzip checks its checksum.
IoResult ExtractEntry(zip_t* archive, const Entry& entry, const QString& target,
                      const Failures& failures, const std::function<void()>& stillWorking) {
    // Folder entries only create folders, so an empty folder in the archive still appears in the
    // target.
    if (entry.folder) {
        if (const auto reason = CreateFolderPath(target))
            return failures.cannotWrite(target, "cannot create the folder: " + *reason);
        return {};
    }
    // Parents are created as well, because an archive need not list folder entries before their
    // files.
    if (const auto reason = CreateFolderPath(QFileInfo(target).path()))
        return failures.cannotWrite(target, "cannot create its folder: " + *reason);
    QFile out(target);
    // For QFile, WriteOnly truncates, so an entry extracted again replaces the old content of the
    // file.
    if (!out.open(QIODevice::WriteOnly)) return failures.cannotWrite(target, out.errorString());

    // The output file is opened first, so a target that cannot be written is reported before
    // libzip reads anything.
    EntryReader reader(zip_fopen_index(archive, entry.index, 0));
    if (!reader) return failures.damaged(entry.name + ": " + LibzipText(zip_get_error(archive)));
    std::array<char, 1 << 16> buffer;
    qint64 written = 0;
    // Reports come at 4 MiB, 8 MiB and so on: a 10 MiB entry reports twice after its start report.
    qint64 nextReport = ProgressStep;
    for (;;) {
        const zip_int64_t n = zip_fread(reader.get(), buffer.data(), buffer.size());
        // A negative count is libzip's read error, which includes a checksum mismatch found at the
        // end of the data.
        if (n < 0)
            return failures.damaged(entry.name + ": " +
                                    LibzipText(zip_file_get_error(reader.get())));
        if (n == 0) break;
        // An entry that holds more than it states is refused before the excess is written.
        if (static_cast<zip_uint64_t>(written + n) > entry.size)
            return failures.damaged(QString("%1: the entry holds more than its stated %2 bytes")
                                        .arg(entry.name)
                                        .arg(entry.size));
        // A short write counts as a failure, as on a full disk.
        if (out.write(buffer.data(), n) != n)
            return failures.cannotWrite(target, out.errorString());
        written += n;
        // stillWorking repeats the entry's start report with the same percent and text, so the
        // window shows activity while the bar stays still.
        if (written >= nextReport) {
            stillWorking();
            nextReport += ProgressStep;
        }
    }
    // An entry that ends short of its stated size is refused too, so the size check holds in both
    // directions.
    if (static_cast<zip_uint64_t>(written) != entry.size)
        return failures.damaged(entry.name + ": the entry does not hold its stated size");
    // Closing flushes buffered data, so write errors that appear only at the flush are caught by
    // the check below.
    out.close();
    if (out.error() != QFileDevice::NoError) return failures.cannotWrite(target, out.errorString());
    return {};
}

// Writes every entry where destination puts it, reporting each entry as it begins.
IoResult ExtractEntries(zip_t* archive, const std::vector<Entry>& entries,
                        const std::function<QString(const QString&)>& destination,
                        const Failures& failures, const Progress& progress) {
    const int entryCount = static_cast<int>(entries.size());
    for (int i = 0; i < entryCount; ++i) {
        const Entry& entry = entries[i];
        // The shown name is the last part of the path: a third entry "a/b/c.pat" out of 12 shows
        // as "3/12   c.pat".
        const UnzipProgress step{i + 1, entryCount,
                                 entry.path.section('/', -1, -1, QString::SectionSkipEmpty)};
        // The percent is taken at each entry's start: 4 entries report 0, 25, 50 and 75, and 100
        // is never reported here.
        const auto report = [&] { progress.report(i * 100 / entryCount, UnzipProgressText(step)); };
        // Cancellation is checked only between entries, so a large entry that has started is
        // always finished.
        if (progress.cancelled()) return IoResult::cancel();
        report();
        if (IoResult done = ExtractEntry(archive, entry, destination(entry.path), failures, report);
            !done)
            return done;
    }
    return {};
}

// Moves the extracted tree into target: the whole folder at once when target does not exist yet,
// else file by file, each file replacing one of the same name, and the mark after all the others.
IoResult MoveIntoPlace(StagedFolder& staging, const QString& mark, const Failures& failures) {
    // target is the folder the staging was made for; staging.path() holds the extracted entries.
    const QString target = staging.target();
    if (!QFileInfo::exists(target)) {
        return staging.commit();
    }
    // A file standing where the folder should be refuses the unpack before anything is moved.
    if (!QFileInfo(target).isDir()) return failures.cannotWrite(target, "it is not a folder");

    const QDir from(staging.path());
    QStringList paths;
    // Hidden entries are listed too, so dot-files in the package are moved like the rest.
    QDirIterator it(staging.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) paths.append(from.relativeFilePath(it.next()));
    paths.sort(); // a folder comes before what it holds
    // Paths are relative to the staging folder, so the mark is found only at the package's top
    // level; a mark in a subfolder keeps its sorted place.
    if (paths.removeOne(mark)) paths.append(mark);

    const QDir to(target);
    std::error_code error;
    for (const QString& path : paths) {
        const QString source = from.filePath(path);
        const QString destination = to.filePath(path);
        // Folders are created, not moved, so existing folders in the target keep files the package
        // does not hold.
        if (QFileInfo(source).isDir()) {
            if (!QDir().mkpath(destination))
                return failures.cannotWrite(destination, "cannot create the folder");
            continue;
        }
        if (QFileInfo(destination).isDir())
            return failures.cannotWrite(destination, "a folder of that name is in the way");
        // error can be reused without clearing, because the error_code overload clears it when a
        // rename succeeds.
        std::filesystem::rename(FsPath(source), FsPath(destination), error);
        if (error)
            return failures.cannotWrite(destination, QString::fromStdString(error.message()));
    }
    // Files moved before a failure stay in the target.
    return {};
}

} // namespace

// Entry 3 of 12 named "c.pat" gives "3/12   c.pat", with three spaces before the name.
QString UnzipProgressText(const UnzipProgress& progress) {
    return QString("%1/%2   %3")
        .arg(progress.entry)
        .arg(progress.entryCount)
        .arg(progress.fileName);
}

IoResult UnzipPackage(const QString& zipFile, const QString& targetFolder, const Progress& progress,
                      const QString& markEntry) {
    // A missing zip file is not a failure: nothing is done and the result is success.
    if (!QFileInfo(zipFile).isFile()) return {};
    const Failures failures(zipFile);

    Archive archive;
    if (IoResult opened = OpenArchive(zipFile, failures, archive); !opened) return opened;
    std::vector<Entry> entries;
    if (IoResult listed = ListEntries(archive.get(), failures, entries); !listed) return listed;

    // The staging folder lies beside the target, on the same drive, so that moving it into place
    // is a rename and never a copy.
    StagedFolder staging(QDir(targetFolder).absolutePath());
    // A staging folder that cannot be made stops the unpack before any entry is read.
    if (!staging.isValid()) return failures.cannotWrite(targetFolder, staging.errorString());
    const QDir stagingDir(staging.path());
    // Entry paths are checked relative paths, so joining them onto the staging folder keeps every
    // file inside it.
    const auto inStaging = [&](const QString& path) { return stagingDir.filePath(path); };
    // A failure or a cancel returns here, before MoveIntoPlace, so the target is not touched.
    if (IoResult done = ExtractEntries(archive.get(), entries, inStaging, failures, progress);
        !done)
        return done;
    return MoveIntoPlace(staging, markEntry, failures);
}

// Has no staging and no existence pre-check: each entry goes straight to the file destination
// returns for its checked relative path, in archive order, and a missing zip fails in OpenArchive.
IoResult ExtractPackage(const QString& zipFile,
                        const std::function<QString(const QString&)>& destination,
                        const Progress& progress) {
    const Failures failures(zipFile);
    Archive archive;
    if (IoResult opened = OpenArchive(zipFile, failures, archive); !opened) return opened;
    std::vector<Entry> entries;
    if (IoResult listed = ListEntries(archive.get(), failures, entries); !listed) return listed;
    return ExtractEntries(archive.get(), entries, destination, failures, progress);
}

IoResult ReadPackageEntries(const QString& zipFile, std::vector<PackageEntry>& entries) {
    const Failures failures(zipFile);
    Archive archive;
    if (IoResult opened = OpenArchive(zipFile, failures, archive); !opened) return opened;
    std::vector<Entry> listed;
    if (IoResult read = ListEntries(archive.get(), failures, listed); !read) return read;
    // entries is cleared only after the listing succeeds, so on a failure the caller's vector
    // keeps its old content.
    entries.clear();
    for (const Entry& entry : listed)
        entries.push_back(
            {entry.path, entry.folder, ClampedSize(entry.size), ClampedSize(entry.packedSize)});
    return {};
}
