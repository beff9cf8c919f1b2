#include "tools/suggest/point_suggestion.h"

#include "tools/suggest/face_landmarks.h"
#include "tools/suggest/feature_matches.h"
#include "tools/suggest/spread_matches.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The landmarks a face suggestion uses, most important first: eye and mouth
// corners, nose and chin before the finer points of eyes, lips, brows and
// jaw. The inner lip (60-67) is left out: on a closed mouth its points
// coincide and give triangles without area.
constexpr std::array<int32_t, 60> kLandmarkOrder = {
    36, 39, 42, 45, 30, 48, 54, 8,  51, 57, 17, 21, 22, 26, 19, 24, 27, 31, 35, 33,
    37, 38, 40, 41, 43, 44, 46, 47, 0,  16, 4,  12, 2,  14, 6,  10, 49, 50, 52, 53,
    55, 56, 58, 59, 28, 29, 32, 34, 18, 20, 23, 25, 1,  3,  5,  7,  9,  11, 13, 15,
};

// A pixel position as a fraction of the side, in 0..1, rounded to 4 decimals.
float Fraction(double pixels, int32_t side)
{
    const double fraction = std::clamp(pixels / std::max(1, side), 0.0, 1.0);
    return static_cast<float>(std::round(fraction * 10000) / 10000);
}

bool SamePair(const PointPair& one, const PointPair& other)
{
    return one.a.x == other.a.x && one.a.y == other.a.y && one.b.x == other.b.x && one.b.y == other.b.y;
}

// The landmarks of the pairs that pruning kept, which keeps their order.
std::vector<int32_t> KeptLandmarks(const std::vector<PointPair>& pairs, const std::vector<int32_t>& landmarks,
                                   const std::vector<PointPair>& kept)
{
    std::vector<int32_t> result;
    for (size_t i = 0; i < pairs.size() && result.size() < kept.size(); ++i) {
        if (SamePair(pairs[i], kept[result.size()])) {
            result.push_back(landmarks[i]);
        }
    }
    return result;
}

// The landmark pairs without folds, numbered along the face's contours
// (jaw, brows, nose, eyes, lips) as the landmark layout numbers them. The
// mesh is built in the order of the pairs, so the pairs in their new order
// are pruned once more.
void NumberAlongContours(PointSuggestion& suggestion, std::vector<PointPair> pairs, std::vector<int32_t> landmarks)
{
    for (int32_t round = 0; round < 2; ++round) {
        const std::vector<PointPair> kept = PruneFoldingPairs(pairs);
        landmarks = KeptLandmarks(pairs, landmarks, kept);
        std::vector<size_t> order(kept.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(),
                  [&](size_t one, size_t other) { return landmarks[one] < landmarks[other]; });
        pairs.clear();
        std::vector<int32_t> sorted;
        for (size_t i : order) {
            pairs.push_back(kept[i]);
            sorted.push_back(landmarks[i]);
        }
        landmarks = std::move(sorted);
    }
    suggestion.pairs = std::move(pairs);
    suggestion.landmarks = std::move(landmarks);
}

PointPair PairOf(double ax, double ay, const Raster& a, double bx, double by, const Raster& b)
{
    PointPair pair;
    pair.a.x = Fraction(ax, a.width);
    pair.a.y = Fraction(ay, a.height);
    pair.b.x = Fraction(bx, b.width);
    pair.b.y = Fraction(by, b.height);
    return pair;
}

}  // namespace

PointSuggestion SuggestPoints(const Raster& a, const Raster& b, const FaceChoice& choice)
{
    PointSuggestion suggestion;
    const auto faceA = FindFace(a, choice.a);
    const auto faceB = faceA ? FindFace(b, choice.b) : std::nullopt;
    if (faceA && faceB) {
        const auto landmarksA = FaceLandmarks(a, *faceA);
        const auto landmarksB = FaceLandmarks(b, *faceB);
        std::vector<PointPair> pairs;
        for (int32_t i : kLandmarkOrder) {
            pairs.push_back(PairOf(landmarksA[i].x, landmarksA[i].y, a, landmarksB[i].x, landmarksB[i].y, b));
        }
        NumberAlongContours(suggestion, std::move(pairs), {kLandmarkOrder.begin(), kLandmarkOrder.end()});
        suggestion.method = "faces";
    } else {
        const auto matches = SpreadMatches(MatchFeatures(a, b), a.width, a.height, b.width, b.height);
        if (matches.size() >= kLeastSpreadPairs) {
            for (const FeatureMatch& match : matches) {
                suggestion.pairs.push_back(PairOf(match.ax, match.ay, a, match.bx, match.by, b));
            }
            suggestion.method = "features";
            suggestion.pairs = PruneFoldingPairs(std::move(suggestion.pairs));
        }
    }
    // Fewer features than that are more likely chance than a shared scene.
    if (suggestion.pairs.empty() || (suggestion.method == "features" && suggestion.pairs.size() < kLeastSpreadPairs)) {
        suggestion.pairs.clear();
        suggestion.landmarks.clear();
        suggestion.method = "none";
    }
    return suggestion;
}
