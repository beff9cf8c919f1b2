#pragma once

#include "tools/description/show_description.h"

#include <string>

// The programs show one frame per tick of their playback timer whatever the
// show's frame rate, so a second of nominal time plays in rate x 32 ms.

// Milliseconds the programs take to play a number of frames.
int64_t PlayedMilliseconds(int64_t frames);

// For a description read with TimeBase::Played: chooses the frame rate, and
// each step's durationIndex and pause codes, that play nearest to the
// seconds the description asks for (the rate with the least total
// difference; the higher rate on a tie). Returns the report of the choice,
// one line for the rate and one per step.
std::string ChoosePlayedTimes(ShowDescription& description);
