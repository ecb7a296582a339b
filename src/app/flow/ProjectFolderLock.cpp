/*
 * Makes a missing folder before taking the lock, so the lock always has a folder to hold, and on
 * destruction releases the lock first so that an empty folder it made can then be removed.
 */
#include "app/flow/ProjectFolderLock.h"

#include <QDir>
#include <QFileInfo>

ProjectFolderLock::ProjectFolderLock(const QString& folder, std::chrono::milliseconds wait,
                                     const FolderLock::Waiting& waiting) {
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder)) madeFolder_ = folder;
    lock_ = FolderLock::take(folder, wait, waiting);
}

ProjectFolderLock::~ProjectFolderLock() {
    lock_.release();
    // rmdir leaves a folder that has been written into.
    if (!madeFolder_.isEmpty()) QDir().rmdir(madeFolder_);
}
