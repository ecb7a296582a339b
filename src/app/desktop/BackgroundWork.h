#pragma once
// Long work of the desktop (opening, drawing, saving, unpacking) runs here on a worker thread, one
// job at a time, so the windows stay responsive. While a job runs the main window disables every
// command that reads or changes the project or a library; the job may therefore use them freely.
// Its progress and its result come back on the thread of the windows.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>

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

    // Calls fn on this object's thread, after everything the job reported before.
    void post(std::function<void()> fn);

    // Asks a running job to stop and waits until it has; its done is not called. Used when the
    // program closes.
    void cancelAndWait();

signals:
    void busyChanged(bool busy);

private:
    struct Reports;

    void finished();

    bool busy_ = false;
    CancelRequest cancel_;
    QFutureWatcher<IoResult> watcher_;
    std::shared_ptr<Reports> reports_;
    Done done_;
};
