#pragma once

#include "player/panel_skin.h"
#include "show/panel_style.h"
#include "show/surfaces/offscreen_surface.h"

#include <cstdint>

// What the panel's widgets report.
enum class WidgetEvent { ButtonClicked, SliderMoved };

// The panel as its widgets see it: the one notification entry and the copy
// of a redrawn rectangle of the back buffer onto the window.
class WidgetSink {
public:
    virtual ~WidgetSink() = default;
    virtual void OnWidgetEvent(WidgetEvent kind, int32_t id) = 0;
    virtual void BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy) = 0;
};

// Everything the widgets draw with and report to. The panel keeps it
// current: it replaces the surfaces when their size changes and records its
// client height at every paint.
struct PanelCanvas {
    bool Ready() const { return backBuffer && backgroundCache && skin && style; }
    void Notify(WidgetEvent kind, int32_t id) const
    {
        if (sink) {
            sink->OnWidgetEvent(kind, id);
        }
    }
    void Blit(int32_t x, int32_t y, int32_t cx, int32_t cy) const
    {
        if (sink) {
            sink->BlitToWindow(x, y, cx, cy);
        }
    }

    OffscreenSurface* backBuffer = nullptr;
    OffscreenSurface* backgroundCache = nullptr;
    const PanelSkin* skin = nullptr;
    const PanelStyle* style = nullptr;
    int32_t clientHeight = 0;  // bottom-anchored buttons count from it
    WidgetSink* sink = nullptr;
};
