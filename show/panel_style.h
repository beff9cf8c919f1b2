#pragma once

#include "show/raster.h"

#include <cstdint>
#include <memory>

// The player's control-panel colours and optional background picture.
struct PanelStyle {
    int32_t panelImageStretch = 0;   // flag: scale the panel image instead of tiling it
    int32_t panelImageStrength = 0;  // 0..100; 0 = no panel image
    int32_t buttonTransparency = 0;  // percent of the background showing through buttons
    uint32_t panelTopColour = 0;
    uint32_t panelBottomColour = 0;
    uint32_t panelTextColour = 0;
    uint32_t panelHighlightColour = 0;
    uint32_t buttonColour = 0;
    uint32_t labelColour = 0;
    uint32_t knobColour = 0;
    std::unique_ptr<Raster> panelImage;
};
