#pragma once

#include "show/raster.h"

#include <vector>

// A feature seen in both pictures, in pixels of each (x to the right, y
// down), with how distinct its match was: the ratio of the best to the
// second-best descriptor distance, lower is better.
struct FeatureMatch {
    double ax = 0;
    double ay = 0;
    double bx = 0;
    double by = 0;
    double ratio = 1;
};

// Matches the pictures with OpenCV: SIFT features, the ratio test, matches
// that are each other's best both ways, and RANSAC on the fundamental
// matrix. Large pictures are matched on reduced copies. Empty when the
// pictures share too little to match.
std::vector<FeatureMatch> MatchFeatures(const Raster& a, const Raster& b);
