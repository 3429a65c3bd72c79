// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// Work asked for faster than it can be done, as a slider moves: one job at
// a time runs on a kept thread (calc/helper_threads.h), a job asked for
// while one runs replaces any that waits, and only the newest job's result
// reaches the window. A job runs on the worker and gives back what the
// window does with its result; that runs on the window's thread through the
// message loop's guard, so whatever the job raised is shown there. A job
// may ask whether it has been overtaken, to stop early.
class LatestWork : public QObject {
public:
    using Finish = std::function<void()>;
    using Job = std::function<Finish(const std::function<bool()>& overtaken)>;

    // What a job's tick throws once the job is overtaken: the job ends
    // where it is, and nothing arrives.
    struct TOvertaken {};
    // A tick for a long calculation to call now and then (TermBudget's,
    // a table's waiting).
    static std::function<void()> Tick(const std::function<bool()>& overtaken)
    {
        return [&overtaken] {
            if (overtaken())
                throw TOvertaken{};
        };
    }

    explicit LatestWork(QObject* parent = nullptr);
    ~LatestWork() override;  // drops what waits, lets the running job see it is overtaken, waits for it

    // Raises std::system_error where no thread can be started for it.
    void Ask(Job job);
    // Drops any job not yet finished: none of their results will arrive.
    void Drop();
    bool Busy() const { return busy_.load(); }

private:
    void RunWaitingJobs();

    std::mutex mutex_;
    std::condition_variable idle_;
    Job waiting_;
    bool running_ = false;  // a kept thread runs the waiting jobs
    std::atomic<unsigned long long> newest_{0};  // the number of the newest job asked for
    std::atomic<bool> busy_{false};              // a job asked for has not yet delivered
};
