#include "tools/oversize_photos.h"

#include "framework/dib_stride.h"
#include "morph/crop_to_rect.h"
#include "show/payload_format.h"
#include "tools/ansi_utf8.h"
#include "tools/photo_shrink.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The part of a picture a step uses: the whole picture for pan and zoom,
// which moves its windows over it while drawing, else the crop.
CroppedPart UsedPart(const Raster& picture, const MorphStep& step, bool pictureA)
{
    if (pictureA && step.kind == step_kind::kPanZoom) {
        return {0, 0, picture.width, picture.height};
    }
    return CroppedPartOf(picture.width, picture.height, pictureA ? step.cropA : step.cropB);
}

// The smallest scale of the picture that keeps every pixel the step shows of
// the part: each side is shown up to the texture edge.
double ScaleShown(const CroppedPart& part)
{
    const auto side = [](int32_t pixels) { return std::min(1.0, double(kLargestTextureEdge) / pixels); };
    return std::max(side(part.width), side(part.height));
}

// The bytes a picture of this size takes in the payload: its padded rows,
// its size and its name.
uint64_t PayloadBytes(int32_t width, int32_t height)
{
    return uint64_t(DibStride(width, 24)) * uint64_t(height) + 8 + payload_format::kImageNameSize;
}

std::string Megabytes(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1e6);
    return text;
}

}  // namespace

std::vector<std::string> OversizePhotoWarnings(const Show& show)
{
    // The largest scale any playing step needs of each slot's picture, and
    // the part it shows at that scale; 0 for a picture no step shows.
    std::vector<double> needed(Show::kMaxSlots, 0);
    std::vector<CroppedPart> shown(Show::kMaxSlots, CroppedPart{});
    for (int32_t i = 0; i < show.stepCount; ++i) {
        if (!show.StepPlays(i)) {
            continue;
        }
        const MorphStep& step = *show.steps[i];
        for (const bool pictureA : {true, false}) {
            if (!pictureA && step.kind != step_kind::kMorph) {
                continue;
            }
            const int32_t slot = pictureA ? step.imageA : step.imageB;
            const Raster& picture = *(pictureA ? show.SourceImage(i) : show.TargetImage(i));
            const CroppedPart part = UsedPart(picture, step, pictureA);
            if (ScaleShown(part) > needed[slot]) {
                needed[slot] = ScaleShown(part);
                shown[slot] = part;
            }
        }
    }
    std::vector<std::string> warnings;
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        const Raster* picture = show.images[slot].get();
        if (picture == nullptr || needed[slot] == 0) {
            continue;
        }
        const int32_t longer = std::max(picture->width, picture->height);
        const auto maxSide = static_cast<int32_t>(std::ceil(needed[slot] * longer));
        if (longer <= 2 * maxSide) {
            continue;
        }
        const PhotoSize smaller = ShrunkSize(picture->width, picture->height, maxSide);
        const std::string name = AnsiToUtf8(std::string(picture->name, strnlen(picture->name, sizeof picture->name)));
        warnings.push_back("image " + std::to_string(slot) + " (" + name + ") is " + std::to_string(picture->width) +
                           " x " + std::to_string(picture->height) + " pixels, but the steps show at most " +
                           std::to_string(std::min(shown[slot].width, kLargestTextureEdge)) + " x " +
                           std::to_string(std::min(shown[slot].height, kLargestTextureEdge)) + " of its " +
                           std::to_string(shown[slot].width) + " x " + std::to_string(shown[slot].height) +
                           " after the crop (the programs fit a step's picture into " +
                           std::to_string(kLargestTextureEdge) + " x " + std::to_string(kLargestTextureEdge) +
                           "): it takes " + Megabytes(PayloadBytes(picture->width, picture->height)) +
                           " of the payload; build with --max-side " + std::to_string(maxSide) + " to store it at " +
                           std::to_string(smaller.width) + " x " + std::to_string(smaller.height) + " (" +
                           Megabytes(PayloadBytes(smaller.width, smaller.height)) + ")");
    }
    return warnings;
}
