#pragma once

#include "morph/step_preparation.h"
#include "playback/opengl_bitmap.h"
#include "playback/overlay_layer.h"
#include "playback/playback_context.h"
#include "playback/playback_host.h"
#include "playback/playlist.h"
#include "show/offscreen_surface.h"
#include "show/overlay_surface.h"

#include <cstdint>
#include <vector>

// Plays a show without a display: the playlist of one pass, the bitmap
// presenter with overlays, and the application objects they share.
class RenderHost : public PlaybackHost {
public:
    // Throws ToolError when the bitmap cannot be made at that size.
    RenderHost(Show& show, int32_t width, int32_t height);

    // Draws playlist entry i into the bitmap.
    void Render(int32_t entry);
    const COpenGLBitmap& Bitmap() const { return m_bitmap; }

    void PresentFrame() override {}
    int32_t CountStepEntries(int32_t step) const override;
    int32_t CountStepEntriesBefore(int32_t step) const override;
    int32_t EntryCount() const override { return static_cast<int32_t>(m_playlist.size()); }
    int32_t CurrentEntry() const override { return m_current; }

private:
    Show& m_show;
    std::vector<PlaylistEntry> m_playlist;
    int32_t m_current = 0;
    StepRasters m_rasters;
    OverlaySurface m_layer{10, 10};
    OffscreenSurface m_measureSurface{10, 10};
    OverlayLayer m_overlays;
    bool m_useHardwareAcceleration = false;
    PlaybackContext m_context{m_show, m_rasters, m_overlays, m_useHardwareAcceleration};
    COpenGLBitmap m_bitmap{m_context, *this};
};
