#include "playback/overlay_layer.h"

#include <algorithm>

namespace {

// Three 16-bit lanes of a 64-bit word, one per channel, mixed at once.
constexpr uint64_t kLowBytes = 0x000000FF00FF00FFull;
constexpr uint64_t kOnes = 0x0000000100010001ull;

// Blends `count` layer pixels (red, green, blue, alpha) into bitmap pixels
// (blue, green, red): ((255 - a) * bitmap + a * layer) / 255 per channel.
// The division is exact for every sum up to 255 * 255: x / 255 equals
// (x + 1 + (x >> 8)) >> 8 there.
void BlendSpan(const uint8_t* in, uint8_t* out, int32_t count)
{
    for (int32_t i = 0; i < count; ++i, in += 4, out += 3) {
        const uint64_t a = in[3];
        if (a == 0) {
            continue;
        }
        if (a == 255) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
            continue;
        }
        const uint64_t bitmap = out[0] | uint64_t{out[1]} << 16 | uint64_t{out[2]} << 32;
        const uint64_t layer = in[2] | uint64_t{in[1]} << 16 | uint64_t{in[0]} << 32;
        const uint64_t sum = (255 - a) * bitmap + a * layer;
        const uint64_t mixed = ((sum + kOnes + ((sum >> 8) & kLowBytes)) >> 8) & kLowBytes;
        out[0] = uint8_t(mixed);
        out[1] = uint8_t(mixed >> 16);
        out[2] = uint8_t(mixed >> 32);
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
