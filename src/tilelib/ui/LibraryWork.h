#pragma once
// How the library windows run long work (adding photographs): the program runs the job on its
// worker thread, one job at a time, and lets nothing else change a library meanwhile.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QString>

#include <functional>

struct LibraryWork {
    using Job = std::function<IoResult(const Progress& progress)>;
    using Listener = std::function<void(int percent, const QString& detail)>;
    using Done = std::function<void(const IoResult& result)>;

    // Starts job: listener hears its progress, done its result, both on the windows' thread.
    // False, starting nothing, while other long work runs.
    std::function<bool(Job job, Listener listener, Done done)> run;
    // Asks the running job to stop at its next chance; its done still comes.
    std::function<void()> cancel;
};
