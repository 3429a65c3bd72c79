// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <mutex>
#include <set>
#include <thread>

#include "calc/helper_threads.h"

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

}  // namespace
