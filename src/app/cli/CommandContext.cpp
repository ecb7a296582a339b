#include "app/cli/CommandContext.h"

#include "app/startup/UnpackContent.h"

#include <QCoreApplication>

#include <cstdio>

CommandContext::CommandContext() : progress_(ProgressReporter::forStandardError()) {}

bool CommandContext::prepareFolders() {
    folders_ = ResolveAppFolders(QCoreApplication::applicationDirPath());
    if (IoResult created = CreateUserFolders(folders_); !created)
        return fail(created.message), false;
    QString package;
    UnpackObserver observer;
    observer.packageStarted = [&package](const QString& label) { package = label; };
    observer.entryProgress = [this, &package](const UnzipProgress& p) {
        progress_.update(QStringLiteral("Unpacking ") + package,
                         p.entryCount > 0 ? p.entry * 100 / p.entryCount : 100);
    };
    observer.packageFinished = [this] { progress_.finish(); };
    if (IoResult unpacked = UnpackContent(folders_, observer); !unpacked)
        return fail(unpacked.message), false;
    return true;
}

int CommandContext::fail(const QString& message, int exitCode) {
    progress_.message(QStringLiteral("verlanto: ") + message);
    return exitCode;
}

void CommandContext::print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}
