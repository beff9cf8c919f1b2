#include "playback/opengl_mother_wnd.h"
#include "tests/framework/x11_test_support.h"
#include "tests/playback/prepared_step_checks.h"
#include "tests/playback/presenter_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// The first byte of the host's bitmap (its bottom row comes first).
uint8_t& FirstByte(const COpenGLMotherWnd& h)
{
    const BitmapFrame frame = h.Bitmap()->Frame();
    // The reference points into the present bitmap's pixels, so it must be fetched again after any
    // call that can renew the bitmap.
    return *h.Bitmap()->PixelAddress(0, frame.height - 1);
}

// Records the hook calls in order. A press carries no button or position, so presses from
// different buttons add up in one count.
class FakeMouse : public PlaybackMouseHooks {
public:
    void OnPlaybackMouseMove(CPoint point) override { moves.push_back(point); }
    void OnPlaybackButtonDown() override { ++presses; }

    std::vector<CPoint> moves;
    int presses = 0;
};

// A host in a top-level window over a show of small pan-and-zoom steps.
class PlaybackHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the first window is created, since that needs a display.
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED, RECT{0, 0, 200, 200}, nullptr, 0));
        owner.ShowWindow(SW_SHOW);
    }

    // Steps of 2 frames each (a quarter second at 8 frames per second).
    void AddShortSteps(int count)
    {
        const int32_t slot = AddImage(objects.show, BlockRaster(16, 16, 4, 1));
        for (int i = 0; i < count; ++i) {
            // The index is overwritten after the step is added; each step then gives two playlist
            // entries, frames 0 and 1.
            AddStep(objects.show, 2, slot, 0).durationIndex = 0;
        }
    }

    COpenGLMotherWnd& MakeHost(bool hardware = false)
    {
        // The setting must be in place before the host is created, because creation chooses the
        // presenter from it.
        objects.useHardwareAcceleration = hardware;
        host = std::make_unique<COpenGLMotherWnd>(objects.context, objects.model);
        // A fatal gtest assertion cannot be used in a function that returns a value, so a failure
        // here is recorded and the test runs on.
        EXPECT_TRUE(host->CreateHost(&owner));
        host->ShowPlayback(false);
        return *host;
    }

    // A shown host playing a built playlist from entry 0.
    COpenGLMotherWnd& PlayingHost(bool pingPong, bool loop)
    {
        // The host is shown before the build and the play request, as a hidden host takes no
        // requests from the model.
        COpenGLMotherWnd& h = MakeHost();
        h.ShowPlayback(true);
        h.SetFrameSize(32, 24);
        objects.model.BuildPlaylist(pingPong, loop);
        objects.model.Play(true);
        return h;
    }

    // SendMessage returns after the message is handled, so a test can check the result at once
    // without waiting for a real timer.
    void Tick() { host->SendMessage(WM_TIMER, COpenGLMotherWnd::kTimerId); }

    // Members are destroyed in reverse order: the host goes first, then its owner window, and last
    // the context and model the host was built on.
    PlaybackObjects objects;
    PlaybackModel& model = objects.model;
    CWnd owner;
    std::unique_ptr<COpenGLMotherWnd> host;
};

TEST_F(PlaybackHostTest, CreationStartsOnTheSoftwarePathWithATenByTenBitmap)
{
    COpenGLMotherWnd& h = MakeHost();
    EXPECT_TRUE(h.SoftwareActive());
    EXPECT_EQ(h.Bitmap()->Frame().width, 10);
    EXPECT_EQ(h.TimerId(), COpenGLMotherWnd::kTimerId);
    EXPECT_FALSE(h.IsWindowVisible());
    EXPECT_EQ(h.GetDlgCtrlID(), 122);
    EXPECT_FALSE(model.Showing());
}

