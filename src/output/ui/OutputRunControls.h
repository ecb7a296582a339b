#pragma once
// The long run of an output window: it goes through the program's long work with the window's
// progress bar and its own Cancel button, and the window's buttons wait while any work runs.

#include "output/assembly/OutputRun.h"
#include "output/ui/OutputTargets.h"

#include <QList>

class QProgressBar;
class QPushButton;
class QWidget;

class OutputRunControls {
public:
    // Makes the window's progress bar (named barName) and its "Cancel" button (Button_cancel)
    // for the window to lay out; host outlives the window.
    OutputRunControls(const OutputHost& host, QWidget* window, const QString& barName);

    QProgressBar* bar() const { return bar_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // A control that starts work or changes the project: disabled while work runs.
    void addAction(QWidget* control) { actions_ << control; }

    // Runs job with the window's stop request; the bar follows its progress and listener (if any)
    // hears it too; then done. False while other work runs.
    bool start(OutputJob job, OutputListener listener, OutputDone done);

    // Ends a run that went well with text (what was written where) in the full bar.
    void showDone(const QString& text);

    // The program runs long work (or has ended it).
    void setBusy(bool busy);
    bool running() const { return running_; }

private:
    void apply();

    const OutputHost& host_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    QList<QWidget*> actions_;
    CancelRequest cancel_;
    bool busy_ = false;
    bool running_ = false;
};
