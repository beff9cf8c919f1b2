#include "framework/message_loop.h"

#include "framework/native/event_pump.h"
#include "framework/native/termination_signals.h"
#include "framework/native_conversions.h"
#include "framework/window_internals.h"
#include "framework/wnd_class.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <vector>

namespace framework {
namespace {

using Clock = std::chrono::steady_clock;

// Two presses closer than this, in time and distance, make a double-click.
constexpr unsigned long kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

// A message waiting for its turn. It holds a handle, not a CWnd pointer, because the window may be
// gone by the time it is dispatched.
struct Posted {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A repeating timer, identified by window and id together; due is the moment of its next tick.
struct Timer {
    HWND hWnd;
    UINT_PTR id;
    std::chrono::milliseconds period;
    Clock::time_point due;
};

// The press that a following one may complete to a double-click. A zero hWnd means there is none.
struct LastPress {
    HWND hWnd = 0;
    int button = 0;
    unsigned long time = 0;
    int x = 0;
    int y = 0;
};

// The loop's state: posted messages, timers, the input being turned into
// messages, and whether the loop is to end.
class MessageLoop {
public:
    void Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    int Run();
    void RunModal(const std::function<bool()>& done);
    UINT_PTR AddTimer(HWND hWnd, UINT_PTR id, UINT elapseMs);
    bool RemoveTimer(HWND hWnd, UINT_PTR id);
    void ForgetWindow(HWND hWnd);

private:
    void Turn();
    void ReadInput();
    void Handle(const native::InputEvent& ev);
    void ButtonDown(const native::InputEvent& ev);
    void FocusIn(HWND topLevel);
    void FocusOut(HWND topLevel, bool toOurs);
    void Dispatch(const Posted& posted);
    bool FireTimer();
    int MillisecondsToNextTimer() const;
    // Waits for input or the next timer (-1: no limit).
    void Wait(int timeoutMs);

