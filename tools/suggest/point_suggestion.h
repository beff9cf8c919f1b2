#pragma once

#include "morph/fold_pruning.h"
#include "show/raster.h"
#include "tools/suggest/face_landmarks.h"

#include <optional>
#include <string>
#include <vector>

// Key-point pairs suggested for two pictures (each already cropped as the
// step crops it), and how they were found: "faces" (face landmarks of
// both), "features" (matched features of a shared scene) or "none" (no
// pairs: the step cross-fades).
struct PointSuggestion {
    std::string method = "none";
    std::vector<PointPair> pairs;
    // For faces, each pair's landmark (0-59 of the iBUG 300-W layout): the
    // pairs come in that order, along the face's contours.
    std::vector<int32_t> landmarks;
};

// Places on the pictures, as fractions of each, that choose the face nearest
// them on a picture with several; without one, the largest face is taken.
struct FaceChoice {
    std::optional<FacePosition> a;
    std::optional<FacePosition> b;
};

// Faces when both pictures show one, else matched features, else none. The
// pairs are fractions of each picture, rounded to 4 decimals, and the mesh
// the programs build from them has no fold.
PointSuggestion SuggestPoints(const Raster& a, const Raster& b, const FaceChoice& choice = {});
