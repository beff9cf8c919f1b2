// The player's windows in this process on a private X server with openbox,
// driven with real pointer input (XTest).
#include <gtest/gtest.h>

#include "player/panel_controls.h"
#include "player/tessavin_app.h"
#include "tests/framework/x11_test_support.h"
#include "tests/player/player_shows.h"
#include "tests/player/program_windows.h"
#include "tests/support/private_x_server.h"
#include "tests/support/run_showtool.h"
#include "tests/support/run_until.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <filesystem>

namespace {

// Runs the player inside the test process. A test calls Launch first, since state, frame, host and
// model are null until then. Input goes through the X server as a user's would, and the program
// reacts when RunUntil or Settle lets it handle its messages. Checks then compare the model, the
// widgets' state and the pixels the server holds.
class PlayerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = PrivateXServer::ForThisProcess(24, true);
        // A failure here makes gtest skip the test body but still run TearDown, which therefore
        // has to cope with app being null.
        ASSERT_NE(server, nullptr) << "Xvfb or openbox cannot be started";
        display = server->display();
        // Points the player's settings at the test's own folder. It has to be set before Launch,
        // because the player reads its stored preferences while starting.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }

    void TearDown() override
    {
        if (app) {
            // A test may have destroyed the frame itself, as the one on the restored place does,
            // so the window is destroyed here only while it still has a handle.
            if (CMainFrame* frame = app->MainFrame(); frame && frame->m_hWnd) {
                frame->DestroyWindow();
            }
            app->ExitInstance();
        }
    }

    // Starts the player on the show and waits for its first paint.
    void Launch(int32_t steps, bool playAtStart = false)
    {
        const std::string path = folder / "show.bin";
        WriteBytes(path, PlayerShowPayload(320, 240, steps));
        app = std::make_unique<CTessavinApp>(path, playAtStart);
        ASSERT_TRUE(app->InitInstance());
        // These pointers are taken after InitInstance has succeeded and refer to objects that live
        // with app; the fixture does not free them.
        state = app->State();
        frame = app->MainFrame();
        host = frame->Panel().Host();
        model = &state->playback.model;
        ASSERT_NE(host, nullptr);
        // XGetImage fails with an X error on a window that is not viewable, so this wait has to
        // come before the first look at the strip.
        ASSERT_TRUE(testx::WaitViewable(PanelWindow()));
        ASSERT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); }));
    }

    HWND PanelWindow() const { return frame->Panel().m_hWnd; }
    int PanelHeight() const { return ClientOnScreen(display, Window(PanelWindow())).height; }

    // Real clicks at a point of the panel.
    void Click(int x, int y, int clicks = 1)
    {
        const ScreenRect panel = ClientOnScreen(display, Window(PanelWindow()));
        // XTest moves the pointer in screen coordinates, so the panel's current place is added. It
        // is asked from the server on each call because tests move and resize the window.
        XTestFakeMotionEvent(display, -1, panel.x + x, panel.y + y, CurrentTime);
        for (int i = 0; i < clicks; ++i) {
            // Press and release follow each other without a delay, so two clicks are close enough
            // together to count as a double-click.
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        // XSync returns once the server has processed the input; only then does Settle let the
        // program read the resulting events.
        XSync(display, False);
        Settle();
    }
    void ClickButton(int32_t id, int clicks = 1)
    {
        for (const PanelButton& button : PanelButtonTable()) {
            if (button.id == id) {
                // A button's y is counted from the panel's bottom edge, hence the added height,
                // which keeps this right after a resize. The 14 pixels move the point from the
                // button's corner into its face. An id that is not in the table clicks nothing.
                Click(button.x + 14, PanelHeight() + button.y + 14, clicks);
            }
        }
    }
    // Lets the program handle what the server has sent.
    void Settle()
    {
        // The condition is false for ten evaluations and true on the eleventh, so the message loop
        // gets several turns without waiting for anything in particular. Where a test knows the
        // state it expects, RunUntil on that state is the firmer wait.
        int rounds = 0;
        RunUntil([&rounds] { return ++rounds > 10; });
    }

    // The panel has painted at its size, and the strip below the view frame
    // as the server shows it is the panel's back buffer: every redrawn
    // widget reached the window.
    bool ServerShowsPanelStrip() const
    {
        const OffscreenSurface* back = state->backBuffer.get();
        const ScreenRect panel = ClientOnScreen(display, Window(PanelWindow()));
        // A missing or outdated back buffer counts as not yet, not as an error, so this function
        // can be polled while a resize or repaint is still under way.
        if (!back || back->width != panel.width || back->height != panel.height || state->panelBackgroundDirty) {
            return false;
        }
        const int top = panel.height - 40;
        XImage* image =
            XGetImage(display, Window(PanelWindow()), 0, top, unsigned(panel.width), 40, AllPlanes, ZPixmap);
        if (!image) {
            return false;
        }
        bool same = true;
        for (int y = 0; y < 40 && same; ++y) {
            for (int x = 0; x < panel.width && same; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const uint8_t* expected = back->PixelAddress(x, top + y);
                // The back buffer stores blue, green, red, while the server's pixel holds red in
                // the higher bits. The panel's top colour RGB(90, 106, 128) is pixel 0x5A6A80:
                // 0x5A is compared with expected[2] and 0x80 with expected[0]. Bits above the
                // lower 24 are ignored.
                same = ((pixel >> 16) & 0xFF) == expected[2] && ((pixel >> 8) & 0xFF) == expected[1] &&
                       (pixel & 0xFF) == expected[0];
            }
        }
        // The image belongs to the caller. The loops stop through the flag and not with a return,
        // so it is freed after a mismatch too.
        XDestroyImage(image);
        return same;
    }

    // Gives the live button from the player's state, with its current image, on and enabled
    // values, whereas ClickButton takes positions from the static table. An id the bar does not
    // hold yields the first button.
    const PanelButton& Button(int32_t id) const
    {
        const ButtonBar& bar = state->panelButtons;
        for (int32_t i = 0; i < bar.m_nCount; ++i) {
            if (bar.m_buttons[i].id == id) {
                return bar.m_buttons[i];
            }
        }
        return bar.m_buttons[0];
    }

    // Declared before app, so it is destroyed after it: the show file and the settings folder
    // outlast the player that uses them.
    TempFolder folder;
    PrivateXServer* server = nullptr;
    Display* display = nullptr;
    std::unique_ptr<CTessavinApp> app;
    PlayerState* state = nullptr;
    CMainFrame* frame = nullptr;
    COpenGLMotherWnd* host = nullptr;
    PlaybackModel* model = nullptr;
};

