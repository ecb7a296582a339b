/*
 * Writes a file into a uniquely named temporary beside the target, then renames it over the target
 * on commit. The destructor unlinks the temporary when commit never succeeded. open must come
 * first, since write, writeAt, resize and commit fail with EBADF without a descriptor. fail keeps
 * only the first system message.
 */
#include "base/AtomicFile.h"

#include "base/StagedFolder.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

AtomicFile::AtomicFile(const QString& target) : target_(target) {}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
}

bool AtomicFile::fail(int error) {
    if (error_.isEmpty()) error_ = QString::fromStdString(std::generic_category().message(error));
    return false;
}

bool AtomicFile::open() {
    struct stat old;
    // Whether a target already exists decides below whether its mode is copied onto the temporary.
    const bool replacing = ::stat(QFile::encodeName(target_).constData(), &old) == 0;
    // O_EXCL fails on a name that is already taken. Only that case retries with a new suffix, up
    // to 100 names; any other error ends the call at once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = target_ + QLatin1Char('.') + RandomNameSuffix();
        // 0666 less the user's umask, as for any new file.
        fd_ = ::open(QFile::encodeName(temporary_).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            temporary_.clear();
            return fail(errno);
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(EEXIST);
    }
    if (replacing) ::fchmod(fd_, old.st_mode & 07777);
    ::flock(fd_, LOCK_EX); // in use: RemoveInterruptedWork in another run leaves it
    return true;
}

bool AtomicFile::writeAt(qint64 offset, const void* data, qint64 size) {
    if (fd_ < 0) return fail(EBADF);
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, bytes, static_cast<size_t>(size), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        bytes += n;
        offset += n;
        size -= n;
    }
    // end_ is the highest offset written so far, so a writeAt before the end does not move where
    // write appends.
    end_ = std::max(end_, offset);
    return true;
}

bool AtomicFile::write(const void* data, qint64 size) {
    return writeAt(end_, data, size);
}

bool AtomicFile::resize(qint64 size) {
    if (fd_ < 0) return fail(EBADF);
    if (::ftruncate(fd_, size) != 0) return fail(errno);
    end_ = size;
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return fail(EBADF);
    // Both results are captured before errno changes again, and the descriptor is closed even when
    // the sync fails. EINVAL and EROFS from fdatasync are ignored because the file cannot be
    // synced there, so they do not stop the rename.
    const bool synced = ::fdatasync(fd_) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd_) == 0;
    const int closeError = errno;
    fd_ = -1;
    if (!synced && syncError != EINVAL && syncError != EROFS) return fail(syncError);
    if (!closed) return fail(closeError);
    if (::rename(QFile::encodeName(temporary_).constData(),
                 QFile::encodeName(target_).constData()) != 0)
        return fail(errno);
    committed_ = true;
    return true;
}
