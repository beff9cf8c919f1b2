/*
 * Computes the show's size and position in two stages, first against the screen and then, for a
 * preview, scaled to the client area.
 */
#include "saver/show_fit.h"

#include <algorithm>

ShowPlacement FitShow(int32_t canvasWidth, int32_t canvasHeight, const SaverDisplay& display, int32_t clientWidth,
                      int32_t clientHeight)
{
    // 64-bit products: a large canvas times a large screen stays exact.
    const int64_t w = canvasWidth;
    const int64_t h = canvasHeight;
    const int64_t screenWidth = display.screenWidth;
    const int64_t screenHeight = display.screenHeight;
    const bool haveScreen = screenWidth > 0 && screenHeight > 0;

    int64_t fittedWidth = w;
    int64_t fittedHeight = h;
    if (display.stretch != 0 && haveScreen && w > 0 && h > 0) {
        // The side with the smaller scale factor limits the size. An 800 x 600 canvas on a 1920 x
        // 1080 screen has factors 2.4 and 1.8, so the height fills the screen and the width
        // becomes 800 * 1080 / 600 = 1440.
        if (static_cast<double>(screenHeight) / h > static_cast<double>(screenWidth) / w) {
            fittedWidth = screenWidth;
            fittedHeight = h * screenWidth / w;
        } else {
            fittedWidth = w * screenHeight / h;
            fittedHeight = screenHeight;
        }
    }
    if (display.previewMode && haveScreen) {
        // Continuing that example, a client width of 152 gives 152 * 1440 / 1920 = 114.
        fittedWidth = static_cast<int64_t>(static_cast<double>(clientWidth) * fittedWidth / screenWidth);
        fittedHeight = static_cast<int64_t>(static_cast<double>(clientHeight) * fittedHeight / screenHeight);
    }

    ShowPlacement placement;
    placement.width = static_cast<int32_t>(std::clamp<int64_t>(fittedWidth, 1, INT32_MAX));
    placement.height = static_cast<int32_t>(std::clamp<int64_t>(fittedHeight, 1, INT32_MAX));
    // Negative when the show is larger than the client area, which then cuts off both sides
    // equally.
    placement.x = static_cast<int32_t>((int64_t{clientWidth} - placement.width) / 2);
    placement.y = static_cast<int32_t>((int64_t{clientHeight} - placement.height) / 2);
    return placement;
}
