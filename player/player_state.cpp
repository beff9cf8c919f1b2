/*
 * Replaces both panel surfaces and renews the raw pointers borrowed from them.
 */
#include "player/player_state.h"

void PlayerState::MakePanelSurfaces(int32_t width, int32_t height)
{
    // Freeing both first avoids holding old and new bitmaps together.
    backBuffer.reset();
    backgroundCache.reset();
    backBuffer = std::make_unique<OffscreenSurface>(width, height);
    backgroundCache = std::make_unique<OffscreenSurface>(width, height);
    // These still point at the freed surfaces until reassigned here.
    canvas.backBuffer = backBuffer.get();
    canvas.backgroundCache = backgroundCache.get();
    playback.overlays.measureDC = backBuffer->dc.get();
}
