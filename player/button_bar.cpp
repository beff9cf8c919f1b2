/*
 * Holds a row of panel buttons, draws them into the canvas back buffer and turns mouse events into
 * clicks. OnMouseMove finds the button under the pointer and keeps it in m_nHot; presses and
 * releases ignore their own coordinates and act on that button, so a move has to come before them.
 * State changes by id go through Update, which redraws on request.
 */
#include "player/button_bar.h"

#include "player/panel_painting.h"
#include "player/panel_slider.h"

void ButtonBar::Init(const PanelButton* table, int32_t count)
{
    // Kept within 0..kCapacity, so the copy below cannot run past m_buttons; surplus table entries
    // are dropped.
    m_nCount = count < 0 ? 0 : count > kCapacity ? kCapacity : count;
    for (int32_t i = 0; i < m_nCount; ++i) {
        m_buttons[i] = table[i];
    }
    m_nHot = kNoButton;
}

int32_t ButtonBar::IndexOf(int32_t id) const
{
    for (int32_t i = 0; i < m_nCount; ++i) {
        if (m_buttons[i].id == id) {
            return i;
        }
    }
    return -1;
}

bool ButtonBar::IsOn(int32_t id) const
{
    const int32_t index = IndexOf(id);
    return index >= 0 && m_buttons[index].on;
}

// Applies `change` to the button with that id and optionally redraws it at once. An unknown id is
// ignored.
template <typename Change>
void ButtonBar::Update(int32_t id, bool redraw, Change change)
{
    const int32_t index = IndexOf(id);
    if (index < 0) {
        return;
    }
    change(m_buttons[index]);
    if (redraw) {
        DrawButton(index, true);
    }
}

void ButtonBar::SetOn(int32_t id, bool redraw)
{
    Update(id, redraw, [](PanelButton& button) { button.on = true; });
}

void ButtonBar::SetOff(int32_t id, bool redraw)
{
    Update(id, redraw, [](PanelButton& button) { button.on = false; });
}

void ButtonBar::SetEnabled(int32_t id, bool enabled, bool redraw)
{
    Update(id, redraw, [enabled](PanelButton& button) { button.enabled = enabled; });
}

void ButtonBar::SetImage(int32_t id, int32_t image, bool redraw)
{
    Update(id, redraw, [image](PanelButton& button) { button.image = image; });
}

POINT ButtonBar::Origin(const PanelButton& button) const
{
    // A negative y counts from the bottom edge: -40 in a client area 200 high gives 160.
    return POINT{button.x, button.y >= 0 ? button.y : button.y + m_canvas.clientHeight};
}

void ButtonBar::DrawButton(int32_t index, bool copy)
{
    if (index < 0 || index >= m_nCount || !m_canvas.Ready()) {
        return;
    }
    const PanelButton& button = m_buttons[index];
    const POINT at = Origin(button);
    OffscreenSurface& back = *m_canvas.backBuffer;
    const OffscreenSurface& background = *m_canvas.backgroundCache;
    // Restores the background first, so that nothing of the button's previous look remains under
    // the new frame and icon.
    CopyRect(back, at.x, at.y, 30, 30, background, at.x, at.y);
    const SkinTint tint{m_canvas.style->buttonColour, m_canvas.style->buttonTransparency};
    DrawButtonFrame(back, background, m_canvas.skin->buttonFrame, tint, at.x, at.y, button.on, button.hot);
    DrawIcon(back, UINT(button.image), at.x + 3, at.y + 3, button.on ? 2 : 0, button.hot, button.enabled);
    if (copy) {
        m_canvas.Blit(at.x, at.y, 30, 32);
    }
}

void ButtonBar::DrawAll()
{
    for (int32_t i = 0; i < m_nCount; ++i) {
        // Draws into the back buffer only; the caller has to bring the result to the screen.
        DrawButton(i, false);
    }
}

bool ButtonBar::OnMouseMove(int32_t x, int32_t y)
{
    // While a slider is dragged the hot button stays as it is, even if the pointer crosses other
    // buttons.
    if (PanelSlider::s_bDragActive) {
        return false;
    }
    int32_t found = kNoButton;
    for (int32_t i = 0; i < m_nCount; ++i) {
        // For a button at x = 10 the hits are 11 to 37.
        const POINT at = Origin(m_buttons[i]);
        // The border line does not hit.
        if (at.x < x && x < at.x + 28 && at.y < y && y < at.y + 28) {
            found = i;
            break;
        }
    }
    if (found != m_nHot && m_nHot != kNoButton) {
        // Leaving a held momentary button pops it up without a report.
        PanelButton& old = m_buttons[m_nHot];
        if (old.behaviour == kMomentaryButton && old.on) {
            old.on = false;
        }
        old.hot = false;
        DrawButton(m_nHot, true);
        m_nHot = kNoButton;
    }
    if (found != kNoButton && found != m_nHot) {
        m_nHot = found;
        m_buttons[found].hot = true;
        DrawButton(found, true);
    }
    return found != kNoButton;
}

bool ButtonBar::OnButtonDown(int32_t, int32_t)
{
    if (PanelSlider::s_bDragActive || m_nHot == kNoButton) {
        return false;
    }
    PanelButton& button = m_buttons[m_nHot];
    // A disabled button swallows the press.
    if (!button.enabled) {
        return true;
    }
    // A toggle flips; any other behaviour goes on and stays on until something releases it.
    button.on = button.behaviour == kToggleButton ? !button.on : true;
    DrawButton(m_nHot, true);
    // The click is reported on the press, after the new state is stored and drawn, so a receiver
    // that queries IsOn sees the new state.
    m_canvas.Notify(WidgetEvent::ButtonClicked, button.id);
    return true;
}

bool ButtonBar::OnButtonUp(int32_t, int32_t)
{
    if (m_nHot == kNoButton) {
        return false;
    }
    PanelButton& button = m_buttons[m_nHot];
    // Only momentary buttons pop up on release; toggles keep the state the press gave them.
    if (button.behaviour == kMomentaryButton && button.on) {
        button.on = false;
        DrawButton(m_nHot, true);
    }
    return true;
}