TEST_F(PlayerWindowTest, EveryButtonActsOnThePlayback)
{
    Launch(4);
    ASSERT_GT(model->EntryCount(), 4);
    EXPECT_TRUE(state->show.loop == 0 && !Button(kLoopButton).on);
    ASSERT_TRUE(RunUntil([this] { return model->Showing(); }));
    EXPECT_FALSE(model->Playing()) << "the player starts stopped";

    ClickButton(kForwardButton);
    EXPECT_EQ(model->CurrentEntry(), 1);
    // The label counts from one while entries count from zero, so entry 1 reads "2".
    EXPECT_EQ(state->positionSlider.FormatLabel(), "2");
    ClickButton(kBackButton);
    EXPECT_EQ(model->CurrentEntry(), 0);
    // Each click of a double-click is a press.
    ClickButton(kForwardButton, 2);
    EXPECT_EQ(model->CurrentEntry(), 2);
    EXPECT_TRUE(ServerShowsPanelStrip());

    ClickButton(kPlayButton);
    EXPECT_TRUE(model->Playing());
    // The icon shows what the next click will do: pause while playing, play while stopped.
    EXPECT_EQ(Button(kPlayButton).image, kPauseIcon);
    // Playback started at entry 2, so passing 4 takes several advances made by the player itself
    // and not by a click.
    EXPECT_TRUE(RunUntil([this] { return model->CurrentEntry() > 4; })) << "playback advances";
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); })) << "the slider follows on screen";
    ClickButton(kPlayButton);
    EXPECT_FALSE(model->Playing());
    EXPECT_EQ(Button(kPlayButton).image, kPlayIcon);

    // Stepping while playing stops and turns the play button off.
    ClickButton(kPlayButton);
    ASSERT_TRUE(model->Playing());
    ClickButton(kBackButton);
    EXPECT_FALSE(model->Playing());
    EXPECT_FALSE(Button(kPlayButton).on);

    ClickButton(kLoopButton);
    EXPECT_TRUE(state->show.loop != 0 && model->Loop() && Button(kLoopButton).on);
    ClickButton(kPingPongButton);
    EXPECT_TRUE(state->show.pingPong != 0 && model->PingPong() && Button(kPingPongButton).on);
    ClickButton(kPingPongButton);
    EXPECT_TRUE(state->show.pingPong == 0 && !model->PingPong());

    // Acceleration switches the presenter when the hardware one works.
    const bool usable = host->HardwareUsable();
    ClickButton(kAccelerationButton);
    EXPECT_EQ(state->useHardwareAcceleration, usable);
    EXPECT_EQ(host->SoftwareActive(), !usable);
    Settle();
    EXPECT_EQ(Button(kAccelerationButton).image, usable ? kHardwareIcon : kSoftwareIcon);
    ClickButton(kAccelerationButton);
    // After the second click both kinds of machine are back at software drawing, so these checks
    // need no case distinction.
    EXPECT_FALSE(state->useHardwareAcceleration);
    EXPECT_TRUE(host->SoftwareActive());
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); }));

    // A click between buttons does nothing.
    const int32_t current = model->CurrentEntry();
    Click(100, PanelHeight() - 33 + 14);
    EXPECT_EQ(model->CurrentEntry(), current);
}

