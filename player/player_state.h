#pragma once

#include "base/logfont.h"
#include "framework/cursor.h"
#include "playback/playback_bundle.h"
#include "player/button_bar.h"
#include "player/panel_canvas.h"
#include "player/panel_controller.h"
#include "player/panel_controls.h"
#include "player/panel_skin.h"
#include "player/panel_slider.h"
#include "show/panel_style.h"
#include "show/show.h"
#include "show/surfaces/offscreen_surface.h"

#include <cstdint>
#include <memory>

// Everything the player's windows share, owned by the application object
// from start-up to shut-down: the show, the settings, the working images,
// the panel's surfaces, skins, cursors and widgets.
struct PlayerState {
    PlayerState() = default;
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // The panel's drawing surfaces at a new size; the caption text is
    // measured with the back buffer.
    void MakePanelSurfaces(int32_t width, int32_t height);

    Show show;
    PanelStyle panelStyle;

    // Settings: "UseHWAcceleration", "FAMLeft", "FAMTop", "Maximized".
    bool useHardwareAcceleration = false;
    int32_t frameLeft = 0;
    int32_t frameTop = 0;
    bool frameMaximized = false;
    // The frame's size at start, then the panel's client size at each paint.
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;

    PlaybackBundle playback{show, useHardwareAcceleration};

    std::unique_ptr<OffscreenSurface> backBuffer;
    std::unique_ptr<OffscreenSurface> backgroundCache;
    bool panelBackgroundDirty = true;
    PanelSkin skin;
    HCURSOR handCursor = nullptr;
    HCURSOR arrowCursor = nullptr;
    HCURSOR currentCursor = nullptr;
    LOGFONTA defaultCaptionFont;

    PanelCanvas canvas;
    ButtonBar panelButtons{canvas};
    PanelSlider positionSlider{canvas, kPositionSliderId, 1};
    PanelController controller{*this};
};
