#pragma once

#include "show/panel_style.h"

#include <cstdint>
#include <string>
#include <vector>

// The panel style of the test shows: a plain gradient, no panel image.
PanelStyle TestPanelStyle();

// A show on a canvas of width x height with `steps` pan-and-zoom steps of
// half a second at 8 frames per second over one picture; 0 steps gives a
// show with one step without a picture, which has nothing to play.
std::vector<uint8_t> PlayerShowPayload(int32_t canvasWidth, int32_t canvasHeight, int32_t steps);

// Bundles the payload into a copy of tessavin in the folder with showtool
// bundle, as a user makes a show program; answers its path.
std::string BundlePlayer(const std::string& folder, const std::vector<uint8_t>& payload);