// The play button shows what playback does: when a pass ends by itself the
// button is off again, and one click plays once more.
TEST_F(PlayerWindowTest, AfterAPassEndsOneClickPlaysAgain)
{
    // One step keeps the pass short, and the larger limit below leaves it time to run to its end.
    Launch(1);
    ClickButton(kPlayButton);
    ASSERT_TRUE(model->Playing());
    EXPECT_TRUE(Button(kPlayButton).on);
    ASSERT_TRUE(RunUntil([this] { return !model->Playing(); }, 20000)) << "the pass ends";
    EXPECT_FALSE(Button(kPlayButton).on);
    EXPECT_EQ(Button(kPlayButton).image, kPlayIcon);
    ClickButton(kPlayButton);
    EXPECT_TRUE(model->Playing());
    // An entry before the last one shows that playback went back and did not just resume where the
    // pass had ended.
    EXPECT_LT(model->CurrentEntry(), model->EntryCount() - 1) << "from the start again";
    EXPECT_EQ(Button(kPlayButton).image, kPauseIcon);
}

// Asked to play at start, the player plays once the show is on view, and
// the play button shows it: one click pauses.
TEST_F(PlayerWindowTest, PlayAtStartPlaysWithoutAClick)
{
    // With 20 steps the pass is long enough to be still running when the click comes, so the stop
    // can be put down to the click.
    Launch(20, true);
    ASSERT_TRUE(RunUntil([this] { return model->Showing(); }));
    EXPECT_TRUE(RunUntil([this] { return model->CurrentEntry() > 2; })) << "playback advances";
    EXPECT_TRUE(model->Playing());
    EXPECT_TRUE(Button(kPlayButton).on);
    EXPECT_EQ(Button(kPlayButton).image, kPauseIcon);
    ClickButton(kPlayButton);
    EXPECT_FALSE(model->Playing());
    EXPECT_LT(model->CurrentEntry(), model->EntryCount() - 1) << "paused before the end of the pass";
    EXPECT_EQ(Button(kPlayButton).image, kPlayIcon);
}

