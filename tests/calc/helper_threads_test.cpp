// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <barrier>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "calc/helper_threads.h"
#include "tests/support/FailingAllocation.h"

namespace {

void CountStart() {}

// Every lent thread is in its task at once (they meet at a barrier), each
// runs it once, and the lending returns only when all have returned.
TEST(HelperThreads, RunTheTaskOnEachAtOnceAndWaitForAll)
{
    constexpr unsigned kCount = 5;
    std::barrier meet(kCount);
    std::atomic<int> done{0};
    std::mutex mutex;
    std::set<std::thread::id> ids;
    {
        const THelperThreads helping({kCount + 1, CountStart}, kCount, [&] {
            meet.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::lock_guard lock(mutex);
            ids.insert(std::this_thread::get_id());
            ++done;
        });
        EXPECT_EQ(helping.Count(), kCount);
    }
    EXPECT_EQ(done, static_cast<int>(kCount));
    EXPECT_EQ(ids.size(), kCount);
    EXPECT_FALSE(ids.contains(std::this_thread::get_id()));
}

// Threads in one lending's task are not lent again until it ends: the
// lendings inside another's task get threads of their own (their tasks
// all meet), and all of them are kept, idle again, once they end.
std::atomic<int> startedForNesting;
void CountNestedStart() { ++startedForNesting; }

TEST(HelperThreads, LendABusyThreadToNoOther)
{
    std::barrier meet(4);
    std::atomic<int> inner{0};
    {
        const THelperThreads outer({3, CountNestedStart}, 2, [&] {
            const THelperThreads nested({3, CountNestedStart}, 2, [&] {
                meet.arrive_and_wait();
                ++inner;
            });
            EXPECT_EQ(nested.Count(), 2u);
        });
    }
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(startedForNesting, 6);
    {
        // Read once the lending has ended: a thread started for it has run
        // its OnStart before its task, so none is still on its way.
        const THelperThreads again({7, CountNestedStart}, 6, [] {});
    }
    EXPECT_EQ(startedForNesting, 6);
}

// Each lent thread gets a copy of the task. Where memory runs out for a
// copy, the lending goes on with the threads given one so far: they run it
// and are waited for, and none is left holding it, asleep, for a later
// lending to wake with a frame that is gone.
void StartForShortage() {}

TEST(HelperThreads, RunOutOfMemoryForATaskWithTheThreadsItWasGivenTo)
{
    const TWorkers workers{4, StartForShortage};
    {
        const THelperThreads idle(workers, 3, [] {});  // three kept threads, waiting after it
    }
    std::atomic<int> ran{0};
    const std::array<char, 512> ballast{};  // too large for std::function's own room: each copy allocates
    std::function<void()> task = [&ran, ballast] { ran += ballast[0] + 1; };
    FailNextAllocationOf(sizeof(ballast), 1);  // the first copy is made, the second fails
    unsigned lent = 0;
    EXPECT_NO_THROW({
        const THelperThreads helping(workers, 3, std::move(task));
        lent = helping.Count();
    });
    EXPECT_EQ(lent, 1u);
    EXPECT_EQ(ran, 1);
    {
        const THelperThreads later(workers, 3, [] {});  // wakes them all again
    }
    EXPECT_EQ(ran, 1);
}

}  // namespace
