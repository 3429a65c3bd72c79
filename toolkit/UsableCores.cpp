/*
 * Counts the cores in the calling thread's affinity mask, or the hardware's if that fails.
 */
#include "toolkit/UsableCores.h"

#include <algorithm>
#include <sched.h>
#include <thread>

unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1U, std::thread::hardware_concurrency());
}
