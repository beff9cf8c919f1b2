#pragma once

#include <cstdint>

// Channel arithmetic of the panel's drawing: the shading function, luminance
// and the channels of a 0x00BBGGRR colour.

// Darkens a channel for levels up to 128 (128 keeps it) and brightens it
// toward white above. The result may leave 0 .. 255; callers clamp.
inline int32_t Shade(int32_t channel, int32_t level)
{
    if (level <= 128) {
        return channel * level / 128;
    }
    return channel + (256 - channel) * (level - 128) / 128;
}

// Brightness of a blue, green, red pixel.
inline int32_t Luminance(const uint8_t* pixel)
{
    return (59 * pixel[1] + 30 * pixel[2] + 11 * pixel[0]) / 100;
}

inline uint8_t ClampChannel(int32_t value)
{
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Channel i of a 0x00BBGGRR colour in pixel byte order: 0 blue, 1 green, 2 red.
inline int32_t ColourChannel(uint32_t colour, int i)
{
    return int32_t((colour >> (16 - 8 * i)) & 0xFF);
}

// Percentages read from a show are kept to 0 .. 100.
inline int32_t ClampPercent(int32_t value)
{
    return value < 0 ? 0 : value > 100 ? 100 : value;
}
