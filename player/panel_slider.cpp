/*
 * Draws the slider and turns pointer columns into positions. Draw also computes the track, the
 * knob rectangle and the range that the pointer methods test against, so hit testing follows the
 * last drawing, and before the first one nothing can be hit. A press starts a drag and claims the
 * static drag id, which makes other sliders refuse the pointer until the release.
 */
#include "player/panel_slider.h"

#include "player/panel_painting.h"

#include <algorithm>

namespace {

constexpr int32_t kLabelHeight = 20;
constexpr int32_t kLabelTextSize = 12;

// The edges do not count, so an empty rectangle contains no point.
bool StrictlyInside(const RECT& rect, int32_t x, int32_t y)
{
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

}  // namespace

// The limit is the maximum at the time of the call, so a new maximum has to be set first. With a
// maximum of 0, position 5 becomes 0.
void PanelSlider::SetPosition(int32_t position)
{
    m_nPosition = position > m_nMaximum ? m_nMaximum : position <= 0 ? 0 : position;
}

std::string PanelSlider::FormatLabel() const
{
    // Widened before adding, so a large position plus the offset cannot overflow.
    return std::to_string(int64_t(m_nPosition) + m_nLabelOffset);
}

void PanelSlider::Draw(bool restore)
{
    if (m_cx == 0 || m_cy == 0 || !m_canvas.Ready()) {
        return;
    }
    OffscreenSurface& back = *m_canvas.backBuffer;
    const OffscreenSurface& background = *m_canvas.backgroundCache;
    if (restore) {
        // This must come before the new label is measured: m_cxLabel still holds the width of the
        // text now in the buffer.
        CopyRect(back, m_xLabel, m_yLabel, m_cxLabel, kLabelHeight, background, m_xLabel, m_yLabel);
        CopyRect(back, m_x, m_y, m_cx, m_cy, background, m_x, m_y);
    }
    const int32_t left = m_x + 12;
    // With m_x 195 and m_cx 430 the track runs from 207 to 597.
    const int32_t right = left + (m_cx - 25) - 15;
    const int32_t ty = m_y + m_cy / 2 - 4;
    m_track = RECT{left, ty - 7, right, ty + 7};
    // At least 2, so the division by m_nRange - 1 below never divides by zero.
    m_nRange = std::max(m_nMaximum, 2);
    if (right > left) {
        ShadeHLine(back, left, right, ty, 20);
        ShadeHLine(back, left - 1, right + 1, ty + 1, 70);
        ShadeHLine(back, left - 1, right + 2, ty + 2, 150);
        ShadeHLine(back, left, right, ty + 3, 220);
        // Position m_nMaximum - 1 lands on the right end. On a track of 390 pixels with a maximum
        // of 100, position 50 lies 390 * 50 / 99 = 196 pixels along; the 10 subtracted centres the
        // 20-pixel hit rectangle there.
        const int32_t kx = left + int32_t(int64_t(right - left) * m_nPosition / (m_nRange - 1)) - 10;
        const int32_t ky = ty - 4;
        const SkinTint tint{m_canvas.style->knobColour, m_canvas.style->buttonTransparency};
        DrawKnob(back, background, m_canvas.skin->knob, tint, kx, ky, m_bDragging, m_bHot);
        m_knob = RECT{kx, ky - 1, kx + 20, ky + 11};
    } else {
        // A panel squeezed until the track has no length draws no groove
        // and no knob, and nothing of it can be hit.
        m_knob = RECT{};
    }

    const std::string label = FormatLabel();
    const int32_t previousWidth = m_cxLabel;
    m_cxLabel = MeasureText(back, false, kLabelTextSize, label.c_str()) + 20;
    const uint32_t colour = m_bDragging ? m_canvas.style->panelHighlightColour : m_canvas.style->panelTextColour;
    DrawText(back, colour, false, kLabelTextSize, m_xLabel, m_yLabel, label.c_str());
    // A label that became shorter was cleared over its former width: copy
    // that too, or the window keeps the old digits.
    m_canvas.Blit(m_xLabel, m_yLabel, std::max(previousWidth, m_cxLabel), kLabelHeight);
    m_canvas.Blit(m_x, m_y, m_cx, m_cy);
}

// With a track of 390 pixels and a maximum of 100, 195 pixels along gives 100 * 195 / 390 = 50.
// The far right end gives 100, which the last line lowers to 99.
int32_t PanelSlider::PositionFromPointer(int32_t x) const
{
    const int32_t length = m_track.right - m_track.left;
    const int32_t d = std::clamp(x - m_track.left, 0, std::max(length, 0));
    // A track without length has only its left end.
    const int64_t position = length > 0 ? int64_t(m_nRange) * d / length : 0;
    return int32_t(std::min<int64_t>(position, int64_t(m_nMaximum) - 1));
}

bool PanelSlider::OnMouseMove(int32_t x, int32_t y)
{
    if (s_bDragActive && s_nDragId != m_nId) {
        return false;
    }
    if (m_bDragging) {
        // Only the column counts, wherever the pointer is.
        m_nPosition = PositionFromPointer(x);
        Draw(true);
        m_canvas.Notify(WidgetEvent::SliderMoved, m_nId);
        return true;
    }
    // Redraws happen only when the hot state changes, not on each move over the knob.
    if (StrictlyInside(m_knob, x, y)) {
        if (!m_bHot) {
            m_bHot = true;
            Draw(true);
        }
        return true;
    }
    if (m_bHot) {
        m_bHot = false;
        Draw(true);
    }
    return StrictlyInside(m_track, x, y);
}

bool PanelSlider::OnButtonDown(int32_t x, int32_t y)
{
    if (s_bDragActive && s_nDragId != m_nId) {
        return false;
    }
    // The hot flag from the last move counts as well, because at either end the knob reaches up to
    // 10 pixels past the track.
    if (!m_bHot && !StrictlyInside(m_track, x, y)) {
        return false;
    }
    // Position and drag flag are set before drawing and notifying, so the picture and the listener
    // both get the new state.
    m_nPosition = PositionFromPointer(x);
    m_bDragging = true;
    Draw(true);
    m_canvas.Notify(WidgetEvent::SliderMoved, m_nId);
    s_bDragActive = true;
    s_nDragId = m_nId;
    return true;
}

bool PanelSlider::OnButtonUp(int32_t, int32_t)
{
    if (s_bDragActive && s_nDragId != m_nId) {
        return false;
    }
    // Reached when no drag is active or the drag is this slider's own, so another slider's claim
    // is never cleared.
    s_bDragActive = false;
    if (!m_bDragging) {
        return false;
    }
    m_bDragging = false;
    Draw(true);
    return true;
}
