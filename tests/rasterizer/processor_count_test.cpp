#include "rasterizer/processor_count.h"
#include "rasterizer/band_pool.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace {

// Bound to one processor (as by taskset), the band pool plans one thread,
// not one for each processor of the machine.
TEST(ProcessorCount, CountsTheProcessorsThisThreadIsBoundTo)
{
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(ProcessorsForThisProcess(), CPU_COUNT(&before));
    int first = 0;
    while (!CPU_ISSET(first, &before)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(ProcessorsForThisProcess(), 1);
    EXPECT_EQ(BandPool::ThreadsForMachine(16), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

}  // namespace
