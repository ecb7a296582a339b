/*
 * Runs one piece of work at a time on a QThread made for it and brings its reports and result back
 * to this object's thread with queued calls. start wraps report in a Progress whose ReportFilter
 * drops repeated reports before posting them; the work's IoResult waits in result_. On finished,
 * thread_ is cleared before done runs, so running() is already false inside done. The destructor
 * requests cancellation and waits for the thread.
 */
#include "app/desktop/WorkerRun.h"

#include <QThread>

#include <memory>
#include <mutex>

namespace {

// Passes on only a change of the percentage or of the step, so a search reporting every cell
// does not flood the window's event queue.
class ReportFilter {
public:
    // Called from the work's thread, hence the lock; percent_ starting at -1 lets the first report
    // through, even one of 0 %.
    bool changed(int percent, const QString& detail) {
        const std::lock_guard lock(mutex_);
        if (percent == percent_ && detail == detail_) return false;
        percent_ = percent;
        detail_ = detail;
        return true;
    }

private:
    std::mutex mutex_;
    int percent_ = -1;
    QString detail_;
};

} // namespace

WorkerRun::WorkerRun(QObject* parent) : QObject(parent) {}

WorkerRun::~WorkerRun() {
    if (!thread_) return;
    cancel_.request();
    thread_->wait();
    delete thread_;
}

void WorkerRun::post(std::function<void()> fn) {
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void WorkerRun::start(Work work, Report report, Done done) {
    Q_ASSERT(!thread_);
    cancel_.reset();
    auto filter = std::make_shared<ReportFilter>();
    const Progress progress(
        [this, report, filter](int percent, const QString& detail) {
            if (filter->changed(percent, detail))
                post([report, percent, detail] { report(percent, detail); });
        },
        cancel_);
    thread_ =
        QThread::create([this, work = std::move(work), progress] { result_ = work(progress); });
    connect(thread_, &QThread::finished, this, [this, done = std::move(done)] {
        thread_->deleteLater();
        thread_ = nullptr;
        done(result_);
    });
    thread_->start();
}
