// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "calc/Exception.h"
#include "tests/support/WindowTest.h"
#include "toolkit/LatestWork.h"

namespace {

using LatestWorkTest = WindowTest;

// While one job runs, the ones asked for after it replace each other: only
// the newest runs next, and only its result arrives.
TEST_F(LatestWorkTest, TheNewestJobWins)
{
    LatestWork work;
    std::atomic<bool> release{false};
    std::mutex mutex;  // ran is written on the worker, read here
    std::vector<int> ran, delivered;
    const auto hasRun = [&] {
        std::lock_guard lock(mutex);
        return !ran.empty();
    };
    const auto job = [&](int number) {
        return [&, number](const std::function<bool()>&) -> LatestWork::Finish {
            {
                std::lock_guard lock(mutex);
                ran.push_back(number);
            }
            while (number == 1 && !release)
                std::this_thread::yield();
            return [&, number] { delivered.push_back(number); };
        };
    };
    work.Ask(job(1));
    ASSERT_TRUE(QTest::qWaitFor(hasRun, 30000));
    work.Ask(job(2));
    work.Ask(job(3));
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Busy(); }, 30000));
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(delivered, (std::vector<int>{3}));
}

// A running job sees that it has been overtaken, and what a job raises is
// shown by the message loop's guard.
TEST_F(LatestWorkTest, AnOvertakenJobCanStopAndAFailureIsShown)
{
    LatestWork work;
    std::atomic<bool> started{false}, sawOvertaken{false};
    work.Ask([&](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        started = true;
        while (!overtaken())
            std::this_thread::yield();
        sawOvertaken = true;
        return nullptr;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 30000));
    work.Ask([](const std::function<bool()>&) -> LatestWork::Finish { throw Exception(TMessage::Verbatim("отказ")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Busy(); }, 30000));
    EXPECT_TRUE(sawOvertaken);
    EXPECT_EQ(shown, (std::vector<std::string>{"отказ"}));
}

// A job dropped while it runs finishes, and its result never arrives: the
// loop runs until the last copy of what it would deliver is gone.
TEST_F(LatestWorkTest, ADroppedJobDeliversNothing)
{
    LatestWork work;
    std::atomic<bool> started{false}, release{false};
    std::vector<int> delivered;
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> alive = token;
    work.Ask([&, token = std::move(token)](const std::function<bool()>&) -> LatestWork::Finish {
        started = true;
        while (!release)
            std::this_thread::yield();
        return [&delivered, token] { delivered.push_back(*token); };
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 30000));
    work.Drop();
    EXPECT_FALSE(work.Busy());
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.expired(); }, 30000));
    EXPECT_TRUE(delivered.empty());
    EXPECT_FALSE(work.Busy());
}

int ThreadsOfThisProcess()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// The jobs run on the kept threads: a window's LatestWork holds no thread
// while it has nothing to do, and jobs one after another reuse the kept
// ones (one more at most, where a job is asked for as the last one's
// thread is still on its way back).
TEST_F(LatestWorkTest, HoldsNoThreadOfItsOwn)
{
    {
        LatestWork warm;  // the kept thread, started once for the process
        warm.Ask([](const std::function<bool()>&) -> LatestWork::Finish { return nullptr; });
    }
    const int before = ThreadsOfThisProcess();
    std::vector<std::unique_ptr<LatestWork>> works;
    for (int i = 0; i < 10; ++i)
        works.push_back(std::make_unique<LatestWork>());
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    for (auto& work : works) {
        work->Ask([](const std::function<bool()>&) -> LatestWork::Finish { return [] {}; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !work->Busy(); }, 30000));
    }
    EXPECT_LE(ThreadsOfThisProcess(), before + 1);
}

// A long calculation's tick ends an overtaken job where it is: the newer
// job's result arrives, the older one's never, and nothing is shown.
TEST_F(LatestWorkTest, ATickEndsAnOvertakenJob)
{
    LatestWork work;
    std::atomic<bool> started{false};
    std::atomic<int> ticks{0}, delivered{0};
    work.Ask([&](const std::function<bool()>& overtaken) -> LatestWork::Finish {
        const std::function<void()> tick = LatestWork::Tick(overtaken);
        started = true;
        for (;;)
            tick(), ++ticks;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, 30000));
    work.Ask([&](const std::function<bool()>&) -> LatestWork::Finish { return [&] { delivered += 10; }; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.Busy(); }, 30000));
    EXPECT_EQ(delivered, 10);
    EXPECT_TRUE(shown.empty());
}

}  // namespace
