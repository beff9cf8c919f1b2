#include "saver/saver_wnd.h"

#include "framework/message_loop.h"
#include "tests/framework/x11_test_support.h"
#include "tests/playback/presenter_rig.h"
#include "tests/saver/fit_examples.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

// The saver window with a count of the input it has seen.
class ObservedSaver : public CSaverWnd {
public:
    using CSaverWnd::CSaverWnd;

    int keysBeforeStart = 0;
    // Sums the moves over the saver's own area and those reported through OnPlaybackMouseMove, so
    // a test need not know which window lies under the pointer.
    int moves = 0;
    int systemCommands = 0;

    void OnPlaybackMouseMove(CPoint point) override
    {
        ++moves;
        CSaverWnd::OnPlaybackMouseMove(point);
    }

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        // Read before the base class runs, so the key is judged by the state it arrived in.
        keysBeforeStart += HasStarted() ? 0 : 1;
        CSaverWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    void OnMouseMove(UINT nFlags, CPoint point) override
    {
        ++moves;
        CSaverWnd::OnMouseMove(nFlags, point);
    }
    void OnSysCommand(UINT nID, LPARAM lParam) override
    {
        ++systemCommands;
        CSaverWnd::OnSysCommand(nID, lParam);
    }
};

// Runs the loop for a while, or until done() holds.
void RunFor(
    int milliseconds, const std::function<bool()>& done = [] { return false; })
{
    RunUntil(done, milliseconds);
}

class SaverWindow : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        const int32_t slot = AddImage(objects.show, BlockRaster(64, 48, 8, 1));
        AddStep(objects.show, 2, slot, 0);
    }
    void TearDown() override
    {
        // m_pane is 0 in the full-screen tests, and a test may have destroyed the pane itself; the
        // geometry query succeeds only while the window still exists.
        RECT unused{};
        if (m_pane && testx::GetWindowGeometry(m_pane, &unused)) {
            testx::DestroyForeignWindow(m_pane);
        }
    }

    // A top-level window standing in for the screen, at the top-left corner.
    void CreateFullScreen(const SaverDisplay& display, int width, int height)
    {
        saver = std::make_unique<ObservedSaver>(objects.bundle, display, false);
        ASSERT_TRUE(
            saver->CreateEx(0, nullptr, "Orvendi", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}, nullptr, 0));
        ASSERT_TRUE(testx::WaitViewable(saver->m_hWnd));
    }

    // A child of another client's window, as in the preview pane, or (borrowed) in xscreensaver's.
    void CreateInPane(const SaverDisplay& display, int width, int height, bool borrowed = false)
    {
        m_pane = testx::CreateForeignWindow(width, height);
        saver = std::make_unique<ObservedSaver>(objects.bundle, display, borrowed);
        ASSERT_TRUE(saver->CreateEx(0, nullptr, "Orvendi", WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height},
                                    CWnd::FromHandle(m_pane), 0));
        ASSERT_TRUE(testx::WaitViewable(saver->m_hWnd));
    }

    bool WaitStarted()
    {
        return RunUntil([this] { return saver->HasStarted(); });
    }
    bool Closed() const { return saver->m_hWnd == 0; }

    // Waits for the window to close; its end posts the quit message, which is taken here.
    bool WaitClosed()
    {
        if (!RunUntil([this] { return Closed(); }, 5000)) {
            return false;
        }
        return framework::RunMessageLoop() == 0;
    }

    // The host's place in the saver window's client area.
    RECT HostRect() const
    {
        CWnd* host = saver->GetDlgItem(COpenGLMotherWnd::kHostId);
        RECT rect{};
        if (host == nullptr) {
            return rect;
        }
        RECT outer{};
        saver->GetWindowRect(&outer);
        host->GetWindowRect(&rect);
        // Both rectangles are in screen coordinates, so the difference is the place inside the
        // saver. This equals client coordinates because the window styles used here have no border
        // or caption. A missing host gives all zeros.
        return RECT{rect.left - outer.left, rect.top - outer.top, rect.right - outer.left, rect.bottom - outer.top};
    }

    PlaybackObjects objects;
    // Declared after objects and so destroyed before it, while the bundle handed to the saver
    // still exists.
    std::unique_ptr<ObservedSaver> saver;
    HWND m_pane = 0;
};

class SaverWindowFit : public SaverWindow, public testing::WithParamInterface<FitExample> {};

