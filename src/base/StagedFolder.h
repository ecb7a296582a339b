#pragma once
// Replacing a folder as a whole. The new content is written into a hidden staging folder beside
// the target, ".<name>.saving-XXXXXX", and then put in the target's place in one step: on Linux
// the two folders are exchanged by a single rename (RENAME_EXCHANGE), so a run killed at any moment
// leaves either the old folder or the complete new one. The old folder, now under the staging name,
// is removed last. RemoveInterruptedWork clears what an interrupted run leaves behind.

#include "base/IoResult.h"

#include <QString>
#include <QStringList>

class StagedFolder {
public:
    // Creates the staging folder beside target (and target's parent if it is missing), with the
    // permissions new folders get.
    explicit StagedFolder(const QString& target);
    // Removes the staging folder unless it has been committed.
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // Whether the staging folder exists; else errorString says why not.
    bool isValid() const { return !path_.isEmpty(); }
    QString errorString() const { return error_; }
    QString path() const { return path_; }
    QString target() const { return target_; }

    // Puts the staging folder in the target's place: renamed there when the target does not exist,
    // exchanged with it when it does (keeping the old folder's permissions). The old folder is then
    // removed; if some of it cannot be, the commit still succeeds, with a warning naming what is
    // left. A failure leaves the target as it was.
    IoResult commit();

private:
    QString target_;
    QString path_;
    QString error_;
    int lock_ = -1; // the staging folder, locked while this run writes it
    bool committed_ = false;
};

// Six random letters and digits: what the names of staging folders and temporaries end in.
QString RandomNameSuffix();

// Whether a name is that of a staging folder (".<name>.saving-XXXXXX", or the
// ".<name>-unpacking-XXXXXX" of earlier versions) or of a folder a swap set aside
// (".<name>.old-XXXXXX").
bool IsStagingName(const QString& name);

// Whether another run holds path (a staging folder or a temporary it is writing) locked.
bool InUse(const QString& path);

// Finishes or rolls back what interrupted runs left in folder (what a running one holds locked is
// left alone): a folder set aside by a swap whose
// target is missing is put back; other set-aside folders, staging folders, "ready.replaced" and the
// temporaries "<file>.XXXXXX" of the given files (written through AtomicFile) are removed. Returns
// the entries that could not be removed.
QStringList RemoveInterruptedWork(const QString& folder, const QStringList& savedFiles = {});
