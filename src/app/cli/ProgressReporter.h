#pragma once
// Progress of a headless command on standard error: a bar redrawn in place on a terminal, a line
// every tenth otherwise, so that logs stay short. Quiet, it shows no progress and no notes, only
// messages (warnings and problems).

#include "base/Progress.h"

#include <QString>

class ProgressReporter {
public:
    explicit ProgressReporter(bool terminal);
    // The terminal setting from whether standard error is one.
    static ProgressReporter forStandardError();

    void setQuiet(bool quiet) { quiet_ = quiet; }

    void update(const QString& step, int percent);
    // Ends the current step's bar or line.
    void finish();
    // A line of its own (after ending a bar in progress).
    void message(const QString& text);
    // A line about how the work goes (a stage's time), left out when quiet.
    void note(const QString& text);

    // Long work's progress shown under the step the work names in its reports, else under step.
    Progress track(const QString& step);

private:
    void write(const QString& text);

    bool terminal_;
    bool quiet_ = false;
    QString step_;
    int shown_ = -1;
};
