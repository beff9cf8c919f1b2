#pragma once

#include "player/button_bar.h"
#include "player/panel_canvas.h"
#include "player/panel_slider.h"

#include <memory>
#include <utility>
#include <vector>

// The panel's side of the widgets without a window: it records the
// notifications and copies blitted rectangles of the back buffer into a
// surface standing in for the window.
class RecordingSink : public WidgetSink {
public:
    void OnWidgetEvent(WidgetEvent kind, int32_t id) override { events.emplace_back(kind, id); }
    void BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy) override;

    std::vector<std::pair<WidgetEvent, int32_t>> events;
    std::vector<RECT> blits;
    OffscreenSurface* window = nullptr;
    const OffscreenSurface* backBuffer = nullptr;
};

// A panel of the given client size: its background (a gradient), back
// buffer and window all show that background; the skins are the program's.
struct WidgetRig {
    WidgetRig(int32_t width, int32_t height);

    PanelStyle style;
    PanelSkin skin;
    std::unique_ptr<OffscreenSurface> background;
    std::unique_ptr<OffscreenSurface> backBuffer;
    std::unique_ptr<OffscreenSurface> window;
    RecordingSink sink;
    PanelCanvas canvas;
};

// Rectangles compare field by field.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The player's six buttons: acceleration, loop, ping-pong, back, play, forward.
std::vector<PanelButton> PlayerButtons();

// Lays the slider out as the panel does for a client area of width x height.
void LayOutSlider(PanelSlider& slider, int32_t width, int32_t height);
