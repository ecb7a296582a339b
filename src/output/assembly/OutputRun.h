#pragma once
// What the output windows share about their long runs: a stop request of the window's own
// beside the program's, and which buttons may be pressed meanwhile.

#include "base/Progress.h"

// progress with a second stop request: the run stops when either the program (closing) or the
// window's Cancel button asks. Reports go on to progress.
Progress WithCancel(const Progress& progress, const CancelRequest& cancel);

// The enabled state of an output window's buttons.
struct OutputButtons {
    bool actions; // the buttons that start work or change the project
    bool cancel;  // the window's Cancel button
    bool operator==(const OutputButtons&) const = default;
};

// While the program runs long work nothing new starts; only the window's own run can be
// cancelled from it.
OutputButtons OutputButtonsFor(bool programBusy, bool ownRun);

// Where a dialog of an output window starts: the project's folder (RootPath) while it exists,
// otherwise fallback.
QString DialogStartFolder(const QString& rootPath, const QString& fallback);
