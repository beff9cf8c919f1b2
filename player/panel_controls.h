#pragma once

#include "player/button_bar.h"
#include "player/panel_layout.h"

#include <array>
#include <cstdint>

// The panel's buttons by identifier, and its position slider.
constexpr int32_t kAccelerationButton = '<';
constexpr int32_t kLoopButton = '[';
constexpr int32_t kPingPongButton = ']';
constexpr int32_t kBackButton = '_';
constexpr int32_t kPlayButton = 'X';
constexpr int32_t kForwardButton = '^';
constexpr int32_t kPositionSliderId = 70;

// The six buttons in drawing and hit-testing order, 28 x 28 with their top
// edge 33 pixels above the panel's bottom edge.
inline std::array<PanelButton, 6> PanelButtonTable()
{
    auto button = [](int32_t id, int32_t x, int32_t image, int32_t behaviour) {
        PanelButton b;
        b.id = id;
        b.image = image;
        b.behaviour = behaviour;
        b.x = x;
        b.y = -panel_layout::kButtonRowFromBottom;
        return b;
    };
    return {button(kAccelerationButton, 8, kSoftwareIcon, kToggleButton),
            button(kLoopButton, 40, kLoopIcon, kToggleButton),
            button(kPingPongButton, 70, kPingPongIcon, kToggleButton),
            button(kBackButton, 105, kBackIcon, kMomentaryButton),
            button(kPlayButton, 135, kPlayIcon, kToggleButton),
            button(kForwardButton, 165, kForwardIcon, kMomentaryButton)};
}
