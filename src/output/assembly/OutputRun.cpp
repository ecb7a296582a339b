#include "output/assembly/OutputRun.h"

#include <QFileInfo>

Progress WithCancel(const Progress& progress, const CancelRequest& cancel) {
    // The program's request is seen at the next report and passed on to the window's.
    return Progress(
        [progress, cancel = CancelRequest(cancel)](int percent, const QString& detail) mutable {
            if (progress.cancelled()) cancel.request();
            progress.report(percent, detail);
        },
        cancel);
}

OutputButtons OutputButtonsFor(bool programBusy, bool ownRun) {
    return {!programBusy, programBusy && ownRun};
}

QString DialogStartFolder(const QString& rootPath, const QString& fallback) {
    return !rootPath.isEmpty() && QFileInfo(rootPath).isDir() ? rootPath : fallback;
}
