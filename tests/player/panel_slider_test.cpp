/*
 * Drives a panel slider with pointer events and checks its position, its label, the events it
 * sends and the pixels it paints. A WidgetRig supplies the canvas and records events and blits,
 * while its back buffer, window and background can be read pixel by pixel. A slider is laid out,
 * given its maximum and drawn before it gets pointer events. A press starts a drag that is
 * recorded both in the slider and in static members shared by all sliders, and the release clears
 * it.
 */
#include "player/panel_painting.h"
#include "tests/player/panel_fixtures.h"
#include "tests/player/widget_rig.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Event = std::pair<WidgetEvent, int32_t>;
// The slider under test has id 70, and the event carries the id of its sender.
const Event kMoved{WidgetEvent::SliderMoved, 70};

// In a 400 x 300 panel the track runs from x 207 to 357 (150 pixels) around
// row 279; its hit box is 207 .. 357 by 272 .. 286, both borders excluded.
constexpr int32_t kTrackLeft = 207;
constexpr int32_t kTrackRight = 357;
constexpr int32_t kTrackRow = 279;

class PanelSliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The drag flag is static and a test may end with the button still down, as the one with
        // maximum 0 does. Without the reset that drag would carry over into the next test.
        PanelSlider::s_bDragActive = false;
        LayOutSlider(slider, 400, 300);
        slider.SetMaximum(101);
        slider.Draw(false);
    }

    // Declared before the slider, because members are built in this order and the slider needs the
    // rig's canvas.
    WidgetRig rig{400, 300};
    PanelSlider slider{rig.canvas, 70, 1};
};

TEST_F(PanelSliderTest, PressOnTheTrackJumpsThereAndDragsWithThePointerColumn)
{
    EXPECT_TRUE(slider.OnButtonDown(kTrackLeft + 75, kTrackRow));
    EXPECT_EQ(slider.GetPosition(), 50);  // 101 x 75 / 150
    EXPECT_TRUE(slider.m_bDragging);
    EXPECT_TRUE(PanelSlider::s_bDragActive);
    EXPECT_EQ(PanelSlider::s_nDragId, 70);
    // During the drag only the column counts, wherever the pointer is.
    EXPECT_TRUE(slider.OnMouseMove(1000, 0));
    // Beyond the right end of the track the position stops at the last one, maximum - 1.
    EXPECT_EQ(slider.GetPosition(), 100);
    EXPECT_TRUE(slider.OnMouseMove(-50, 500));
    EXPECT_EQ(slider.GetPosition(), 0);
    EXPECT_TRUE(slider.OnMouseMove(kTrackRight - 1, 0));
    EXPECT_EQ(slider.GetPosition(), 100);
    // One event for the press and one for each of the three moves, all of which changed the
    // position. The release below adds none.
    EXPECT_EQ(rig.sink.events, (std::vector<Event>{kMoved, kMoved, kMoved, kMoved}));

    EXPECT_TRUE(slider.OnButtonUp(0, 0));
    EXPECT_FALSE(slider.m_bDragging);
    EXPECT_FALSE(PanelSlider::s_bDragActive);
    EXPECT_FALSE(slider.OnButtonUp(0, 0));
    EXPECT_EQ(rig.sink.events.size(), 4u);
}

TEST_F(PanelSliderTest, TrackHitBoxExcludesItsBorderLines)
{
    struct Case {
        int32_t x, y;
        bool taken;
    };
    const Case cases[] = {
        {kTrackLeft, kTrackRow, false},
        {kTrackLeft + 1, kTrackRow, true},
        {kTrackRight - 1, kTrackRow, true},
        {kTrackRight, kTrackRow, false},
        {280, 272, false},
        {280, 273, true},
        {280, 285, true},
        {280, 286, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slider.OnButtonDown(c.x, c.y), c.taken) << c.x << "," << c.y;
        // Ends the drag of a press that was taken, so that the next case starts without one.
        slider.OnButtonUp(c.x, c.y);
    }
}

TEST_F(PanelSliderTest, HotKnobTakesAPressAnywhereOnItEvenBesideTheTrack)
{
    // At position 0 the knob spans x 197 .. 217 and y 274 .. 286.
    slider.SetPosition(0);
    slider.Draw(true);
    // Drops the blits of the drawing so far, so the counts below come from the pointer moves
    // alone.
    rig.sink.blits.clear();
    EXPECT_TRUE(slider.OnMouseMove(199, 280));
    EXPECT_TRUE(slider.m_bHot);
    EXPECT_EQ(rig.sink.blits.size(), 2u);  // label and slider
    EXPECT_TRUE(slider.OnMouseMove(200, 281));
    EXPECT_EQ(rig.sink.blits.size(), 2u) << "moving over the hot knob redraws nothing";
    EXPECT_FALSE(slider.OnMouseMove(197, 280)) << "the knob's border line is not on it";
    EXPECT_FALSE(slider.m_bHot);
    EXPECT_TRUE(slider.OnMouseMove(199, 280));

    // Column 199 lies left of the track, which starts at 207, so only the hot knob can take this
    // press.
    EXPECT_TRUE(slider.OnButtonDown(199, 280));
    EXPECT_EQ(slider.GetPosition(), 0);
    EXPECT_TRUE(slider.m_bDragging);
    slider.OnButtonUp(199, 280);
    // On the track but off the knob: the knob cools, and the same press at 199 is then refused.
    slider.OnMouseMove(300, kTrackRow);
    EXPECT_FALSE(slider.m_bHot);
    EXPECT_FALSE(slider.OnButtonDown(199, 280)) << "beside the track a press needs the hot knob";
}