// Keys act on the playback as the transport buttons and the slider do; the
// slider and the play button follow. Each case starts at entry 2.
TEST_F(PlayerWindowTest, KeysActOnThePlayback)
{
    Launch(4);
    ASSERT_TRUE(RunUntil([this] { return model->Showing(); }));
    const int32_t last = model->EntryCount() - 1;
    // Right leads from entry 2 to 3. The show must be longer than that, or stepping forward and
    // jumping to the end could not be told apart.
    ASSERT_GT(last, 3);
    // playingBefore is the state set up for a case; entry and playing are what must hold after the
    // key. For Left the model is put at 2 and playing, and the key must leave it at 1 and stopped.
    // A key without a function must leave both as they were.
    const struct {
        const char* name;
        UINT key;
        bool playingBefore;
        int32_t entry;
        bool playing;
    } cases[] = {
        {"Space plays", VK_SPACE, false, 2, true},
        {"Space pauses", VK_SPACE, true, 2, false},
        {"Right steps forward", VK_RIGHT, false, 3, false},
        {"Right stops playing", VK_RIGHT, true, 3, false},
        {"Left steps back and stops playing", VK_LEFT, true, 1, false},
        {"Home goes to the first entry and stops playing", VK_HOME, true, 0, false},
        {"End goes to the last entry and stops playing", VK_END, true, last, false},
        {"End while stopped", VK_END, false, last, false},
        {"Up does nothing", VK_UP, true, 2, true},
        {"Return does nothing", VK_RETURN, false, 2, false},
        {"A letter does nothing", 'P', true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model->SeekToSlider(2);
        // Called with false as well, so a case that ended with playback running, such as "Space
        // plays", does not carry over into the next one.
        model->Play(c.playingBefore);
        ASSERT_EQ(model->Playing(), c.playingBefore);
        // SendMessage returns after the panel has handled the key. No messages are pumped before
        // the checks, so running playback has no chance to advance and the exact entry can be
        // compared.
        frame->Panel().SendMessage(WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(model->CurrentEntry(), c.entry);
        EXPECT_EQ(model->Playing(), c.playing);
        EXPECT_EQ(state->positionSlider.GetPosition(), c.entry);
        EXPECT_EQ(Button(kPlayButton).on, c.playing);
        EXPECT_EQ(Button(kPlayButton).image, c.playing ? kPauseIcon : kPlayIcon);
    }
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); })) << "the panel shows the last case";
}

// Real key presses through the window system reach the panel, which holds
// the frame's keyboard focus.
TEST_F(PlayerWindowTest, RealKeysReachThePanel)
{
    // The long show keeps playback away from its end between the two presses of space.
    Launch(20);
    ASSERT_TRUE(RunUntil([this] { return model->Showing(); }));
    const int32_t last = model->EntryCount() - 1;
    const HWND top = frame->m_hWnd;
    testx::PressKeysOnTop(top, {"Right"});
    // Each key's effect is awaited before the next key is sent, so every step starts from a known
    // entry: 0, 1, last, last - 1, then 0 again.
    EXPECT_TRUE(RunUntil([this] { return model->CurrentEntry() == 1; }));
    testx::PressKeysOnTop(top, {"End"});
    EXPECT_TRUE(RunUntil([this, last] { return model->CurrentEntry() == last; }));
    testx::PressKeysOnTop(top, {"Left"});
    EXPECT_TRUE(RunUntil([this, last] { return model->CurrentEntry() == last - 1; }));
    testx::PressKeysOnTop(top, {"Home"});
    EXPECT_TRUE(RunUntil([this] { return model->CurrentEntry() == 0; }));
    testx::PressKeysOnTop(top, {"space"});
    EXPECT_TRUE(RunUntil([this] { return model->Playing(); }));
    testx::PressKeysOnTop(top, {"space"});
    EXPECT_TRUE(RunUntil([this] { return !model->Playing(); }));
    EXPECT_LT(model->CurrentEntry(), last) << "paused by the key, not by the end of the pass";
    EXPECT_EQ(CWnd::GetFocus(), &frame->Panel());
}

