#pragma once
// Progress of a headless command on standard error: a bar redrawn in place on a terminal, a line
// every tenth otherwise, so that logs stay short.

#include "base/Progress.h"

#include <QString>

class ProgressReporter {
public:
    explicit ProgressReporter(bool terminal);
    // The terminal setting from whether standard error is one.
    static ProgressReporter forStandardError();

    void update(const QString& step, int percent);
    // Ends the current step's bar or line.
    void finish();
    // A line of its own (after ending a bar in progress).
    void message(const QString& text);

    // Long work's progress shown under the step the work names in its reports, else under step.
    Progress track(const QString& step);

private:
    void write(const QString& text);

    bool terminal_;
    QString step_;
    int shown_ = -1;
};
