#pragma once

#include "show/step_records.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The eyes of a photo's face, in pixels of the upright photo: `left` the eye
// on the picture's left.
struct PhotoEyes {
    int32_t width = 0;
    int32_t height = 0;
    double leftX = 0;
    double leftY = 0;
    double rightX = 0;
    double rightY = 0;
};

// How each photo is turned and cut so that its eyes fall at the same place of
// the canvas: `rotation` in whole degrees clockwise (a step's adjust
// rotation, about the photo's centre) that levels the eye line, and the crop
// with the canvas's aspect. The eyes' midpoint lies at (eyeX, eyeY) and the
// eyes `eyeDistance` apart, fractions of the canvas width and height;
// `limitingPhoto` is the photo whose crop reaches the edge of its picture,
// which decides how large the face must be.
struct FaceAlignment {
    std::vector<int32_t> rotation;
    std::vector<CropRect> crop;
    double eyeX = 0;
    double eyeY = 0;
    double eyeDistance = 0;
    size_t limitingPhoto = 0;
};

// The alignment with the smallest face (the most of every photo shown) for
// which every photo gives its crop from inside its picture, choosing the
// eyes' place on the canvas for that. `photos` is not empty.
FaceAlignment AlignFaces(const std::vector<PhotoEyes>& photos, int32_t canvasWidth, int32_t canvasHeight);
