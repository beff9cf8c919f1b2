#pragma once

#include "show/raster.h"

#include <cstdint>
#include <vector>

// A picture as the rasterizer samples it: one 32-bit texel per pixel (blue,
// green, red, then a zero byte, the order of the frame it is drawn into),
// rows bottom-up as the frame rasters store them, `Stride()` texels apart.
// A copy of the last column follows each row and a copy of the top row
// follows the picture, so that a texel's right and upper neighbours can
// always be read, also at the picture's edges.
class Texture {
public:
    // Takes a red-green-blue frame raster; an empty one leaves the texture
    // empty.
    void Load(const Raster& frameRaster);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    int32_t Stride() const { return m_width + 1; }
    const uint32_t* Texels() const { return m_texels.data(); }

private:
    std::vector<uint32_t> m_texels;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
