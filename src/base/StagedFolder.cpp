/*
 * Stages a replacement folder under a hidden random name and holds an flock on it while it is
 * written. commit swaps it into place, by a renameat2 exchange where the system offers one, or
 * else by moving the old folder aside and renaming. The destructor deletes a staging folder that
 * was never committed, and commit deletes the old content. RemoveInterruptedWork scans a folder
 * for the names these steps create. It puts back set-aside folders whose target is gone and
 * deletes other leftovers unless InUse finds another run's lock on them.
 */
#include "base/StagedFolder.h"

#include "base/MakeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// IsStagingName and RemoveInterruptedWork match these same tag texts, so the names here and the
// patterns there must change together.
const QString StagingTag = QStringLiteral(".saving-");
const QString AsideTag = QStringLiteral(".old-");

fs::path fsPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A new, unused hidden name beside target: ".<name><tag>XXXXXX".
QString besideName(const QString& target, const QString& tag) {
    const QFileInfo info(target);
    // Target "/data/Set" with tag ".saving-" gives "/data/.Set.saving-a1B2c3". The leading dot
    // hides it, and the random suffix makes a clash unlikely but not impossible, hence the
    // constructor's retries.
    return info.path() + QStringLiteral("/.") + info.fileName() + tag + RandomNameSuffix();
}

QString errnoText(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// Exchanges two existing folders in one step. ENOSYS or EINVAL when the system or the file system
// cannot.
int exchange(const QString& a, const QString& b) {
#ifdef RENAME_EXCHANGE
    // The exchange is only compiled in when the headers define RENAME_EXCHANGE; otherwise ENOSYS
    // sends commit down the same two-rename path as a file system that refuses it.
    if (renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                  QFile::encodeName(b).constData(), RENAME_EXCHANGE) == 0)
        return 0;
    // errno is read straight after the failed call, before anything else can overwrite it.
    return errno;
#else
    return ENOSYS;
#endif
}

QString removeAll(const QString& path) {
    std::error_code error;
    // remove_all on a path that is already gone reports no error, so an empty text means nothing
    // is left.
    fs::remove_all(fsPath(path), error);
    return error ? QString::fromStdString(error.message()) : QString();
}

} // namespace

StagedFolder::StagedFolder(const QString& target)
    : target_(QDir::cleanPath(QFileInfo(target).absoluteFilePath())) {
    const QString parent = QFileInfo(target_).path();
    // The parent must exist first, since the mkdir below creates only the last folder.
    if (const auto reason = CreateFolderPath(parent)) {
        error_ = QStringLiteral("cannot create the folder %1: %2").arg(native(parent), *reason);
        return;
    }
    // mkdir gives the folder the permissions every new folder gets (the user's umask).
    for (int attempt = 0; attempt < 100 && path_.isEmpty(); ++attempt) {
        const QString candidate = besideName(target_, StagingTag);
        // EEXIST means the random name clashed, so another suffix is tried, up to 100 times; any
        // other error ends the loop at once.
        if (::mkdir(QFile::encodeName(candidate).constData(), 0777) == 0)
            path_ = candidate;
        else if (errno != EEXIST)
            break;
    }
    // errno here is that of the last failed mkdir, EEXIST when every attempt clashed.
    if (path_.isEmpty()) {
        error_ = QStringLiteral("cannot create a folder in %1: %2")
                     .arg(native(parent), errnoText(errno));
        return;
    }
    // Held while the folder is written, so that RemoveInterruptedWork in another run leaves it.
    lock_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If open fails, the folder is still used, only without the lock that InUse checks for.
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
}

StagedFolder::~StagedFolder() {
    // Removal happens before close releases the lock, so another run's RemoveInterruptedWork
    // leaves the folder alone while it is being deleted.
    if (!committed_ && !path_.isEmpty()) removeAll(path_);
    if (lock_ >= 0) ::close(lock_);
}

