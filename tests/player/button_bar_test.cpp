/*
 * Drives a ButtonBar with pointer events at fixed window positions and checks its hot index and on
 * states, the rectangles it copies to the window and the events it sends. The rig's sink gathers
 * the copies and the events, and TakeBlits empties the list of copies between steps. Tests move
 * onto a button before they press it, as a real pointer does. The last two tests compare pixels of
 * the back buffer instead.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"
#include "tests/player/widget_rig.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int32_t kTop = 300 - 33;  // buttons sit 33 pixels above the bottom edge

using Event = std::pair<WidgetEvent, int32_t>;

// What a redraw of the button with that left edge copies to the window.
RECT ButtonBlit(int32_t left)
{
    // Right and bottom are exclusive: the loop button at 40 gives {40, 267, 70, 299}.
    return RECT{left, kTop, left + 30, kTop + 32};
}

// The player's buttons in a 400 x 300 window. The tests count on this order: loop is index 1 at x
// 40, ping-pong 2 at 70, back ('_') 3 at 105 and play ('X') 4 at 135.
class ButtonBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The flag is static and outlives a test that stops in mid-drag, so it is cleared before
        // each one.
        PanelSlider::s_bDragActive = false;
        const std::vector<PanelButton> buttons = PlayerButtons();
        bar.Init(buttons.data(), int32_t(buttons.size()));
    }

    // Answers the copies made since the last call and leaves the list empty, so a check is not
    // disturbed by earlier redraws.
    std::vector<RECT> TakeBlits() { return std::exchange(rig.sink.blits, {}); }

    // Declared before the bar, which is built from the rig's canvas.
    WidgetRig rig{400, 300};
    ButtonBar bar{rig.canvas};
};

TEST_F(ButtonBarTest, MovingOntoTheNeighbourSwapsTheHighlightInOneMove)
{
    EXPECT_TRUE(bar.OnMouseMove(50, kTop + 10));  // loop button
    EXPECT_EQ(bar.m_nHot, 1);
    EXPECT_TRUE(bar.m_buttons[1].hot);
    EXPECT_EQ(TakeBlits(), std::vector<RECT>{ButtonBlit(40)});

    EXPECT_TRUE(bar.OnMouseMove(60, kTop + 20));
    EXPECT_TRUE(TakeBlits().empty()) << "moving within a button redraws nothing";

    EXPECT_TRUE(bar.OnMouseMove(75, kTop + 20));  // ping-pong button
    EXPECT_FALSE(bar.m_buttons[1].hot);
    EXPECT_TRUE(bar.m_buttons[2].hot);
    EXPECT_EQ(bar.m_nHot, 2);
    // The button that loses the highlight is redrawn first, then the one that gains it.
    EXPECT_EQ(TakeBlits(), (std::vector<RECT>{ButtonBlit(40), ButtonBlit(70)}));

    EXPECT_FALSE(bar.OnMouseMove(69, kTop + 20));  // the gap between them
    EXPECT_EQ(bar.m_nHot, ButtonBar::kNoButton);
    EXPECT_FALSE(bar.m_buttons[2].hot);
    EXPECT_EQ(TakeBlits(), std::vector<RECT>{ButtonBlit(70)});
    EXPECT_TRUE(rig.sink.events.empty());
}

// Of the play button's columns 135 to 163 only 136 to 162 count as hits, and of its rows only kTop
// + 1 to kTop + 27.
TEST_F(ButtonBarTest, HitBoxesExcludeTheirBorderLines)
{
    struct Case {
        int32_t x, y;
        bool hit;
    };
    // The play button spans 135 .. 163 and kTop .. kTop + 28.
    const Case cases[] = {
        {135, kTop + 10, false}, {136, kTop + 10, true}, {162, kTop + 10, true}, {163, kTop + 10, false},
        {150, kTop, false},      {150, kTop + 1, true},  {150, kTop + 27, true}, {150, kTop + 28, false},
    };
    for (const Case& c : cases) {
        // Leaves the bar first, so that a hot index from the case before cannot pass for this
        // one's.
        bar.OnMouseMove(0, 0);
        EXPECT_EQ(bar.OnMouseMove(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(bar.m_nHot, c.hit ? 4 : ButtonBar::kNoButton) << c.x << "," << c.y;
    }
}

TEST_F(ButtonBarTest, MomentaryButtonReportsOncePerPressAndPopsUpOnRelease)
{
    bar.OnMouseMove(170, kTop + 10);  // forward
    EXPECT_TRUE(bar.OnButtonDown(170, kTop + 10));
    EXPECT_TRUE(bar.IsOn('^'));
    EXPECT_TRUE(bar.OnButtonUp(170, kTop + 10));
    EXPECT_FALSE(bar.IsOn('^'));
    // Press and release are both taken, but together they send one event.
    EXPECT_EQ(rig.sink.events, std::vector<Event>{Event(WidgetEvent::ButtonClicked, '^')});
}

TEST_F(ButtonBarTest, SlidingOffAHeldMomentaryButtonPopsItUpWithoutASecondReport)
{
    bar.OnMouseMove(110, kTop + 10);  // back
    bar.OnButtonDown(110, kTop + 10);
    EXPECT_TRUE(bar.IsOn('_'));
    // Drops the copies made by the hover and the press; what follows is the redraw for sliding off
    // alone.
    TakeBlits();
    EXPECT_FALSE(bar.OnMouseMove(110, kTop - 20));
    EXPECT_FALSE(bar.IsOn('_'));
    EXPECT_FALSE(bar.m_buttons[3].hot);
    // Popping up and losing the highlight share one redraw.
    EXPECT_EQ(TakeBlits(), std::vector<RECT>{ButtonBlit(105)});
    // Releasing elsewhere does nothing more.
    EXPECT_FALSE(bar.OnButtonUp(110, kTop - 20));
    EXPECT_TRUE(TakeBlits().empty());
    EXPECT_EQ(rig.sink.events, std::vector<Event>{Event(WidgetEvent::ButtonClicked, '_')});
}

TEST_F(ButtonBarTest, ToggleReportsEveryPressWithItsNewState)
{
    std::vector<bool> states;
    bar.OnMouseMove(140, kTop + 10);  // play
    for (int i = 0; i < 3; ++i) {
        bar.OnButtonDown(140, kTop + 10);
        states.push_back(bar.IsOn('X'));
        bar.OnButtonUp(140, kTop + 10);
        EXPECT_EQ(bar.IsOn('X'), states.back()) << "a release leaves a toggle as it is";
    }
    // The button starts off, so three presses end with it on; releases add no events.
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(rig.sink.events.size(), 3u);
}

TEST_F(ButtonBarTest, PressOnADisabledButtonIsTakenButChangesNothing)
{
    bar.SetEnabled('X', false, false);
    bar.OnMouseMove(140, kTop + 10);
    // Hovering may have redrawn the button; only the press is of interest here.
    TakeBlits();
    EXPECT_TRUE(bar.OnButtonDown(140, kTop + 10));
    EXPECT_FALSE(bar.IsOn('X'));
    EXPECT_TRUE(rig.sink.events.empty());
    EXPECT_TRUE(TakeBlits().empty());
}

TEST_F(ButtonBarTest, ButtonsIgnoreThePointerWhileASliderIsDragged)
{
    PanelSlider slider(rig.canvas, 70, 1);
    LayOutSlider(slider, 400, 300);
    slider.SetMaximum(10);
    slider.Draw(false);
    // The rest of the test needs a drag under way, hence the assertion that stops it here.
    ASSERT_TRUE(slider.OnButtonDown(250, slider.m_y + 6));
    // Slider and bar draw through the same canvas, so the slider's own events and copies are
    // cleared before the bar is checked.
    rig.sink.events.clear();
    TakeBlits();

    EXPECT_FALSE(bar.OnMouseMove(140, kTop + 10));
    EXPECT_EQ(bar.m_nHot, ButtonBar::kNoButton);
    EXPECT_FALSE(bar.OnButtonDown(140, kTop + 10));
    EXPECT_FALSE(bar.IsOn('X'));
    EXPECT_TRUE(rig.sink.events.empty());
    EXPECT_TRUE(TakeBlits().empty());

    // The release lies over the play button, yet the slider takes it and ends the drag. The bar
    // then reacts to the very point it ignored before.
    EXPECT_TRUE(slider.OnButtonUp(140, kTop + 10));
    EXPECT_TRUE(bar.OnMouseMove(140, kTop + 10));
}

TEST_F(ButtonBarTest, UnknownIdentifiersDoNothing)
{
    bar.SetOn('Q', true);
    bar.SetEnabled('Q', false, true);
    bar.SetImage('Q', kPauseIcon, true);
    EXPECT_FALSE(bar.IsOn('Q'));
    EXPECT_TRUE(rig.sink.blits.empty());
    // A known identifier does switch on and redraw, which shows that the silence above comes from
    // the identifier and not from the calls.
    bar.SetOn('X', true);
    EXPECT_TRUE(bar.IsOn('X'));
    EXPECT_EQ(TakeBlits(), std::vector<RECT>{ButtonBlit(135)});
}

TEST_F(ButtonBarTest, InitKeepsAtMostAHundredButtons)
{
    std::vector<PanelButton> many(150);
    bar.Init(many.data(), 150);
    EXPECT_EQ(bar.m_nCount, ButtonBar::kCapacity);
    // A negative count leaves an empty bar, and the buttons of the earlier Init can no longer be
    // hit.
    bar.Init(many.data(), -3);
    EXPECT_EQ(bar.m_nCount, 0);
    EXPECT_FALSE(bar.OnMouseMove(10, kTop + 10));
}

TEST_F(ButtonBarTest, RedrawingOverTheRestoredBackgroundGivesTheSamePicture)
{
    bar.DrawAll();
    // Its pattern is overwritten at once; only the size matters.
    auto first = PatternSurface(400, 300, 0);
    CopySurface(*first, *rig.backBuffer);
    // Hover and leave every button, then draw all again.
    for (int32_t x = 10; x < 200; x += 3) {
        // Steps of 3 are narrower than any button, so the pointer enters each one on its way.
        bar.OnMouseMove(x, kTop + 10);
    }
    bar.OnMouseMove(0, 0);
    bar.DrawAll();
    for (int32_t y = 0; y < 300; ++y) {
        for (int32_t x = 0; x < 400; ++x) {
            ASSERT_EQ(PixelOf(*rig.backBuffer, x, y), PixelOf(*first, x, y));
        }
    }
    // The drawn buttons changed the back buffer, within their 30 x 30 squares only.
    EXPECT_NE(PixelOf(*first, 40 + 12, kTop + 12), PixelOf(*rig.background, 40 + 12, kTop + 12));
    EXPECT_EQ(PixelOf(*first, 40 + 12, kTop - 1), PixelOf(*rig.background, 40 + 12, kTop - 1));
}

TEST_F(ButtonBarTest, PressedButtonMovesItsPictureOneRightAndTwoDown)
{
    bar.DrawButton(4, false);
    auto up = PatternSurface(400, 300, 0);
    CopySurface(*up, *rig.backBuffer);
    // The false is not the new state: the button is on after this call, as the moved picture below
    // shows.
    bar.SetOn('X', false);
    bar.DrawButton(4, false);
    // The outline's left column moved from x 135 to 136.
    const Bgr background = PixelOf(*rig.background, 135, kTop + 14);
    EXPECT_NE(PixelOf(*up, 135, kTop + 14), background);
    // The column the outline left shows the background again, so a redraw also wipes the button's
    // earlier picture.
    EXPECT_EQ(PixelOf(*rig.backBuffer, 135, kTop + 14), background);
    EXPECT_NE(PixelOf(*rig.backBuffer, 136, kTop + 14), background);
}

}  // namespace
