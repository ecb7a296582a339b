/*
 * Writes progress to standard error. update keeps the current step and the last percent shown; a
 * new step first ends the previous bar. finish and message end a bar with a newline, so other
 * lines never overwrite it. track wraps update in a Progress callback that long work calls.
 */
#include "app/cli/ProgressReporter.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

ProgressReporter::ProgressReporter(bool terminal) : terminal_(terminal) {}

ProgressReporter ProgressReporter::forStandardError() {
    return ProgressReporter(isatty(fileno(stderr)) != 0);
}

void ProgressReporter::write(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void ProgressReporter::update(const QString& step, int percent) {
    if (quiet_) return;
    // Out-of-range reports are clamped, so 130 shows as 100 and -5 as 0.
    percent = std::clamp(percent, 0, 100);
    if (step != step_) {
        finish();
        step_ = step;
        shown_ = -1;
    }
    if (terminal_) {
        // A terminal bar is redrawn only when the percent changes; the leading carriage return
        // draws it over the previous one.
        if (percent == shown_) return;
        constexpr int Width = 30;
        // At 45 percent, 13 of the 30 places are '#' and 17 are '.'.
        const int filled = percent * Width / 100;
        write(QStringLiteral("\r%1 [%2%3] %4%")
                  .arg(step_, -24)
                  .arg(QString(filled, QLatin1Char('#')), QString(Width - filled, QLatin1Char('.')))
                  .arg(percent, 3));
    } else {
        // Logs get at most one line per tenth: 47 is printed as 40, and only if 40 is above the
        // last tenth printed.
        const int tenth = percent / 10 * 10;
        if (tenth <= shown_) return;
        write(QStringLiteral("%1 %2%\n").arg(step_).arg(tenth));
        // Stores the tenth, not the raw percent, so 48 after 47 prints nothing.
        percent = tenth;
    }
    shown_ = percent;
}

Progress ProgressReporter::track(const QString& step) {
    return Progress([this, step](int percent, const QString& detail) {
        // A non-empty detail is used as the step's name, and a change of name starts a new bar or
        // line.
        update(detail.isEmpty() ? step : detail, percent);
    });
}

void ProgressReporter::finish() {
    // The newline is written only on a terminal after a bar was drawn; plain logs already end each
    // line.
    if (terminal_ && shown_ >= 0) write(QStringLiteral("\n"));
    step_.clear();
    shown_ = -1;
}

void ProgressReporter::message(const QString& text) {
    finish();
    write(text + QLatin1Char('\n'));
}

void ProgressReporter::note(const QString& text) {
    if (!quiet_) message(text);
}
