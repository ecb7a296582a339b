#pragma once
// Long work of the windows (opening, drawing, saving, unpacking) runs here on a worker thread, one
// job at a time, so the windows stay responsive. While a job runs the main window disables every
// command that reads or changes the project or a library; the job may therefore use them freely.
// Its progress and its result come back on the thread of the windows.
//
// Each job runs on a thread of its own, and everything it hands back goes through one queue under
// a standard mutex: thread start, queue and join are the hand-overs ThreadSanitizer can follow,
// where a thread pool's and Qt's event queue's own locks are hidden from it.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class BackgroundWork : public QObject {
    Q_OBJECT
public:
    using Job = std::function<IoResult(const Progress& progress)>;
    using Listener = std::function<void(int percent, const QString& detail)>;
    using Done = std::function<void(const IoResult& result)>;

    explicit BackgroundWork(QObject* parent = nullptr);
    ~BackgroundWork() override;

    bool busy() const { return busy_; }

    // Runs job on a worker thread. listener hears its latest progress (reports that come faster
    // than the windows repaint are merged), then done its result; both run on this object's
    // thread, after busyChanged(false). Refused (false) while another job runs.
    bool start(Job job, Listener listener, Done done);

    // Calls fn on this object's thread, after everything the job reported before. Any thread.
    void post(std::function<void()> fn);

    // Asks a running job to stop at its next chance; its done comes with its result as usual.
    void requestCancel() { cancel_.request(); }

    // Asks a running job to stop and waits until it has; its done is not called. Used when the
    // program closes.
    void cancelAndWait();

signals:
    void busyChanged(bool busy);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Reports;

    void finished(int job, const IoResult& result);

    bool busy_ = false;
    int jobs_ = 0; // jobs started, the running one's number
    CancelRequest cancel_;
    std::thread worker_;
    std::shared_ptr<Reports> reports_;
    Done done_;

    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    bool wakeUpPending_ = false;
};
