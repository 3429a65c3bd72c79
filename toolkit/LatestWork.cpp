// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/LatestWork.h"

#include <QMetaObject>
#include <exception>

#include "toolkit/TApplication.h"

LatestWork::LatestWork(QObject* parent) : QObject(parent), worker_([this] { Work(); }) {}

LatestWork::~LatestWork()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_ = nullptr;
        // Makes overtaken() true for a running job, so one that asks can stop early; join waits
        // for it in any case.
        ++newest_;
    }
    wake_.notify_one();
    worker_.join();
}

void LatestWork::Ask(Job job)
{
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        ++newest_;
        busy_ = true;
    }
    wake_.notify_one();
}

void LatestWork::Drop()
{
    std::lock_guard lock(mutex_);
    waiting_ = nullptr;
    // Counts even with nothing waiting: it also outdates a running job and a result already queued
    // for the window.
    ++newest_;
    busy_ = false;
}

void LatestWork::Work()
{
    for (;;) {
        Job job;
        unsigned long long number = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_ != nullptr; });
            if (stopping_)
                return;
            job = std::move(waiting_);
            waiting_ = nullptr;
            // Read under the same lock that takes the job, so the number belongs to this job and
            // not to one asked for a moment later.
            number = newest_;
        }
        const auto overtaken = [this, number] { return newest_.load() != number; };
        Finish finish;
        try {
            finish = job(overtaken);
        } catch (const TOvertaken&) {
            continue;
        } catch (...) {
            // The error travels as an ordinary finish and is rethrown on the window's thread,
            // inside Dispatch.
            finish = [error = std::current_exception()] { std::rethrow_exception(error); };
        }
        if (overtaken())
            continue;
        QMetaObject::invokeMethod(
            this,
            [this, number, finish = std::move(finish)] {
                // If job 4's result is queued and Ask then raises newest_ to 5, result 4 is
                // discarded here and busy_ stays true for job 5.
                if (newest_.load() != number)
                    return;  // a newer job has been asked for since
                busy_ = false;
                if (finish)
                    Application->Dispatch(finish);
            },
            Qt::QueuedConnection);
    }
}
