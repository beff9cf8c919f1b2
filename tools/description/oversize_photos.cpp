#include "tools/description/oversize_photos.h"

#include "base/dib_stride.h"
#include "morph/crop_to_rect.h"
#include "show/payload_format.h"
#include "tools/common/ansi_utf8.h"
#include "tools/photos/photo_shrink.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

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

// The shorter side of a part. The programs shrink each side of a part that
// exceeds the texture edge to the edge, so a picture shrunk by edge /
// shorter side loses nothing a step shows of the part: its shorter side
// comes down to the edge, its longer side stays at or above it.
int32_t ShorterSide(const CroppedPart& part)
{
    return std::min(part.width, part.height);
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
    // The part with the shortest shorter side among those the playing steps
    // use of each slot's picture: the largest scale any of them needs.
    std::vector<std::optional<CroppedPart>> shown(Show::kMaxSlots);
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
            if (!shown[slot] || ShorterSide(part) < ShorterSide(*shown[slot])) {
                shown[slot] = part;
            }
        }
    }
    std::vector<std::string> warnings;
    for (int32_t slot = 1; slot < show.imageCount; ++slot) {
        const Raster* picture = show.images[slot].get();
        if (picture == nullptr || !shown[slot] || ShorterSide(*shown[slot]) <= kLargestTextureEdge) {
            continue;
        }
        const CroppedPart part = *shown[slot];
        const int64_t longer = std::max(picture->width, picture->height);
        const auto maxSide =
            static_cast<int32_t>((longer * kLargestTextureEdge + ShorterSide(part) - 1) / ShorterSide(part));
        if (longer <= 2 * int64_t{maxSide}) {
            continue;
        }
        const PhotoSize smaller = ShrunkSize(picture->width, picture->height, maxSide);
        const std::string name = AnsiToUtf8(std::string(picture->name, strnlen(picture->name, sizeof picture->name)));
        warnings.push_back(
            "image " + std::to_string(slot) + " (" + name + ") is " + std::to_string(picture->width) + " x " +
            std::to_string(picture->height) + " pixels, but the steps show at most " +
            std::to_string(std::min(part.width, kLargestTextureEdge)) + " x " +
            std::to_string(std::min(part.height, kLargestTextureEdge)) + " of its " + std::to_string(part.width) +
            " x " + std::to_string(part.height) + " after the crop (the programs fit a step's picture into " +
            std::to_string(kLargestTextureEdge) + " x " + std::to_string(kLargestTextureEdge) + "): it takes " +
            Megabytes(PayloadBytes(picture->width, picture->height)) + " of the payload; build with --max-side " +
            std::to_string(maxSide) + " to store it at " + std::to_string(smaller.width) + " x " +
            std::to_string(smaller.height) + " (" + Megabytes(PayloadBytes(smaller.width, smaller.height)) + ")");
    }
    return warnings;
}
