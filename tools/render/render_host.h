#pragma once

#include "playback/opengl_bitmap.h"
#include "playback/playback_bundle.h"

#include <cstdint>

// Plays a show without a display: the playback of one pass, drawn by the
// bitmap presenter with overlays.
class RenderHost : private PlaybackListener {
public:
    // Throws ToolError when the bitmap cannot be made at that size.
    RenderHost(Show& show, int32_t width, int32_t height);
    ~RenderHost() override;

    // The show was replaced in place: builds its playlist afresh, and the
    // next Render prepares its step and overlays as a new host would.
    void ShowChanged();
    // Draws playlist entry i into the bitmap.
    void Render(int32_t entry);
    const COpenGLBitmap& Bitmap() const { return m_bitmap; }
    int32_t EntryCount() const { return m_playback.model.EntryCount(); }

private:
    // PlaybackListener
    void OnEntryChanged(int32_t current) override;

    PlaybackBundle m_playback;
    COpenGLBitmap m_bitmap{m_playback.context, m_playback.model};
};
