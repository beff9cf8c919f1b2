#pragma once

#include "base/win_types.h"
#include "player/panel_canvas.h"

#include <cstdint>
#include <string>

// A horizontal slider with a knob and a value label, drawn into the panel's
// back buffer. A press on the track or on the hot knob jumps there and
// starts a drag; every move during the drag reports a new position.
class PanelSlider {
public:
    // The label shows the position plus labelOffset.
    PanelSlider(const PanelCanvas& canvas, int32_t id, int32_t labelOffset)
        : m_nId(id), m_nLabelOffset(labelOffset), m_canvas(canvas)
    {
    }

    // Kept to 0 .. m_nMaximum; nothing is drawn.
    void SetPosition(int32_t position);
    int32_t GetPosition() const { return m_nPosition; }
    // The position is left as it is.
    void SetMaximum(int32_t maximum) { m_nMaximum = maximum; }

    // Draws the slider and its label, over their restored background when
    // `restore` is set, and copies both to the window.
    void Draw(bool restore);
    std::string FormatLabel() const;

    // Pointer handling in panel client coordinates. A move reports whether
    // the pointer belongs to the slider; a press or release whether it was taken.
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnButtonDown(int32_t x, int32_t y);
    bool OnButtonUp(int32_t x, int32_t y);

    // Shared by all sliders: a drag is in progress, and whose.
    static inline bool s_bDragActive = false;
    static inline int32_t s_nDragId = 0;

    int32_t m_nId;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_cx = 0;
    int32_t m_cy = 0;
    int32_t m_xLabel = 0;
    int32_t m_yLabel = 0;
    int32_t m_cxLabel = 0;  // measured text width + 20; the label area is 20 high
    int32_t m_nLabelOffset;
    int32_t m_nMaximum = 0;
    int32_t m_nPosition = 0;
    bool m_bHot = false;
    bool m_bDragging = false;
    RECT m_track{};
    RECT m_knob{};
    int32_t m_nRange = 2;

private:
    // The position under pointer column x: 0 .. m_nMaximum - 1 along the track.
    int32_t PositionFromPointer(int32_t x) const;

    const PanelCanvas& m_canvas;
};
