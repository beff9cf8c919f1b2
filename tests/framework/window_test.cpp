/*
 * Runs the framework's windows and application object on an X display and checks which messages
 * they get, in what order and with what state afterwards. The testx helpers play another program
 * on their own connection to the server, so the framework learns of their doings from events; the
 * tests therefore run the loop through RunUntil before they look at the outcome. The windows
 * record what they receive, and the conditions given to RunUntil read those records.
 */
#include "framework/app.h"
#include "framework/dc.h"
#include "framework/frame_wnd.h"
#include "framework/message_loop.h"
#include "tests/framework/x11_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A child window that records the messages that matter for ordering.
class RecordingWnd : public CWnd {
public:
    std::vector<UINT> messages;
    int timerTicks = 0;

    bool Saw(UINT message) const { return std::find(messages.begin(), messages.end(), message) != messages.end(); }
    // Gives messages.size() for a message that never came, so a missing one ranks behind all that
    // were recorded. Where that could pass for a right order, ask Saw first.
    size_t First(UINT message) const
    {
        return size_t(std::find(messages.begin(), messages.end(), message) - messages.begin());
    }

protected:
    // The message is noted before CWnd handles it, so WM_CREATE stands in the list ahead of
    // anything that OnCreate sets off.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE || message == WM_SIZE || message == WM_PAINT || message == WM_TIMER) {
            messages.push_back(message);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnCreate(LPCREATESTRUCT cs) override
    {
        if (CWnd::OnCreate(cs) == -1) {
            return -1;
        }
        // Started during creation, so every RecordingWnd ticks without further calls; a test that
        // stops it must kill id 7.
        SetTimer(7, 32, nullptr);
        return 0;
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == 7) {
            ++timerTicks;
        }
        CWnd::OnTimer(id);
    }
};

TEST(Window, ChildReceivesCreateSizePaintAndTimerInOrder)
{
    SKIP_WITHOUT_DISPLAY();
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "order", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 320, 240}));
    RecordingWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 90}, &frame, 5));
    EXPECT_TRUE(RunUntil([&] { return child.timerTicks >= 3; }));
    ASSERT_TRUE(child.Saw(WM_PAINT));
    EXPECT_EQ(child.First(WM_CREATE), 0u);
    EXPECT_EQ(child.First(WM_SIZE), 1u);
    EXPECT_LT(child.First(WM_SIZE), child.First(WM_PAINT));
    EXPECT_LT(child.First(WM_PAINT), child.First(WM_TIMER));
}

TEST(Window, TimerOf32MsKeepsTickingWhileTheLoopRuns)
{
    SKIP_WITHOUT_DISPLAY();
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "timer", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    EXPECT_TRUE(RunUntil([&] { return wnd.timerTicks >= 10; }));
    EXPECT_TRUE(wnd.KillTimer(7));
    int stopped = wnd.timerTicks;
    // Let the loop run a while: a killed timer never fires again.
    int spins = 0;
    RunUntil([&] { return ++spins > 20; });
    EXPECT_EQ(wnd.timerTicks, stopped);
}

TEST(Window, DestroyedWindowGetsNoPostedMessagesOrTimers)
{
    SKIP_WITHOUT_DISPLAY();
    auto wnd = std::make_unique<RecordingWnd>();
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "gone", WS_POPUP, RECT{0, 0, 20, 20}, nullptr, 0));
    HWND handle = wnd->m_hWnd;
    // Still in the queue when the window goes, and with the id that OnTimer counts.
    wnd->PostMessage(WM_TIMER, 7);
    wnd->DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    wnd.reset();
    // The object is freed by now, so a message or tick still delivered would reach a dead object
    // while the loop makes these passes.
    int spins = 0;
    EXPECT_TRUE(RunUntil([&] { return ++spins > 5; }));
}

TEST(Window, SetWindowPosSendsMoveAndSizeAndKeepsPlacement)
{
    SKIP_WITHOUT_DISPLAY();
    struct SizeWnd : CWnd {
        int cx = 0, cy = 0, x = -1, y = -1;
        void OnSize(UINT, int w, int h) override
        {
            cx = w;
            cy = h;
        }
        void OnMove(int px, int py) override
        {
            x = px;
            y = py;
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "pos", WS_OVERLAPPEDWINDOW, RECT{10, 10, 110, 110}, nullptr, 0));
    // The handlers have run by the time this returns: the checks below read their values without
    // running the loop.
    wnd.SetWindowPos(nullptr, 30, 40, 200, 150, SWP_NOZORDER);
    EXPECT_EQ(wnd.cx, 200);
    EXPECT_EQ(wnd.cy, 150);
    EXPECT_EQ(wnd.x, 30);
    EXPECT_EQ(wnd.y, 40);
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(wnd.GetWindowPlacement(&placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition.left, 30);
    // The rectangle holds edges, not a size: top 40 plus height 150 gives bottom 190.
    EXPECT_EQ(placement.rcNormalPosition.bottom, 190);
    wnd.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(wnd.IsZoomed());
    ASSERT_TRUE(wnd.GetWindowPlacement(&placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMAXIMIZED));
    // While maximised, the normal position still tells where the window goes when restored.
    EXPECT_EQ(placement.rcNormalPosition.left, 30);
    EXPECT_EQ(placement.rcNormalPosition.top, 40);
}

TEST(Window, ChildOfAForeignWindowFollowsItsClientArea)
{
    SKIP_WITHOUT_DISPLAY();
    HWND foreign = testx::CreateForeignWindow(152, 112);
    // A window that the framework did not create gets a CWnd too, as long as it exists; the closed
    // one and an unknown id give null at the end.
    CWnd* parent = CWnd::FromHandle(foreign);
    ASSERT_NE(parent, nullptr);
    RECT client;
    parent->GetClientRect(&client);
    EXPECT_EQ(client.right, 152);
    EXPECT_EQ(client.bottom, 112);
    RecordingWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, "preview", WS_CHILD | WS_VISIBLE, client, parent, 0));
    EXPECT_TRUE(testx::WaitViewable(child.m_hWnd));
    // The owner of the foreign window closes it: our child goes with it.
    testx::DestroyForeignWindow(foreign);
    // The X server destroys children with their parent. The framework hears of it by an event, so
    // m_hWnd turns 0 only while the loop runs.
    EXPECT_TRUE(RunUntil([&] { return child.m_hWnd == 0; }));
    EXPECT_EQ(CWnd::FromHandle(foreign), nullptr);
    EXPECT_EQ(CWnd::FromHandle(HWND(0x7fffffe)), nullptr);
}