    native::EventPump m_pump;
    std::deque<Posted> m_queue;
    std::vector<Timer> m_timers;
    LastPress m_lastPress;
    // True between the first focus gained and focus leaving to another program, so WM_ACTIVATEAPP
    // is sent just on the change.
    bool m_appActive = false;
    // Shared by nested loops: whichever loop is innermost sees it first, and RunModal passes it
    // outward.
    bool m_quit = false;
    int m_exitCode = 0;
};

// The program's one loop. Never destroyed: windows that outlive main()
// still drop their timers from it.
MessageLoop& TheLoop()
{
    static MessageLoop& loop = *new MessageLoop;
    return loop;
}

bool IsOurs(HWND hWnd)
{
    return WindowInternals::IsOurs(hWnd);
}

void SendTo(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handle with no window behind it is skipped silently, which lets callers send to windows
    // that may have been destroyed.
    if (CWnd* wnd = WindowInternals::Find(hWnd)) {
        wnd->SendMessage(message, wParam, lParam);
    }
}

void SendToTopLevels(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handles are collected first, because a handler may create or destroy windows and so
    // change the list being walked.
    std::vector<HWND> targets;
    for (CWnd* wnd : WindowInternals::All()) {
        if (WindowInternals::IsTopLevel(*wnd)) {
            targets.push_back(wnd->m_hWnd);
        }
    }
    for (HWND hWnd : targets) {
        SendTo(hWnd, message, wParam, lParam);
    }
}

void MessageLoop::ButtonDown(const native::InputEvent& ev)
{
    // Both tables are indexed by button number: 1 left, 2 middle, 3 right, with slot 0 as filler.
    static const UINT down[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static const UINT dbl[] = {0, WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
    CWnd* wnd = WindowInternals::Find(ev.window);
    const WndClass* cls = wnd ? wnd->GetWndClass() : nullptr;
    // A double-click needs the class style CS_DBLCLKS and the same window and button. Presses at
    // 1000, 1200 and 1400 ms in one spot give a single, a double and again a single press.
    bool isDouble = cls && (cls->style & CS_DBLCLKS) && m_lastPress.hWnd == ev.window &&
                    m_lastPress.button == ev.button && ev.time - m_lastPress.time <= kDoubleClickMs &&
                    std::abs(ev.x - m_lastPress.x) <= kDoubleClickDistance &&
                    std::abs(ev.y - m_lastPress.y) <= kDoubleClickDistance;
    // The press after a double-click starts over as a single press.
    m_lastPress = isDouble ? LastPress{} : LastPress{ev.window, ev.button, ev.time, ev.x, ev.y};
    Post(ev.window, isDouble ? dbl[ev.button] : down[ev.button], ev.keyFlags, MAKELPARAM(ev.x, ev.y));
}

void MessageLoop::FocusIn(HWND topLevel)
{
    // The application is told before the window, and just once while focus moves among its own
    // windows.
    if (!m_appActive) {
        m_appActive = true;
        SendToTopLevels(WM_ACTIVATEAPP, TRUE, 0);
    }
    SendTo(topLevel, WM_NCACTIVATE, TRUE, 0);
    SendTo(topLevel, WM_ACTIVATE, WA_ACTIVE, 0);
    // Activation gives the window the focus unless one of its children has it.
    HWND focus = WindowInternals::FocusWindow();
    // Walks from the focused window up through its parents. Meeting the activated window means the
    // focus is already inside and must stay there; otherwise the top-level window takes it.
    if (focus != topLevel) {
        if (CWnd* wnd = WindowInternals::Find(topLevel)) {
            bool inside = false;
            for (CWnd* w = WindowInternals::Find(focus); w; w = w->GetParent()) {
                inside = inside || w == wnd;
            }
            if (!inside) {
                wnd->SetFocus();
            }
        }
    }
}

void MessageLoop::FocusOut(HWND topLevel, bool toOurs)
{
    SendTo(topLevel, WM_NCACTIVATE, FALSE, 0);
    SendTo(topLevel, WM_ACTIVATE, WA_INACTIVE, 0);
    HWND focus = WindowInternals::FocusWindow();
    if (focus) {
        // Cleared before the message goes out, so a WM_KILLFOCUS handler that asks for the focus
        // finds none.
        WindowInternals::SetFocusWindow(0);
        SendTo(focus, WM_KILLFOCUS, 0, 0);
    }
    // When the focus goes to another of our windows the application stays active, and no
    // WM_ACTIVATEAPP is sent.
    if (!toOurs && m_appActive) {
        m_appActive = false;
        SendToTopLevels(WM_ACTIVATEAPP, FALSE, 0);
    }
}

void MessageLoop::Handle(const native::InputEvent& ev)
{
    using Kind = native::InputEvent::Kind;
    CWnd* wnd = WindowInternals::Find(ev.window);
    // Events can still arrive for a window that has already been destroyed; they are dropped.
    if (!wnd) {
        return;
    }
    switch (ev.kind) {
        case Kind::Exposed:
            // Exposure just marks the area. The painting comes in a later turn, once the queue is
            // empty, so several exposures can share one WM_PAINT.
            WindowInternals::Invalidate(*wnd, FromNative(ev.rect), true);
            break;
        case Kind::Configure: {
            RECT rect = FromNative(ev.rect);
            // A top-level window's place is on the screen; an event that
            // tells only the size leaves it where it is. The maximized state
            // changes with its own events, in their order.
            if (WindowInternals::IsTopLevel(*wnd)) {
                RECT current;
                wnd->GetWindowRect(&current);
                const POINT corner = ev.placed ? FromNative(ev.screen) : POINT{current.left, current.top};
                // The size comes from the event and the corner from the screen position: a 400 x
                // 300 event without a place, for a window at 50, 60, gives 50, 60, 450, 360.
                rect =
                    RECT{corner.x, corner.y, corner.x + (rect.right - rect.left), corner.y + (rect.bottom - rect.top)};
            }
            WindowInternals::Configure(*wnd, rect);
            break;
        }
        case Kind::ButtonDown:
            ButtonDown(ev);
            break;
        case Kind::ButtonUp: {
            static const UINT up[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
            Post(ev.window, up[ev.button], ev.keyFlags, MAKELPARAM(ev.x, ev.y));
            break;
        }
        case Kind::Motion:
            Post(ev.window, WM_MOUSEMOVE, ev.keyFlags, MAKELPARAM(ev.x, ev.y));
            break;
        case Kind::KeyDown: {
            // Keys go to the window with the keyboard focus.
            HWND target = WindowInternals::FocusWindow();
            // With no focus window of ours, the key goes to the window that received the event.
            if (!IsOurs(target)) {
                target = ev.window;
            }
            // Alt combinations and F10 become WM_SYSKEYDOWN, as Windows does for menu keys.
            bool sys = ev.alt || ev.vk == VK_F10;
            // The low word is a repeat count of 1; the high word carries the Alt and auto-repeat
            // flags.
            LPARAM flags = MAKELPARAM(1, (ev.alt ? KF_ALTDOWN : 0) | (ev.repeat ? KF_REPEAT : 0));
            Post(target, sys ? WM_SYSKEYDOWN : WM_KEYDOWN, ev.vk, flags);
            break;
        }
        case Kind::FocusGained:
            // Activation belongs to top-level windows; focus inside them is ours to track.
            if (WindowInternals::IsTopLevel(*wnd)) {
                FocusIn(ev.window);
            }
            break;
        case Kind::FocusLost:
            if (WindowInternals::IsTopLevel(*wnd)) {
                FocusOut(ev.window, ev.otherOurs);
            }
            break;
        case Kind::CloseRequest:
            // Posted rather than sent, so the close waits behind messages already in the queue.
            Post(ev.window, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Kind::MaximizedChanged:
            WindowInternals::SetMaximized(*wnd, ev.maximized);
            break;
        case Kind::Destroyed:
            WindowInternals::DestroyedByServer(*wnd);
            break;
    }
}

void MessageLoop::ReadInput()
{
    // The events are gathered before the first is handled. A handler that runs a nested loop reads
    // later input into a list of its own.
    std::vector<native::InputEvent> events;
    m_pump.ReadEvents(events, IsOurs);
    for (const native::InputEvent& ev : events) {
        Handle(ev);
    }
}

void MessageLoop::Dispatch(const Posted& posted)
{
    // WM_QUIT with no window ends the loop; addressed to a window it is an ordinary message.
    if (posted.message == WM_QUIT && !posted.hWnd) {
        m_quit = true;
        m_exitCode = int(posted.wParam);
        return;
    }
    SendTo(posted.hWnd, posted.message, posted.wParam, posted.lParam);
}

bool PaintOne()
{
    for (CWnd* wnd : WindowInternals::All()) {
        if (!WindowInternals::NeedsPaint(*wnd)) {
            continue;
        }
        // Saved now, because the WM_PAINT handler may destroy the window and leave wnd dangling.
        HWND hWnd = wnd->m_hWnd;
        wnd->SendMessage(WM_PAINT);
        // A handler that painted nothing still leaves the window valid.
        if (CWnd* still = WindowInternals::Find(hWnd)) {
            WindowInternals::Validate(*still);
        }
        // Stops after one window: the handler may have changed the list, so the walk cannot go on.
        // It also lets input and messages come before the next paint.
        return true;
    }
    return false;
}

bool MessageLoop::FireTimer()
{
    Clock::time_point now = Clock::now();
    auto due = std::min_element(m_timers.begin(), m_timers.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (due == m_timers.end() || due->due > now) {
        return false;
    }
    // Both values are copied and the timer is rescheduled before the message goes out, because the
    // handler may add or remove timers and invalidate the iterator.
    HWND hWnd = due->hWnd;
    UINT_PTR id = due->id;
    // A late timer fires once; the next tick is a full period later.
    due->due += due->period;
    // With a period of 100 ms, a tick due at 1000 but served at 1350 would next be due at 1100,
    // already past, so it moves to 1450.
    if (due->due <= now) {
        due->due = now + due->period;
    }
    SendTo(hWnd, WM_TIMER, id, 0);
    return true;
}

int MessageLoop::MillisecondsToNextTimer() const
{
    if (m_timers.empty()) {
        return -1;
    }
    Clock::time_point next = m_timers.front().due;
    for (const Timer& t : m_timers) {
        next = std::min(next, t.due);
    }
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
    // The cast drops fractions, so 1 ms is added: 4.7 ms left becomes a wait of 5, not 4, which
    // would wake the loop too early. Overdue timers give 0 or 1.
    return int(std::max<long long>(0, wait + 1));
}

// One turn of the loop: input; a termination signal ends it, once the windows know their last
// place; then one posted message, else one paint, else one timer, else wait.
void MessageLoop::Turn()
{
    ReadInput();
    if (TakeTerminationSignal()) {
        m_quit = true;
        m_exitCode = 0;
        return;
    }
    if (!m_queue.empty()) {
        // Taken off the queue before dispatch, because the handler may post more messages or run a
        // modal loop that drains the same queue.
        Posted posted = m_queue.front();
        m_queue.pop_front();
        Dispatch(posted);
        return;
    }
    if (PaintOne()) {
        return;
    }
    if (FireTimer()) {
        return;
    }
    if (WindowInternals::All().empty() && m_timers.empty()) {
        // Nothing can ever arrive: end instead of waiting for ever.
        m_quit = true;
        return;
    }
    Wait(MillisecondsToNextTimer());
}

void MessageLoop::Wait(int timeoutMs)
{
    m_pump.Wait(timeoutMs);
}

void MessageLoop::Post(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    m_queue.push_back(Posted{hWnd, message, wParam, lParam});
}

int MessageLoop::Run()
{
    // Clears a quit left from an earlier run, which would otherwise end this one before its first
    // turn.
    m_quit = false;
    while (!m_quit) {
        Turn();
    }
    return m_exitCode;
}

void MessageLoop::RunModal(const std::function<bool()>& done)
{
    m_quit = false;
    // The condition is tested before each turn, so one that already holds runs none.
    while (!m_quit && !done()) {
        Turn();
    }
    // A quit seen here is meant for the whole program. It ends this modal loop and is posted again
    // with its exit code, so the loop outside ends too, after the messages queued before it.
    if (m_quit) {
        m_quit = false;
        Post(0, WM_QUIT, WPARAM(m_exitCode), 0);
    }
}

UINT_PTR MessageLoop::AddTimer(HWND hWnd, UINT_PTR id, UINT elapseMs)
{
    if (!hWnd) {
        return 0;
    }
    // An interval of 0 becomes 1 ms, since a zero period would leave the timer due at every turn
    // and the loop would never wait.
    auto period = std::chrono::milliseconds(std::max<UINT>(elapseMs, 1));
    for (Timer& t : m_timers) {
        // Setting a timer that exists restarts it with the new period instead of adding a second
        // one.
        if (t.hWnd == hWnd && t.id == id) {
            t.period = period;
            t.due = Clock::now() + period;
            return id;
        }
    }
    m_timers.push_back(Timer{hWnd, id, period, Clock::now() + period});
    return id;
}

bool MessageLoop::RemoveTimer(HWND hWnd, UINT_PTR id)
{
    auto it =
        std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
    if (it == m_timers.end()) {
        return false;
    }
    m_timers.erase(it);
    return true;
}

void MessageLoop::ForgetWindow(HWND hWnd)
{
    // Drops whatever still names the window, so a later window that is given the same handle gets
    // none of its timers, messages or half a double-click. A posted WM_QUIT has no window and
    // stays queued.
    std::erase_if(m_timers, [hWnd](const Timer& t) { return t.hWnd == hWnd; });
    std::erase_if(m_queue, [hWnd](const Posted& p) { return p.hWnd == hWnd; });
    if (m_lastPress.hWnd == hWnd) {
        m_lastPress = LastPress{};
    }
}

}  // namespace

void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TheLoop().Post(hWnd, message, wParam, lParam);
}

int RunMessageLoop()
{
    return TheLoop().Run();
}

void RunModalLoop(const std::function<bool()>& done)
{
    TheLoop().RunModal(done);
}

UINT_PTR AddTimer(HWND hWnd, UINT_PTR id, UINT elapseMs)
{
    return TheLoop().AddTimer(hWnd, id, elapseMs);
}

bool RemoveTimer(HWND hWnd, UINT_PTR id)
{
    return TheLoop().RemoveTimer(hWnd, id);
}

void ForgetWindow(HWND hWnd)
{
    TheLoop().ForgetWindow(hWnd);
}

}  // namespace framework
