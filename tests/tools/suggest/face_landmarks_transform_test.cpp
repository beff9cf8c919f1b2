// Face landmarks against known transforms: a portrait scaled, turned and
// moved on a grey canvas must give the landmarks of the portrait itself,
// carried by the same transform, at every face size and turn.
#include "tools/photos/photo_io.h"
#include "tools/suggest/face_landmarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kCanvasSide = 640;
constexpr uint8_t kCanvasGrey = 128;

// Where the portrait's centre is placed on the canvas: off the middle.
constexpr double kCentreX = 300;
constexpr double kCentreY = 330;

struct Placement {
    double scale;
    double degrees;
};

// Maps a point of the portrait onto the canvas.
struct Transform {
    double scale;
    double cosine;
    double sine;
    double photoCentreX;
    double photoCentreY;

    FacePosition Forward(FacePosition point) const
    {
        const double x = (point.x - photoCentreX) * scale;
        const double y = (point.y - photoCentreY) * scale;
        return {kCentreX + x * cosine - y * sine, kCentreY + x * sine + y * cosine};
    }
};

Transform TransformOf(const Raster& photo, const Placement& placement)
{
    const double angle = placement.degrees * std::numbers::pi / 180;
    return {placement.scale, std::cos(angle), std::sin(angle), photo.width / 2.0, photo.height / 2.0};
}

// The portrait scaled (averaged when reduced), turned by bilinear sampling
// and laid on the grey canvas.
Raster Placed(const Raster& photo, const Transform& transform)
{
    Raster scaled(photo);
    scaled.Resize(static_cast<int32_t>(std::lround(photo.width * transform.scale)),
                  static_cast<int32_t>(std::lround(photo.height * transform.scale)));
    const double sx = static_cast<double>(scaled.width) / photo.width;
    const double sy = static_cast<double>(scaled.height) / photo.height;
    Raster canvas(kCanvasSide, kCanvasSide);
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            // The canvas pixel's centre carried back onto the scaled portrait.
            const double dx = x + 0.5 - kCentreX;
            const double dy = y + 0.5 - kCentreY;
            const double px = (dx * transform.cosine + dy * transform.sine) / transform.scale + transform.photoCentreX;
            const double py = (-dx * transform.sine + dy * transform.cosine) / transform.scale + transform.photoCentreY;
            const double u = px * sx - 0.5;
            const double v = py * sy - 0.5;
            uint8_t* out = canvas.PixelAddress(x, y);
            if (u < 0 || v < 0 || u > scaled.width - 1 || v > scaled.height - 1) {
                std::fill_n(out, 3, kCanvasGrey);
                continue;
            }
            const int32_t u0 = std::min(static_cast<int32_t>(u), scaled.width - 2);
            const int32_t v0 = std::min(static_cast<int32_t>(v), scaled.height - 2);
            const double fu = u - u0;
            const double fv = v - v0;
            for (int32_t c = 0; c < 3; ++c) {
                const double top = scaled.PixelAddress(u0, v0)[c] * (1 - fu) + scaled.PixelAddress(u0 + 1, v0)[c] * fu;
                const double bottom =
                    scaled.PixelAddress(u0, v0 + 1)[c] * (1 - fu) + scaled.PixelAddress(u0 + 1, v0 + 1)[c] * fu;
                out[c] = static_cast<uint8_t>(std::lround(top * (1 - fv) + bottom * fv));
            }
        }
    }
    return canvas;
}

std::array<FacePosition, 68> LandmarksOf(const Raster& picture)
{
    const auto face = FindLargestFace(picture);
    EXPECT_TRUE(face.has_value());
    return face ? FaceLandmarks(picture, *face) : std::array<FacePosition, 68>{};
}

// The value below which the given share of the sorted errors lies.
double Percentile(const std::vector<double>& sorted, double share)
{
    return sorted[static_cast<size_t>(std::lround(share * (sorted.size() - 1)))];
}

}  // namespace

TEST(FaceLandmarks, FitAlikeAtEveryFaceSizeAndTurn)
{
    const auto photo = ReadPhoto(std::string(TEST_PHOTOS) + "/hopper.jpg");
    const auto truth = LandmarksOf(*photo);
    for (const double scale : {0.4, 0.5, 0.6, 0.75, 0.9, 1.0, 1.25}) {
        for (const double degrees : {-15.0, -12.0, -5.0, 0.0, 5.0, 9.0, 15.0}) {
            const Transform transform = TransformOf(*photo, {scale, degrees});
            const auto found = LandmarksOf(Placed(*photo, transform));
            std::vector<double> errors;
            for (size_t i = 0; i < truth.size(); ++i) {
                const FacePosition expected = transform.Forward(truth[i]);
                errors.push_back(std::hypot(found[i].x - expected.x, found[i].y - expected.y) / kCanvasSide * 100);
            }
            std::sort(errors.begin(), errors.end());
            const double median = Percentile(errors, 0.5);
            const double ninetieth = Percentile(errors, 0.9);
            std::printf("scale %.2f turn %+5.1f: median %.2f%%, 90th percentile %.2f%%, worst %.2f%%\n", scale, degrees,
                        median, ninetieth, errors.back());
            EXPECT_LE(median, 1.0) << "scale " << scale << ", turned " << degrees << " degrees";
            EXPECT_LE(ninetieth, 2.5) << "scale " << scale << ", turned " << degrees << " degrees";
        }
    }
}
