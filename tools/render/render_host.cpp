/*
 * Draws a show's playlist entries into an off-screen bitmap by driving the playback model. Render
 * only moves the model; the drawing happens in OnEntryChanged, which the model calls on this host
 * as its listener.
 */
#include "tools/render/render_host.h"

#include "tools/common/tool_error.h"

#include <string>

RenderHost::RenderHost(Show& show, int32_t width, int32_t height) : m_playback(show)
{
    if (!m_bitmap.Create(width, height)) {
        throw ToolError("cannot make a bitmap of " + std::to_string(width) + " x " + std::to_string(height));
    }
    PlaybackModel& model = m_playback.model;
    // As on a screen: overlays on and to be composed afresh.
    m_playback.overlays.overlaysEnabled = true;
    m_playback.overlays.overlayDirty = true;
    model.BuildPlaylist(false, false);
    model.SetShowing(true);
    // Joined last, so nothing the model reports while the playlist is built reaches
    // OnEntryChanged.
    model.AddListener(this);
}

RenderHost::~RenderHost()
{
    m_playback.model.RemoveListener(this);
}

void RenderHost::ShowChanged()
{
    m_playback.overlays.overlayDirty = true;
    m_bitmap.MarkDirty();
    m_playback.model.BuildPlaylist(false, false);
}

void RenderHost::Render(int32_t entry)
{
    m_playback.model.SeekToSlider(entry);
}

void RenderHost::OnEntryChanged(int32_t)
{
    const PlaylistEntry& e = m_playback.model.Entry();
    m_bitmap.RenderFrame(e.step, e.frame, nullptr);
}
