#include "playback/worker_priority.h"

#include <sys/resource.h>
#include <unistd.h>

void LowerThisThreadsPriority()
{
    // On Linux a thread has a nice value of its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
}
