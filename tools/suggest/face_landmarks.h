#pragma once

#include "show/raster.h"

#include <array>
#include <optional>
#include <string>

// Face landmarks with dlib: its frontal face detector and its 68-point
// shape predictor. Positions are in pixels of the picture given, x to the
// right and y down.

struct FacePosition {
    double x = 0;
    double y = 0;
};

// A face as a box in picture pixels, as the detector places it.
struct FaceBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Where the landmark model is read from (Debian's libdlib-data).
inline constexpr const char* kFaceModelPath = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// A frontal face, looked for on a reduced copy of a large picture and on an
// enlarged one when none is found at first: the one whose box holds `near`
// (fractions of the picture), else the one nearest it, and without `near`
// the largest of those scoring at least half the best score. Its box is then found again at sizes between the
// detector's steps so that faces of every size get boxes alike. None when the picture shows no face the detector knows.
std::optional<FaceBox> FindFace(const Raster& picture, const std::optional<FacePosition>& near = std::nullopt);

// The 68 landmarks of the face (the points of the iBUG 300-W layout: jaw
// 0-16, brows 17-26, nose 27-35, eyes 36-47, lips 48-67). A small face is
// enlarged first: the model misplaces the mouth on faces of about 150
// pixels. Throws ToolError when the model cannot be read from `modelPath`.
std::array<FacePosition, 68> FaceLandmarks(const Raster& picture, const FaceBox& face,
                                           const std::string& modelPath = kFaceModelPath);
