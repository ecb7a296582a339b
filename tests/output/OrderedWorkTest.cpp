// Work prepared on several threads and used in order.

#include "output/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Thread counts come from the parameter, with 0 among the values tested.
class RunInOrderThreads : public ::testing::TestWithParam<int> {};

TEST_P(RunInOrderThreads, UsesEveryItemOnceInOrderOnTheCallingThread) {
    const int threads = GetParam();
    const std::int64_t count = 1000; // many windows
    std::vector<std::int64_t> used;
    // prepare runs on worker threads, so the count is atomic and the set of thread ids is kept
    // under seenLock.
    std::atomic<int> prepared{0};
    std::mutex seenLock;
    std::set<std::thread::id> preparers;
    const auto caller = std::this_thread::get_id();
    // A plain bool, since it is touched only by the use callback, which is checked here to run on
    // the calling thread.
    bool allOnCaller = true;
    RunInOrder<std::int64_t>(
        count, threads,
        [&](std::int64_t i) {
            ++prepared;
            {
                std::lock_guard lock(seenLock);
                preparers.insert(std::this_thread::get_id());
            }
            // Uneven work, so that items finish out of order.
            if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            return i * i;
        },
        [&](std::int64_t i, std::int64_t& square) {
            allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
            EXPECT_EQ(square, i * i);
            used.push_back(i);
            // Returning true asks for the next item.
            return true;
        });
    EXPECT_TRUE(allOnCaller);
    EXPECT_EQ(prepared.load(), count);
    ASSERT_EQ(std::int64_t(used.size()), count);
    // Use order must be exactly 0, 1, 2 and so on, although prepare finishes out of order.
    for (std::int64_t i = 0; i < count; ++i) ASSERT_EQ(used[i], i);
    // With one thread, every item is prepared on the caller.
    if (threads == 1) {
        EXPECT_EQ(preparers, std::set{caller});
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, RunInOrderThreads, ::testing::Values(1, 2, 4, 0));

TEST(RunInOrder, StopsUsingAtTheFirstRefusalAndPreparesOnlyAWindowAhead) {
    const int threads = 3;
    std::atomic<std::int64_t> highest{-1};
    std::vector<std::int64_t> used;
    RunInOrder<int>(
        100000, threads,
        [&](std::int64_t i) {
            // Lifts highest to i if i is larger. On failure, compare_exchange_weak reloads h, and
            // the loop ends once i no longer exceeds h or the swap succeeds.
            for (std::int64_t h = highest.load(); i > h && !highest.compare_exchange_weak(h, i);) {
            }
            return 0;
        },
        [&](std::int64_t i, int&) {
            used.push_back(i);
            // Item 10 is refused, so items 0 to 10 are used, which makes 11, and nothing after
            // them.
            return i < 10;
        });
    EXPECT_EQ(used.size(), 11u);
    EXPECT_EQ(used.back(), 10);
    // Nothing ran more than a window (16 items per thread) past the last item used.
    EXPECT_LE(highest.load(), 10 + 16 * threads);
}

// A count of zero calls neither prepare nor use.
TEST(RunInOrder, NoItemsCallsNothing) {
    bool called = false;
    RunInOrder<int>(
        0, 2, [&](std::int64_t) { return called = true, 0; },
        [&](std::int64_t, int&) { return called = true; });
    EXPECT_FALSE(called);
}

} // namespace
