/*
 * Takes the standard library's hardware thread count, raised to 1 where it reports 0 for unknown.
 */
#include "rasterizer/processor_count.h"

#include <algorithm>
#include <thread>

int32_t ProcessorsForThisProcess()
{
    return std::max(static_cast<int32_t>(std::thread::hardware_concurrency()), 1);
}
