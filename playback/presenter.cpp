/*
 * Brings the rasters, mesh and overlays up to date for one entry before a presenter draws it.
 * Costly step preparation runs when the step changed or something was marked dirty; otherwise just
 * the overlays are updated.
 */
#include "playback/presenter.h"

#include "morph/mesh_builder.h"
#include "playback/presented_entry.h"

void Presenter::MarkDirty(int32_t step, int32_t frame)
{
    m_bRedraw = true;
    m_nStep = step;
    m_nFrame = frame;
}

bool Presenter::PrepareEntry(int32_t step, int32_t frame, int32_t width, int32_t height, int32_t textureEdge,
                             int32_t layerEdge, bool rebuildMesh, AheadPreparation* ahead, FramesChanged& changed)
{
    Show& show = m_context.show;
    OverlayLayer& overlays = m_context.overlays;
    const PresentedEntry entry = ClampEntry(show, step, frame);
    m_nStep = entry.step;
    m_nFrame = entry.frame;
    m_nFrames = entry.frames;
    // Returning here leaves m_bRedraw set, so the request for a fresh preparation stays pending.
    if (!entry.drawable) {
        return false;
    }
    if (m_bRedraw || m_nStep != m_nPreparedStep || overlays.overlayDirty) {
        // Frames prepared ahead are tried first; without them, or when Take fails, the step is
        // prepared in place.
        if (ahead == nullptr || !ahead->Take(m_nStep, textureEdge, m_context.rasters, changed)) {
            changed = PrepareStepFrames(show, m_nStep, textureEdge, m_context.rasters);
        }
        if (rebuildMesh) {
            BuildMesh(*show.steps[m_nStep]);
        }
        m_nPreparedEdge = textureEdge;
        m_bOverlayActive = ComposeOverlays(overlays, show, m_position, m_nStep, width, height, layerEdge);
    }
    if (m_bOverlayActive && overlays.overlaySurface != nullptr) {
        UpdateOverlays(overlays, show, m_position, m_nStep);
    }
    m_nPreparedStep = m_nStep;
    m_bRedraw = false;
    return true;
}
