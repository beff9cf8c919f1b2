// Everything that includes OpenCV lives in this file.
#include "tools/suggest/feature_matches.h"

#include "tools/suggest/gray_picture.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>

#include <algorithm>

namespace {

// Larger pictures are matched on copies of this longest side.
constexpr int32_t kMatchingSide = 1000;
constexpr int kMostFeatures = 4000;
// Lowe's ratio test: the best match must be clearly better than the next.
constexpr float kLargestRatio = 0.75f;
// The fewest matches RANSAC is asked to explain, and the distance in
// pixels (of the matched copies) from the epipolar line that an inlier keeps.
constexpr size_t kLeastMatches = 12;
constexpr double kEpipolarDistance = 1.5;

struct Features {
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
    double scale = 1;
};

Features FeaturesOf(const Raster& picture)
{
    Features features;
    GrayPicture gray = GrayOf(picture, kMatchingSide, features.scale);
    const cv::Mat image(gray.height, gray.width, CV_8UC1, gray.pixels.data());
    cv::SIFT::create(kMostFeatures)->detectAndCompute(image, cv::noArray(), features.points, features.descriptors);
    return features;
}

// For each row of `from`, its best match in `to` when it passes the ratio test.
std::vector<cv::DMatch> RatioMatches(const cv::Mat& from, const cv::Mat& to)
{
    std::vector<std::vector<cv::DMatch>> nearest;
    cv::BFMatcher(cv::NORM_L2).knnMatch(from, to, nearest, 2);
    std::vector<cv::DMatch> kept(from.rows, cv::DMatch(-1, -1, 0));
    for (const auto& pair : nearest) {
        if (pair.size() == 2 && pair[0].distance < kLargestRatio * pair[1].distance) {
            kept[pair[0].queryIdx] = pair[0];
            kept[pair[0].queryIdx].distance = pair[0].distance / pair[1].distance;
        }
    }
    return kept;
}

}  // namespace

std::vector<FeatureMatch> MatchFeatures(const Raster& a, const Raster& b)
{
    const Features fa = FeaturesOf(a);
    const Features fb = FeaturesOf(b);
    if (fa.descriptors.rows < 2 || fb.descriptors.rows < 2) {
        return {};
    }
    const std::vector<cv::DMatch> forward = RatioMatches(fa.descriptors, fb.descriptors);
    const std::vector<cv::DMatch> backward = RatioMatches(fb.descriptors, fa.descriptors);
    std::vector<cv::DMatch> mutual;
    for (const cv::DMatch& match : forward) {
        if (match.queryIdx >= 0 && backward[match.trainIdx].trainIdx == match.queryIdx) {
            mutual.push_back(match);
        }
    }
    if (mutual.size() < kLeastMatches) {
        return {};
    }
    std::vector<cv::Point2f> pointsA;
    std::vector<cv::Point2f> pointsB;
    for (const cv::DMatch& match : mutual) {
        pointsA.push_back(fa.points[match.queryIdx].pt);
        pointsB.push_back(fb.points[match.trainIdx].pt);
    }
    std::vector<uchar> inlier;
    const cv::Mat fundamental =
        cv::findFundamentalMat(pointsA, pointsB, cv::FM_RANSAC, kEpipolarDistance, 0.999, inlier);
    if (fundamental.empty()) {
        return {};
    }
    std::vector<FeatureMatch> matches;
    for (size_t i = 0; i < mutual.size(); ++i) {
        if (inlier[i] != 0) {
            matches.push_back({pointsA[i].x / fa.scale, pointsA[i].y / fa.scale, pointsB[i].x / fb.scale,
                               pointsB[i].y / fb.scale, mutual[i].distance});
        }
    }
    if (matches.size() < kLeastMatches) {
        return {};
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const FeatureMatch& one, const FeatureMatch& other) { return one.ratio < other.ratio; });
    return matches;
}