TEST_F(PlayerWindowTest, StoredAccelerationStartsTheHardwarePath)
{
    std::filesystem::create_directories(folder / "config/Harnobel");
    // Written before Launch, into the settings folder that SetUp named, so the player finds the
    // preference when it starts.
    WriteText(folder / "config/Harnobel/Tessavin.ini", "[Preferences]\nUseHWAcceleration=1\n");
    Launch(2);
    // Without a usable OpenGL window the host cleared the setting.
    const bool usable = host->HardwareUsable();
    EXPECT_EQ(state->useHardwareAcceleration, usable);
    EXPECT_EQ(Button(kAccelerationButton).on, usable);
    EXPECT_EQ(Button(kAccelerationButton).image, usable ? kHardwareIcon : kSoftwareIcon);
    EXPECT_EQ(Button(kAccelerationButton).enabled, usable);
    // Without usable hardware the button is disabled, so there is nothing to switch back.
    if (usable) {
        ClickButton(kAccelerationButton);
        Settle();
        EXPECT_FALSE(state->useHardwareAcceleration);
        EXPECT_EQ(Button(kAccelerationButton).image, kSoftwareIcon);
    }
}

TEST_F(PlayerWindowTest, SliderDragSeeksAndAReleaseOutsideEndsIt)
{
    Launch(4);
    const PanelSlider& slider = state->positionSlider;
    const ScreenRect panel = ClientOnScreen(display, Window(PanelWindow()));
    const int trackY = (slider.m_track.top + slider.m_track.bottom) / 2;

    // Playback runs first so that the press on the track can be seen to stop it.
    ClickButton(kPlayButton);
    ASSERT_TRUE(model->Playing());
    // Press on the track, drag beyond its right end, release there.
    XTestFakeMotionEvent(display, -1, panel.x + slider.m_track.left + 3, panel.y + trackY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Settle();
    EXPECT_TRUE(slider.m_bDragging);
    EXPECT_FALSE(model->Playing()) << "seeking stops playback";
    EXPECT_EQ(model->CurrentEntry(), 0);
    // This point is right of the track and 30 pixels above its middle. The drag must still follow
    // it and hold the position at the last entry.
    XTestFakeMotionEvent(display, -1, panel.x + panel.width - 5, panel.y + trackY - 30, CurrentTime);
    XSync(display, False);
    Settle();
    EXPECT_EQ(model->CurrentEntry(), model->EntryCount() - 1);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    Settle();
    EXPECT_FALSE(slider.m_bDragging);
    EXPECT_EQ(slider.FormatLabel(), std::to_string(model->EntryCount()));
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); }));

    // A drag released outside the frame ends too: the pointer's grab
    // delivers the release to the panel.
    XTestFakeMotionEvent(display, -1, panel.x + slider.m_track.left + 3, panel.y + trackY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(RunUntil([&slider] { return slider.m_bDragging; }));
    XTestFakeMotionEvent(display, -1, 1270, 1010, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    EXPECT_TRUE(RunUntil([&slider] { return !slider.m_bDragging; }));
    // This flag is shared by all sliders, so it has to be cleared along with the slider's own one.
    EXPECT_FALSE(PanelSlider::s_bDragActive);
    const int32_t position = model->CurrentEntry();
    // A drag that was still active would seek to this point on the track, so an unchanged entry
    // shows that it has ended.
    XTestFakeMotionEvent(display, -1, panel.x + slider.m_track.left + 100, panel.y + trackY, CurrentTime);
    XSync(display, False);
    Settle();
    EXPECT_EQ(model->CurrentEntry(), position) << "moving afterwards seeks no more";
}

TEST_F(PlayerWindowTest, EmptyShowSaysSoAndOnlyAccelerationReacts)
{
    Launch(0);
    EXPECT_EQ(model->EntryCount(), 0);
    EXPECT_FALSE(model->Showing());
    // With no entries the current entry is still 0, so the label reads "1" although the count is
    // 0.
    EXPECT_EQ(state->positionSlider.FormatLabel(), "1");
    // The message in the highlight colour at the top left of the back buffer.
    int highlighted = 0;
    for (int y = 10; y < 40; ++y) {
        for (int x = 10; x < 260; ++x) {
            const uint8_t* p = state->backBuffer->PixelAddress(x, y);
            // The bytes are blue, green, red, so they are reordered for RGB. A pixel counts when
            // it has exactly the highlight colour; blended edges of the letters do not. Asking for
            // more than 200 matches rules out a few stray pixels.
            highlighted += RGB(p[2], p[1], p[0]) == TestPanelStyle().panelHighlightColour;
        }
    }
    EXPECT_GT(highlighted, 200);

    for (int32_t id : {kPlayButton, kLoopButton, kPingPongButton, kBackButton, kForwardButton}) {
        ClickButton(id);
        EXPECT_FALSE(Button(id).enabled);
        EXPECT_FALSE(Button(id).on) << char(id);
    }
    EXPECT_EQ(state->show.loop, 0);
    EXPECT_FALSE(model->Playing());
    for (UINT key : {VK_SPACE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END}) {
        frame->Panel().SendMessage(WM_KEYDOWN, key, 1);
        EXPECT_FALSE(model->Playing()) << key;
        EXPECT_FALSE(Button(kPlayButton).on) << key;
        // With a count of 0 the last index would be -1; End and the stepping keys must leave the
        // entry at 0.
        EXPECT_EQ(model->CurrentEntry(), 0) << key;
    }
    // The acceleration button does not depend on the show's content, so it works here too if the
    // machine has usable hardware.
    if (host->HardwareUsable()) {
        ClickButton(kAccelerationButton);
        EXPECT_TRUE(state->useHardwareAcceleration);
    }
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); }));
}

