#pragma once
// A project folder locked for a run that ends in saving into it, so that of two runs into one
// folder the second waits or is refused instead of replacing the first one's project unseen. A
// missing folder is made (empty) to be locked, and removed again at the end while still empty.

#include "base/FolderLock.h"

#include <QString>

class ProjectFolderLock {
public:
    ProjectFolderLock(const QString& folder, std::chrono::milliseconds wait = {},
                      const FolderLock::Waiting& waiting = {});
    ProjectFolderLock(const ProjectFolderLock&) = delete;
    ProjectFolderLock& operator=(const ProjectFolderLock&) = delete;
    ~ProjectFolderLock();

    bool held() const { return lock_.held(); }
    QString problem() const { return lock_.problem(); }

private:
    QString madeFolder_;
    FolderLock lock_;
};
