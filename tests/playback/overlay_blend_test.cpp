// Blending the layer into a 24-bit bitmap.
#include "base/dib_stride.h"
#include "tests/playback/overlay_fixture.h"

#include <random>
#include <vector>

namespace overlay_test {
namespace {

// A 24-bit bitmap with bottom-up rows padded to 4 bytes, filled with one byte.
struct Bitmap {
    Bitmap(int32_t w, int32_t h, uint8_t fill)
        : width(w), height(h), stride(DibStride(w, 24)), bytes(size_t(stride) * h, fill)
    {
    }
    uint8_t* Pixel(int32_t x, int32_t y) { return bytes.data() + size_t(height - y - 1) * stride + size_t(x) * 3; }
    int32_t width, height, stride;
    std::vector<uint8_t> bytes;
};

void FillLayer(OverlaySurface& layer, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (int32_t y = 0; y < layer.height; ++y) {
        for (int32_t x = 0; x < layer.width; ++x) {
            uint8_t* p = LayerPixel(layer, x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
}

TEST(OverlayBlend, EachChannelMixesByTheLayerAlpha)
{
    struct Case {
        uint8_t alpha;
        uint8_t expected;  // bitmap 200 under layer 100
    } const cases[] = {{0, 200}, {1, 199}, {128, 149}, {254, 100}, {255, 100}};
    for (const Case& c : cases) {
        OverlaySurface layer(1, 1);
        FillLayer(layer, 100, 100, 100, c.alpha);
        Bitmap bitmap(1, 1, 200);
        BlendOverlaysInto(layer, bitmap.bytes.data(), 1, 1, bitmap.stride);
        EXPECT_EQ(bitmap.Pixel(0, 0)[1], c.expected) << int(c.alpha);
    }
    // Layer red, green, blue land in the bitmap's red, green, blue bytes.
    OverlaySurface layer(1, 1);
    FillLayer(layer, 10, 20, 30, 255);
    Bitmap bitmap(1, 1, 0);
    BlendOverlaysInto(layer, bitmap.bytes.data(), 1, 1, bitmap.stride);
    EXPECT_EQ(bitmap.bytes[0], 30);
    EXPECT_EQ(bitmap.bytes[1], 20);
    EXPECT_EQ(bitmap.bytes[2], 10);
}

// Every alpha over every bitmap value and every layer value gives exactly
// ((255 - a) * bitmap + a * layer) / 255 in integer division.
TEST(OverlayBlend, EveryAlphaBitmapAndLayerValueMixesExactly)
{
    OverlaySurface layer(256, 256);  // column: alpha; row: bitmap value
    for (int first = 0; first < 256; first += 3) {
        const int values[3] = {first, (first + 1) % 256, (first + 2) % 256};  // red, green, blue
        for (int32_t y = 0; y < 256; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                uint8_t* p = LayerPixel(layer, x, y);
                p[0] = uint8_t(values[0]);
                p[1] = uint8_t(values[1]);
                p[2] = uint8_t(values[2]);
                p[3] = uint8_t(x);
            }
        }
        Bitmap bitmap(256, 256, 0);
        for (int32_t y = 0; y < 256; ++y) {
            std::memset(bitmap.Pixel(0, y), y, 3 * 256);
        }
        BlendOverlaysInto(layer, bitmap.bytes.data(), 256, 256, bitmap.stride);
        for (int32_t y = 0; y < 256; ++y) {
            for (int32_t x = 0; x < 256; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    const int expected = ((255 - x) * y + x * values[2 - channel]) / 255;
                    if (bitmap.Pixel(x, y)[channel] != expected) {
                        FAIL() << "alpha " << x << ", bitmap " << y << ", layer " << values[2 - channel] << ": "
                               << int(bitmap.Pixel(x, y)[channel]) << " instead of " << expected;
                    }
                }
            }
        }
    }
}

// Runs of transparent, opaque and partly opaque layer pixels, of every
// length and at every offset within a row, mix as each pixel alone does.
TEST(OverlayBlend, RunsOfTransparentAndOpaquePixelsMixAsEachAlone)
{
    std::mt19937 random(3);
    constexpr int32_t kWidth = 61;
    constexpr int32_t kHeight = 40;
    OverlaySurface layer(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth;) {
            const uint8_t kinds[3] = {0, 255, static_cast<uint8_t>(1 + random() % 254)};
            const uint8_t alpha = kinds[random() % 3];
            for (const int32_t end = std::min(x + 1 + static_cast<int32_t>(random() % 9), kWidth); x < end; ++x) {
                uint8_t* p = LayerPixel(layer, x, y);
                for (int channel = 0; channel < 3; ++channel) {
                    p[channel] = static_cast<uint8_t>(random());
                }
                p[3] = alpha;
            }
        }
    }
    Bitmap bitmap(kWidth, kHeight, 0);
    for (uint8_t& byte : bitmap.bytes) {
        byte = static_cast<uint8_t>(random());
    }
    const Bitmap before = bitmap;
    BlendOverlaysInto(layer, bitmap.bytes.data(), kWidth, kHeight, bitmap.stride);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const uint8_t* p = LayerPixel(layer, x, y);
            for (int channel = 0; channel < 3; ++channel) {
                const int under = before.bytes[size_t(kHeight - y - 1) * before.stride + size_t(x) * 3 + channel];
                const int expected = ((255 - p[3]) * under + p[3] * p[2 - channel]) / 255;
                ASSERT_EQ(bitmap.Pixel(x, y)[channel], expected) << x << "," << y << " alpha " << int(p[3]);
            }
        }
    }
    // The padding past each row stays as it was.
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t byte = kWidth * 3; byte < bitmap.stride; ++byte) {
            EXPECT_EQ(bitmap.bytes[size_t(row) * bitmap.stride + byte],
                      before.bytes[size_t(row) * before.stride + byte]);
        }
    }
}

