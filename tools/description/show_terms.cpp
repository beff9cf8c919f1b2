/*
 * Converts between the codes a show stores and the terms a description uses, mostly as pairs of
 * functions that undo each other. The lookups from a description's term to a code give -1 when
 * nothing matches, so callers must test for it before indexing.
 */
#include "tools/description/show_terms.h"

#include "show/show.h"
#include "tools/description/show_description.h"

#include <cmath>
#include <cstdio>

int32_t StepKindFromName(const std::string& name)
{
    for (size_t kind = 0; kind < kStepKindNames.size(); ++kind) {
        if (name == kStepKindNames[kind]) {
            return static_cast<int32_t>(kind);
        }
    }
    return -1;
}

double SecondsOfDurationIndex(int32_t index)
{
    const int32_t entry = Show::durationTable[index];
    // The table holds integers, so -2 and -1 stand for a quarter and a half second.
    return entry == -2 ? 0.25 : entry == -1 ? 0.5 : entry;
}

int32_t DurationIndexOfSeconds(double seconds)
{
    for (size_t index = 0; index < Show::durationTable.size(); ++index) {
        // Exact comparison works because 0.25, 0.5 and whole numbers have exact doubles.
        if (SecondsOfDurationIndex(static_cast<int32_t>(index)) == seconds) {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

double SecondsOfPauseCode(int32_t code)
{
    // Code 2 is 1 second and code 3 is 2 seconds.
    return code == 0 ? 0 : code == 1 ? 0.5 : code - 1;
}

int32_t PauseCodeOfSeconds(double seconds)
{
    if (seconds == 0.5) {
        return 1;
    }
    if (seconds == 0) {
        return 0;
    }
    if (seconds >= 1 && seconds <= kLongestPauseSeconds && seconds == std::floor(seconds)) {
        return static_cast<int32_t>(seconds) + 1;
    }
    return -1;
}

int32_t FrameRateIndexOf(int32_t framesPerSecond)
{
    for (size_t index = 0; index < Show::frameRateTable.size(); ++index) {
        if (Show::frameRateTable[index] == framesPerSecond) {
            return static_cast<int32_t>(index);
        }
    }
    return -1;
}

std::string ColourText(uint32_t colour)
{
    char text[8];
    // Red is the lowest byte: 0x0040D0FF gives "#FFD040".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}
