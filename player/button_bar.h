#pragma once

#include "player/panel_canvas.h"

#include <cstdint>

// How a button reacts to a press.
constexpr int32_t kMomentaryButton = 1;  // on while pressed
constexpr int32_t kToggleButton = 2;     // each press flips it

// One 28 x 28 skinned button. Drawn it occupies 30 x 30 pixels (the pressed
// look moves it 1 right and 2 down); 30 x 32 are copied to the window.
struct PanelButton {
    int32_t id = 0;     // one character, unique within its bar
    int32_t image = 0;  // icon bitmap resource; 0 = none
    int32_t behaviour = kMomentaryButton;
    int32_t x = 0;
    int32_t y = 0;  // a negative value counts from the panel's bottom edge
    bool enabled = true;
    bool on = false;
    bool hot = false;
};

// A set of buttons addressed by their identifiers. Lookups take the first
// match; an identifier that no button has makes an operation do nothing.
// While a slider is dragged the buttons ignore the pointer.
class ButtonBar {
public:
    static constexpr int32_t kCapacity = 100;
    static constexpr int32_t kNoButton = 255;

    explicit ButtonBar(const PanelCanvas& canvas) : m_canvas(canvas) {}

    // Copies the records (at most kCapacity); no button is hot.
    void Init(const PanelButton* table, int32_t count);
    bool IsOn(int32_t id) const;
    void SetOn(int32_t id, bool redraw);
    void SetOff(int32_t id, bool redraw);
    void SetEnabled(int32_t id, bool enabled, bool redraw);
    void SetImage(int32_t id, int32_t image, bool redraw);

    // Draws a button over its restored background; `copy` also copies it to the window.
    void DrawButton(int32_t index, bool copy);
    void DrawAll();

    // Pointer handling in panel client coordinates. A move reports whether
    // the pointer is over a button; a press or release whether it was taken.
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnButtonDown(int32_t x, int32_t y);
    bool OnButtonUp(int32_t x, int32_t y);

    PanelButton m_buttons[kCapacity];
    int32_t m_nCount = 0;
    int32_t m_nHot = kNoButton;

private:
    // Index of the first button with that identifier; -1 when none has it.
    int32_t IndexOf(int32_t id) const;
    // Applies a change to that button and redraws it when asked.
    template <typename Change>
    void Update(int32_t id, bool redraw, Change change);
    // Top-left corner, with a bottom-anchored y resolved.
    POINT Origin(const PanelButton& button) const;

    const PanelCanvas& m_canvas;
};
