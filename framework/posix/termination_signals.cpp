#include "framework/native/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace framework {
namespace {

// The self-pipe: the handler writes a byte, the loop polls the other end.
int g_pipe[2] = {-1, -1};

void WriteWakeUp(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void QuitOnTerminationSignals()
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = WriteWakeUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

int TerminationSignalDescriptor()
{
    return g_pipe[0];
}

bool TakeTerminationSignal()
{
    if (g_pipe[0] < 0) {
        return false;
    }
    bool arrived = false;
    char bytes[16];
    while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
        arrived = true;
    }
    return arrived;
}

}  // namespace framework
