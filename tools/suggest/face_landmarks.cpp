// Everything that includes dlib lives in this file: its headers are slow to
// compile.
#include "tools/suggest/face_landmarks.h"

#include "tools/common/tool_error.h"
#include "tools/suggest/gray_picture.h"

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/image_processing/shape_predictor.h>
#include <dlib/image_transforms/interpolation.h>
#include <dlib/serialize.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Larger pictures are searched for faces on a copy of this longest side.
constexpr int32_t kDetectionSide = 800;
// A picture up to this side is searched once more at twice its size when
// no face is found: the detector misses faces below about 80 pixels.
constexpr int32_t kLargestUpsampledSide = 1000;
// Landmarks are placed on a face enlarged to at least this width.
constexpr double kLeastLandmarkFaceWidth = 250;
constexpr double kLargestEnlargement = 4;
// The detector's boxes come in steps of its pyramid (each level 5/6 of the
// one before), so a face between two steps gets a box up to a tenth too
// large or too small, and the landmarks follow the box. The face is looked
// for again at this width and at sizes between two steps, and the boxes
// found are averaged.
constexpr double kRefiningFaceWidth = 120;
constexpr double kPyramidStep = 6.0 / 5.0;
constexpr int32_t kRefiningSizes = 4;
// Without a place that chooses the face, the largest of the faces scoring at
// least this share of the best score is taken.
constexpr double kSureScoreShare = 0.5;

using GrayImage = dlib::array2d<unsigned char>;

GrayImage DlibImage(const GrayPicture& gray)
{
    GrayImage image(gray.height, gray.width);
    for (int32_t y = 0; y < gray.height; ++y) {
        std::copy_n(gray.pixels.data() + static_cast<size_t>(y) * gray.width, gray.width, &image[y][0]);
    }
    return image;
}

// The detector's faces in `image`, each with its score.
std::vector<std::pair<double, dlib::rectangle>> ScoredDetections(const GrayImage& image)
{
    static dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    std::vector<std::pair<double, dlib::rectangle>> detections;
    detector(image, detections);
    return detections;
}

std::vector<dlib::rectangle> Detections(const GrayImage& image)
{
    std::vector<dlib::rectangle> boxes;
    for (const auto& detection : ScoredDetections(image)) {
        boxes.push_back(detection.second);
    }
    return boxes;
}

// The largest face of those the detector is about as sure of as of its best
// one: a weak detection in a collar or a pattern can be larger than the face.
std::optional<dlib::rectangle> LargestSureDetection(const GrayImage& image)
{
    const auto detections = ScoredDetections(image);
    if (detections.empty()) {
        return std::nullopt;
    }
    const double best = std::max_element(detections.begin(), detections.end(), [](const auto& one, const auto& other) {
                            return one.first < other.first;
                        })->first;
    std::optional<dlib::rectangle> largest;
    for (const auto& [score, box] : detections) {
        if (score >= best * kSureScoreShare && (!largest || box.area() > largest->area())) {
            largest = box;
        }
    }
    return largest;
}

// The face in `image` chosen by `near` (fractions of the image): the one
// whose box holds it, else the one whose box lies nearest; without `near`,
// the largest of those the detector is sure of.
std::optional<dlib::rectangle> ChosenDetection(const GrayImage& image, const std::optional<FacePosition>& near)
{
    if (!near) {
        return LargestSureDetection(image);
    }
    const std::vector<dlib::rectangle> detections = Detections(image);
    if (detections.empty()) {
        return std::nullopt;
    }
    const double x = near->x * image.nc();
    const double y = near->y * image.nr();
    const auto distance = [x, y](const dlib::rectangle& box) {
        const double dx = std::max({box.left() - x, 0.0, x - box.right()});
        const double dy = std::max({box.top() - y, 0.0, y - box.bottom()});
        return std::hypot(dx, dy);
    };
    return *std::min_element(detections.begin(), detections.end(), [&](const auto& one, const auto& other) {
        return distance(one) < distance(other) || (distance(one) == distance(other) && one.area() > other.area());
    });
}

FaceBox BoxOf(const dlib::rectangle& box, double scale)
{
    return {box.left() / scale, box.top() / scale, box.width() / scale, box.height() / scale};
}

// A part of a picture, from (left, top) to (right, bottom) exclusive, resized
// by `scale` with bilinear interpolation.
struct Region {
    int32_t left = 0;
    int32_t top = 0;
    double scaleX = 1;
    double scaleY = 1;
    GrayImage image;
};

Region RegionOf(const GrayPicture& gray, const FaceBox& face, double margin, double scale)
{
    Region region;
    region.left = std::clamp(static_cast<int32_t>(face.left - face.width * margin), 0, gray.width - 1);
    region.top = std::clamp(static_cast<int32_t>(face.top - face.height * margin), 0, gray.height - 1);
    const int32_t right =
        std::clamp(static_cast<int32_t>(std::ceil(face.left + face.width * (1 + margin))), region.left + 1, gray.width);
    const int32_t bottom =
        std::clamp(static_cast<int32_t>(std::ceil(face.top + face.height * (1 + margin))), region.top + 1, gray.height);
    GrayImage part(bottom - region.top, right - region.left);
    for (int32_t y = region.top; y < bottom; ++y) {
        std::copy_n(gray.pixels.data() + static_cast<size_t>(y) * gray.width + region.left, right - region.left,
                    &part[y - region.top][0]);
    }
    region.image.set_size(std::max<long>(1, std::lround(part.nr() * scale)),
                          std::max<long>(1, std::lround(part.nc() * scale)));
    dlib::resize_image(part, region.image);
    region.scaleX = static_cast<double>(region.image.nc()) / part.nc();
    region.scaleY = static_cast<double>(region.image.nr()) / part.nr();
    return region;
}

