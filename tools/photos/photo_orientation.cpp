/*
 * Builds the upright picture as a new raster and swaps it in for the stored one, which is freed.
 * It walks the upright picture's pixels and fetches each from its stored place, so every target
 * pixel is written exactly once.
 */
#include "tools/photos/photo_orientation.h"

#include <cstring>

void TurnUpright(std::unique_ptr<Raster>& picture, int orientation)
{
    if (orientation < 2 || orientation > 8) {
        return;
    }
    const int32_t w = picture->width;
    const int32_t h = picture->height;
    // From 5 on, rows become columns, so a stored 4 x 3 picture needs a 3 x 4 raster.
    const bool swapsSides = orientation >= 5;
    auto upright = std::make_unique<Raster>(swapsSides ? h : w, swapsSides ? w : h);
    for (int32_t y = 0; y < upright->height; ++y) {
        uint8_t* target = upright->PixelAddress(0, y);
        for (int32_t x = 0; x < upright->width; ++x, target += 3) {
            // The stored pixel shown at (x, y).
            int32_t sx = x;
            int32_t sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                case 6:
                    // With 4 x 3 stored, upright (0, 0) comes from stored (0, 2) and upright (2,
                    // 0) from stored (0, 0): the stored top left corner ends at the top right.
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                default:
                    sx = w - 1 - y;
                    sy = x;
                    break;
            }
            std::memcpy(target, picture->PixelAddress(sx, sy), 3);
        }
    }
    // The new raster replaces the old one entirely, so the name has to be carried over.
    std::memcpy(upright->name, picture->name, sizeof upright->name);
    picture = std::move(upright);
}
