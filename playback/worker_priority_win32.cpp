#include "playback/worker_priority.h"

#include <pthread.h>

void LowerThisThreadsPriority()
{
    // The thread library of the Windows build sets the thread's Windows
    // priority; its lowest for ordinary threads is the idle priority.
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_OTHER);
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
}
