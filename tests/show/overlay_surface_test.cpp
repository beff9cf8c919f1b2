#include "show/surfaces/overlay_surface.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(OverlaySurface, HoldsOneSpareRowOfRgbaPixels)
{
    OverlaySurface surface(10, 7);
    EXPECT_EQ(surface.width, 10);
    EXPECT_EQ(surface.height, 7);
    EXPECT_EQ(surface.stride, 40);
    ASSERT_NE(surface.pixels, nullptr);
    // The whole (height + 1) x stride buffer is ours to write.
    std::memset(surface.pixels.get(), 0xAB, 8 * 40);
    for (const CaptionSlot& slot : surface.slots) {
        EXPECT_EQ(slot.textBitmap, nullptr);
    }
}

TEST(OverlaySurface, SetSizeReplacesPixelsAndKeepsCaptionSlots)
{
    OverlaySurface surface(10, 10);
    surface.slots[1].textBitmap = std::make_unique<OffscreenSurface>(30, 12);
    // A borrowed pointer, kept to prove that the resize leaves the very same bitmap in place.
    OffscreenSurface* text = surface.slots[1].textBitmap.get();
    surface.SetSize(640, 480);
    EXPECT_EQ(surface.width, 640);
    EXPECT_EQ(surface.height, 480);
    EXPECT_EQ(surface.stride, 2560);
    // 481 rows, the spare one included, must fit after the resize as well.
    std::memset(surface.pixels.get(), 0, size_t(481) * 2560);
    EXPECT_EQ(surface.slots[1].textBitmap.get(), text);
}

// Negative sides become 0 here, where an OffscreenSurface would make them 2.
TEST(OverlaySurface, NegativeSizeHoldsNoPicture)
{
    OverlaySurface surface(-3, -4);
    EXPECT_EQ(surface.width, 0);
    EXPECT_EQ(surface.height, 0);
    EXPECT_EQ(surface.stride, 0);
}

TEST(OverlaySurface, DestroyingTheLayerDestroysCaptionTextSurfaces)
{
    // The sanitizer build reports the text surfaces if they outlive the layer.
    std::unique_ptr<OverlaySurface> surface = std::make_unique<OverlaySurface>(10, 10);
    surface->slots[0].textBitmap = std::make_unique<OffscreenSurface>(20, 10);
    surface->slots[2].textBitmap = std::make_unique<OffscreenSurface>(8, 8);
    surface->slots[0].textBitmap->Fill(0);
    surface.reset();
    SUCCEED();
}

}  // namespace
