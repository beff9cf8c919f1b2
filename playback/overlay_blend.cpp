#include "playback/overlay_layer.h"

#include <algorithm>
#include <cstring>

namespace {

// Three 16-bit lanes of a 64-bit word, one per channel, mixed at once.
constexpr uint64_t kLowBytes = 0x000000FF00FF00FFull;
constexpr uint64_t kOnes = 0x0000000100010001ull;

// Blends one layer pixel (red, green, blue, alpha) into a bitmap pixel
// (blue, green, red): ((255 - a) * bitmap + a * layer) / 255 per channel.
// The division is exact for every sum up to 255 * 255: x / 255 equals
// (x + 1 + (x >> 8)) >> 8 there.
void BlendPixel(const uint8_t* in, uint8_t* out)
{
    const uint64_t a = in[3];
    if (a == 0) {
        return;
    }
    if (a == 255) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        return;
    }
    const uint64_t bitmap = out[0] | uint64_t{out[1]} << 16 | uint64_t{out[2]} << 32;
    const uint64_t layer = in[2] | uint64_t{in[1]} << 16 | uint64_t{in[0]} << 32;
    const uint64_t sum = (255 - a) * bitmap + a * layer;
    const uint64_t mixed = ((sum + kOnes + ((sum >> 8) & kLowBytes)) >> 8) & kLowBytes;
    out[0] = uint8_t(mixed);
    out[1] = uint8_t(mixed >> 16);
    out[2] = uint8_t(mixed >> 32);
}

// A layer pixel's red, green and blue as the bitmap's blue, green and red
// in the low three bytes.
uint32_t Reordered(uint32_t pixel)
{
    return __builtin_bswap32(pixel) >> 8;
}

// Blends `count` layer pixels into bitmap pixels. Four pixels at once where
// the four are all transparent (the bitmap is left as it is) or all opaque
// (the layer's channels are copied), as most of a frame picture's are.
void BlendSpan(const uint8_t* in, uint8_t* out, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4, in += 16, out += 12) {
        uint32_t pixels[4];
        std::memcpy(pixels, in, sizeof pixels);
        const uint32_t any = pixels[0] | pixels[1] | pixels[2] | pixels[3];
        const uint32_t all = pixels[0] & pixels[1] & pixels[2] & pixels[3];
        if (any >> 24 == 0) {
            continue;
        }
        if (all >> 24 == 255) {
            // Each word stored on its own: the stores then need no reading back.
            const uint32_t first = Reordered(pixels[0]) | Reordered(pixels[1]) << 24;
            const uint32_t second = Reordered(pixels[1]) >> 8 | Reordered(pixels[2]) << 16;
            const uint32_t third = Reordered(pixels[2]) >> 16 | Reordered(pixels[3]) << 8;
            std::memcpy(out, &first, sizeof first);
            std::memcpy(out + 4, &second, sizeof second);
            std::memcpy(out + 8, &third, sizeof third);
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            BlendPixel(in + 4 * k, out + 3 * k);
        }
    }
    for (; i < count; ++i, in += 4, out += 3) {
        BlendPixel(in, out);
    }
}

}  // namespace

// Layer pixels are red, green, blue, alpha; bitmap pixels blue, green, red.
// Only the part of the layer that lies on the bitmap is blended.
void BlendOverlaysInto(const OverlaySurface& layer, uint8_t* bits, int32_t width, int32_t height, int32_t stride)
{
    BlendOverlayRegions(layer, {RECT{0, 0, layer.width, layer.height}}, bits, width, height, stride);
}

void BlendOverlayRegions(const OverlaySurface& layer, const std::vector<RECT>& regions, uint8_t* bits, int32_t width,
                         int32_t height, int32_t stride)
{
    if (!bits) {
        return;
    }
    const RECT onBoth{0, 0, std::min(layer.width, width), std::min(layer.height, height)};
    for (const RECT& region : regions) {
        const RECT r = CRect(region).Intersection(onBoth);
        if (r.right <= r.left) {
            continue;
        }
        for (int32_t j = r.top; j < r.bottom; ++j) {
            const uint8_t* in = layer.pixels.get() + size_t(layer.height - j - 1) * layer.stride + size_t(r.left) * 4;
            uint8_t* out = bits + ptrdiff_t(height - j - 1) * stride + ptrdiff_t(r.left) * 3;
            BlendSpan(in, out, r.right - r.left);
        }
    }
}
