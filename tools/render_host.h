#pragma once

#include "playback/opengl_bitmap.h"
#include "playback/playback_bundle.h"
#include "playback/playback_host.h"
#include "playback/playlist.h"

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
    std::vector<PlaylistEntry> m_playlist;
    int32_t m_current = 0;
    PlaybackBundle m_objects;
    COpenGLBitmap m_bitmap{m_objects.context, *this};
};
