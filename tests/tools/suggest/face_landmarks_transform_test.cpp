// Face landmarks against known transforms: a portrait scaled, turned and
// moved on a grey canvas must give the landmarks of the portrait itself,
// carried by the same transform, at every face size and turn. And the face
// taken on a picture with two.
#include "tools/photos/photo_io.h"
#include "tools/suggest/face_landmarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

// Measures how steady face finding and landmarks are when the same portrait is drawn at other
// sizes, turns and places. TransformOf makes one mapping that is used in both directions: Place
// runs it backwards to draw the portrait, and Forward carries positions found on the portrait to
// where they should lie on the canvas. The first test compares landmarks this way, the second the
// centres of face boxes with two portraits on one canvas. The reference is the finder's own result
// on the untouched portrait, not positions marked by hand.
constexpr int32_t kCanvasSide = 640;
constexpr uint8_t kCanvasGrey = 128;

// Where the portrait's centre is placed on the canvas: off the middle.
constexpr FacePosition kCentre = {300, 330};

// A scale of 1 keeps the portrait's own size. Positive degrees turn it clockwise as seen, because
// y grows downwards. The centre is in canvas pixels.
struct Placement {
    double scale;
    double degrees;
    // The default lets the size and turn test give just scale and degrees.
    FacePosition centre = kCentre;
};

// Maps a point of the portrait onto the canvas.
struct Transform {
    double scale;
    double cosine;
    double sine;
    double photoCentreX;
    double photoCentreY;
    FacePosition centre;

    // Scales about the portrait's centre, turns, then moves to the canvas centre. At scale 1 and
    // 90 degrees, a point 10 right of the portrait's centre lands 10 below the centre on the
    // canvas: 300, 330 gives 300, 340.
    FacePosition Forward(FacePosition point) const
    {
        const double x = (point.x - photoCentreX) * scale;
        const double y = (point.y - photoCentreY) * scale;
        return {centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine};
    }
};

Transform TransformOf(const Raster& photo, const Placement& placement)
{
    const double angle = placement.degrees * std::numbers::pi / 180;
    // Dividing by 2.0 keeps the half pixel of an odd side.
    return {placement.scale, std::cos(angle), std::sin(angle), photo.width / 2.0, photo.height / 2.0, placement.centre};
}

Raster GreyCanvas()
{
    Raster canvas(kCanvasSide, kCanvasSide);
    for (int32_t y = 0; y < canvas.height; ++y) {
        // Three bytes a pixel, filled row by row from each row's own address, so nothing is
        // assumed about how rows follow each other.
        std::fill_n(canvas.PixelAddress(0, y), canvas.width * 3, kCanvasGrey);
    }
    return canvas;
}

// The portrait scaled (averaged when reduced), turned by bilinear sampling
// and laid on the canvas.
void Place(Raster& canvas, const Raster& photo, const Transform& transform)
{
    // Resize works in place, so it is given a copy; the caller's photo is used again for other
    // placements.
    Raster scaled(photo);
    scaled.Resize(static_cast<int32_t>(std::lround(photo.width * transform.scale)),
                  static_cast<int32_t>(std::lround(photo.height * transform.scale)));
    // The resized sides are whole pixels, so the true ratio can differ a little from the scale:
    // 257 at 0.75 becomes 193, a ratio of 0.751. Sampling with the true ratio keeps the portrait
    // from drifting.
    const double sx = static_cast<double>(scaled.width) / photo.width;
    const double sy = static_cast<double>(scaled.height) / photo.height;
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) {
            // The canvas pixel's centre carried back onto the scaled portrait.
            const double dx = x + 0.5 - transform.centre.x;
            const double dy = y + 0.5 - transform.centre.y;
            // The inverse of Forward: the turn is undone with the sine's sign swapped, then the
            // scale. Going from canvas to portrait gives each canvas pixel one value and leaves no
            // holes.
            const double px = (dx * transform.cosine + dy * transform.sine) / transform.scale + transform.photoCentreX;
            const double py = (-dx * transform.sine + dy * transform.cosine) / transform.scale + transform.photoCentreY;
            // Pixel i has its centre at i + 0.5, hence the half taken off. With px 10 and a ratio
            // of 0.5, u is 4.5, midway between pixels 4 and 5.
            const double u = px * sx - 0.5;
            const double v = py * sy - 0.5;
            uint8_t* out = canvas.PixelAddress(x, y);
            // Pixels outside the portrait keep what they had, the grey or a portrait placed
            // earlier. This is what allows two faces on one canvas.
            if (u < 0 || v < 0 || u > scaled.width - 1 || v > scaled.height - 1) {
                continue;
            }
            // Held to the last column but one so that u0 + 1 exists. At the right edge u is width
            // - 1, and fu becomes 1, which takes the last column in full.
            const int32_t u0 = std::min(static_cast<int32_t>(u), scaled.width - 2);
            const int32_t v0 = std::min(static_cast<int32_t>(v), scaled.height - 2);
            const double fu = u - u0;
            const double fv = v - v0;
            for (int32_t c = 0; c < 3; ++c) {
                const double top = scaled.PixelAddress(u0, v0)[c] * (1 - fu) + scaled.PixelAddress(u0 + 1, v0)[c] * fu;
                const double bottom =
                    scaled.PixelAddress(u0, v0 + 1)[c] * (1 - fu) + scaled.PixelAddress(u0 + 1, v0 + 1)[c] * fu;
                // The weights add up to 1, so the result stays between 0 and 255 and fits the
                // byte.
                out[c] = static_cast<uint8_t>(std::lround(top * (1 - fv) + bottom * fv));
            }
        }
    }
}

