#pragma once

#include "tools/suggest/feature_matches.h"

#include <cstdint>
#include <vector>

// The fewest and the most pairs a feature suggestion gives.
inline constexpr size_t kLeastSpreadPairs = 12;
inline constexpr size_t kMostSpreadPairs = 40;

// A well-spread subset of matches (given best first) between pictures of
// the sizes given: at most one in each cell of a grid over picture A, each
// at least a minimum spacing from those kept before it in both pictures,
// at most kMostSpreadPairs, best first.
std::vector<FeatureMatch> SpreadMatches(const std::vector<FeatureMatch>& matches, int32_t widthA, int32_t heightA,
                                        int32_t widthB, int32_t heightB);
