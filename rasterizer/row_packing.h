#pragma once

#include <cstdint>

// A row of 32-bit pixels (blue, green, red, an unused byte of 0) into a
// bitmap's three bytes a pixel; nothing past the row's 3 * width bytes is
// written.
using RowPacking = void (*)(const uint32_t* in, int32_t width, uint8_t* out);

// Four pixels at a time as three 32-bit words: any x86-64.
void PackRow(const uint32_t* in, int32_t width, uint8_t* out);
// Four pixels at a time by one byte shuffle: only for a processor with SSSE3.
void PackRowSsse3(const uint32_t* in, int32_t width, uint8_t* out);
// The fastest this processor runs.
RowPacking ChosenRowPacking();
