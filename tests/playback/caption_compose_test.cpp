// Which captions the layer composes, at what font size and where.
#include "tests/playback/overlay_fixture.h"

#include "playback/caption_stamp.h"

#include <limits>

namespace overlay_test {
namespace {

// A step with captionA and, when given, captionB as a second caption.
std::unique_ptr<Show> StepCaptionShow(const CaptionStyle& a, const CaptionStyle* b = nullptr)
{
    // Without b the second caption's flag stays as OneStepShow set it; b is copied, so it need not
    // outlive the call.
    auto show = OneStepShow();
    MorphStep& step = *show->steps[0];
    step.captionsOn = 1;
    step.captionA = a;
    if (b) {
        step.secondCaptionOn = 1;
        step.captionB = *b;
    }
    return show;
}

// The scaled height is the font height times the view height over the canvas height, cut to whole
// pixels: 24 * 60 / 600 is 2.4 and is skipped, while 24 * 75 / 600 is exactly 3 and is kept. A
// positive height gives the same result as its negative.
TEST(CaptionCompose, FontScalesWithTheViewHeightAndSkipsUnderThreePixels)
{
    struct Case {
        int32_t fontHeight;
        int32_t viewHeight;
        int32_t scaled;  // 0: skipped
    } const cases[] = {
        {-24, 300, -12}, {24, 300, -12}, {-24, 600, -24}, {-24, 60, 0}, {-24, 75, -3}, {-5, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontHeight << " in a view " << c.viewHeight << " high");
        LayerFixture fixture;
        // captionB is large enough to be drawn in every view: one skipped
        // caption leaves the others.
        const CaptionStyle b = Caption("Second", -300);
        auto show = StepCaptionShow(Caption("First", c.fontHeight), &b);
        FakePosition position;
        position.stepEntries = 5;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, c.viewHeight, 1024));
        const CaptionSlot& slot = fixture.surface.slots[0];
        if (c.scaled == 0) {
            EXPECT_FALSE(slot.textBitmap);
        } else {
            ASSERT_TRUE(slot.textBitmap);
            const SIZE text = MeasuredText("First", c.scaled);
            EXPECT_EQ(slot.textBitmap->width, text.cx);
            EXPECT_EQ(slot.textBitmap->height, text.cy);
        }
        EXPECT_TRUE(fixture.surface.slots[1].textBitmap);
    }
}

// The share is taken of the space left beside the text, so 100 percent puts the text against the
// far edge rather than outside. The division drops the fraction: a text 50 wide at 33 percent
// lands at 350 * 33 / 100 = 115.
TEST(CaptionCompose, PlacementSharesTheFreeSpaceByPercent)
{
    struct Case {
        int32_t posX, posY;
    } const cases[] = {{0, 0}, {100, 100}, {50, 25}, {33, 67}};
    const SIZE text = MeasuredText("Placed", -12);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.posX << "," << c.posY);
        LayerFixture fixture;
        CaptionStyle caption = Caption("Placed");
        caption.posX = c.posX;
        caption.posY = c.posY;
        auto show = StepCaptionShow(caption);
        FakePosition position;
        position.stepEntries = 3;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
        const CaptionSlot& slot = fixture.surface.slots[0];
        EXPECT_EQ(slot.x, (400 - text.cx) * c.posX / 100);
        EXPECT_EQ(slot.y, (300 - text.cy) * c.posY / 100);
        // The texts must be filled after ComposeOverlays has made the bitmaps and before
        // UpdateOverlays stamps them, because the expected box is the whole measured extent and
        // not the outline of the glyphs.
        MakeTextsSolid(fixture.surface);
        UpdateOverlays(fixture.layer, *show, position, 0);
        EXPECT_EQ(FindStamped(fixture.surface), ExpectedBox(fixture.surface, slot.x, slot.y, text, 100));
    }
}

// A text wider and taller than the layer gets a negative position and is
// cut at the layer's edges on every side.
TEST(CaptionCompose, TextLargerThanTheLayerIsCutAtItsEdges)
{
    LayerFixture fixture;
    CaptionStyle caption = Caption("A caption far too wide\nand tall", -24);
    caption.posX = 50;
    caption.posY = 50;
    auto show = StepCaptionShow(caption);
    // A canvas as high as the view leaves the font at -24 instead of scaling it.
    show->canvasHeight = 30;
    FakePosition position;
    position.stepEntries = 3;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 40, 30, 1024));
    const SIZE text = MeasuredText(caption.text, -24);
    // The case means something only if the text really exceeds the layer in both directions, which
    // depends on the font in use.
    ASSERT_GT(text.cx, 40);
    ASSERT_GT(text.cy, 30);
    const CaptionSlot& slot = fixture.surface.slots[0];
    // Dividing a negative space cuts toward zero: a text 101 wide gives -61 / 2 = -30.
    EXPECT_EQ(slot.x, (40 - text.cx) / 2);
    EXPECT_EQ(slot.y, (30 - text.cy) / 2);
    EXPECT_LT(slot.x, 0);
    EXPECT_LT(slot.y, 0);
    MakeTextsSolid(fixture.surface);
    UpdateOverlays(fixture.layer, *show, position, 0);
    EXPECT_EQ(FindStamped(fixture.surface), (StampedBox{{0, 0, 40, 30}, 255}));
}

