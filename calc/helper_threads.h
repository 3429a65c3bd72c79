// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "calc/workers.h"

// Helper threads for one piece of work, lent from threads kept for the
// work that follows: starting and joining a thread costs some 50 to 250 µs,
// and a million-row table on fifteen cores some 2 ms, so a table does not
// wait for its helpers to start one after another. A kept thread runs its
// workers' OnStart once, as it starts, and then only the tasks it is lent
// for; it waits idle between them, and is joined as the program ends.
class THelperThreads {
public:
    // Runs `task` once on each of up to `count` threads at once: fewer
    // where the system starts no more, or has no memory for another copy
    // of the task. The task catches what it throws.
    THelperThreads(const TWorkers& workers, unsigned count, std::function<void()> task);
    // Waits until every one has returned from its task, as joining did.
    ~THelperThreads();

    THelperThreads(const THelperThreads&) = delete;
    THelperThreads& operator=(const THelperThreads&) = delete;

    unsigned Count() const { return count_; }

    // Runs `task` once on a kept thread and returns at once, without
    // waiting for it: false where the system starts no thread.
    static bool LendOne(const TWorkers& workers, std::function<void()> task);

    // The threads kept, and how many of them are lent now: what a soak
    // tells apart from threads that are not kept.
    struct TKeptCount {
        unsigned Kept = 0, Lent = 0;
    };
    static TKeptCount Kept();

    struct TRunning;

private:
    std::shared_ptr<TRunning> running_;
    unsigned count_ = 0;
};