TEST_F(PlayerWindowTest, FrameKeepsItsMinimumSize)
{
    Launch(2);
    // The window manager is told.
    XSizeHints hints{};
    long supplied = 0;
    // Reads the hints back from the server, which is where the window manager gets them from.
    ASSERT_TRUE(XGetWMNormalHints(display, Window(frame->m_hWnd), &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, 400);
    EXPECT_EQ(hints.min_height, 300);

    // The frame's own correction.
    frame->SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);

    // Dragging the border with the pointer below the minimum.
    frame->SetWindowPos(nullptr, 0, 0, 600, 500, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    // The border belongs to the window manager's outer window, so the corner to grab is taken from
    // that window, two pixels inside its lower right.
    const Window outer = OuterWindow(display, Window(frame->m_hWnd));
    const ScreenRect rect = ClientOnScreen(display, outer);
    XTestFakeMotionEvent(display, -1, rect.x + rect.width - 2, rect.y + rect.height - 2, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Settle();
    for (int step = 1; step <= 10; ++step) {
        // Ten steps move the pointer by 500 and 450 pixels in all. From 600 by 500 that would
        // leave about 100 by 50, far below the minimum in both directions. Moving in steps lets
        // the window manager and the frame react on the way.
        XTestFakeMotionEvent(display, -1, rect.x + rect.width - 2 - step * 50, rect.y + rect.height - 2 - step * 45,
                             CurrentTime);
        XSync(display, False);
        Settle();
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    // Without this wait a drag that missed the border would leave 600 by 500 and pass the minimum
    // checks below.
    EXPECT_TRUE(RunUntil([&] { return ClientOnScreen(display, Window(frame->m_hWnd)).width < 600; }))
        << "the drag resized the frame";
    Settle();
    const ScreenRect after = ClientOnScreen(display, Window(frame->m_hWnd));
    // The server's size and the frame's own idea of it are checked separately, as either could be
    // out of step with the other.
    EXPECT_GE(after.width, 400);
    EXPECT_GE(after.height, 300);
    frame->GetClientRect(&client);
    EXPECT_GE(client.right, 400);
    EXPECT_GE(client.bottom, 300);
}

// A tiling window manager may squeeze the panel below the frame's minimum:
// the panel then draws less, and nothing gets a negative size.
TEST_F(PlayerWindowTest, SqueezedPanelDrawsLess)
{
    Launch(2);
    CControlPanelWnd& panel = frame->Panel();
    for (const SIZE size : {SIZE{1, 1}, SIZE{20, 20}, SIZE{60, 90}, SIZE{230, 70}, SIZE{250, 100}}) {
        // Resizes the panel itself and not the frame, so the frame's minimum does not step in.
        panel.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
        panel.Invalidate(FALSE);
        // UpdateWindow paints before it returns, so the back buffer already has the new size when
        // it is compared.
        panel.UpdateWindow();
        EXPECT_EQ(state->backBuffer->width, size.cx);
        EXPECT_EQ(state->backBuffer->height, size.cy);
        RECT view;
        host->GetClientRect(&view);
        EXPECT_GE(view.right, 0);
        EXPECT_GE(view.bottom, 0);
        EXPECT_GE(host->ClientWidth(), 0);
        EXPECT_GE(host->ClientHeight(), 0);
        // Buttons and slider still answer the pointer without harm.
        ClickButton(kForwardButton);
        // For 1 by 1 the integer halves are 0 and 0, the panel's single pixel. These clicks have
        // no expected result of their own; the program has to survive them at each size.
        Click(size.cx / 2, size.cy / 2);
    }
}

TEST_F(PlayerWindowTest, ScreenshotsAtTwoSizes)
{
    Launch(4);
    // One step forward and loop switched on give the pictures a moved slider and a lit button.
    ClickButton(kForwardButton);
    ClickButton(kLoopButton);
    std::filesystem::create_directories(SCREENSHOT_DIR);
    EXPECT_TRUE(testx::SaveScreenshot(PanelWindow(), SCREENSHOT_DIR "/panel-small.png"));
    frame->SetWindowPos(nullptr, 0, 0, 1100, 800, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(RunUntil([this] { return ServerShowsPanelStrip(); }));
    // The animation is drawn again in its new size.
    EXPECT_TRUE(RunUntil([this] {
        RECT view;
        host->GetClientRect(&view);
        // 320 is the canvas width that Launch asks for, so the larger window has room for the view
        // at full size. A middle pixel other than 0 shows that a picture is drawn there. The wait
        // on the strip does not cover this, as the strip lies below the view.
        return view.right == 320 && testx::ServerPixel(host->m_hWnd, view.right / 2, view.bottom / 2) != 0;
    }));
    EXPECT_TRUE(testx::SaveScreenshot(PanelWindow(), SCREENSHOT_DIR "/panel-large.png"));
}

// The frame's restored place follows the window manager's events in their
// order, however late the program reads them: moved, then maximized before
// the program looks, the frame keeps the moved corner to restore and stores
// it when it closes.
TEST_F(PlayerWindowTest, RestoredPlaceFollowsEventsReadLate)
{
    Launch(2);
    const Window client = Window(frame->m_hWnd);
    const struct {
        const char* name;
        int left, top;
        bool maximize;
    } cases[] = {
        {"moved", 300, 200, false},
        {"moved, then maximized", 250, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The program reads nothing meanwhile.
        XMoveWindow(display, client, c.left, c.top);
        XSync(display, False);
        // Poll waits on the server's state alone, unlike RunUntil, so the player's events stay
        // queued. The corner compared is that of the outer window, since that is what the window
        // manager places.
        ASSERT_TRUE(Poll([&] {
            const ScreenRect outer = ClientOnScreen(display, OuterWindow(display, client));
            return outer.x == c.left && outer.y == c.top;
        }));
        if (c.maximize) {
            AskMaximized(display, client);
            ASSERT_TRUE(Poll([&] { return IsMaximized(display, client); }));
            // The maximized state and the new size arrive separately. Waiting for both puts the
            // whole sequence in the queue before the player reads its first event.
            ASSERT_TRUE(Poll([&] { return ClientOnScreen(display, client).width > 1000; }));
        }
        // Here the player catches up and handles the queued move and maximize events in one go.
        EXPECT_TRUE(RunUntil([&] { return frame->IsZoomed() == (c.maximize ? TRUE : FALSE); }));
        Settle();
        WINDOWPLACEMENT placement;
        ASSERT_TRUE(frame->GetWindowPlacement(&placement));
        // rcNormalPosition is the place to return to, not the current one: in the second case it
        // must be 250, 120 although the maximized window is elsewhere.
        EXPECT_EQ(placement.rcNormalPosition.left, c.left);
        EXPECT_EQ(placement.rcNormalPosition.top, c.top);
    }
    // Closing the frame writes its place into the player's state. That state belongs to the app
    // and outlives the window, so it can be read afterwards and must hold the corner from the last
    // case.
    frame->DestroyWindow();
    EXPECT_EQ(state->frameLeft, 250);
    EXPECT_EQ(state->frameTop, 120);
    EXPECT_TRUE(state->frameMaximized);
}

}  // namespace
