#include "playback/opengl_mother_wnd.h"
#include "tests/framework/x11_test_support.h"
#include "tests/playback/prepared_step_checks.h"
#include "tests/playback/presenter_rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// The player's panel as the host sees it: records what the host does.
class FakePanel : public PlaybackPanelHooks {
public:
    void SetSliderMaximum(int32_t maximum) override { sliderMaximum = maximum; }
    int32_t SliderPosition() const override { return sliderPosition; }
    void MoveSlider(int32_t position) override
    {
        sliderPosition = position;
        moves.push_back(position);
    }
    void ShowPlayButton(bool playing) override { buttonLooks.push_back(playing); }

    int32_t sliderMaximum = 0;
    int32_t sliderPosition = 0;
    std::vector<int32_t> moves;
    std::vector<bool> buttonLooks;
};

// The first byte of the host's bitmap (its bottom row comes first).
uint8_t& FirstByte(const COpenGLMotherWnd& h)
{
    const BitmapFrame frame = h.Bitmap()->Frame();
    return *h.Bitmap()->PixelAddress(0, frame.height - 1);
}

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
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED, RECT{0, 0, 200, 200}, nullptr, 0));
        owner.ShowWindow(SW_SHOW);
    }

    // Steps of 2 frames each (a quarter second at 8 frames per second).
    void AddShortSteps(int count)
    {
        const int32_t slot = AddImage(objects.show, BlockRaster(16, 16, 4, 1));
        for (int i = 0; i < count; ++i) {
            AddStep(objects.show, 2, slot, 0).durationIndex = 0;
        }
    }

    COpenGLMotherWnd& MakeHost(bool hardware = false)
    {
        objects.useHardwareAcceleration = hardware;
        host = std::make_unique<COpenGLMotherWnd>(objects.context);
        host->SetPanelHooks(&panel);
        EXPECT_TRUE(host->Create(nullptr, "Morph Control", WS_CHILD, RECT{0, 0, 10, 10}, &owner, 122));
        host->ShowPlayback(false);
        return *host;
    }

    // A shown host playing a built playlist from entry 0.
    COpenGLMotherWnd& PlayingHost(bool pingPong, bool loop)
    {
        COpenGLMotherWnd& h = MakeHost();
        h.ShowPlayback(true);
        h.SetFrameSize(32, 24);
        h.BuildPlaylist(pingPong, loop);
        h.Play(true);
        return h;
    }

    void Tick() { host->SendMessage(WM_TIMER, COpenGLMotherWnd::kTimerId); }

    PlaybackObjects objects;
    CWnd owner;
    FakePanel panel;
    std::unique_ptr<COpenGLMotherWnd> host;
};

TEST_F(PlaybackHostTest, CreationStartsOnTheSoftwarePathWithATenByTenBitmap)
{
    COpenGLMotherWnd& h = MakeHost();
    EXPECT_TRUE(h.SoftwareActive());
    EXPECT_EQ(h.Bitmap()->Frame().width, 10);
    EXPECT_EQ(h.TimerId(), COpenGLMotherWnd::kTimerId);
    EXPECT_FALSE(h.IsWindowVisible());
    EXPECT_EQ(h.m_nEntries, 0);
}