TEST_F(PanelSliderTest, MaximumOneKeepsEveryPressAtTheFirstPosition)
{
    slider.SetMaximum(1);
    slider.Draw(true);
    EXPECT_EQ(slider.m_knob.left, kTrackLeft - 10);
    // The only valid position is 0, so a press at either end or in between leaves the knob where
    // it is.
    for (int32_t x : {kTrackLeft + 1, 280, kTrackRight - 1}) {
        EXPECT_TRUE(slider.OnButtonDown(x, kTrackRow));
        EXPECT_EQ(slider.GetPosition(), 0) << x;
        slider.OnButtonUp(x, kTrackRow);
        EXPECT_EQ(slider.m_knob.left, kTrackLeft - 10);
    }
}

TEST_F(PanelSliderTest, MaximumZeroReadsOneAndAPressGivesMinusOne)
{
    slider.SetMaximum(0);
    // With a maximum of 0 the setter brings 5 down to 0, and the label counts from 1.
    slider.SetPosition(5);
    slider.Draw(true);
    EXPECT_EQ(slider.GetPosition(), 0);
    EXPECT_EQ(slider.FormatLabel(), "1");
    EXPECT_TRUE(slider.OnButtonDown(300, kTrackRow));
    // A press is limited to maximum - 1, which is -1 here, so the label reads 0.
    EXPECT_EQ(slider.GetPosition(), -1);
    EXPECT_EQ(slider.FormatLabel(), "0");
    // The knob lies left of the track, clipped to the panel.
    EXPECT_EQ(slider.m_knob.left, kTrackLeft - 150 - 10);
}

TEST_F(PanelSliderTest, PositionIsKeptWithinTheMaximum)
{
    slider.SetPosition(500);
    // The setter admits the maximum itself, whereas a press or drag stops one short of it.
    EXPECT_EQ(slider.GetPosition(), 101);
    slider.SetPosition(-4);
    EXPECT_EQ(slider.GetPosition(), 0);
    slider.SetPosition(7);
    slider.SetMaximum(3);
    EXPECT_EQ(slider.GetPosition(), 7) << "a new maximum leaves the position to its owner";
    EXPECT_EQ(slider.FormatLabel(), "8");
}

TEST_F(PanelSliderTest, TrackWithoutLengthDrawsNoKnobAndTakesNoPress)
{
    // A tiling window manager can squeeze the panel below its minimum width.
    for (int32_t width : {28, 27, 10, -100}) {
        SCOPED_TRACE(width);
        WidgetRig squeezed(400, 300);
        PanelSlider small(squeezed.canvas, 70, 1);
        LayOutSlider(small, 400, 300);
        // Replaces the width after the layout, which was made for a normal panel. At 28 and below
        // the track has no length.
        small.m_cx = width;
        small.SetMaximum(10);
        small.Draw(false);
        for (int32_t y = 273; y < 293; ++y) {
            for (int32_t x = 150; x < 260; ++x) {
                ASSERT_EQ(PixelOf(*squeezed.backBuffer, x, y), PixelOf(*squeezed.background, x, y)) << x << "," << y;
            }
        }
        for (int32_t x = 150; x < 260; x += 3) {
            EXPECT_FALSE(small.OnMouseMove(x, kTrackRow));
            EXPECT_FALSE(small.OnButtonDown(x, kTrackRow));
        }
        // A drag under way when the panel shrank stays at the track's left end.
        small.m_bDragging = true;
        EXPECT_TRUE(small.OnMouseMove(300, kTrackRow));
        // A track without length gives no scale to turn the pointer's column into a position, so 0
        // is expected even with the pointer far to the right.
        EXPECT_EQ(small.GetPosition(), 0);
    }
}

TEST_F(PanelSliderTest, ZeroSizeDrawsNothing)
{
    // Forgets the blits of the setup, so that an empty list proves this Draw made none.
    rig.sink.blits.clear();
    slider.m_cy = 0;
    slider.Draw(true);
    EXPECT_TRUE(rig.sink.blits.empty());
}

