// Measuring and drawing caption text.
#include "tests/playback/overlay_fixture.h"

namespace overlay_test {
namespace {

// The plain extent of a text in the framework's own layout, from (0, 0).
RECT PlainExtent(const char* text, const LOGFONTA& font)
{
    // This surface only lends a device context to measure with. Its 10 by 10 pixels are enough
    // because DT_CALCRECT computes the extent and draws nothing.
    OffscreenSurface surface(10, 10);
    CFont created;
    created.CreateFontIndirect(&font);
    surface.dc->SelectObject(created.m_hObject);
    // DrawText overwrites the right and bottom sides. Left and top stay 0, so callers can read
    // right as the width and bottom as the height.
    RECT rect{0, 0, 100, 100};
    surface.dc->DrawText(text, -1, &rect, DT_CALCRECT | DT_NOCLIP);
    return rect;
}

int CountBelow(const OffscreenSurface& surface, uint8_t level)
{
    int count = 0;
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            // Only the first byte of a pixel is compared, which is enough for the greys and white
            // used here. The comparison is strict, so a background equal to the level is not
            // counted.
            count += surface.PixelAddress(x, y)[0] < level;
        }
    }
    return count;
}

int CountAbove(const OffscreenSurface& surface, uint8_t level)
{
    int count = 0;
    for (int32_t y = 0; y < surface.height; ++y) {
        for (int32_t x = 0; x < surface.width; ++x) {
            count += surface.PixelAddress(x, y)[0] > level;
        }
    }
    return count;
}

TEST(CaptionText, MeasuresFromItsOriginWidenedForTheSlant)
{
    struct Case {
        int32_t height;
        bool italic;
        // Extra width on the right, never on the bottom. The italic rows get half the height
        // rounded down (31 / 2 = 15). An upright 24 gets 2 with either sign, and 9 gets nothing.
        int widen;
    } const cases[] = {{-24, false, 2}, {24, false, 2}, {-24, true, 12}, {-9, false, 0}, {-31, true, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << (c.italic ? " italic" : ""));
        LOGFONTA font = Caption("", c.height).font;
        font.lfItalic = c.italic;
        const RECT plain = PlainExtent("Two\nlines", font);
        OffscreenSurface surface(10, 10);
        RECT rect;
        DrawCaptionText(false, *surface.dc, 0, 5, 7, "Two\nlines", font, rect);
        EXPECT_EQ(rect, (RECT{5, 7, 5 + plain.right + c.widen, 7 + plain.bottom}));
    }
}

TEST(CaptionText, DrawsOnlyWhenAskedAndRestoresTheFont)
{
    const LOGFONTA font = Caption("", -20).font;
    OffscreenSurface surface(80, 30);
    surface.Fill(0);
    // A font of another size than the one drawn with, so that a font left selected by
    // DrawCaptionText would change the extent measured at the end.
    LOGFONTA small = Caption("", -8).font;
    CFont selected;
    selected.CreateFontIndirect(&small);
    surface.dc->SelectObject(selected.m_hObject);

    RECT rect;
    DrawCaptionText(false, *surface.dc, RGB(255, 255, 255), 0, 0, "Text", font, rect);
    EXPECT_EQ(CountAbove(surface, 0), 0);
    DrawCaptionText(true, *surface.dc, RGB(255, 255, 255), 0, 0, "Text", font, rect);
    EXPECT_GT(CountAbove(surface, 0), 0);

    RECT after{0, 0, 100, 100};
    surface.dc->DrawText("Text", -1, &after, DT_CALCRECT);
    EXPECT_EQ(after, PlainExtent("Text", small));
}

TEST(CaptionText, ShadowOnlyForLargeCellHeights)
{
    // The sign counts: 18 is just large enough, 17 is not, and -30 gets no shadow although its
    // magnitude is larger.
    struct Case {
        int32_t height;
        bool shadow;
        bool shadowDrawn;
    } const cases[] = {{18, true, true}, {17, true, false}, {-30, true, false}, {30, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << (c.shadow ? " with shadow" : ""));
        OffscreenSurface surface(120, 50);
        // On mid grey, white text can only brighten pixels, so a darker pixel must come from the
        // shadow.
        surface.Fill(RGB(128, 128, 128));
        DrawShadowedText(*surface.dc, c.shadow, RGB(255, 255, 255), Caption("", c.height).font, 4, 4, "Shade");
        EXPECT_GT(CountAbove(surface, 128), 0);
        EXPECT_EQ(CountBelow(surface, 128) > 0, c.shadowDrawn);
    }
}

}  // namespace
}  // namespace overlay_test
