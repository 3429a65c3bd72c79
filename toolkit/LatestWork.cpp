// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/LatestWork.h"

#include <QMetaObject>
#include <exception>
#include <system_error>

#include "calc/helper_threads.h"
#include "toolkit/TApplication.h"

// Runs the newest job on a lent thread and delivers its result through this object's event loop.
// Ask stores the job and starts RunWaitingJobs unless it is already looping; the loop takes jobs
// until none waits. Each Ask or Drop raises newest_, and a job whose number no longer matches is
// overtaken. The mutex guards waiting_ and running_.
LatestWork::LatestWork(QObject* parent) : QObject(parent) {}

LatestWork::~LatestWork()
{
    std::unique_lock lock(mutex_);
    waiting_ = nullptr;
    ++newest_;
    // The lent thread uses this object's members, so they must outlive its loop.
    idle_.wait(lock, [this] { return !running_; });
}

void LatestWork::Ask(Job job)
{
    bool start = false;
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        ++newest_;
        busy_ = true;
        start = !running_;
        running_ = true;
    }
    if (start && !THelperThreads::LendOne({1, nullptr}, [this] { RunWaitingJobs(); })) {
        std::lock_guard lock(mutex_);
        waiting_ = nullptr;
        running_ = false;
        busy_ = false;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
}

void LatestWork::Drop()
{
    std::lock_guard lock(mutex_);
    waiting_ = nullptr;
    ++newest_;
    // running_ stays as it is: the thread may still be in its loop and clears it itself.
    busy_ = false;
}

// On the kept thread, until nothing waits; it touches nothing of this
// object once it has said so, since the destructor may then go on.
void LatestWork::RunWaitingJobs()
{
    for (;;) {
        Job job;
        unsigned long long number = 0;
        {
            std::lock_guard lock(mutex_);
            if (waiting_ == nullptr) {
                // Cleared under the same lock that found nothing waiting, so Ask either leaves its
                // job to this loop or starts a new one.
                running_ = false;
                idle_.notify_all();
                return;
            }
            job = std::move(waiting_);
            waiting_ = nullptr;
            number = newest_;
        }
        const auto overtaken = [this, number] { return newest_.load() != number; };
        Finish finish;
        try {
            finish = job(overtaken);
        } catch (const TOvertaken&) {
            continue;
        } catch (...) {
            // The exception travels as the result and is raised again inside Dispatch.
            finish = [error = std::current_exception()] { std::rethrow_exception(error); };
        }
        job = nullptr;
        if (overtaken())
            continue;
        QMetaObject::invokeMethod(
            this,
            [this, number, finish = std::move(finish)] {
                // Checked again because Ask or Drop may have come while the call was queued.
                if (newest_.load() != number)
                    return;  // a newer job has been asked for since
                busy_ = false;
                if (finish)
                    Application->Dispatch(finish);
            },
            Qt::QueuedConnection);
    }
}