TEST_F(PlaybackHostTest, BuildPlaylistLaysOutTheStepsAndPreparesTheFirstEntry)
{
    Show& show = objects.show;
    const int32_t slot = AddImage(show, BlockRaster(16, 16, 4, 1));
    MorphStep& roundTrip = AddStep(show, 1, slot, 0);
    roundTrip.durationIndex = 2;  // 8 frames
    roundTrip.roundTrip = 1;
    AddStep(show, 0, slot, 0);  // no picture B: no entries
    MorphStep& paused = AddStep(show, 2, slot, 0);
    paused.pauseMiddle = 1;  // 4 entries at 8 frames per second
    paused.pauseAfter = 1;
    COpenGLMotherWnd& h = MakeHost();
    panel.sliderPosition = 99;
    objects.overlays.overlayDirty = false;

    h.BuildPlaylist(true, false);

    std::vector<PlaylistEntry> expected;
    for (int32_t f = 0; f < 8; ++f)
        expected.push_back({0, f});
    for (int32_t f = 7; f >= 0; --f)
        expected.push_back({0, f});
    // Step 2 has 4 frames: 0, 1, a middle pause on 2, 2, 3, an after-pause on 4.
    for (int32_t f : {0, 1, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4})
        expected.push_back({2, f});
    EXPECT_EQ(h.Playlist(), expected);
    EXPECT_EQ(h.m_nEntries, 28);
    EXPECT_EQ(h.m_nCurrent, 0);
    EXPECT_TRUE(h.m_bPingPong);
    EXPECT_FALSE(h.m_bLoop);
    EXPECT_TRUE(objects.overlays.overlaysEnabled);
    EXPECT_TRUE(objects.overlays.overlayDirty);
    EXPECT_EQ(panel.sliderMaximum, 28);
    EXPECT_EQ(panel.sliderPosition, 27);
    EXPECT_TRUE(h.Bitmap()->Dirty());
    EXPECT_EQ(h.CountStepEntries(0), 16);
    EXPECT_EQ(h.CountStepEntries(1), 0);
    EXPECT_EQ(h.CountStepEntries(2), 12);
    EXPECT_EQ(h.CountStepEntriesBefore(2), 0);
}

TEST_F(PlaybackHostTest, BuildPlaylistOfAShowWithoutPlayableStepsStaysStopped)
{
    AddStep(objects.show, 0, 0, 0);
    COpenGLMotherWnd& h = MakeHost();
    h.ShowPlayback(true);
    h.m_bPlaying = true;
    h.BuildPlaylist(false, true);
    EXPECT_EQ(h.m_nEntries, 0);
    EXPECT_FALSE(h.m_bPlaying);
    EXPECT_EQ(h.CountStepEntries(0), 0);
    Tick();
    h.StepFrame(true);
    h.SendMessage(WM_PAINT);
    EXPECT_EQ(h.m_nCurrent, 0);
}

// Two steps of two frames: entries 0 to 3. Each row: the current entry after
// each tick, and whether the host still plays at the end.
TEST_F(PlaybackHostTest, TicksFollowLoopAndPingPong)
{
    struct Case {
        bool pingPong, loop;
        std::vector<int32_t> entries;
        std::vector<int32_t> drawn;
        bool playingAtEnd;
    };
    const Case cases[] = {
        {false, false, {1, 2, 3, 3, 3}, {1, 2, 3}, false},
        {false, true, {1, 2, 3, 0, 1}, {1, 2, 3, 0, 1}, true},
        {true, false, {1, 2, 3, 3, 2, 1, 0, 0, 0}, {1, 2, 3, 3, 2, 1, 0}, false},
        {true, true, {1, 2, 3, 3, 2, 1, 0, 0, 1}, {1, 2, 3, 3, 2, 1, 0, 0, 1}, true},
    };
    AddShortSteps(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ping-pong " << c.pingPong << ", loop " << c.loop);
        panel = FakePanel{};
        COpenGLMotherWnd& h = PlayingHost(c.pingPong, c.loop);
        std::vector<int32_t> entries;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            Tick();
            entries.push_back(h.m_nCurrent);
        }
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(panel.moves, c.drawn);
        EXPECT_EQ(h.m_bPlaying, c.playingAtEnd);
        EXPECT_EQ(panel.buttonLooks.back(), c.playingAtEnd);
    }
}

// Every way of stopping shows the play button's stopped look.
TEST_F(PlaybackHostTest, EveryStopShowsTheStoppedLook)
{
    AddShortSteps(2);
    const std::function<void(COpenGLMotherWnd&)> stops[] = {
        [](COpenGLMotherWnd& h) { h.Play(false); },
        [](COpenGLMotherWnd& h) { h.StepFrame(true); },
        [](COpenGLMotherWnd& h) { h.StepFrame(false); },
        [](COpenGLMotherWnd& h) { h.SeekToSlider(); },
    };
    for (const auto& stop : stops) {
        panel = FakePanel{};
        COpenGLMotherWnd& h = PlayingHost(false, false);
        ASSERT_EQ(panel.buttonLooks, std::vector<bool>{true});
        stop(h);
        EXPECT_FALSE(h.m_bPlaying);
        EXPECT_EQ(panel.buttonLooks, (std::vector<bool>{true, false}));
    }
}