TEST_F(PlaybackHostTest, ABuildTurnsOverlaysOnAndHasTheFirstEntryPrepared)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = MakeHost();
    h.ShowPlayback(true);
    model.StepFrame(true);  // nothing to step through yet
    EXPECT_FALSE(objects.overlays.overlaysEnabled);
    // Cleared here so that the check below proves that the build itself sets it.
    objects.overlays.overlayDirty = false;
    model.BuildPlaylist(false, false);
    EXPECT_TRUE(objects.overlays.overlaysEnabled);
    EXPECT_TRUE(objects.overlays.overlayDirty);
    // The build names entry 0 as the drawn one but leaves the bitmap dirty; a later draw clears
    // the flag.
    EXPECT_TRUE(h.Bitmap()->Dirty());
    EXPECT_EQ(h.Bitmap()->DrawnStep(), 0);
    EXPECT_EQ(h.Bitmap()->DrawnFrame(), 0);
}

TEST_F(PlaybackHostTest, AShowWithoutPlayableStepsDrawsNothing)
{
    AddStep(objects.show, 0, 0, 0);
    COpenGLMotherWnd& h = MakeHost();
    h.ShowPlayback(true);
    model.BuildPlaylist(false, true);
    // With an empty playlist the request to play has no effect, even with looping on, and neither
    // the tick nor the paint clears the dirty flag.
    model.Play(true);
    Tick();
    h.SendMessage(WM_PAINT);
    EXPECT_FALSE(model.Playing());
    EXPECT_TRUE(h.Bitmap()->Dirty());
}

// Each tick moves the model one entry and draws that entry; a stop at the
// end of the pass draws nothing more.
TEST_F(PlaybackHostTest, TicksDrawTheEntriesThePlaybackMovesTo)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = PlayingHost(false, false);
    std::vector<PlaylistEntry> drawn;
    for (int i = 0; i < 5; ++i) {
        Tick();
        drawn.push_back({h.Bitmap()->DrawnStep(), h.Bitmap()->DrawnFrame()});
    }
    // Two steps of two frames give entries 0 to 3. Play starts on entry 0, so three ticks draw
    // entries 1 to 3, the fourth stops at the end and the fifth does nothing.
    EXPECT_EQ(drawn, (std::vector<PlaylistEntry>{{0, 1}, {1, 0}, {1, 1}, {1, 1}, {1, 1}}));
    EXPECT_FALSE(model.Playing());
}

TEST_F(PlaybackHostTest, AHiddenHostTicksNothingAndTakesNoRequests)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = PlayingHost(false, true);
    Tick();
    h.ShowPlayback(false);
    EXPECT_FALSE(h.IsWindowVisible());
    EXPECT_FALSE(model.Showing());
    Tick();
    model.StepFrame(true);
    model.SeekToSlider(3);
    // The one tick while shown moved to entry 1. The tick, step and seek after hiding would each
    // have changed that, and hiding does not end play.
    EXPECT_EQ(model.CurrentEntry(), 1);
    EXPECT_TRUE(model.Playing());
    EXPECT_EQ(h.Bitmap()->DrawnFrame(), 1);
}

TEST_F(PlaybackHostTest, SoftwarePathKeepsABitmapOfTheFrameSizeAndRenewsOthers)
{
    AddShortSteps(1);
    COpenGLMotherWnd& h = MakeHost();
    h.ShowPlayback(true);
    h.SetFrameSize(40, 30);
    ASSERT_EQ(h.Bitmap()->Frame().width, 40);
    model.BuildPlaylist(false, false);
    model.StepFrame(true);  // draws: the step is prepared, the bitmap no longer dirty
    // A mark in the bitmap tells whether it was kept.
    FirstByte(h) = 77;
    h.UseSoftwareRendering();  // already active: nothing happens
    EXPECT_EQ(FirstByte(h), 77);
    EXPECT_FALSE(h.Bitmap()->Dirty());
    if (!h.HardwareUsable()) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    h.UseHardwareRendering();
    EXPECT_FALSE(h.SoftwareActive());
    EXPECT_TRUE(h.GLWindow()->IsWindowVisible());
    EXPECT_EQ(h.GLWindow()->ViewWidth(), 40);
    h.UseSoftwareRendering();
    EXPECT_TRUE(h.SoftwareActive());
    EXPECT_FALSE(h.GLWindow()->IsWindowVisible());
    // The size is unchanged at 40 by 30, so the bitmap survives the round trip with its mark, but
    // it comes back dirty.
    EXPECT_EQ(FirstByte(h), 77);
    EXPECT_TRUE(h.Bitmap()->Dirty());
    // A frame size that changed on the hardware path gives a new bitmap.
    h.UseHardwareRendering();
    // Only the OpenGL window takes the new size now; the bitmap is renewed on the return to the
    // software path, and a zero first byte shows that.
    h.SetFrameSize(50, 20);
    EXPECT_EQ(h.GLWindow()->ViewWidth(), 50);
    h.UseSoftwareRendering();
    EXPECT_EQ(h.Bitmap()->Frame().width, 50);
    EXPECT_EQ(FirstByte(h), 0);
    // On the software path a new frame size always gives a new bitmap.
    FirstByte(h) = 77;
    h.SetFrameSize(50, 20);
    EXPECT_EQ(FirstByte(h), 0);
}

