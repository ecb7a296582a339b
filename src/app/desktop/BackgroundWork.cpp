/*
 * Runs one job at a time on a worker thread and hands its progress and result back to this
 * object's thread. start resets the cancel request, stores done and a new Reports shared with the
 * progress callback, then hands the job to QtConcurrent. The watcher's finished signal calls
 * finished(), which clears busy before done runs. cancelAndWait drops done and the listener, so a
 * late finish or queued report does nothing.
 */
#include "app/desktop/BackgroundWork.h"

#include <QtConcurrent/QtConcurrentRun>

#include <mutex>
#include <utility>

// The latest report of the running job, handed to the windows' thread at most once at a time.
struct BackgroundWork::Reports {
    std::mutex lock;
    int percent = 0;
    QString detail;
    // True while a delivery is queued; reports of 10, 20 and 30 made before it runs give one
    // listener call with 30.
    bool posted = false;
    Listener listener;
};

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<IoResult>::finished, this, &BackgroundWork::finished);
}

BackgroundWork::~BackgroundWork() {
    cancelAndWait();
}

bool BackgroundWork::start(Job job, Listener listener, Done done) {
    if (busy_) return false;
    cancel_ = CancelRequest();
    done_ = std::move(done);
    // A new Reports for each job; queued deliveries keep their own Reports alive through the
    // shared pointer.
    reports_ = std::make_shared<Reports>();
    reports_->listener = std::move(listener);

    const Progress progress(
        [this, reports = reports_](int percent, const QString& detail) {
            std::lock_guard guard(reports->lock);
            reports->percent = percent;
            reports->detail = detail;
            if (reports->posted || !reports->listener) return;
            reports->posted = true;
            post([reports] {
                std::unique_lock guard(reports->lock);
                reports->posted = false;
                const int p = reports->percent;
                const QString d = reports->detail;
                const Listener listener = reports->listener;
                // The listener runs after the unlock, so the worker is not blocked while it
                // reports.
                guard.unlock();
                if (listener) listener(p, d);
            });
        },
        cancel_);

    busy_ = true;
    emit busyChanged(true);
    watcher_.setFuture(
        QtConcurrent::run([job = std::move(job), progress] { return job(progress); }));
    return true;
}

void BackgroundWork::post(std::function<void()> fn) {
    // Queued, so fn runs from this thread's event loop even when called on that thread.
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void BackgroundWork::cancelAndWait() {
    if (!busy_) return;
    cancel_.request();
    watcher_.waitForFinished();
    done_ = nullptr;
    if (reports_) {
        std::lock_guard guard(reports_->lock);
        // Cleared under the lock, so deliveries still queued call nothing.
        reports_->listener = nullptr;
    }
    busy_ = false;
    emit busyChanged(false);
}

void BackgroundWork::finished() {
    if (!busy_) return; // cancelled and already settled
    const IoResult result = watcher_.result();
    busy_ = false;
    reports_.reset();
    emit busyChanged(false);
    // done_ is cleared before the call, so done runs once and may start another job that sets a
    // new done_.
    if (Done done = std::exchange(done_, nullptr)) done(result);
}
