/*
 * Draws playlist entries off screen from a playlist of its own. Render picks the entry and draws
 * it; the counting methods answer from the same list and position for the bitmap, which was given
 * this host.
 */
#include "tools/render_host.h"

#include "tools/tool_error.h"

#include <algorithm>
#include <string>

RenderHost::RenderHost(Show& show, int32_t width, int32_t height) : m_objects(show)
{
    // As a playlist build does: overlays on and to be composed afresh.
    m_objects.overlays.overlaysEnabled = true;
    m_objects.overlays.overlayDirty = true;
    m_playlist = BuildPlaylistEntries(show);
    if (!m_bitmap.Create(width, height)) {
        throw ToolError("cannot make an off-screen OpenGL picture of " + std::to_string(width) + " x " +
                        std::to_string(height));
    }
}

void RenderHost::Render(int32_t entry)
{
    // Set before drawing, so that a question the bitmap asks during RenderFrame is about this
    // entry. The entry must be from 0 to EntryCount() - 1.
    m_current = entry;
    const PlaylistEntry& e = m_playlist[static_cast<size_t>(entry)];
    m_bitmap.RenderFrame(e.step, e.frame);
}

int32_t RenderHost::CountStepEntries(int32_t step) const
{
    return static_cast<int32_t>(
        std::count_if(m_playlist.begin(), m_playlist.end(), [step](const PlaylistEntry& e) { return e.step == step; }));
}

int32_t RenderHost::CountStepEntriesBefore(int32_t step) const
{
    if (m_playlist.empty()) {
        return 0;
    }
    // The current entry is not counted: with steps 0, 0, 1 and m_current 2, step 0 gives 2 and
    // step 1 gives 0.
    return static_cast<int32_t>(std::count_if(m_playlist.begin(), m_playlist.begin() + m_current,
                                              [step](const PlaylistEntry& e) { return e.step == step; }));
}