TEST_F(PlaybackHostTest, HardwareSettingStartsOnTheHardwarePathOnceShown)
{
    AddShortSteps(1);
    COpenGLMotherWnd& h = MakeHost(true);
    if (!h.HardwareUsable()) {
        // Creation has switched the setting off again because no OpenGL window could be made.
        EXPECT_FALSE(objects.useHardwareAcceleration);
        EXPECT_TRUE(h.SoftwareActive());
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    EXPECT_FALSE(h.SoftwareActive());
    EXPECT_FALSE(h.GLWindow()->IsWindowVisible());
    h.ShowPlayback(true);
    EXPECT_TRUE(h.GLWindow()->IsWindowVisible());
    model.BuildPlaylist(false, false);
    EXPECT_TRUE(h.GLWindow()->Dirty());
    model.StepFrame(true);
    EXPECT_EQ(h.GLWindow()->DrawnFrame(), 1);
}

// Paint on the software path draws the current entry into the bitmap and
// copies it onto the host window, top row at the top.
TEST_F(PlaybackHostTest, PaintCopiesTheCurrentEntryOntoTheWindow)
{
    auto picture = UniformRaster(32, 32, 200, 40, 10);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            uint8_t* p = picture->PixelAddress(x, y);
            p[0] = 20;
            p[1] = 120;
            p[2] = 240;
        }
    }
    AddStep(objects.show, 2, AddImage(objects.show, std::move(picture)), 0);
    COpenGLMotherWnd& h = MakeHost();
    // Window and frame are both 64 by 48, so the picture's colour boundary falls at row 24 and the
    // sampled rows 6 and 42 lie well inside each half.
    h.MoveWindow(0, 0, 64, 48);
    h.ShowPlayback(true);
    h.SetFrameSize(64, 48);
    model.BuildPlaylist(false, false);
    ASSERT_TRUE(testx::WaitViewable(h.m_hWnd));
    COLORREF top = 0;
    COLORREF bottom = 0;
    const bool checked = testx::CheckOnTop(
        owner.m_hWnd,
        [&h] {
            h.SendMessage(WM_PAINT);
            return true;
        },
        [&] {
            top = testx::ServerPixel(h.m_hWnd, 32, 6);
            bottom = testx::ServerPixel(h.m_hWnd, 32, 42);
        });
    ASSERT_TRUE(checked) << "the window never got to the top";
    // Pixel bytes are stored blue, green, red, so the bytes 20, 120, 240 read back as RGB(240,
    // 120, 20).
    EXPECT_EQ(top, RGB(240, 120, 20));
    EXPECT_EQ(bottom, RGB(10, 40, 200));
}

TEST_F(PlaybackHostTest, MouseGoesToTheOwnersHooksFromHostAndPresenter)
{
    AddShortSteps(1);
    COpenGLMotherWnd& h = MakeHost(true);
    FakeMouse mouse;
    h.SetMouseHooks(&mouse);
    h.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    h.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(1, 1));
    if (h.GLWindow() != nullptr) {
        h.GLWindow()->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(7, 8));
        h.GLWindow()->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(7, 8));
    }
    ASSERT_FALSE(mouse.moves.empty());
    EXPECT_EQ(mouse.moves[0].x, 5);
    // The right button on the host counts once, and the left button on the OpenGL window adds a
    // second press when that window exists.
    EXPECT_EQ(mouse.presses, h.GLWindow() != nullptr ? 2 : 1);
    if (h.GLWindow() != nullptr) {
        EXPECT_EQ(mouse.moves.back().y, 8);
    }
}

}  // namespace