TEST_F(PlaybackHostTest, PlayAtTheLastEntryRestartsUnlessPingPong)
{
    AddShortSteps(2);
    for (bool pingPong : {false, true}) {
        COpenGLMotherWnd& h = PlayingHost(pingPong, false);
        h.Play(false);
        h.m_nCurrent = 3;
        h.Play(true);
        EXPECT_TRUE(h.m_bPlaying);
        EXPECT_EQ(h.m_nCurrent, pingPong ? 3 : 0);
        EXPECT_TRUE(h.Forward());
    }
}

TEST_F(PlaybackHostTest, StepFrameMovesOneEntryAndStopsAtBothEnds)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = PlayingHost(false, false);
    h.StepFrame(false);
    EXPECT_FALSE(h.m_bPlaying);
    EXPECT_EQ(h.m_nCurrent, 0);
    EXPECT_TRUE(panel.moves.empty());
    for (int i = 0; i < 4; ++i)
        h.StepFrame(true);
    EXPECT_EQ(h.m_nCurrent, 3);
    EXPECT_EQ(panel.moves, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(h.Bitmap()->DrawnStep(), 1);
    EXPECT_EQ(h.Bitmap()->DrawnFrame(), 1);
    h.StepFrame(false);
    EXPECT_EQ(h.m_nCurrent, 2);
    EXPECT_EQ(h.CountStepEntriesBefore(1), 0);
    EXPECT_EQ(h.CountStepEntriesBefore(0), 2);
}

TEST_F(PlaybackHostTest, SeekTakesTheSliderPositionAndStops)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = PlayingHost(false, true);
    panel.sliderPosition = 2;
    h.SeekToSlider();
    EXPECT_FALSE(h.m_bPlaying);
    EXPECT_EQ(h.m_nCurrent, 2);
    EXPECT_EQ(h.Bitmap()->DrawnStep(), 1);
    panel.sliderPosition = 40;  // beyond the playlist: its last entry
    h.SeekToSlider();
    EXPECT_EQ(h.m_nCurrent, 3);
}

TEST_F(PlaybackHostTest, RequestsWhileHiddenAreIgnored)
{
    AddShortSteps(2);
    COpenGLMotherWnd& h = PlayingHost(false, true);
    Tick();
    h.ShowPlayback(false);
    EXPECT_FALSE(h.IsWindowVisible());
    h.Play(false);
    h.Play(true);
    EXPECT_FALSE(h.m_bPlaying);
    h.m_bPlaying = true;
    Tick();
    h.StepFrame(true);
    panel.sliderPosition = 3;
    h.SeekToSlider();
    EXPECT_EQ(h.m_nCurrent, 1);
    EXPECT_TRUE(h.m_bPlaying);
    EXPECT_EQ(panel.moves, (std::vector<int32_t>{1}));
}

