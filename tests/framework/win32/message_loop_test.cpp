/*
 * Runs real windows through the message loop and checks that posted messages keep their order and
 * that a killed timer falls silent. RecordingWnd notes what reaches its overrides and passes it on
 * to CWnd, and the tests use those notes as the condition that ends RunUntil.
 */
#include "framework/messages.h"
#include "framework/wnd.h"
#include "tests/framework/win32/win32_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A hidden window that records the application messages and timer ticks it
// receives.
class RecordingWnd : public CWnd {
public:
    std::vector<UINT> posted;
    int ticks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_APP) {
            posted.push_back(message);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == 3) {
            ++ticks;
        }
        CWnd::OnTimer(id);
    }
};

TEST(Win32MessageLoop, PostedMessagesArriveInTheirOrder)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "posted", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // Unsorted and with WM_APP + 1 twice, so a loop that merged repeats or sorted by number would
    // fail.
    const std::vector<UINT> sent{WM_APP + 4, WM_APP + 1, WM_APP + 3, WM_APP + 1, WM_APP + 2};
    for (UINT message : sent) {
        wnd.PostMessage(message);
    }
    ASSERT_TRUE(RunUntil([&] { return wnd.posted.size() >= sent.size(); }));
    EXPECT_EQ(wnd.posted, sent);
}

TEST(Win32MessageLoop, TimerFiresUntilKilled)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "timer", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    wnd.SetTimer(3, 15, nullptr);
    ASSERT_TRUE(RunUntil([&] { return wnd.ticks >= 5; }));
    EXPECT_TRUE(wnd.KillTimer(3));
    const int stopped = wnd.ticks;
    int spins = 0;
    // The condition is asked on each pass of the loop: 20 passes go by, the 21st ends it.
    RunUntil([&] { return ++spins > 20; });
    EXPECT_EQ(wnd.ticks, stopped);
}

}  // namespace
