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

using GrayImage = dlib::array2d<unsigned char>;

GrayImage DlibImage(const GrayPicture& gray)
{
    GrayImage image(gray.height, gray.width);
    for (int32_t y = 0; y < gray.height; ++y) {
        std::copy_n(gray.pixels.data() + static_cast<size_t>(y) * gray.width, gray.width, &image[y][0]);
    }
    return image;
}

// The best detection in `image`: its score and box.
std::optional<std::pair<double, dlib::rectangle>> BestDetection(const GrayImage& image)
{
    static dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    std::vector<std::pair<double, dlib::rectangle>> detections;
    detector(image, detections);
    if (detections.empty()) {
        return std::nullopt;
    }
    return *std::max_element(detections.begin(), detections.end(),
                             [](const auto& one, const auto& other) { return one.first < other.first; });
}

FaceBox BoxOf(const dlib::rectangle& box, double scale)
{
    return {box.left() / scale, box.top() / scale, (box.width()) / scale, (box.height()) / scale};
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

std::optional<FaceBox> FindBestFace(const Raster& picture)
{
    double scale = 1;
    GrayImage image = DlibImage(GrayOf(picture, kDetectionSide, scale));
    if (const auto best = BestDetection(image)) {
        return BoxOf(best->second, scale);
    }
    if (std::max(image.nc(), image.nr()) > kLargestUpsampledSide) {
        return std::nullopt;
    }
    GrayImage larger;
    dlib::pyramid_up(image, larger, dlib::pyramid_down<2>());
    const double largerScale = scale * larger.nc() / std::max<long>(1, image.nc());
    if (const auto best = BestDetection(larger)) {
        return BoxOf(best->second, largerScale);
    }
    return std::nullopt;
}

std::array<FacePosition, 68> FaceLandmarks(const Raster& picture, const FaceBox& face, const std::string& modelPath)
{
    const dlib::shape_predictor& predictor = Predictor(modelPath);
    double unused = 1;
    const GrayPicture gray = GrayOf(picture, std::max(picture.width, picture.height), unused);
    // The face with a margin of half its size, enlarged when small.
    const int32_t left = std::clamp(static_cast<int32_t>(face.left - face.width / 2), 0, gray.width - 1);
    const int32_t top = std::clamp(static_cast<int32_t>(face.top - face.height / 2), 0, gray.height - 1);
    const int32_t right =
        std::clamp(static_cast<int32_t>(std::ceil(face.left + face.width * 1.5)), left + 1, gray.width);
    const int32_t bottom =
        std::clamp(static_cast<int32_t>(std::ceil(face.top + face.height * 1.5)), top + 1, gray.height);
    const double enlargement =
        std::clamp(kLeastLandmarkFaceWidth / std::max(1.0, face.width), 1.0, kLargestEnlargement);
    GrayImage region(bottom - top, right - left);
    for (int32_t y = top; y < bottom; ++y) {
        std::copy_n(gray.pixels.data() + static_cast<size_t>(y) * gray.width + left, right - left, &region[y - top][0]);
    }
    GrayImage image(std::lround(region.nr() * enlargement), std::lround(region.nc() * enlargement));
    dlib::resize_image(region, image);
    const double sx = static_cast<double>(image.nc()) / region.nc();
    const double sy = static_cast<double>(image.nr()) / region.nr();
    const dlib::rectangle box(std::lround((face.left - left) * sx), std::lround((face.top - top) * sy),
                              std::lround((face.left + face.width - left) * sx),
                              std::lround((face.top + face.height - top) * sy));
    const dlib::full_object_detection shape = predictor(image, box);
    std::array<FacePosition, 68> landmarks{};
    for (size_t i = 0; i < landmarks.size() && i < shape.num_parts(); ++i) {
        landmarks[i] = {left + shape.part(i).x() / sx, top + shape.part(i).y() / sy};
    }
    return landmarks;
}
