#include "tools/folder_show/face_alignment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x = 0;
    double y = 0;
};

// A photo turned upright as the programs turn it (about the integer centre),
// with its eyes' midpoint and distance after the turn.
struct TurnedPhoto {
    int32_t width = 0;
    int32_t height = 0;
    int32_t degrees = 0;
    Point centre;
    Point eyes;
    double eyeDistance = 0;
};

// Turns the offset clockwise (y down) by `degrees`.
Point Turned(Point offset, double degrees)
{
    const double angle = degrees * kPi / 180;
    return {offset.x * std::cos(angle) - offset.y * std::sin(angle),
            offset.x * std::sin(angle) + offset.y * std::cos(angle)};
}

TurnedPhoto Turn(const PhotoEyes& photo)
{
    TurnedPhoto turned;
    turned.width = photo.width;
    turned.height = photo.height;
    const double dx = photo.rightX - photo.leftX;
    const double dy = photo.rightY - photo.leftY;
    turned.degrees = -static_cast<int32_t>(std::lround(std::atan2(dy, dx) * 180 / kPi));
    turned.centre = {static_cast<double>(photo.width / 2), static_cast<double>(photo.height / 2)};
    const Point middle{(photo.leftX + photo.rightX) / 2 - turned.centre.x,
                       (photo.leftY + photo.rightY) / 2 - turned.centre.y};
    const Point turnedMiddle = Turned(middle, turned.degrees);
    turned.eyes = {turned.centre.x + turnedMiddle.x, turned.centre.y + turnedMiddle.y};
    turned.eyeDistance = std::hypot(dx, dy);
    return turned;
}

// Whether a point of the turned picture shows the photo: inside the picture,
// and taken from inside the photo before the turn.
bool Shows(const TurnedPhoto& photo, Point point)
{
    const double right = photo.width - 1;
    const double bottom = photo.height - 1;
    if (point.x < 0 || point.y < 0 || point.x > right || point.y > bottom) {
        return false;
    }
    const Point source = Turned({point.x - photo.centre.x, point.y - photo.centre.y}, -photo.degrees);
    const double x = source.x + photo.centre.x;
    const double y = source.y + photo.centre.y;
    return x >= 0 && y >= 0 && x <= right && y <= bottom;
}

// The largest scale (photo pixels per canvas pixel) at which the canvas,
// eyes at (eyeX, eyeY), fits inside the turned photo about its eyes. The
// part shown is convex and holds the eyes, so fitting is monotonic.
double LargestScale(const TurnedPhoto& photo, double canvasWidth, double canvasHeight, double eyeX, double eyeY)
{
    const Point corners[] = {{-eyeX * canvasWidth, -eyeY * canvasHeight},
                             {(1 - eyeX) * canvasWidth, -eyeY * canvasHeight},
                             {-eyeX * canvasWidth, (1 - eyeY) * canvasHeight},
                             {(1 - eyeX) * canvasWidth, (1 - eyeY) * canvasHeight}};
    const auto fits = [&](double scale) {
        return std::all_of(std::begin(corners), std::end(corners), [&](const Point& corner) {
            return Shows(photo, {photo.eyes.x + corner.x * scale, photo.eyes.y + corner.y * scale});
        });
    };
    double low = 0;
    double high = static_cast<double>(std::max(photo.width, photo.height)) / std::min(canvasWidth, canvasHeight);
    for (int32_t i = 0; i < 50; ++i) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

FaceAlignment AlignFaces(const std::vector<PhotoEyes>& photos, int32_t canvasWidth, int32_t canvasHeight)
{
    std::vector<TurnedPhoto> turned;
    for (const PhotoEyes& photo : photos) {
        turned.push_back(Turn(photo));
    }
    // Canvas units: the canvas is 1 wide. A face of eye distance D (in
    // canvas widths) asks photo i for a crop of eyeDistance_i / D photo
    // pixels a canvas width, which must not exceed what fits.
    const double width = 1;
    const double height = static_cast<double>(canvasHeight) / canvasWidth;
    FaceAlignment best;
    double bestDistance = std::numeric_limits<double>::max();
    double bestOffCentre = 0;
    // Eyes a little above the middle unless another place lets the face be
    // smaller.
    constexpr double kUsualX = 0.5;
    constexpr double kUsualY = 0.42;
    for (int32_t xStep = 30; xStep <= 70; ++xStep) {
        for (int32_t yStep = 25; yStep <= 60; ++yStep) {
            const double eyeX = xStep / 100.0;
            const double eyeY = yStep / 100.0;
            double needed = 0;
            size_t limiting = 0;
            for (size_t i = 0; i < turned.size(); ++i) {
                const double scale = LargestScale(turned[i], width, height, eyeX, eyeY);
                const double distance = scale > 0 ? turned[i].eyeDistance / scale : std::numeric_limits<double>::max();
                if (distance > needed) {
                    needed = distance;
                    limiting = i;
                }
            }
            const double offCentre = std::hypot(eyeX - kUsualX, eyeY - kUsualY);
            if (needed < bestDistance * (1 - 1e-9) ||
                (needed <= bestDistance * (1 + 1e-9) && offCentre < bestOffCentre)) {
                bestDistance = needed;
                bestOffCentre = offCentre;
                best.eyeX = eyeX;
                best.eyeY = eyeY;
                best.limitingPhoto = limiting;
            }
        }
    }
    best.eyeDistance = bestDistance;
    for (const TurnedPhoto& photo : turned) {
        // Photo pixels a canvas width.
        const double scale = photo.eyeDistance / bestDistance;
        const double left = photo.eyes.x - best.eyeX * width * scale;
        const double top = photo.eyes.y - best.eyeY * height * scale;
        const auto fraction = [](double value, int32_t side) {
            return static_cast<float>(std::clamp(value / side, 0.0, 1.0));
        };
        CropRect crop{fraction(left, photo.width), fraction(top, photo.height), fraction(width * scale, photo.width),
                      fraction(height * scale, photo.height)};
        crop.width = std::min(crop.width, 1 - crop.left);
        crop.height = std::min(crop.height, 1 - crop.top);
        best.rotation.push_back(photo.degrees);
        best.crop.push_back(crop);
    }
    return best;
}