Raster Placed(const Raster& photo, const Transform& transform)
{
    Raster canvas = GreyCanvas();
    Place(canvas, photo, transform);
    return canvas;
}

// Without a face the test is marked as failed and all positions are zero, so the caller can run on
// to its other placements.
std::array<FacePosition, 68> LandmarksOf(const Raster& picture)
{
    const auto face = FindFace(picture);
    EXPECT_TRUE(face.has_value());
    return face ? FaceLandmarks(picture, *face) : std::array<FacePosition, 68>{};
}

// The value below which the given share of the sorted errors lies.
double Percentile(const std::vector<double>& sorted, double share)
{
    // The errors must be in rising order and not empty. For 68 landmarks, a share of 0.5 picks
    // index 34 and 0.9 picks index 60.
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
                // In percent of the canvas side, not of the face: the limits below of 1 and 2.5
                // are 6.4 and 16 pixels at every scale.
                errors.push_back(std::hypot(found[i].x - expected.x, found[i].y - expected.y) / kCanvasSide * 100);
            }
            std::sort(errors.begin(), errors.end());
            const double median = Percentile(errors, 0.5);
            const double ninetieth = Percentile(errors, 0.9);
            // The worst error is printed but has no limit, so a single stray landmark does not
            // fail the test.
            std::printf("scale %.2f turn %+5.1f: median %.2f%%, 90th percentile %.2f%%, worst %.2f%%\n", scale, degrees,
                        median, ninetieth, errors.back());
            EXPECT_LE(median, 1.0) << "scale " << scale << ", turned " << degrees << " degrees";
            EXPECT_LE(ninetieth, 2.5) << "scale " << scale << ", turned " << degrees << " degrees";
        }
    }
}

TEST(FaceLandmarks, TakeTheLargestFaceOrTheOneChosen)
{
    const auto photo = ReadPhoto(std::string(TEST_PHOTOS) + "/hopper.jpg");
    // The two centres are far enough apart that the portraits do not hide each other's face.
    const Transform large = TransformOf(*photo, {1.0, 0, {170, 320}});
    const Transform small = TransformOf(*photo, {0.5, 0, {500, 200}});
    Raster canvas = GreyCanvas();
    Place(canvas, *photo, large);
    Place(canvas, *photo, small);
    const auto centreOf = [](const FaceBox& box) {
        return FacePosition{box.left + box.width / 2, box.top + box.height / 2};
    };
    // The box found on the portrait alone gives both expected centres, each through its own
    // transform.
    const FaceBox truth = FindFace(*photo).value_or(FaceBox{});
    const FacePosition largeCentre = large.Forward(centreOf(truth));
    const FacePosition smallCentre = small.Forward(centreOf(truth));
    const struct {
        const char* name;
        // Expected positions are in pixels, but the choice is in fractions: 0.95, 0.05 is pixel
        // 608, 32, nearer to the small face than to the large one.
        std::optional<FacePosition> near;  // fractions of the canvas
        FacePosition expected;
    } cases[] = {
        {"none chosen: the largest", std::nullopt, largeCentre},
        {"a click on the small face", FacePosition{smallCentre.x / kCanvasSide, smallCentre.y / kCanvasSide},
         smallCentre},
        {"a click beside the small face", FacePosition{0.95, 0.05}, smallCentre},
        {"a click on the large face", FacePosition{0.3, 0.5}, largeCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = FindFace(canvas, c.near);
        ASSERT_TRUE(face.has_value());
        const FacePosition centre = centreOf(*face);
        // Ten pixels leave room for a slightly different box, yet far too little to mistake one
        // face for the other.
        EXPECT_NEAR(centre.x, c.expected.x, 10);
        EXPECT_NEAR(centre.y, c.expected.y, 10);
    }
}