TEST_P(SaverWindowFit, PlacesTheHostOnItsFirstTick)
{
    const FitExample& e = GetParam();
    if (e.display.previewMode) {
        CreateInPane(e.display, e.clientWidth, e.clientHeight);
    } else {
        CreateFullScreen(e.display, e.clientWidth, e.clientHeight);
    }
    // Hidden and 10 x 10 until the show starts.
    EXPECT_FALSE(saver->GetDlgItem(COpenGLMotherWnd::kHostId)->IsWindowVisible());
    const auto created = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitStarted());
    // The clock is read after the window is viewable, so the measured time is a little shorter
    // than the real delay; 400 leaves room for that below the half second.
    EXPECT_GE(std::chrono::steady_clock::now() - created, std::chrono::milliseconds(400));
    const RECT host = HostRect();
    EXPECT_EQ(host.left, e.expected.x);
    EXPECT_EQ(host.top, e.expected.y);
    EXPECT_EQ(host.right - host.left, e.expected.width);
    EXPECT_EQ(host.bottom - host.top, e.expected.height);
    EXPECT_TRUE(saver->GetDlgItem(COpenGLMotherWnd::kHostId)->IsWindowVisible());
    // Captions are sized for the fitted height; the show keeps its canvas.
    EXPECT_EQ(objects.overlays.captionCanvasHeight, e.expected.height);
    EXPECT_EQ(objects.show.canvasWidth, 640);
    RunFor(300);
    testx::SaveScreenshot(saver->m_hWnd, (std::string(SCREENSHOT_DIR "/saver_") + e.name + ".png").c_str());
    // Nothing has closed the window here, so the test does it and then takes the quit message.
    saver->DestroyWindow();
    EXPECT_TRUE(WaitClosed());
}

// The example's name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Examples, SaverWindowFit, testing::ValuesIn(kFitExamples),
                         [](const testing::TestParamInfo<FitExample>& info) { return std::string(info.param.name); });

// Same proportions as the 640-wide show's canvas, so with stretching on the host covers the whole
// window.
const SaverDisplay kSmallScreen{1, false, 400, 300};

TEST_F(SaverWindow, AKeyInTheFirstHalfSecondIsIgnoredAndOneAfterItCloses)
{
    CreateFullScreen(kSmallScreen, 400, 300);
    testx::PressKeysOnTop(saver->m_hWnd, {"space"});
    ASSERT_TRUE(RunUntil([this] { return saver->keysBeforeStart > 0 || saver->HasStarted(); }));
    ASSERT_EQ(saver->keysBeforeStart, 1) << "the machine was too slow to press a key before the start";
    ASSERT_TRUE(WaitStarted());
    RunFor(200);
    ASSERT_FALSE(Closed());
    testx::PressKeysOnTop(saver->m_hWnd, {"space"});
    EXPECT_TRUE(WaitClosed());
}

struct MoveCase {
    const char* name;
    int stretch;  // without stretching the pointer stands over the black margin, not the host
    int dx;
    int dy;
    bool closes;
};

class SaverWindowMove : public SaverWindow, public testing::WithParamInterface<MoveCase> {};

TEST_P(SaverWindowMove, ClosesOnlyBeyondThreePixels)
{
    const MoveCase& c = GetParam();
    const int x = c.stretch ? 200 : 20;
    const int y = c.stretch ? 150 : 20;
    testx::MovePointer(x, y);
    CreateFullScreen(SaverDisplay{c.stretch, false, 400, 300}, 400, 300);
    ASSERT_TRUE(WaitStarted());
    testx::MovePointer(x + c.dx, y + c.dy);
    if (c.closes) {
        EXPECT_TRUE(WaitClosed());
        return;
    }
    ASSERT_TRUE(RunUntil([this] { return saver->moves > 0; }));
    RunFor(200);
    EXPECT_FALSE(Closed());
    saver->DestroyWindow();
    EXPECT_TRUE(WaitClosed());
}

