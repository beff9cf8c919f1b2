/*
 * Builds a panel from off-screen surfaces so that widget drawing can be checked pixel by pixel.
 * The canvas hands widgets the back buffer, and only a blit through the sink carries pixels on to
 * the window surface. Drawing that is never blitted therefore shows up as a difference between the
 * two.
 */
#include "tests/player/widget_rig.h"

#include "player/panel_painting.h"

void RecordingSink::BlitToWindow(int32_t x, int32_t y, int32_t cx, int32_t cy)
{
    // The sink receives a size but stores edges: x = 10 with cx = 20 is logged as left 10, right
    // 30. Logging comes before the pointer test, so a sink without surfaces still records its
    // blits.
    blits.push_back(RECT{x, y, x + cx, y + cy});
    if (window && backBuffer) {
        CopyRect(*window, x, y, cx, cy, *backBuffer, x, y);
    }
}

WidgetRig::WidgetRig(int32_t width, int32_t height)
{
    style.panelTopColour = RGB(90, 106, 128);
    style.panelBottomColour = RGB(30, 36, 48);
    style.panelTextColour = RGB(230, 230, 230);
    style.panelHighlightColour = RGB(255, 200, 40);
    style.buttonColour = RGB(60, 90, 140);
    style.buttonTransparency = 30;
    style.knobColour = RGB(200, 210, 230);
    skin.Load();
    background = std::make_unique<OffscreenSurface>(width, height);
    backBuffer = std::make_unique<OffscreenSurface>(width, height);
    window = std::make_unique<OffscreenSurface>(width, height);
    FillGradient(*background, style.panelTopColour, style.panelBottomColour);
    CopySurface(*backBuffer, *background);
    CopySurface(*window, *background);
    sink.window = window.get();
    sink.backBuffer = backBuffer.get();
    canvas.backBuffer = backBuffer.get();
    canvas.backgroundCache = background.get();
    // The canvas keeps addresses of this object's own members, so a rig has to stay where it was
    // built while its canvas is in use.
    canvas.skin = &skin;
    canvas.style = &style;
    canvas.clientHeight = height;
    canvas.sink = &sink;
}

std::vector<PanelButton> PlayerButtons()
{
    auto button = [](char id, int32_t x, int32_t image, int32_t behaviour) {
        PanelButton b;
        b.id = id;
        b.x = x;
        b.y = -33;
        b.image = image;
        b.behaviour = behaviour;
        return b;
    };
    return {button('<', 8, kSoftwareIcon, kToggleButton),  button('[', 40, kLoopIcon, kToggleButton),
            button(']', 70, kPingPongIcon, kToggleButton), button('_', 105, kBackIcon, kMomentaryButton),
            button('X', 135, kPlayIcon, kToggleButton),    button('^', 165, kForwardIcon, kMomentaryButton)};
}

void LayOutSlider(PanelSlider& slider, int32_t width, int32_t height)
{
    slider.m_x = 195;
    slider.m_y = height - 27;
    // For 640 x 480 this gives 430, so the slider runs from 195 to 625, and vertically from 453 to
    // 473. A width of 210 or less leaves it no extent.
    slider.m_cx = width - 210;
    slider.m_cy = 20;
    slider.m_xLabel = width - 30;
    slider.m_yLabel = height - 27;
}
