#pragma once

#include <string>
#include <vector>

// The name among `names` that `typed` most likely misspells: the fewest
// letters added, dropped, changed or swapped, ignoring case, and close
// enough for a slip of the keyboard. Empty when none is that close.
std::string NearestName(const std::string& typed, const std::vector<std::string>& names);

// " (did you mean NAME?)" for the nearest name, or nothing.
std::string DidYouMean(const std::string& typed, const std::vector<std::string>& names);