// The face found near `coarse` at sizes between the detector's steps, its
// boxes averaged; `coarse` itself when none is found again.
FaceBox RefinedFace(const GrayPicture& gray, const FaceBox& coarse)
{
    FaceBox sum;
    int32_t found = 0;
    for (int32_t i = 0; i < kRefiningSizes; ++i) {
        const double width = kRefiningFaceWidth * std::pow(kPyramidStep, static_cast<double>(i) / kRefiningSizes);
        const Region region = RegionOf(gray, coarse, 0.5, width / std::max(1.0, coarse.width));
        // The detection whose centre lies nearest the coarse face's.
        const double centreX = (coarse.left + coarse.width / 2 - region.left) * region.scaleX;
        const double centreY = (coarse.top + coarse.height / 2 - region.top) * region.scaleY;
        std::optional<dlib::rectangle> nearest;
        double nearestDistance = 0;
        for (const dlib::rectangle& box : Detections(region.image)) {
            const double distance = std::hypot(dlib::center(box).x() - centreX, dlib::center(box).y() - centreY);
            if (distance < box.width() / 2.0 && (!nearest || distance < nearestDistance)) {
                nearest = box;
                nearestDistance = distance;
            }
        }
        if (nearest) {
            sum.left += region.left + nearest->left() / region.scaleX;
            sum.top += region.top + nearest->top() / region.scaleY;
            sum.width += nearest->width() / region.scaleX;
            sum.height += nearest->height() / region.scaleY;
            ++found;
        }
    }
    if (found == 0) {
        return coarse;
    }
    return {sum.left / found, sum.top / found, sum.width / found, sum.height / found};
}

bool Holds(const dlib::rectangle& box, const FacePosition& near, const GrayImage& image)
{
    return box.contains(dlib::point(std::lround(near.x * image.nc()), std::lround(near.y * image.nr())));
}

// The chosen face, found on a reduced copy of a large picture, and on an
// enlarged one when none is found at first or, when a place chooses the
// face, none holds that place: the detector misses small faces.
std::optional<FaceBox> CoarseFace(const Raster& picture, const std::optional<FacePosition>& near)
{
    double scale = 1;
    GrayImage image = DlibImage(GrayOf(picture, kDetectionSide, scale));
    const auto chosen = ChosenDetection(image, near);
    if (chosen && (!near || Holds(*chosen, *near, image))) {
        return BoxOf(*chosen, scale);
    }
    if (std::max(image.nc(), image.nr()) <= kLargestUpsampledSide) {
        GrayImage larger;
        dlib::pyramid_up(image, larger, dlib::pyramid_down<2>());
        const double largerScale = scale * larger.nc() / std::max<long>(1, image.nc());
        if (const auto enlarged = ChosenDetection(larger, near)) {
            return BoxOf(*enlarged, largerScale);
        }
    }
    if (chosen) {
        return BoxOf(*chosen, scale);
    }
    return std::nullopt;
}

GrayPicture WholeGray(const Raster& picture)
{
    double unused = 1;
    return GrayOf(picture, std::max(picture.width, picture.height), unused);
}

const dlib::shape_predictor& Predictor(const std::string& path)
{
    static std::map<std::string, std::unique_ptr<dlib::shape_predictor>> loaded;
    auto& predictor = loaded[path];
    if (predictor == nullptr) {
        auto reading = std::make_unique<dlib::shape_predictor>();
        try {
            dlib::deserialize(path) >> *reading;
        } catch (const std::exception& error) {
            throw ToolError(path +
                            ": cannot read the face landmark model (Debian package libdlib-data): " + error.what());
        }
        predictor = std::move(reading);
    }
    return *predictor;
}

}  // namespace

std::optional<FaceBox> FindFace(const Raster& picture, const std::optional<FacePosition>& near)
{
    const auto coarse = CoarseFace(picture, near);
    if (!coarse) {
        return std::nullopt;
    }
    return RefinedFace(WholeGray(picture), *coarse);
}

std::array<FacePosition, 68> FaceLandmarks(const Raster& picture, const FaceBox& face, const std::string& modelPath)
{
    const dlib::shape_predictor& predictor = Predictor(modelPath);
    // The face with a margin of half its size, enlarged when small.
    const double enlargement =
        std::clamp(kLeastLandmarkFaceWidth / std::max(1.0, face.width), 1.0, kLargestEnlargement);
    const Region region = RegionOf(WholeGray(picture), face, 0.5, enlargement);
    const double sx = region.scaleX;
    const double sy = region.scaleY;
    const dlib::rectangle box(std::lround((face.left - region.left) * sx), std::lround((face.top - region.top) * sy),
                              std::lround((face.left + face.width - region.left) * sx) - 1,
                              std::lround((face.top + face.height - region.top) * sy) - 1);
    const dlib::full_object_detection shape = predictor(region.image, box);
    std::array<FacePosition, 68> landmarks{};
    for (size_t i = 0; i < landmarks.size() && i < shape.num_parts(); ++i) {
        landmarks[i] = {region.left + shape.part(i).x() / sx, region.top + shape.part(i).y() / sy};
    }
    return landmarks;
}
