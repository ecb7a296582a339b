#pragma once
// Work items prepared on several threads and used strictly in order on the calling thread.
//
// Items are claimed from a shared counter. Preparation may run at most a window of items ahead of
// use, which bounds the memory prepared results hold; a thread that would run further ahead waits
// for the calling thread. The calling thread uses the next item as soon as it is ready and, while
// it is not, prepares items itself. Nothing waits for all threads at once, so one thread held up
// by the system does not stall the others.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// Calls prepare(i) -> Result for i = 0 .. count - 1 on up to `threads` threads (the calling one
// included; 0 means one per core) and use(i, Result&) on the calling thread in the order of i.
// use returns false to stop: no later item is used, and preparation ends soon after.
template <typename Result, typename Prepare, typename Use>
void RunInOrder(std::int64_t count, int threads, Prepare&& prepare, Use&& use) {
    if (count <= 0) return;
    if (threads <= 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const std::int64_t window = std::int64_t{16} * threads;

    struct Slot {
        std::atomic<bool> ready{false};
        Result value{};
    };
    const auto ring = std::make_unique<Slot[]>(static_cast<std::size_t>(window));
    std::atomic<std::int64_t> nextClaim{0};
    std::atomic<std::int64_t> nextUse{0};
    std::atomic<bool> stop{false};

    const auto fill = [&](std::int64_t i) {
        Slot& slot = ring[static_cast<std::size_t>(i % window)];
        slot.value = prepare(i);
        slot.ready.store(true, std::memory_order_release);
        slot.ready.notify_one();
    };
    const auto work = [&] {
        for (;;) {
            const std::int64_t i = nextClaim.fetch_add(1);
            if (i >= count) return;
            for (std::int64_t used = nextUse.load(std::memory_order_acquire);
                 i >= used + window && !stop.load(); used = nextUse.load(std::memory_order_acquire))
                nextUse.wait(used);
            if (stop.load()) return;
            fill(i);
        }
    };

    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);

    for (std::int64_t i = 0; i < count; ++i) {
        Slot& slot = ring[static_cast<std::size_t>(i % window)];
        while (!slot.ready.load(std::memory_order_acquire)) {
            // Prepare an item in the window rather than wait, if one is left.
            std::int64_t next = nextClaim.load();
            if (next < std::min(count, i + window)) {
                if (nextClaim.compare_exchange_weak(next, next + 1)) fill(next);
                continue;
            }
            slot.ready.wait(false, std::memory_order_acquire);
        }
        const bool goOn = use(i, slot.value);
        slot.value = Result{};
        slot.ready.store(false, std::memory_order_relaxed);
        if (!goOn) stop.store(true);
        nextUse.store(i + 1, std::memory_order_release);
        nextUse.notify_all();
        if (!goOn) break;
    }
    stop.store(true);
    nextUse.notify_all();
}
