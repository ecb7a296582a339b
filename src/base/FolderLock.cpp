/*
 * Takes an exclusive flock on a folder's descriptor, retrying every 50 ms until a deadline. While
 * it waits, it names the holder from /proc/locks and the holder's /proc/PID/cmdline. take returns
 * a FolderLock that either holds the descriptor or carries a problem text. The lock lasts until
 * release, destruction or a move-assignment over it.
 */
#include "base/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// Between two tries while another writer holds the lock.
constexpr std::chrono::milliseconds RetryInterval{50};

QString commandLineOf(const QString& pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // cmdline holds the arguments ended by NUL bytes. The empty trailing words are dropped and the
    // program is shown by file name only, so "/usr/bin/tool\0add\0x\0" gives "tool add x".
    QList<QByteArray> words = file.readAll().split('\0');
    while (!words.isEmpty() && words.last().isEmpty()) words.removeLast();
    if (words.isEmpty()) return {};
    QStringList text{QFileInfo(QFile::decodeName(words.takeFirst())).fileName()};
    for (const QByteArray& word : words) text << QFile::decodeName(word);
    return text.join(u' ');
}

// Whether path still names the folder open as fd.
bool sameFolder(int fd, const QString& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

QString LockHolder(int fd) {
    struct stat st {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &st) == 0 && locks.open(QIODevice::ReadOnly)) {
        // /proc/locks names the file as major:minor:inode, with the device numbers in two-digit
        // hex; device 8,1 with inode 1234 gives "08:01:1234".
        const QString inode = QStringLiteral("%1:%2:%3")
                                  .arg(major(st.st_dev), 2, 16, QChar(u'0'))
                                  .arg(minor(st.st_dev), 2, 16, QChar(u'0'))
                                  .arg(st.st_ino);
        // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; waiters are marked "->".
        for (const QByteArray& line : locks.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
            // The fields are index, kind, mode, access, pid and device:inode. A waiting entry has
            // "->" as its second field and is skipped, so only the holder is named.
            if (fields.size() < 6 || fields[1] == QLatin1String("->") || fields[5] != inode)
                continue;
            const QString command = commandLineOf(fields[4]);
            return command.isEmpty() ? QStringLiteral("process %1").arg(fields[4])
                                     : QStringLiteral("%1 (process %2)").arg(command, fields[4]);
        }
    }
    return QStringLiteral("another program");
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is let go before the other's descriptor is taken over.
        release();
        fd_ = std::exchange(other.fd_, -1);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock FolderLock::take(const QString& folder, std::chrono::milliseconds wait,
                            const Waiting& waiting) {
    FolderLock lock;
    const QString shown = QDir::toNativeSeparators(folder);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool told = false;
    for (;;) {
        // The folder is opened anew on each try, because a folder swapped in during the wait is a
        // different inode.
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            lock.problem_ = QStringLiteral("Cannot lock %1: %2.")
                                .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
            return lock;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Another writer may have put a new folder in its place while this one waited.
            if (sameFolder(fd, folder)) {
                lock.fd_ = fd;
                return lock;
            }
            ::close(fd);
            // The path now names another folder than the one locked, so the loop opens and locks
            // that one.
            continue;
        }
        const int error = errno;
        // Any error other than contention ends the call at once, without waiting.
        if (error != EWOULDBLOCK) {
            ::close(fd);
            lock.problem_ = QStringLiteral("Cannot lock %1: %2.")
                                .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
            return lock;
        }
        // The holder is looked up before closing, while fd still identifies the folder.
        const QString holder = LockHolder(fd);
        ::close(fd);
        // With the default wait of zero, a held lock fails on the first try, without sleeping or
        // calling waiting.
        if (std::chrono::steady_clock::now() >= deadline) {
            lock.problem_ = QStringLiteral("%1 is being changed by %2. Try again when it has "
                                           "finished.")
                                .arg(shown, holder);
            return lock;
        }
        if (!told && waiting) waiting(holder);
        told = true;
        QThread::msleep(RetryInterval.count());
    }
}
