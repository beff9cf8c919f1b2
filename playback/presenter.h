#pragma once

#include "framework/dc.h"
#include "morph/step_preparation.h"
#include "playback/ahead_preparation.h"
#include "playback/model/playlist_position.h"
#include "playback/playback_context.h"

#include <cstdint>

// What the host asks of its active presenter, and the state both presenters
// keep between drawings: the entry last asked for and whether its step must
// be prepared afresh.
class Presenter {
public:
    // `position` is the playlist position its captions are timed by.
    Presenter(PlaybackContext& context, const PlaylistPosition& position) : m_context(context), m_position(position) {}
    virtual ~Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Takes a new frame size of cx by cy.
    virtual void Resize(int cx, int cy) = 0;
    // Draws one playlist entry; a step it must prepare it takes from `ahead`
    // when prepared there (null: prepares it in place).
    virtual void RenderFrame(int32_t step, int32_t frame, AheadPreparation* ahead) = 0;
    // Puts the drawn frame on screen: the bitmap is copied onto `target` at
    // cx by cy, the window repaints itself.
    virtual void Present(CDC& target, int cx, int cy) = 0;

    // The next drawing prepares its step afresh.
    void MarkDirty() { m_bRedraw = true; }
    // The same, and the entry a repaint of its own draws is (step, frame).
    void MarkDirty(int32_t step, int32_t frame);

    int32_t DrawnStep() const { return m_nStep; }
    int32_t DrawnFrame() const { return m_nFrame; }
    bool Dirty() const { return m_bRedraw; }
    bool OverlayActive() const { return m_bOverlayActive; }
    // The texture edge its steps are prepared for; 0 before the first.
    int32_t PreparedEdge() const { return m_nPreparedEdge; }

protected:
    // What both do before drawing: clamps the entry into the show and, when
    // the step must be prepared afresh, takes its frames prepared `ahead`
    // or prepares them (and its mesh, also when `rebuildMesh`) and
    // composes the overlays on a view of width by height, the layer capped at
    // `layerEdge`; then renders the overlays of the entry.
    // False when the step does not play: nothing is to be drawn.
    bool PrepareEntry(int32_t step, int32_t frame, int32_t width, int32_t height, int32_t textureEdge,
                      int32_t layerEdge, bool rebuildMesh, AheadPreparation* ahead, FramesChanged& changed);

    PlaybackContext& m_context;
    const PlaylistPosition& m_position;
    bool m_bRedraw = true;
    bool m_bOverlayActive = false;
    int32_t m_nStep = 0;
    int32_t m_nFrame = 0;
    int32_t m_nPreparedStep = -1;
    int32_t m_nFrames = 0;
    int32_t m_nPreparedEdge = 0;
};
