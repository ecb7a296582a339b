/*
 * Gives every headless command its data folders, a progress reporter on standard error and
 * one-line failure reports. prepareFolders resolves the folders beside the executable, creates the
 * user's folders and unpacks the packaged content, sending unpack progress to the reporter. Lock
 * waits and failures are also reported through that reporter, so all messages share standard
 * error.
 */
#include "app/cli/CommandContext.h"

#include "app/startup/UnpackContent.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

#include <cstdio>

CommandContext::CommandContext() : progress_(ProgressReporter::forStandardError()) {}

bool CommandContext::prepareFolders() {
    folders_ = ResolveAppFolders(QCoreApplication::applicationDirPath());
    if (IoResult created = CreateUserFolders(folders_); !created)
        return fail(created.message), false;
    QString package;
    UnpackObserver observer;
    // The label is captured by reference so that each later progress line names the package being
    // unpacked.
    observer.packageStarted = [&package](const QString& label) { package = label; };
    // Entry names would start a new line per entry: the package names the step.
    observer.entryProgress = Progress([this, &package](int percent, const QString&) {
        progress_.update(QStringLiteral("Unpacking ") + package, percent);
    });
    observer.packageFinished = [this] { progress_.finish(); };
    if (IoResult unpacked = UnpackContent(folders_, observer); !unpacked)
        return fail(unpacked.message), false;
    return true;
}

FolderLock CommandContext::lockFolder(const QString& folder) {
    FolderLock lock = FolderLock::take(folder, lockWait(), lockWaiting(folder));
    if (!lock.held()) fail(lock.problem());
    return lock;
}

std::chrono::milliseconds CommandContext::lockWait() {
    bool set = false;
    const int seconds = qEnvironmentVariableIntValue("VERLANTO_LOCK_WAIT", &set);
    // A negative value counts as zero, e.g. -5 gives 0 ms. A variable that is unset or does not
    // parse as a number gives 600 seconds.
    return std::chrono::seconds(set ? std::max(seconds, 0) : 600);
}

FolderLock::Waiting CommandContext::lockWaiting(const QString& folder) {
    return [this, folder](const QString& holder) {
        progress_.message(QStringLiteral("verlanto: waiting for %1 to finish with %2")
                              .arg(holder, QDir::toNativeSeparators(folder)));
    };
}

int CommandContext::fail(const QString& message, int exitCode) {
    progress_.message(QStringLiteral("verlanto: ") + message);
    return exitCode;
}

void CommandContext::print(const QString& line) {
    // Flushed at once so that a result line is out before any later message on standard error.
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}
