/*
 * Runs one job at a time on a thread of its own. Its progress and result reach this object's
 * thread as functions in a mutex-guarded queue, woken by one posted Qt event. Reports overwrite a
 * shared record, and at most one delivery of it is queued at a time. The worker's last act posts
 * finished, which joins and calls done.
 */
#include "base/BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

namespace {

// Tells this object's thread that functions wait in the queue.
const QEvent::Type PostedWork = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

// The latest report of the running job, handed to the windows' thread at most once at a time.
struct BackgroundWork::Reports {
    std::mutex lock;
    int percent = 0;
    QString detail;
    // True while a delivery is queued. Later reports only update percent and detail, which that
    // delivery reads when it runs.
    bool posted = false;
    Listener listener;
};

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
    cancelAndWait();
}

bool BackgroundWork::start(Job job, Listener listener, Done done) {
    if (busy_) return false;
    cancel_ = CancelRequest();
    done_ = std::move(done);
    // Each job gets a new record, so a delivery still queued from an earlier job touches only that
    // job's record and listener.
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
                // The listener runs with the lock released, so a report from the worker is not
                // held up while it runs.
                guard.unlock();
                if (listener) listener(p, d);
            });
        },
        cancel_);

    busy_ = true;
    emit busyChanged(true);
    // Each job gets a number. finished compares it with jobs_, so a result posted by a job that
    // cancelAndWait already settled is dropped.
    worker_ = std::thread([this, id = ++jobs_, job = std::move(job), progress] {
        const IoResult result = job(progress);
        post([this, id, result] { finished(id, result); });
    });
    return true;
}

void BackgroundWork::post(std::function<void()> fn) {
    std::lock_guard guard(postedLock_);
    posted_.push_back(std::move(fn));
    // Only the first function queued since the last wake-up posts an event; the others are run by
    // that same event.
    if (std::exchange(wakeUpPending_, true)) return;
    QCoreApplication::postEvent(this, new QEvent(PostedWork));
}

void BackgroundWork::customEvent(QEvent* event) {
    if (event->type() != PostedWork) return QObject::customEvent(event);
    std::deque<std::function<void()>> waiting;
    {
        std::lock_guard guard(postedLock_);
        waiting.swap(posted_);
        wakeUpPending_ = false;
    }
    for (const std::function<void()>& fn : waiting) fn();
}

void BackgroundWork::cancelAndWait() {
    if (!busy_) return;
    cancel_.request();
    if (worker_.joinable()) worker_.join();
    done_ = nullptr;
    if (reports_) {
        std::lock_guard guard(reports_->lock);
        reports_->listener = nullptr;
    }
    busy_ = false;
    emit busyChanged(false);
}

void BackgroundWork::finished(int job, const IoResult& result) {
    if (!busy_ || job != jobs_) return; // cancelled and already settled
    if (worker_.joinable()) worker_.join();
    busy_ = false;
    reports_.reset();
    emit busyChanged(false);
    if (Done done = std::exchange(done_, nullptr)) done(result);
}
