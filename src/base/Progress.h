#pragma once
// The one contract of long work: it reports how far it has come and asks, at fixed points,
// whether the user wants it to stop. A default Progress reports nowhere and is never cancelled.
//
// Reports may come from a worker thread; whoever listens turns them into a moving bar (a window
// posts them to its own thread, a command writes a line on standard error). A run that sees
// cancelled() stops and changes nothing it would not have changed on an error.

#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

// A stop request shared between the one who asks (a Cancel button, a closing window) and the work.
class CancelRequest {
public:
    void request() { flag_->store(true, std::memory_order_relaxed); }
    bool requested() const { return flag_->load(std::memory_order_relaxed); }
    void reset() { flag_->store(false, std::memory_order_relaxed); }

private:
    friend class Progress;
    std::shared_ptr<std::atomic_bool> flag_ = std::make_shared<std::atomic_bool>(false);
};

class Progress {
public:
    // percent is 0 to 100 of the whole job; detail names the step or the item ("Search",
    // "3/10   20_Ellipse_11.pat") and may be empty.
    using ReportFn = std::function<void(int percent, const QString& detail)>;

    Progress() = default;
    explicit Progress(ReportFn report, const CancelRequest& cancel = {})
        : sink_(std::make_shared<ReportFn>(std::move(report))), cancel_(cancel.flag_) {}

    // Reports percent of this (part of the) job, cut to 0..100.
    void report(int percent, const QString& detail = {}) const {
        if (!sink_ || !*sink_) return;
        const int p = std::clamp(percent, 0, 100);
        (*sink_)(from_ + (to_ - from_) * p / 100, detail.isEmpty() ? label_ : detail);
    }

    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    // The same stop request without the reports, for work running beside the work that reports.
    Progress quiet() const {
        Progress q = *this;
        q.sink_.reset();
        return q;
    }

    // The stretch from..to (percent of this job) as a job of its own, for one stage of a run;
    // label names the stage in reports that give no detail of their own.
    Progress part(int from, int to, const QString& label = {}) const {
        Progress sub = *this;
        sub.from_ = from_ + (to_ - from_) * std::clamp(from, 0, 100) / 100;
        sub.to_ = from_ + (to_ - from_) * std::clamp(to, 0, 100) / 100;
        if (!label.isEmpty()) sub.label_ = label;
        return sub;
    }

private:
    std::shared_ptr<const ReportFn> sink_;
    std::shared_ptr<std::atomic_bool> cancel_;
    int from_ = 0;
    int to_ = 100;
    QString label_;
};