// The application runs InitInstance, the loop until PostQuitMessage, then
// ExitInstance with the quit code.
class QuittingApp : public CWinApp {
public:
    QuittingApp() : CWinApp("QuitTest") {}
    bool exited = false;
    BOOL InitInstance() override
    {
        m_pMainWnd = &m_wnd;
        if (!m_wnd.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0)) {
            return FALSE;
        }
        m_wnd.SetTimer(1, 32, nullptr);
        return TRUE;
    }
    int ExitInstance() override
    {
        exited = true;
        m_pMainWnd = nullptr;  // the window object outlives the run
        return CWinApp::ExitInstance();
    }

private:
    struct QuitOnTimer : CWnd {
        // The 7 comes back from CWinApp::ExitInstance, which the override above calls last, and
        // becomes the result of AfxWinMain.
        void OnTimer(UINT_PTR) override { PostQuitMessage(7); }
    } m_wnd;
};

TEST(Application, PostQuitMessageEndsTheLoopWithItsCode)
{
    SKIP_WITHOUT_DISPLAY();
    // AfxWinMain takes no argument, so the application object has to exist before the call.
    QuittingApp app;
    EXPECT_EQ(AfxWinMain(), 7);
    EXPECT_TRUE(app.exited);
}

TEST(Application, DestroyingTheMainWindowEndsTheLoop)
{
    SKIP_WITHOUT_DISPLAY();
    struct App : CWinApp {
        App() : CWinApp("MainWindowTest") {}
        CWnd wnd;
        BOOL InitInstance() override
        {
            m_pMainWnd = &wnd;
            wnd.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0);
            // Posted, so it waits until InitInstance has returned and the loop runs. Nothing here
            // calls PostQuitMessage: the end of the main window has to end the loop, with code 0.
            wnd.PostMessage(WM_CLOSE);
            return TRUE;
        }
    } app;
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(app.wnd.m_hWnd, 0u);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace

namespace {

// Records activation messages, as the screen saver watches them.
class ActivationWnd : public CWnd {
public:
    std::vector<UINT> seen;
    bool appActive = false;

protected:
    void OnSetFocus(CWnd*) override { seen.push_back(WM_SETFOCUS); }
    void OnKillFocus(CWnd*) override { seen.push_back(WM_KILLFOCUS); }
    void OnActivate(UINT state, CWnd*, BOOL) override
    {
        // Both directions arrive as the same message; adding 0x1000 marks the loss of activation,
        // so the list can tell the two apart.
        seen.push_back(state == WA_INACTIVE ? WM_ACTIVATE + 0x1000 : WM_ACTIVATE);
    }
    void OnActivateApp(BOOL active, DWORD) override { appActive = active != FALSE; }
};

TEST(Window, FocusGoingToAnotherProgramDeactivatesTheApplication)
{
    SKIP_WITHOUT_DISPLAY();
    ActivationWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "focus", WS_POPUP | WS_VISIBLE, RECT{0, 0, 60, 60}, nullptr, 0));
    ASSERT_TRUE(testx::WaitViewable(wnd.m_hWnd));
    wnd.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &wnd);
    // GetFocus answers right after SetFocus, but the activation is waited for in the loop. Without
    // this wait appActive could still be false from the start, and the later wait for its loss
    // would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return wnd.appActive; }));
    HWND other = testx::CreateForeignWindow(20, 20);
    testx::FocusForeignWindow(other);
    EXPECT_TRUE(RunUntil([&] { return !wnd.appActive; }));
    EXPECT_NE(std::find(wnd.seen.begin(), wnd.seen.end(), WM_ACTIVATE + 0x1000), wnd.seen.end());
    EXPECT_NE(std::find(wnd.seen.begin(), wnd.seen.end(), WM_KILLFOCUS), wnd.seen.end());
    // The focus is now on a window of another connection, for which GetFocus gives null.
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    testx::DestroyForeignWindow(other);
}

}  // namespace