INSTANTIATE_TEST_SUITE_P(Moves, SaverWindowMove,
                         testing::Values(MoveCase{"ThreeAcrossOverTheHost", 1, 3, 0, false},
                                         MoveCase{"ThreeDiagonallyOverTheHost", 1, -3, 3, false},
                                         MoveCase{"FourAcrossOverTheHost", 1, 4, 0, true},
                                         MoveCase{"FourUpOverTheHost", 1, 0, -4, true},
                                         MoveCase{"ThreeOverTheMargin", 0, 3, 3, false},
                                         MoveCase{"FourOverTheMargin", 0, 0, 4, true}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(SaverWindow, AClickAfterTheStartCloses)
{
    CreateFullScreen(kSmallScreen, 400, 300);
    ASSERT_TRUE(WaitStarted());
    testx::ClickOnTop(saver->m_hWnd, 200, 150, 1);
    EXPECT_TRUE(WaitClosed());
}

TEST_F(SaverWindow, TheCloseRequestAndAltF4AreSwallowedWhileItRuns)
{
    CreateFullScreen(kSmallScreen, 400, 300);
    // Before the start Alt+F4 is no sign of the user: it becomes a close command.
    testx::PressKeysOnTop(saver->m_hWnd, {"Alt_L", "F4"});
    testx::SendCloseRequest(saver->m_hWnd);
    ASSERT_TRUE(RunUntil([this] { return saver->systemCommands >= 2 || saver->HasStarted(); }));
    ASSERT_EQ(saver->systemCommands, 2) << "the machine was too slow to press keys before the start";
    ASSERT_TRUE(WaitStarted());
    testx::SendCloseRequest(saver->m_hWnd);
    saver->SendMessage(WM_SYSCOMMAND, SC_SCREENSAVE);
    ASSERT_TRUE(RunUntil([this] { return saver->systemCommands >= 4; }));
    RunFor(200);
    EXPECT_FALSE(Closed());
    saver->DestroyWindow();
    EXPECT_TRUE(WaitClosed());
}

TEST_F(SaverWindow, ItsFirstActivationArrivingLateDoesNotCloseItButLosingActivationDoes)
{
    CreateFullScreen(kSmallScreen, 400, 300);
    ASSERT_TRUE(WaitStarted());
    // The first focus the test gives the saver comes only after the start; it must count as
    // gaining activation, not as a sign of the user.
    testx::FocusForeignWindow(saver->m_hWnd);
    RunFor(300);
    ASSERT_FALSE(Closed());
    const HWND other = testx::CreateForeignWindow(50, 50);
    ASSERT_TRUE(testx::WaitViewable(other));
    testx::FocusForeignWindow(other);
    EXPECT_TRUE(WaitClosed());
    // Kept until the saver has closed, so that the focus has somewhere to stay.
    testx::DestroyForeignWindow(other);
}

TEST_F(SaverWindow, APreviewClosesOnAClick)
{
    CreateInPane(SaverDisplay{1, true, 1024, 768}, 152, 112);
    ASSERT_TRUE(WaitStarted());
    RECT window{};
    saver->GetWindowRect(&window);
    // The pane is the window to bring to the top, as the saver is only its child. Half of 152 x
    // 112 is (76, 56), added to the saver's screen position to hit its centre.
    testx::ClickOnTop(saver->GetParent()->m_hWnd, window.left + 76, window.top + 56, 1);
    EXPECT_TRUE(WaitClosed());
}

// xscreensaver's window, lent to the saver: it stands in for the screen,
// input does not close the saver, a new size is followed, and the saver
// ends when the window goes away, leaving it as it was.
TEST_F(SaverWindow, InALentWindowFollowsItsSizeAndEndsOnlyWithIt)
{
    CreateInPane(SaverDisplay{1, false, 400, 300}, 400, 300, true);
    ASSERT_TRUE(WaitStarted());
    RECT host = HostRect();
    EXPECT_EQ(host.left, 0);
    EXPECT_EQ(host.right - host.left, 400);
    EXPECT_EQ(host.bottom - host.top, 300);

    RECT window{};
    saver->GetWindowRect(&window);
    testx::ClickOnTop(m_pane, window.left + 200, window.top + 150, 1);
    testx::PressKeysOnTop(m_pane, {"space"});
    testx::MovePointer(window.left + 20, window.top + 20);
    ASSERT_TRUE(RunUntil([this] { return saver->moves > 0; }));
    RunFor(300);
    ASSERT_FALSE(Closed());

    // Wider: the same height, centred across.
    testx::ResizeForeignWindow(m_pane, 600, 300);
    ASSERT_TRUE(RunUntil([this] { return HostRect().left == 100; }, 5000));
    host = HostRect();
    EXPECT_EQ(host.right - host.left, 400);
    EXPECT_EQ(host.bottom - host.top, 300);
    RECT client{};
    saver->GetClientRect(&client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(objects.overlays.captionCanvasHeight, 300);

    RECT lent{};
    ASSERT_TRUE(testx::GetWindowGeometry(m_pane, &lent));
    EXPECT_EQ(lent.left, 0);
    EXPECT_EQ(lent.top, 0);
    EXPECT_EQ(lent.right, 600);
    EXPECT_EQ(lent.bottom, 300);
    testx::DestroyForeignWindow(m_pane);
    EXPECT_TRUE(WaitClosed());
}

}  // namespace
