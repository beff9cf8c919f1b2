/*
 * Makes repeatable noise pictures and compares two pictures pixel by pixel, giving a test message
 * that names the first difference. Pixels are reached by column and row from the top, so the
 * stored row order and padding play no part.
 */
#include "tests/support/picture_helpers.h"

#include <cstring>
#include <random>

// The standard fixes the output of mt19937, so a seed gives the same picture on every platform.
// Each byte keeps the low 8 bits of one draw.
std::unique_ptr<Raster> NoiseRaster(int32_t width, int32_t height, uint32_t seed)
{
    auto raster = std::make_unique<Raster>(width, height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = raster->PixelAddress(0, y);
        for (int32_t i = 0; i < width * 3; ++i) {
            p[i] = static_cast<uint8_t>(random());
        }
    }
    return raster;
}

std::array<int, 3> PixelAt(const Raster& raster, int32_t x, int32_t y)
{
    const uint8_t* p = raster.PixelAddress(x, y);
    return {p[0], p[1], p[2]};
}

testing::AssertionResult SamePicture(const Raster& expected, const Raster& actual)
{
    // Checked first, since the loops read both pictures at the same positions.
    if (expected.width != actual.width || expected.height != actual.height) {
        return testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                           << expected.width << "x" << expected.height;
    }
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            if (PixelAt(expected, x, y) != PixelAt(actual, x, y)) {
                const auto e = PixelAt(expected, x, y);
                const auto a = PixelAt(actual, x, y);
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is (" << a[0] << ", " << a[1] << ", " << a[2]
                       << "), expected (" << e[0] << ", " << e[1] << ", " << e[2] << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}
