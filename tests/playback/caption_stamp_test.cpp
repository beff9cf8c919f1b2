// Stamping a caption's text bitmap into the layer.
#include "playback/caption_stamp.h"
#include "tests/playback/overlay_fixture.h"

#include <vector>

namespace overlay_test {
namespace {

// A layer of transparent black with its clip rectangle over all of it; the
// spare row above the top row holds a marker that must survive.
struct ClearLayer {
    explicit ClearLayer(int32_t w, int32_t h) : surface(w, h)
    {
        std::memset(surface.pixels.get(), 0, size_t(h) * surface.stride);
        std::memset(surface.pixels.get() + size_t(h) * surface.stride, 0xA5, surface.stride);
        surface.clip = {0, 0, w, h};
    }
    bool SpareRowUntouched() const
    {
        const uint8_t* spare = surface.pixels.get() + size_t(surface.height) * surface.stride;
        for (int32_t i = 0; i < surface.stride; ++i) {
            if (spare[i] != 0xA5) {
                return false;
            }
        }
        return true;
    }
    OverlaySurface surface;
};

// A text bitmap whose coverage (blue byte) is given row by row from the top.
std::unique_ptr<OffscreenSurface> Coverage(const std::vector<std::vector<uint8_t>>& rows)
{
    auto text = std::make_unique<OffscreenSurface>(int32_t(rows[0].size()), int32_t(rows.size()));
    text->Fill(0);
    for (size_t j = 0; j < rows.size(); ++j) {
        for (size_t i = 0; i < rows[j].size(); ++i) {
            text->PixelAddress(int32_t(i), int32_t(j))[0] = rows[j][i];
        }
    }
    return text;
}

TEST(CaptionStamp, CoverageAboveTheCutReplacesLessOpaquePixels)
{
    // Opacity 50: cut = 255 - 127 = 128.
    ClearLayer layer(4, 1);
    LayerPixel(layer.surface, 2, 0)[3] = 100;
    LayerPixel(layer.surface, 3, 0)[3] = 200;
    auto text = Coverage({{100, 200, 255, 255}});
    StampCaption(layer.surface, *text, 0, 0, 50, RGB(7, 8, 9));
    const int expectedAlpha[] = {0, 72, 127, 200};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(LayerPixel(layer.surface, x, 0)[3], expectedAlpha[x]) << x;
    }
    EXPECT_EQ(LayerPixel(layer.surface, 1, 0)[0], 7);
    EXPECT_EQ(LayerPixel(layer.surface, 2, 0)[2], 9);
    EXPECT_EQ(LayerPixel(layer.surface, 3, 0)[0], 0);  // the more opaque pixel stays as it was
}

TEST(CaptionStamp, TextsPartlyOutsideAreCutToTheClipRectangle)
{
    struct Case {
        const char* name;
        int32_t x, y;
        int32_t size;  // of the square text
        RECT clip;
        RECT expected;  // the stamped box; empty when nothing lands
    } const cases[] = {
        {"over the left and top edges", -2, -3, 4, {0, 0, 6, 5}, {0, 0, 2, 1}},
        {"over the right and bottom edges", 4, 3, 4, {0, 0, 6, 5}, {4, 3, 6, 5}},
        {"larger than the layer on all sides", -1, -1, 8, {0, 0, 6, 5}, {0, 0, 6, 5}},
        {"wholly outside", 6, 0, 4, {0, 0, 6, 5}, {}},
        {"far outside", -1000000, 1 << 30, 4, {0, 0, 6, 5}, {}},
        {"inside a smaller clip", 0, 0, 4, {1, 1, 3, 2}, {1, 1, 3, 2}},
        {"clip wider than the layer", 4, 0, 4, {-5, -5, 50, 50}, {4, 0, 6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLayer layer(6, 5);
        layer.surface.clip = c.clip;
        OffscreenSurface text(c.size, c.size);
        text.Fill(0xFFFFFF);
        StampCaption(layer.surface, text, c.x, c.y, 100, RGB(1, 1, 1));
        const StampedBox found = FindStamped(layer.surface);
        EXPECT_EQ(found.box, c.expected);
        EXPECT_TRUE(layer.SpareRowUntouched());
    }
}

TEST(CaptionStamp, UpdateResetsOnlyTheClipRectangleFromTheFramePicture)
{
    LayerFixture fixture;
    auto show = OneStepShow();
    show->overlayEveryStep = 1;
    FakePosition position;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 4, 3, 1024));
    fixture.layer.frameOverlay = std::make_unique<OverlaySurface>(4, 3);
    std::memset(fixture.layer.frameOverlay->pixels.get(), 9, 4 * 4 * 3);
    std::memset(fixture.surface.pixels.get(), 5, 4 * 4 * 3);
    fixture.surface.clip = {1, 1, 3, 3};

    UpdateOverlays(fixture.layer, *show, position, 0);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1;
            EXPECT_EQ(LayerPixel(fixture.surface, x, y)[3], inside ? 9 : 5) << x << "," << y;
        }
    }

    // Without overlays enabled the frame picture is not laid: the clip area is cleared.
    fixture.layer.overlaysEnabled = false;
    UpdateOverlays(fixture.layer, *show, position, 0);
    EXPECT_EQ(LayerPixel(fixture.surface, 1, 1)[3], 0);
    EXPECT_EQ(LayerPixel(fixture.surface, 0, 0)[3], 5);
}

}  // namespace
}  // namespace overlay_test