// In the loop nothing but the show caption calls for a layer, so ComposeOverlays returns false
// once overlays are off. The fixture is made afresh for each round so that no bitmap is left over
// from the one before.
TEST(CaptionCompose, ShowCaptionAppliesOnlyWhileOverlaysAreEnabled)
{
    auto show = OneStepShow();
    show->showCaptionOn = 1;
    show->showCaption = Caption("Whole show");
    FakePosition position;
    position.entries = 4;
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        LayerFixture fixture;
        fixture.layer.overlaysEnabled = enabled;
        EXPECT_EQ(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024), enabled);
        EXPECT_EQ(bool(fixture.surface.slots[2].textBitmap), enabled);
    }

    // With the step's own captions the layer applies, still without the show caption.
    show->steps[0]->captionsOn = 1;
    show->steps[0]->captionA = Caption("Step");
    LayerFixture fixture;
    fixture.layer.overlaysEnabled = false;
    position.stepEntries = 4;
    EXPECT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    EXPECT_TRUE(fixture.surface.slots[0].textBitmap);
    // Slot 2 is the show caption's place; slots 0 and 1 belong to the step's captionA and
    // captionB.
    EXPECT_FALSE(fixture.surface.slots[2].textBitmap);
}

// One layer is composed three times, since a slot filled by an earlier call must not linger when
// its caption is switched off.
TEST(CaptionCompose, SlotsNotShownForTheStepAreEmptied)
{
    const CaptionStyle b = Caption("Second");
    auto show = StepCaptionShow(Caption("First"), &b);
    LayerFixture fixture;
    FakePosition position;
    position.stepEntries = 4;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    EXPECT_TRUE(fixture.surface.slots[1].textBitmap);

    show->steps[0]->secondCaptionOn = 0;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    EXPECT_TRUE(fixture.surface.slots[0].textBitmap);
    EXPECT_FALSE(fixture.surface.slots[1].textBitmap);

    // A step without captions keeps the slots, but nothing is stamped.
    show->steps[0]->captionsOn = 0;
    // With no caption on, this flag is what still makes ComposeOverlays return true, so the kept
    // slot can be examined.
    show->overlayEveryStep = 1;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    EXPECT_TRUE(fixture.surface.slots[0].textBitmap);
    UpdateOverlays(fixture.layer, *show, position, 0);
    EXPECT_EQ(FindStamped(fixture.surface), StampedBox{});
}

// Where captions overlap, each pixel keeps the most opaque of them,
// whichever slot stamps first.
TEST(CaptionCompose, OverlappingCaptionsKeepTheMostOpaquePixel)
{
    // A transparency of 20 leaves an opacity of 80, and 80 * 255 / 100 is 204; a transparency of
    // 60 reaches only 102 and loses. The winner changes slot between the cases, so stamping order
    // alone cannot satisfy both.
    struct Case {
        int32_t stepTransparency, showTransparency;
        COLORREF expectedColour;
        int expectedAlpha;
    } const cases[] = {
        {60, 20, RGB(1, 2, 3), 204},
        {20, 60, RGB(10, 20, 30), 204},
    };
    for (const Case& c : cases) {
        auto show = OneStepShow();
        MorphStep& step = *show->steps[0];
        step.captionsOn = 1;
        step.captionA = Caption("Same");
        step.captionA.transparency = c.stepTransparency;
        show->showCaptionOn = 1;
        show->showCaption = Caption("Same");
        show->showCaption.colour = RGB(1, 2, 3);
        show->showCaption.transparency = c.showTransparency;
        LayerFixture fixture;
        FakePosition position;
        position.stepEntries = position.entries = 3;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
        MakeTextsSolid(fixture.surface);
        UpdateOverlays(fixture.layer, *show, position, 0);
        const SIZE text = MeasuredText("Same", -12);
        EXPECT_EQ(FindStamped(fixture.surface), (StampedBox{{0, 0, text.cx, text.cy}, c.expectedAlpha}));
        const uint8_t* pixel = LayerPixel(fixture.surface, 1, 1);
        // The first three bytes of a layer pixel are red, green and blue, with alpha in the
        // fourth.
        EXPECT_EQ(RGB(pixel[0], pixel[1], pixel[2]), c.expectedColour);
    }
}