// Over a 1200 by 900 bitmap the layer is capped at 1024 by 900 and covers
// only the bitmap's left 1024 columns.
TEST(OverlayBlend, WideBitmapGetsTheLayerOnItsLeftColumns)
{
    auto show = OneStepShow();
    show->framePictureOn = 1;
    show->framePicture = std::make_unique<Raster>(2, 2);
    show->frameMask = std::make_unique<Raster>(2, 2);
    std::memset(show->framePicture->pixels.get(), 90, size_t(show->framePicture->stride) * 2);
    std::memset(show->frameMask->pixels.get(), 0, size_t(show->frameMask->stride) * 2);
    LayerFixture fixture;
    FakePosition position;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 1200, 900, 1024));
    ASSERT_EQ(fixture.surface.width, 1024);
    ASSERT_EQ(fixture.surface.height, 900);
    UpdateOverlays(fixture.layer, *show, position, 0);

    Bitmap bitmap(1200, 900, 7);
    BlendOverlaysInto(fixture.surface, bitmap.bytes.data(), 1200, 900, bitmap.stride);
    for (int32_t y : {0, 450, 899}) {
        for (int32_t x : {0, 1023, 1024, 1199}) {
            EXPECT_EQ(bitmap.Pixel(x, y)[0], x < 1024 ? 90 : 7) << x << "," << y;
        }
    }
}

// A bitmap smaller than the layer gets only the part of the layer that fits.
TEST(OverlayBlend, BitmapSmallerThanTheLayerIsNotOverrun)
{
    OverlaySurface layer(8, 6);
    FillLayer(layer, 1, 1, 1, 255);
    Bitmap bitmap(3, 2, 0);
    bitmap.bytes.push_back(77);  // a marker just past the bitmap
    BlendOverlaysInto(layer, bitmap.bytes.data(), 3, 2, bitmap.stride);
    EXPECT_EQ(bitmap.Pixel(2, 0)[0], 1);
    EXPECT_EQ(bitmap.Pixel(0, 1)[0], 1);
    EXPECT_EQ(bitmap.bytes.back(), 77);
}

}  // namespace
}  // namespace overlay_test
