#pragma once
// How the program runs long work for the editing tools: the job on a worker thread, one at a
// time, reporting through a Progress; then done with its result on the windows' thread. While the
// job runs the program lets nothing else change the project.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <functional>

using LongWorkJob = std::function<IoResult(const Progress& progress)>;
using LongWorkDone = std::function<void(const IoResult& result)>;
// Starts job; false, starting nothing, while other long work runs.
using LongWork = std::function<bool(LongWorkJob job, LongWorkDone done)>;
