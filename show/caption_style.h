#pragma once

#include "base/logfont.h"

#include <cstdint>

// A caption laid over the animation: text, font, colour, placement, motion.
struct CaptionStyle {
    uint32_t colour = 0;       // 0x00BBGGRR
    int32_t transparency = 0;  // percent; opacity is 100 - transparency
    LOGFONTA font;             // height in pixels at the canvas size
    char text[500] = {};       // empty means no caption
    int32_t posX = 0;          // percent of the free space, from the left
    int32_t posY = 0;          // percent of the free space, from the top
    int32_t motion = 0;        // 0 still, 1..4 travels in from or out to a side
    int32_t fade = 0;          // flag
};
