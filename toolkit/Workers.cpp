// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Workers.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kWorkerNiceness = 5;

void LowerThisThread()
{
    // Linux keeps niceness per thread, so passing gettid() lowers only the calling thread, not the
    // whole process.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
}

}  // namespace

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    // Reached when the mask cannot be read; hardware_concurrency may return 0, hence the floor.
    return std::max(1U, std::thread::hardware_concurrency());
}

TWorkers WindowWorkers()
{
    return {UsableCores(), &LowerThisThread};
}
