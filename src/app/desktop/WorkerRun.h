#pragma once
// Long work of a window on a thread of its own. The work reports through a Progress whose reports,
// like everything else the work hands back, arrive on the window's thread; the window's thread
// never waits for the work and never pumps events.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QObject>

#include <functional>

class QThread;

class WorkerRun : public QObject {
    Q_OBJECT
public:
    using Work = std::function<IoResult(const Progress& progress)>;
    using Report = std::function<void(int percent, const QString& detail)>;
    using Done = std::function<void(const IoResult& result)>;

    explicit WorkerRun(QObject* parent = nullptr);
    // Asks a running work to stop and waits for it.
    ~WorkerRun() override;

    bool running() const { return thread_ != nullptr; }

    // Starts work; report gets its progress, done its result, both on this object's thread.
    // One work at a time: the caller does not start another while running().
    void start(Work work, Report report, Done done);

    // Runs fn on this object's thread (from the work's thread, for what the work hands back).
    void post(std::function<void()> fn);

    void cancel() { cancel_.request(); }

private:
    QThread* thread_ = nullptr;
    CancelRequest cancel_;
    IoResult result_;
};
