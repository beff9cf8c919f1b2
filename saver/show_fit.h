#pragma once

#include <cstdint>

// How the saver window fits the show: the stretch setting, the mode and the
// screen it measures against.
struct SaverDisplay {
    int32_t stretch = 1;
    bool previewMode = false;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// Where the show plays in the saver window's client area.
struct ShowPlacement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The canvas fitted to the screen with its aspect ratio kept (when stretch
// is set), scaled down to the client area in preview mode, and centred in
// the client area. The size is at least 1 x 1; a screen without area
// leaves the canvas as it is.
ShowPlacement FitShow(int32_t canvasWidth, int32_t canvasHeight, const SaverDisplay& display, int32_t clientWidth,
                      int32_t clientHeight);
