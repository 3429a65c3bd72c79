// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and closing the plot and the explanation a hundred times keeps
// what the process holds flat: its memory, its threads, its open files.

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QThreadPool>
#include <fstream>
#include <string>

#include "calc/helper_threads.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

namespace {

struct THeld {
    long long RssKiB = 0;
    long long Threads = 0;  // not counting the kept helper threads
    long long Files = 0;
};

long long StatusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::stoll(line.substr(name.size()));
    return -1;
}

// Qt's own pool of threads (it scales large images on them) lets an idle
// thread go only after half a minute: it is emptied first, so that only
// the threads the windows keep are counted.
THeld Held()
{
    QThreadPool::globalInstance()->waitForDone();
    return {StatusField("VmRSS:"), StatusField("Threads:") - THelperThreads::Kept().Kept,
            static_cast<long long>(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size())};
}

class Soak : public WindowTest {
protected:
    TForm2 task3{Application};

    void OpenAndClose()
    {
        task3.OpenPlot();
        QApplication::processEvents();
        task3.PlotWindow()->Close();
        task3.Explain(1);
        WaitWhileWorking(*task3.ExplainWindow());
        task3.ExplainWindow()->Close();
        QApplication::processEvents();
    }
};

TEST_F(Soak, OpeningAndClosingEveryWindowAHundredTimesHoldsNothingMore)
{
    task3.Show();
    ClickAndWait(task3);
    for (int i = 0; i < 10; ++i)  // caches, fonts and the workers settle
        OpenAndClose();
    const THeld before = Held();
    for (int i = 0; i < 100; ++i)
        OpenAndClose();
    // What the closed windows left running ends, and its kept threads
    // wait idle for the next work: as many as the work ran at once, which
    // a busy machine makes more (they hold no file). Any other thread or
    // file left by every opening would be a hundred.
    EXPECT_TRUE(QTest::qWaitFor([] { return THelperThreads::Kept().Lent == 0; }, 60000));
    // A thread that has ended its work may still be on its way out (slowly
    // under AddressSanitizer): the count is read again until it settles.
    THeld after = Held();
    const bool settled = QTest::qWaitFor(
        [&] {
            after = Held();
            return after.Threads - before.Threads < 3;
        },
        60000);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(settled);
    EXPECT_LT(after.Threads - before.Threads, 3);
    EXPECT_LE(after.Files - before.Files, std::max(0LL, after.Threads - before.Threads));
    // A leak of a window's worth each time (its pictures alone are some
    // hundred kilobytes) would be tens of megabytes. AddressSanitizer keeps
    // what is freed, unused, for a while: there the memory tells nothing.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(after.RssKiB - before.RssKiB, 4 * 1024) << before.RssKiB << " KiB, then " << after.RssKiB;
#endif
}

}  // namespace