TEST_F(PanelSliderTest, AnotherSlidersDragLeavesThisOneAlone)
{
    PanelSlider other(rig.canvas, 71, 1);
    LayOutSlider(other, 400, 300);
    // Track and label have rows of their own, so both move up to keep the second slider clear of
    // the first.
    other.m_y -= 40;
    other.m_yLabel -= 40;
    other.SetMaximum(10);
    other.Draw(false);
    ASSERT_TRUE(slider.OnButtonDown(280, kTrackRow));
    EXPECT_FALSE(other.OnMouseMove(280, kTrackRow - 40));
    EXPECT_FALSE(other.OnButtonDown(280, kTrackRow - 40));
    // A release that reaches the other slider must not end the drag held by slider 70.
    EXPECT_FALSE(other.OnButtonUp(280, kTrackRow - 40));
    EXPECT_TRUE(PanelSlider::s_bDragActive);
    EXPECT_TRUE(slider.OnButtonUp(0, 0));
}

// The window copy after labels of 2, 4 and then 1 digits equals a fresh
// paint of the last one: no digits of a wider label are left behind.
TEST(PanelSliderLabel, GrowingAndShrinkingLeavesNoRemnantsOnTheWindow)
{
    // These tests don't use the fixture, so they clear the shared drag flag themselves.
    PanelSlider::s_bDragActive = false;
    WidgetRig rig(600, 300);
    PanelSlider slider(rig.canvas, 70, 1);
    LayOutSlider(slider, 600, 300);
    slider.SetMaximum(5000);
    // The labels are 10, 1000 and 1, as the text is the position plus 1.
    for (int32_t position : {9, 999, 0}) {
        slider.SetPosition(position);
        slider.Draw(true);
    }
    WidgetRig fresh(600, 300);
    PanelSlider reference(fresh.canvas, 70, 1);
    LayOutSlider(reference, 600, 300);
    reference.SetMaximum(5000);
    // No position is set here: a new slider starts at 0, the last position drawn above.
    reference.Draw(false);
    for (int32_t y = 0; y < 300; ++y) {
        for (int32_t x = 0; x < 600; ++x) {
            ASSERT_EQ(PixelOf(*rig.backBuffer, x, y), PixelOf(*fresh.backBuffer, x, y)) << x << "," << y;
            // The window is compared as well, because a blit that covers too small an area would
            // leave old digits there even when the back buffer is right.
            ASSERT_EQ(PixelOf(*rig.window, x, y), PixelOf(*fresh.backBuffer, x, y)) << x << "," << y;
        }
    }
}

TEST(PanelSliderLabel, TextStaysInsideItsMeasuredArea)
{
    PanelSlider::s_bDragActive = false;
    // Gives the labels 1, 22, 333, 4444, 55555 and 666666, one more digit each time.
    for (int32_t position : {0, 21, 332, 4443, 55554, 666665}) {
        WidgetRig rig(400, 300);
        PanelSlider slider(rig.canvas, 70, 1);
        LayOutSlider(slider, 400, 300);
        slider.m_xLabel = 10;
        slider.m_yLabel = 10;
        slider.SetMaximum(1000000);
        slider.SetPosition(position);
        slider.Draw(true);
        int32_t drawn = 0;
        // The label was moved to (10, 10) and the track stays near row 279, so any changed pixel
        // in these rows belongs to the label.
        for (int32_t y = 0; y < 200; ++y) {
            for (int32_t x = 0; x < 400; ++x) {
                if (PixelOf(*rig.backBuffer, x, y) == PixelOf(*rig.background, x, y)) {
                    continue;
                }
                ++drawn;
                ASSERT_TRUE(x >= 10 && x < 10 + slider.m_cxLabel && y >= 10 && y < 30)
                    << slider.FormatLabel() << " at " << x << "," << y;
            }
        }
        // Keeps the test from passing when no text is drawn at all.
        EXPECT_GT(drawn, 10);
    }
}

TEST(PanelSliderLabel, IsDrawnInTheHighlightColourWhileDragging)
{
    PanelSlider::s_bDragActive = false;
    WidgetRig rig(400, 300);
    rig.style.panelTextColour = RGB(0, 0, 255);
    rig.style.panelHighlightColour = RGB(255, 0, 0);
    PanelSlider slider(rig.canvas, 70, 1);
    LayOutSlider(slider, 400, 300);
    slider.SetMaximum(10);
    auto reddestLabelPixel = [&] {
        // The score is red minus blue, and -255 is the lowest it can be. The idle text colour
        // scores lowest and the highlight colour highest.
        int32_t most = -255;
        for (int32_t y = 273; y < 293; ++y) {
            for (int32_t x = 370; x < 400; ++x) {
                const Bgr p = PixelOf(*rig.backBuffer, x, y);
                most = std::max(most, int32_t(p[2]) - int32_t(p[0]));
            }
        }
        return most;
    };
    slider.Draw(true);
    const int32_t idle = reddestLabelPixel();
    slider.OnButtonDown(280, kTrackRow);
    EXPECT_GT(reddestLabelPixel(), idle + 100);
    slider.OnButtonUp(0, 0);
    // The press moved the slider to 10 x 73 / 150 = 4, so the label now reads 5 instead of 1, but
    // the red is gone again.
    EXPECT_EQ(reddestLabelPixel(), idle);
}

}  // namespace