testing::AssertionResult SameBitmap(const BitmapFrame& expected, const BitmapFrame& actual)
{
    if (expected.width != actual.width || expected.height != actual.height) {
        return testing::AssertionFailure() << "sizes differ";
    }
    for (int y = 0; y < expected.height; ++y) {
        // Compares width times 3 bytes of each row, using each frame's own stride, so row padding
        // never counts as a difference.
        if (std::memcmp(expected.bits + y * expected.stride, actual.bits + y * actual.stride,
                        static_cast<size_t>(expected.width) * 3) != 0) {
            return testing::AssertionFailure() << "row " << y << " differs";
        }
    }
    return testing::AssertionSuccess();
}

// The host plays a show of every kind of step, taking the steps prepared
// ahead; beside it a bitmap presenter on a twin show prepares every step in
// place. After every move both have drawn the same picture from the same
// rasters and meshes. With the worker waited for, every step change that
// play reaches is handed over; without, whatever is ready is.
TEST_F(PlaybackHostTest, StepsPreparedAheadDrawWhatPreparingInPlaceDraws)
{
    struct Case {
        const char* name;
        bool pingPong, loop;
        bool waitForWorker;
        bool seek;  // seeks and steps instead of playing
    };
    const Case cases[] = {
        {"forward, loop", false, true, true, false},
        {"ping-pong, loop", true, true, true, false},
        {"ping-pong, no loop", true, false, true, false},
        {"forward, loop, worker not waited for", false, true, false, false},
        {"seeks and steps", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackObjects ahead;
        AddMixedSteps(ahead.show);
        PlaybackObjects twin;
        AddMixedSteps(twin.show);
        COpenGLMotherWnd h(ahead.context, ahead.model);
        ASSERT_TRUE(h.CreateHost(&owner));
        h.ShowPlayback(true);
        h.SetFrameSize(32, 24);
        ahead.model.BuildPlaylist(c.pingPong, c.loop);
        ahead.model.Play(true);
        COpenGLBitmap inPlace(twin.context, ahead.model);
        ASSERT_TRUE(inPlace.Create(32, 24));
        twin.overlays.overlaysEnabled = true;
        twin.overlays.overlayDirty = true;

        int32_t drawnStep = -1;
        int32_t stepChanges = 0;
        const int moves = c.seek ? 30 : 3 * ahead.model.EntryCount();
        for (int move = 0; move < moves && (c.seek || ahead.model.Playing()); ++move) {
            SCOPED_TRACE(testing::Message() << "move " << move);
            if (c.waitForWorker) {
                h.Ahead().WaitUntilIdle();
            }
            if (!c.seek) {
                h.SendMessage(WM_TIMER, COpenGLMotherWnd::kTimerId);
            } else if (move % 3 == 0) {
                ahead.model.SeekToSlider(move * 7 % ahead.model.EntryCount());
            } else {
                ahead.model.StepFrame(move % 3 == 1);
            }
            const PlaylistEntry entry = ahead.model.Entry();
            inPlace.RenderFrame(entry.step, entry.frame, nullptr);
            ASSERT_TRUE(SameBitmap(inPlace.Frame(), h.Bitmap()->Frame()));
            ASSERT_TRUE(SamePreparation(twin.bundle.rasters, ahead.bundle.rasters));
            for (int32_t step = 0; step < twin.show.stepCount; ++step) {
                ASSERT_TRUE(SameMesh(*twin.show.steps[step], *ahead.show.steps[step])) << "step " << step;
            }
            stepChanges += drawnStep >= 0 && entry.step != drawnStep;
            drawnStep = entry.step;
        }
        if (c.waitForWorker && !c.seek) {
            EXPECT_GT(stepChanges, 3);
            EXPECT_EQ(h.Ahead().HandedOver(), stepChanges);
        }
        h.DestroyWindow();
    }
}