// Values no valid show holds: a zero canvas height cannot scale a font, and
// extreme placements and transparencies stay in range instead of overflowing.
TEST(CaptionCompose, DamagedShowValuesSkipOrHoldTheCaption)
{
    LayerFixture fixture;
    FakePosition position;
    position.stepEntries = 3;
    auto show = StepCaptionShow(Caption("Text"));
    show->canvasHeight = 0;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    EXPECT_FALSE(fixture.surface.slots[0].textBitmap);

    show->canvasHeight = 600;
    // A reference into the step, so the next ComposeOverlays sees the changes made through it.
    CaptionStyle& caption = show->steps[0]->captionA;
    caption.posX = std::numeric_limits<int32_t>::max();
    caption.posY = std::numeric_limits<int32_t>::min();
    caption.transparency = std::numeric_limits<int32_t>::min();
    caption.fade = 1;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
    const CaptionSlot& slot = fixture.surface.slots[0];
    ASSERT_TRUE(slot.textBitmap);
    // The raw share is far beyond the int32 range, so the position is held at 2^30 either way;
    // that leaves room to add a text size without overflow.
    EXPECT_EQ(slot.x, 1 << 30);
    EXPECT_EQ(slot.y, -(1 << 30));
    // 100 minus the lowest int32 is 2147483748, which is 101 above the largest int32, so the
    // opacity is held there.
    EXPECT_EQ(slot.opacity, std::numeric_limits<int32_t>::max());
    UpdateOverlays(fixture.layer, *show, position, 0);
    EXPECT_EQ(FindStamped(fixture.surface), StampedBox{});
}

// A font far taller than the layer is drawn at the layer's height, and no
// caption bitmap is larger than the layer, however long the text.
TEST(CaptionCompose, FontAndBitmapAreBoundedByTheLayer)
{
    // Halved for this view, the first three fonts would be 10000, 32767 and 536870911 pixels high
    // and are held at 300; the last is 300 by itself, but its text is too long and has too many
    // lines.
    struct Case {
        const char* text;
        int32_t fontHeight;
    } const cases[] = {
        {"W", -20000},
        {"W", 65535},
        {"W", std::numeric_limits<int32_t>::max() / 2},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\nW\nW\nW", -600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontHeight);
        LayerFixture fixture;
        FakePosition position;
        position.stepEntries = 3;
        auto show = StepCaptionShow(Caption(c.text, c.fontHeight));
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 400, 300, 1024));
        const CaptionSlot& slot = fixture.surface.slots[0];
        ASSERT_TRUE(slot.textBitmap);
        const SIZE atLayerHeight = MeasuredText(c.text, -300);
        EXPECT_EQ(slot.textBitmap->width, std::min<int32_t>(atLayerHeight.cx, 400));
        EXPECT_EQ(slot.textBitmap->height, std::min<int32_t>(atLayerHeight.cy, 300));
    }
}

// A still caption larger than the layer stamps the same pixels from its
// layer-sized bitmap as the whole text would.
TEST(CaptionCompose, CutBitmapStampsWhatTheWholeTextWould)
{
    // The three positions show the text's top left part, its middle and its bottom right part.
    for (int32_t pos : {0, 50, 100}) {
        SCOPED_TRACE(pos);
        LayerFixture fixture;
        CaptionStyle caption = Caption("A caption far too wide\nand tall", -24);
        caption.posX = pos;
        caption.posY = pos;
        auto show = StepCaptionShow(caption);
        show->canvasHeight = 30;
        FakePosition position;
        position.stepEntries = 3;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 40, 30, 1024));
        // The texts are not made solid here, so the real glyph coverage is compared.
        UpdateOverlays(fixture.layer, *show, position, 0);

        const SIZE text = MeasuredText(caption.text, -24);
        OffscreenSurface whole(text.cx, text.cy);
        whole.Fill(0);
        RECT extent;
        // The text is drawn white on black because the bitmap holds only coverage; the caption's
        // colour is added by StampCaption.
        DrawCaptionText(true, *whole.dc, RGB(255, 255, 255), 0, 0, caption.text, caption.font, extent);
        OverlaySurface expected(40, 30);
        std::memset(expected.pixels.get(), 0, size_t(expected.stride) * 30);
        expected.clip = RECT{0, 0, 40, 30};
        const CaptionSlot& slot = fixture.surface.slots[0];
        // The slot's position is that of the whole text and not of its cut bitmap, so it can place
        // the uncut bitmap as it is.
        StampCaption(expected, whole, slot.x, slot.y, 100, caption.colour);
        for (int32_t y = 0; y < 30; ++y) {
            ASSERT_EQ(std::memcmp(LayerPixel(fixture.surface, 0, y), LayerPixel(expected, 0, y), 40 * 4), 0)
                << "row " << y;
        }
    }
}

}  // namespace
}  // namespace overlay_test
