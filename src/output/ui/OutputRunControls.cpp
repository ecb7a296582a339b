#include "output/ui/OutputRunControls.h"

#include <QProgressBar>
#include <QPushButton>

// Runs one output job at a time through the host's long work and ties it to the window's progress
// bar, Cancel button and action controls. start refuses while a run or other work is going on,
// then resets the cancel request and the bar and wraps the job so it sees the stop request. The
// progress and done callbacks update the bar and, through apply, the enabled state of the
// controls.
OutputRunControls::OutputRunControls(const OutputHost& host, QWidget* window,
                                     const QString& barName)
    : host_(host), bar_(new QProgressBar(window)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), window)) {
    bar_->setObjectName(barName);
    cancelButton_->setObjectName(QStringLiteral("Button_cancel"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    QObject::connect(cancelButton_, &QPushButton::clicked, cancelButton_,
                     [this] { cancel_.request(); });
    apply();
}

bool OutputRunControls::start(OutputJob job, OutputListener listener, OutputDone done) {
    if (running_ || busy_) return false;
    cancel_.reset();
    // Undoes a text left in the bar by showDone, so the bar shows percentages again.
    bar_->resetFormat();
    bar_->setToolTip({});
    bar_->setValue(0);
    running_ = true;
    const bool started = host_.runLongWork(
        [job = std::move(job), cancel = cancel_](const Progress& progress) {
            return job(WithCancel(progress, cancel));
        },
        [this, listener = std::move(listener)](int percent, const QString& detail) {
            bar_->setValue(percent);
            if (listener) listener(percent, detail);
        },
        [this, done = std::move(done)](const IoResult& result) {
            running_ = false;
            // A finished run leaves the bar full; a stopped or failed one empty.
            bar_->setValue(result.ok ? 100 : 0);
            apply();
            if (done) done(result);
        });
    // When the host does not start the work, running_ is cleared here so the controls come back
    // on.
    if (!started) running_ = false;
    apply();
    return started;
}

void OutputRunControls::setBusy(bool busy) {
    busy_ = busy;
    apply();
}

void OutputRunControls::apply() {
    // OutputButtonsFor decides from both flags whether the actions and the Cancel button are
    // enabled.
    const OutputButtons buttons = OutputButtonsFor(busy_, running_);
    for (QWidget* control : actions_) control->setEnabled(buttons.actions);
    cancelButton_->setEnabled(buttons.cancel);
}

void OutputRunControls::showDone(const QString& text) {
    // The text replaces the percentage display until the next start resets the format.
    bar_->setValue(100);
    bar_->setFormat(text);
    bar_->setToolTip(text);
}
