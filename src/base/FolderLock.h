#pragma once
// An exclusive lock on a library or project folder for a whole read-change-write, so that of two
// writers the second never reads the state the first is about to replace. It is an advisory lock
// (flock) on the folder itself, which every writer of the program takes: nothing is written into
// the folder, the lock ends with its process (a writer that died never blocks), and a folder that
// another writer swapped in whole while this one waited is locked anew.

#include <QString>

#include <chrono>
#include <functional>

class FolderLock {
public:
    // Told once, with the holder's description, when the lock is not free at once.
    using Waiting = std::function<void(const QString& holder)>;

    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Locks folder, which must exist, waiting at most wait for another holder to let go.
    static FolderLock take(const QString& folder, std::chrono::milliseconds wait = {},
                           const Waiting& waiting = {});

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held, naming the holder: "... is being changed by verlanto library add
    // /home/me/caps (process 4711). Try again when it has finished."
    QString problem() const { return problem_; }

    void release();

private:
    int fd_ = -1;
    QString problem_;
};

// The program and process holding a lock on the file or folder open as fd, as /proc/locks and
// /proc/PID/cmdline tell; "another program" when they do not.
QString LockHolder(int fd);