IoResult StagedFolder::commit() {
    const auto failed = [this](const QString& why) {
        return IoResult::failure(
            QStringLiteral("Cannot put the new %1 in place: %2").arg(native(target_), why));
    };
    if (!isValid()) return failed(error_);
    const QByteArray target = QFile::encodeName(target_);
    const QByteArray staging = QFile::encodeName(path_);
    struct stat old;
    // lstat does not follow a symbolic link, so a link at the target is refused below as not a
    // folder rather than replaced through.
    if (::lstat(target.constData(), &old) != 0) {
        if (errno != ENOENT) return failed(errnoText(errno));
        // ENOENT: there is nothing to replace, so a plain rename puts the staging folder in place.
        if (::rename(staging.constData(), target.constData()) != 0) return failed(errnoText(errno));
        committed_ = true;
        return {};
    }
    // The mask 07777 copies the permission bits, including setuid, setgid and sticky, from the old
    // folder to the new one.
    if (!S_ISDIR(old.st_mode)) return failed(QStringLiteral("it is not a folder"));
    ::chmod(staging.constData(), old.st_mode & 07777);

    int error = exchange(path_, target_);
    if (error == ENOSYS || error == EINVAL) {
        // Without an exchange the old folder is set aside first; RemoveInterruptedWork puts it
        // back if the run ends between the two renames.
        const QString aside = besideName(target_, AsideTag);
        if (::rename(target.constData(), QFile::encodeName(aside).constData()) != 0)
            return failed(errnoText(errno));
        // The failing rename's errno is saved first, because renaming the old folder back may
        // change errno.
        if (::rename(staging.constData(), target.constData()) != 0) {
            error = errno;
            ::rename(QFile::encodeName(aside).constData(), target.constData());
            return failed(errnoText(error));
        }
        // path_ now names the old content, so the shared removal below deletes it.
        path_ = aside;
        error = 0;
    }
    if (error != 0) return failed(errnoText(error));
    // Set before the removal, so that even if the removal fails, the destructor never deletes the
    // folder now at path_.
    committed_ = true;
    // The old folder now lies under path_.
    if (const QString why = removeAll(path_); !why.isEmpty())
        return IoResult::warning(QStringLiteral("The old copy of %1 could not be removed (%2); it "
                                                "is left as %3.")
                                     .arg(native(target_), why, native(path_)));
    return {};
}

QString RandomNameSuffix() {
    // sizeof includes the terminating zero, hence the minus one: bounded gives 0 to 61, one of the
    // 62 letters and digits.
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return suffix;
}

bool IsStagingName(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*(\\.saving-|-unpacking-|\\.old-)[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

bool InUse(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB does not wait. Only EWOULDBLOCK counts as held; any other failure counts as free. A
    // lock taken here ends at close.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

QStringList RemoveInterruptedWork(const QString& folder, const QStringList& savedFiles) {
    static const QRegularExpression aside(QStringLiteral("^\\.(.*)\\.old-[A-Za-z0-9]{6}$"));
    static const QRegularExpression temporary(QStringLiteral("^(.*)\\.[A-Za-z0-9]{6}$"));
    QStringList left;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (const auto match = aside.match(name); match.hasMatch()) {
            // A swap that ended between its two renames: the old folder goes back.
            const QString target = dir.filePath(match.captured(1));
            // When the target exists, or the rename fails, the entry falls through and is removed
            // as a leftover, since its name also matches IsStagingName.
            if (!QFileInfo::exists(target) &&
                ::rename(QFile::encodeName(entry.filePath()).constData(),
                         QFile::encodeName(target).constData()) == 0)
                continue;
        }
        const auto temp = temporary.match(name);
        const bool leftover =
            IsStagingName(name) || (name == QLatin1String("ready.replaced") && entry.isDir()) ||
            (temp.hasMatch() && entry.isFile() && savedFiles.contains(temp.captured(1)));
        // Entries another run holds locked are skipped silently; only failed removals are
        // returned.
        if (leftover && !InUse(entry.filePath()) && !removeAll(entry.filePath()).isEmpty())
            left.append(entry.filePath());
    }
    return left;
}
