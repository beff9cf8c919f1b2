#pragma once

#include <cstdint>

// Opacity (0 to 1) of picture B over picture A at frame f of a morph of
// `frames` frames (at least 2). No fading happens during the first and the
// last `fadeMargin` percent of the morph (0..49; larger values count as 49,
// negative ones as 0); in between B fades in linearly.
float CrossFadeAlpha(int32_t fadeMargin, int32_t f, int32_t frames);
