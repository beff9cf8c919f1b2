/*
 * Dispatches waiting Windows messages, then hands over the input events gathered in the shared
 * pending list. Events for windows that the callback does not accept are dropped when the list is
 * cleared.
 */
#include "framework/native/event_pump.h"

#include "framework/win32/window_proc.h"

namespace native {

void EventPump::ReadEvents(std::vector<InputEvent>& out, bool (*ours)(Window))
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Thread messages (the termination handler's wake-up) carry nothing.
        if (msg.hwnd) {
            DispatchMessageW(&msg);
        }
    }
    std::vector<InputEvent>& pending = win32::PendingEvents();
    for (const InputEvent& ev : pending) {
        if (ours(ev.window)) {
            out.push_back(ev);
        }
    }
    pending.clear();
}

void EventPump::Wait(int timeoutMs)
{
    // Events already in the list would not wake the wait below, so it must not start.
    if (!win32::PendingEvents().empty()) {
        return;
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs < 0 ? INFINITE : DWORD(timeoutMs), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

}  // namespace native
