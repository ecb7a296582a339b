/*
 * Writes ZIP archives through libzip. ArchiveWriter holds one open archive: the constructor opens
 * it with create and truncate, the add methods queue entries stamped with EntryDate, and close
 * commits them. The first error is kept in failure_. Later adds may still queue, but close then
 * writes nothing and the destructor discards the archive. WriteZip feeds in-memory entries, and
 * ZipFolder first gathers and sorts every path under a folder; both return close's result.
 */
#include "packing/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <ctime>

namespace {

// 1 January 2020, 12:00 UTC: the date of every entry.
constexpr std::time_t EntryDate = 1577880000;

QString LibzipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// One archive being written. Nothing reaches the file before close(); an archive that is not
// closed is discarded and leaves an older file of the same name as it was.
class ArchiveWriter {
public:
    // If opening fails, archive_ stays null and the code is turned into text in failure_. Every
    // add then returns at once and close reports that text.
    explicit ArchiveWriter(const QString& zipFile) : zipFile_(zipFile) {
        int code = 0;
        archive_ =
            zip_open(QFile::encodeName(zipFile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!archive_) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            failure_ = LibzipErrorText(&error);
            zip_error_fini(&error);
        }
    }
    // A closed archive has archive_ set to null, so only an unclosed or failed one is discarded
    // here.
    ~ArchiveWriter() {
        if (archive_) zip_discard(archive_);
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // data is read when the archive is closed, so it must live until then.
    void addData(const QString& name, const QByteArray& data) {
        if (!archive_) return;
        // The last argument 0 tells libzip not to free the buffer, and the bytes are not copied at
        // this point.
        add(name, zip_source_buffer(archive_, data.constData(), data.size(), 0));
    }

    void addFile(const QString& name, const QString& path) {
        if (!archive_) return;
        // Start 0 and length -1 take the whole file, which is read only when the archive closes.
        add(name, zip_source_file(archive_, QFile::encodeName(path).constData(), 0, -1));
    }

    void addFolder(const QString& name) {
        if (!archive_) return;
        const zip_int64_t index =
            zip_dir_add(archive_, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0) return fail();
        zip_file_set_mtime(archive_, index, EntryDate, 0);
    }

    IoResult close() {
        // zip_close is tried only when nothing failed before. On success, archive_ is cleared so
        // the destructor leaves the written file alone.
        if (archive_ && failure_.isEmpty() && zip_close(archive_) == 0) {
            archive_ = nullptr;
            return {};
        }
        // When zip_close itself fails, its error is recorded here. archive_ stays set, so the
        // destructor discards the archive.
        if (archive_ && failure_.isEmpty()) fail();
        return IoResult::failure(QString("Cannot write \"%1\": %2").arg(zipFile_, failure_));
    }

private:
    void add(const QString& name, zip_source_t* source) {
        if (!source) return fail();
        const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A source that zip_file_add refused still belongs to the caller and must be freed. An
        // accepted one belongs to the archive.
        if (index < 0) {
            zip_source_free(source);
            return fail();
        }
        zip_file_set_mtime(archive_, index, EntryDate, 0);
    }

    void fail() {
        if (failure_.isEmpty()) failure_ = LibzipErrorText(zip_get_error(archive_));
    }

    QString zipFile_;
    zip_t* archive_ = nullptr;
    QString failure_; // the first error; once set, the archive is not written
};

} // namespace

IoResult WriteZip(const QString& zipFile, const std::vector<ZipEntry>& entries) {
    ArchiveWriter archive(zipFile);
    for (const ZipEntry& entry : entries) {
        if (entry.name.endsWith('/'))
            archive.addFolder(entry.name);
        else
            archive.addData(entry.name, entry.data);
    }
    return archive.close();
}

IoResult ZipFolder(const QString& folder, const QString& zipFile) {
    // A relative folder is joined to the current directory and cleaned. For example,
    // "CapsLib2020_6R" under "/tmp/s" becomes "/tmp/s/CapsLib2020_6R".
    const QDir root(QDir::cleanPath(
        QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder));
    if (!root.exists())
        return IoResult::failure(QString("The folder \"%1\" does not exist").arg(folder));
    QStringList names;
    QDirIterator it(root.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The path is relative to root with "/" between folders. Folders get a trailing "/" so
        // that they become folder entries.
        const QString name = root.relativeFilePath(it.filePath());
        names.append(it.fileInfo().isDir() ? name + '/' : name);
    }
    // Sorting makes the order independent of how the file system lists entries. "a/" sorts before
    // "a/x" because a shorter prefix comes first.
    names.sort();

    ArchiveWriter archive(zipFile);
    for (const QString& name : names) {
        if (name.endsWith('/'))
            archive.addFolder(name);
        else
            archive.addFile(name, root.filePath(name));
    }
    return archive.close();
}
