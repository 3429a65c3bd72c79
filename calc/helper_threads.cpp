// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/helper_threads.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

// How many of a lending's threads are still in their task.
struct THelperThreads::TRunning {
    std::mutex mutex;
    std::condition_variable ended;
    unsigned count = 0;

    void End()
    {
        std::lock_guard lock(mutex);
        --count;
        ended.notify_all();
    }
};

namespace {

// The kept threads: each idle or lent, and started with one OnStart.
class TThreadPool {
public:
    static TThreadPool& Shared()
    {
        static TThreadPool pool;
        return pool;
    }

    ~TThreadPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (TKept& kept : threads_)
            kept.thread.join();
    }

    // Lends up to `count` threads started with `onStart`, starting those
    // it has not got; returns how many it lent.
    unsigned Lend(void (*onStart)(), unsigned count, const std::function<void()>& task,
                  const std::shared_ptr<THelperThreads::TRunning>& running)
    {
        unsigned lent = 0;
        {
            std::lock_guard lock(mutex_);
            try {
                for (TKept& kept : threads_)
                    if (lent < count && !kept.busy && kept.onStart == onStart)
                        Give(kept, task, running, lent);
                while (lent < count) {
                    TKept& kept = threads_.emplace_back();
                    kept.onStart = onStart;
                    try {
                        kept.thread = std::thread([this, &kept] { Keep(kept); });
                    } catch (...) {
                        threads_.pop_back();
                        throw;
                    }
                    Give(kept, task, running, lent);
                }
            } catch (const std::system_error&) {
            } catch (const std::bad_alloc&) {
            }  // the threads lent so far do the work, woken as the others are
        }
        wake_.notify_all();
        return lent;
    }

    THelperThreads::TKeptCount Count()
    {
        std::lock_guard lock(mutex_);
        THelperThreads::TKeptCount count;
        for (const TKept& kept : threads_)
            ++count.Kept, count.Lent += kept.busy ? 1 : 0;
        return count;
    }

private:
    struct TKept {
        std::thread thread;
        void (*onStart)() = nullptr;
        bool busy = false;   // lent, until its task has returned
        bool given = false;  // lent, until it has taken its task
        std::function<void()> task;
        std::shared_ptr<THelperThreads::TRunning> running;
    };

    static void Give(TKept& kept, const std::function<void()>& task,
                     const std::shared_ptr<THelperThreads::TRunning>& running, unsigned& lent)
    {
        kept.task = task;  // first: should the copy fail, the thread stays idle
        kept.running = running;
        kept.busy = kept.given = true;
        std::lock_guard lock(running->mutex);
        ++running->count;
        ++lent;
    }

    // A kept thread's life: its OnStart, then each task it is lent for.
    void Keep(TKept& kept)
    {
        if (kept.onStart != nullptr)
            kept.onStart();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || kept.given; });
            if (!kept.given)
                return;
            kept.given = false;
            std::function<void()> task = std::move(kept.task);
            std::shared_ptr<THelperThreads::TRunning> running = std::move(kept.running);
            lock.unlock();
            task();  // catches its own failures, as a started thread's had to
            task = nullptr;
            lock.lock();
            kept.busy = false;  // idle before its lending ends: the next lending finds it
            running->End();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::list<TKept> threads_;  // their places do not move
    bool stopping_ = false;
};

}  // namespace

THelperThreads::THelperThreads(const TWorkers& workers, unsigned count, std::function<void()> task)
    : running_(std::make_shared<TRunning>())
{
    if (count > 0)
        count_ = TThreadPool::Shared().Lend(workers.OnStart, count, task, running_);
}

bool THelperThreads::LendOne(const TWorkers& workers, std::function<void()> task)
{
    return TThreadPool::Shared().Lend(workers.OnStart, 1, task, std::make_shared<TRunning>()) == 1;
}

THelperThreads::TKeptCount THelperThreads::Kept()
{
    return TThreadPool::Shared().Count();
}

THelperThreads::~THelperThreads()
{
    std::unique_lock lock(running_->mutex);
    running_->ended.wait(lock, [&] { return running_->count == 0; });
}
