#include "playback/overlay_layer.h"

#include <algorithm>

// Layer pixels are red, green, blue, alpha; bitmap pixels blue, green, red.
// Only the part of the layer that lies on the bitmap is blended.
void BlendOverlaysInto(const OverlaySurface& layer, uint8_t* bits, int32_t width, int32_t height,
                       int32_t stride) {
    if (!bits) return;
    const int32_t rows = std::min(layer.height, height);
    const int32_t columns = std::min(layer.width, width);
    for (int32_t j = 0; j < rows; ++j) {
        const uint8_t* in = layer.pixels.get() + size_t(layer.height - j - 1) * layer.stride;
        uint8_t* out = bits + ptrdiff_t(height - j - 1) * stride;
        for (int32_t i = 0; i < columns; ++i, in += 4, out += 3) {
            const int a = in[3];
            if (a == 0) continue;
            for (int channel = 0; channel < 3; ++channel) {
                const int value = in[2 - channel];
                out[channel] = a == 255 ? uint8_t(value)
                                        : uint8_t(((255 - a) * out[channel] + a * value) / 255);
            }
        }
    }
}