TEST_F(PlaybackHostTest, SoftwarePathKeepsABitmapOfTheFrameSizeAndRenewsOthers)
{
    AddShortSteps(1);
    COpenGLMotherWnd& h = MakeHost();
    h.ShowPlayback(true);
    h.SetFrameSize(40, 30);
    ASSERT_EQ(h.Bitmap()->Frame().width, 40);
    h.BuildPlaylist(false, false);
    h.StepFrame(true);  // draws: the step is prepared, the bitmap no longer dirty
    // A mark in the bitmap tells whether it was kept.
    FirstByte(h) = 77;
    h.UseSoftwareRendering();  // already active: nothing happens
    EXPECT_EQ(FirstByte(h), 77);
    EXPECT_FALSE(h.Bitmap()->Dirty());
    if (!h.m_bHardwareUsable) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    h.UseHardwareRendering();
    EXPECT_FALSE(h.SoftwareActive());
    EXPECT_TRUE(h.GLWindow()->IsWindowVisible());
    EXPECT_EQ(h.GLWindow()->ViewWidth(), 40);
    h.UseSoftwareRendering();
    EXPECT_TRUE(h.SoftwareActive());
    EXPECT_FALSE(h.GLWindow()->IsWindowVisible());
    EXPECT_EQ(FirstByte(h), 77);
    EXPECT_TRUE(h.Bitmap()->Dirty());
    // A frame size that changed on the hardware path gives a new bitmap.
    h.UseHardwareRendering();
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
    if (!h.m_bHardwareUsable) {
        EXPECT_FALSE(objects.useHardwareAcceleration);
        EXPECT_TRUE(h.SoftwareActive());
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    EXPECT_FALSE(h.SoftwareActive());
    EXPECT_FALSE(h.GLWindow()->IsWindowVisible());
    h.ShowPlayback(true);
    EXPECT_TRUE(h.GLWindow()->IsWindowVisible());
    h.BuildPlaylist(false, false);
    EXPECT_TRUE(h.GLWindow()->Dirty());
    h.StepFrame(true);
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
    h.MoveWindow(0, 0, 64, 48);
    h.ShowPlayback(true);
    h.SetFrameSize(64, 48);
    h.BuildPlaylist(false, false);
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
    EXPECT_EQ(mouse.presses, h.GLWindow() != nullptr ? 2 : 1);
    if (h.GLWindow() != nullptr) {
        EXPECT_EQ(mouse.moves.back().y, 8);
    }
}

}  // namespace

// The real host's playlist position, for a presenter drawing beside it.
class MirrorHost : public PlaybackHost {
public:
    explicit MirrorHost(const COpenGLMotherWnd& host) : m_host(host) {}
    void PresentFrame() override {}
    int32_t CountStepEntries(int32_t step) const override { return m_host.CountStepEntries(step); }
    int32_t CountStepEntriesBefore(int32_t step) const override { return m_host.CountStepEntriesBefore(step); }
    int32_t EntryCount() const override { return m_host.EntryCount(); }
    int32_t CurrentEntry() const override { return m_host.CurrentEntry(); }

private:
    const COpenGLMotherWnd& m_host;
};

testing::AssertionResult SameBitmap(const BitmapFrame& expected, const BitmapFrame& actual)
{
    if (expected.width != actual.width || expected.height != actual.height) {
        return testing::AssertionFailure() << "sizes differ";
    }
    for (int y = 0; y < expected.height; ++y) {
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
        COpenGLMotherWnd h(ahead.context);
        h.SetPanelHooks(&panel);
        ASSERT_TRUE(h.Create(nullptr, "Morph Control", WS_CHILD, RECT{0, 0, 10, 10}, &owner, 122));
        h.ShowPlayback(true);
        h.SetFrameSize(32, 24);
        h.BuildPlaylist(c.pingPong, c.loop);
        h.Play(true);
        MirrorHost mirror(h);
        COpenGLBitmap inPlace(twin.context, mirror);
        ASSERT_TRUE(inPlace.Create(32, 24));
        twin.overlays.overlaysEnabled = true;
        twin.overlays.overlayDirty = true;

        int32_t drawnStep = -1;
        int32_t stepChanges = 0;
        const int moves = c.seek ? 30 : 3 * h.m_nEntries;
        for (int move = 0; move < moves && (c.seek || h.m_bPlaying); ++move) {
            SCOPED_TRACE(testing::Message() << "move " << move);
            if (c.waitForWorker) {
                h.Ahead().WaitUntilIdle();
            }
            h.Bitmap()->MakeCurrent();
            if (!c.seek) {
                h.SendMessage(WM_TIMER, COpenGLMotherWnd::kTimerId);
            } else if (move % 3 == 0) {
                panel.sliderPosition = move * 7 % h.m_nEntries;
                h.SeekToSlider();
            } else {
                h.StepFrame(move % 3 == 1);
            }
            const PlaylistEntry entry = h.Playlist()[h.m_nCurrent];
            inPlace.MakeCurrent();
            inPlace.RenderFrame(entry.step, entry.frame);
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
