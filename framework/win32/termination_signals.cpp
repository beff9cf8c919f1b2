#include "framework/native/termination_signals.h"

#include <windows.h>

#include <atomic>

namespace framework {
namespace {

std::atomic<bool> g_arrived{false};
DWORD g_loopThread = 0;

// Runs on a thread of its own: marks the request and wakes the loop.
BOOL WINAPI OnConsoleControl(DWORD)
{
    g_arrived = true;
    PostThreadMessageW(g_loopThread, WM_QUIT, 0, 0);
    return TRUE;
}

}  // namespace

void QuitOnTerminationSignals()
{
    g_loopThread = GetCurrentThreadId();
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool TakeTerminationSignal()
{
    return g_arrived.exchange(false);
}

}  // namespace framework
