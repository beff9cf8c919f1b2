/*
 * Thins a ranked match list greedily: a match is kept or dropped for good when its turn comes, so
 * the input order decides which of two rivals survives.
 */
#include "tools/suggest/spread_matches.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kGridCells = 8;  // across and down
// The least distance between two kept points, in fractions of the picture.
constexpr double kLeastSpacing = 0.05;

bool TooClose(double x0, double y0, double x1, double y1)
{
    return std::hypot(x0 - x1, y0 - y1) < kLeastSpacing;
}

}  // namespace

std::vector<FeatureMatch> SpreadMatches(const std::vector<FeatureMatch>& matches, int32_t widthA, int32_t heightA,
                                        int32_t widthB, int32_t heightB)
{
    std::vector<bool> taken(kGridCells * kGridCells, false);
    std::vector<FeatureMatch> kept;
    for (const FeatureMatch& match : matches) {
        if (kept.size() == kMostSpreadPairs) {
            break;
        }
        const double ax = match.ax / widthA;
        const double ay = match.ay / heightA;
        const double bx = match.bx / widthB;
        const double by = match.by / heightB;
        // Written as a negated range test so that a NaN, as 0/0 gives for an empty picture, is
        // dropped too and never reaches the integer casts below.
        if (!(ax >= 0 && ax <= 1 && ay >= 0 && ay <= 1 && bx >= 0 && bx <= 1 && by >= 0 && by <= 1)) {
            continue;
        }
        // A point on the far edge would land in cell 8, so it is held to 7: ax 0.5, ay 1 gives 7 *
        // 8 + 4 = 60.
        const int32_t cell = std::min(static_cast<int32_t>(ay * kGridCells), kGridCells - 1) * kGridCells +
                             std::min(static_cast<int32_t>(ax * kGridCells), kGridCells - 1);
        // The grid alone lets two points sit side by side across a cell border, and it says
        // nothing about picture B.
        const bool crowded = std::any_of(kept.begin(), kept.end(), [&](const FeatureMatch& other) {
            return TooClose(ax, ay, other.ax / widthA, other.ay / heightA) ||
                   TooClose(bx, by, other.bx / widthB, other.by / heightB);
        });
        if (taken[cell] || crowded) {
            continue;
        }
        taken[cell] = true;
        kept.push_back(match);
    }
    return kept;
}
