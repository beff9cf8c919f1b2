/*
 * Counts the processors in the calling thread's affinity mask, or the hardware's threads if that
 * call fails.
 */
#include "rasterizer/processor_count.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int32_t ProcessorsForThisProcess()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return std::max(CPU_COUNT(&allowed), 1);
    }
    // hardware_concurrency may return 0 for an unknown count.
    return std::max(static_cast<int32_t>(std::thread::hardware_concurrency()), 1);
}
