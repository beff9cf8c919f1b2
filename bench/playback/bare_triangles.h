#pragma once

#include "show/morph_step.h"

#include <cstdint>

// The floor of this OpenGL stack: an off-screen context that draws a step's
// triangles in two textured passes from two textures loaded once, with no
// presenter, preparation, copy or overlay around it. Milliseconds per frame.
double BareTriangleFrameMs(const MorphStep& step, int32_t width, int32_t height, int32_t frames);
