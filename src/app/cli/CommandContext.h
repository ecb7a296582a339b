#pragma once
// What every headless command shares: the data folders (with the packaged content delivered),
// progress on standard error and one-line error reports.

#include "app/cli/ProgressReporter.h"
#include "app/startup/AppFolders.h"
#include "base/FolderLock.h"

#include <QString>

namespace ExitCode {
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadArguments = 2;
} // namespace ExitCode

class CommandContext {
public:
    CommandContext();

    // Fixes the folders, creates the user's folders and unpacks the packaged content on first
    // use. False after reporting the problem.
    bool prepareFolders();

    const AppFolders& folders() const { return folders_; }
    ProgressReporter& progress() { return progress_; }

    // Locks a library folder for the command's whole read-change-write. While another writer
    // holds it the command says so and waits, at most lockWait(); a lock not taken has been
    // reported.
    FolderLock lockFolder(const QString& folder);
    // How long a command waits for another writer's lock: VERLANTO_LOCK_WAIT seconds, 600 when
    // unset.
    static std::chrono::milliseconds lockWait();
    // Tells the user that the command waits for holder to finish with folder.
    FolderLock::Waiting lockWaiting(const QString& folder);

    // One line naming the problem on standard error; returns the exit code given.
    int fail(const QString& message, int exitCode = ExitCode::Failed);
    // A line of the command's result on standard output.
    static void print(const QString& line);

private:
    AppFolders folders_;
    ProgressReporter progress_;
};
