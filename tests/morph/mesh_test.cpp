/*
 * Checks the mesh build from two sides: small inputs whose triangles were worked out by hand, and
 * generated sets whose result must equal that of ReferenceBuildMesh. Both builders change the step
 * they are given, so a comparison needs an equal second step that has not been built yet. SameMesh
 * then compares points and triangles, and WellFormed checks the indices without needing an
 * expected mesh. The remaining tests pin the angle and ear helpers that the reference shares, the
 * interpolated triangle positions and the cross-fade curve.
 */
#include "morph/cross_fade.h"
#include "morph/ear_test.h"
#include "morph/mesh_angles.h"
#include "morph/mesh_builder.h"
#include "morph/triangle_positions.h"
#include "tests/morph/key_point_sets.h"
#include "tests/morph/reference_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using Triangle = std::array<int32_t, 3>;

// Copies just the first triangleCount entries, so leftovers behind them do not matter. Comparing
// two results is strict: the order of the triangles and the order of corners within a triangle
// both count.
std::vector<Triangle> TrianglesOf(const MorphStep& step)
{
    std::vector<Triangle> triangles;
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        triangles.push_back({step.triangles[i][0], step.triangles[i][1], step.triangles[i][2]});
    }
    return triangles;
}

// A step whose pairs do not move: B equals A.
std::unique_ptr<MorphStep> StillStep(std::initializer_list<std::pair<float, float>> points)
{
    // Points are written at pointCount, so this relies on a new step starting with a count of
    // zero.
    auto step = std::make_unique<MorphStep>();
    for (auto [x, y] : points) {
        step->pointsA[step->pointCount] = {0, x, y};
        step->pointsB[step->pointCount] = {0, x, y};
        ++step->pointCount;
    }
    return step;
}

// Same points, same triangles.
testing::AssertionResult SameMesh(const MorphStep& expected, const MorphStep& actual)
{
    // Equal counts must be established first, because the loop below uses the expected count to
    // index both steps.
    if (expected.pointCount != actual.pointCount) {
        return testing::AssertionFailure()
               << "pointCount " << actual.pointCount << ", expected " << expected.pointCount;
    }
    for (int32_t i = 0; i < expected.pointCount; ++i) {
        // Each row pairs the expected with the actual point, first for set A and then for set B.
        const KeyPoint* sets[2][2] = {{&expected.pointsA[i], &actual.pointsA[i]},
                                      {&expected.pointsB[i], &actual.pointsB[i]}};
        for (auto [e, a] : sets) {
            // The comparison is by bytes, so state counts too, and 0.0 and -0.0 would be reported
            // as different.
            if (std::memcmp(e, a, sizeof(KeyPoint)) != 0) {
                return testing::AssertionFailure() << "point " << i << " differs";
            }
        }
    }
    if (TrianglesOf(expected) != TrianglesOf(actual)) {
        return testing::AssertionFailure()
               << "triangles differ: " << actual.triangleCount << ", expected " << expected.triangleCount;
    }
    return testing::AssertionSuccess();
}

// Every triangle names three different points below pointCount.
testing::AssertionResult WellFormed(const MorphStep& step)
{
    // Corners and border points are appended to the same arrays as the pairs, so pointCount bounds
    // their indices as well.
    for (const Triangle& t : TrianglesOf(step)) {
        for (int32_t index : t) {
            if (index < 0 || index >= step.pointCount) {
                return testing::AssertionFailure() << "index " << index << " outside " << step.pointCount;
            }
        }
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
            return testing::AssertionFailure() << "repeated corner " << t[0] << " " << t[1] << " " << t[2];
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

// The expected values are not true angles. For (1, -3) trigonometry gives about 18.4 degrees, but
// the table wants 22.5, which is 1 / (1 + 3) of a quarter turn; (3, 1) likewise gives 90 + 90 / 4
// = 112.5. Both measures agree at multiples of 45. Identical points have bearing 0.
TEST(Bearing, TurnsClockwiseFromStraightUp)
{
    // to (x, y) from (0, 0), y downward
    for (auto [x, y, bearing] : {std::tuple{0.0, -1.0, 0.0},
                                 {1.0, 0.0, 90.0},
                                 {0.0, 1.0, 180.0},
                                 {-1.0, 0.0, 270.0},
                                 {0.0, 0.0, 0.0},
                                 {1.0, -1.0, 45.0},
                                 {1.0, 1.0, 135.0},
                                 {-1.0, 1.0, 225.0},
                                 {-1.0, -1.0, 315.0},
                                 {1.0, -3.0, 22.5},
                                 {3.0, 1.0, 112.5}}) {
        EXPECT_DOUBLE_EQ(Bearing(0, 0, x, y), bearing) << x << ", " << y;
    }
}

// The arguments are the corner, the point before it and the point after it. The results equal the
// bearing to the next point minus the bearing to the previous one, brought into one turn: for the
// first case 90 - 180 = -90, which becomes 270.
TEST(Bearing, CornerAngleMeasuresTheOutsideOfAClockwisePolygon)
{
    // The top-left corner of a square run clockwise: from the bottom-left to the top-right corner.
    EXPECT_DOUBLE_EQ(CornerAngle({0, 0}, {0, 1}, {1, 0}), 270);
    // A notch: the corner points into the polygon.
    EXPECT_DOUBLE_EQ(CornerAngle({0.5f, 0.5f}, {0, 0}, {1, 0}), 90);
    // A corner on a straight line: 90 - 270 = -180, which becomes 180.
    EXPECT_DOUBLE_EQ(CornerAngle({0.5f, 0}, {0, 0}, {1, 0}), 180);
}

TEST(EarIsEmpty, FindsOnlyUnconsumedMidpointsThatTruncateIntoTheTriangle)
{
    struct Case {
        Midpoint tested;
        bool consumed;
        bool empty;
    };
    // The triangle's corners truncate to (0, 0), (4, 0) and (0, 4), so its long side is the line x
    // + y = 4. The last case has coordinates far beyond any integer type and must still count as
    // outside.
    const Case cases[] = {
        {{1.5f, 1.5f}, false, false},  // truncates to (1, 1), inside
        {{1.5f, 1.5f}, true, true},    // consumed points do not count
        {{3.5f, 3.5f}, false, true},   // (3, 3) lies beyond the long side
        {{-1.5f, 1.5f}, false, true},  // (-1, 1) lies left of it
        {{1e30f, -1e30f}, false, true},
    };
    for (const Case& c : cases) {
        MeshScratch scratch{};
        scratch.midpoints[0] = {0, 0};
        scratch.midpoints[1] = {4.7f, 0.2f};
        scratch.midpoints[2] = {0.9f, 4.9f};
        scratch.midpoints[3] = c.tested;
        // With the three corners consumed, point 3 alone decides the result.
        scratch.consumed[0] = scratch.consumed[1] = scratch.consumed[2] = true;
        scratch.consumed[3] = c.consumed;
        EXPECT_EQ(EarIsEmpty(scratch, 4, 0, 1, 2), c.empty) << c.tested.x << ", " << c.tested.y;
    }
}

// Point 3 really lies inside this triangle and is not consumed. Truncation turns all four points
// into (0, 0), though, and a triangle without area contains nothing, so the ear counts as empty.
TEST(EarIsEmpty, MidpointsInsideTheSquareAllTruncateToTheOrigin)
{
    MeshScratch scratch{};
    scratch.midpoints[0] = {0.1f, 0.1f};
    scratch.midpoints[1] = {0.9f, 0.1f};
    scratch.midpoints[2] = {0.5f, 0.9f};
    scratch.midpoints[3] = {0.5f, 0.3f};
    EXPECT_TRUE(EarIsEmpty(scratch, 4, 0, 1, 2));
}

TEST(BuildMesh, FewerThanThreePairs)
{
    struct Case {
        const char* what;
        std::unique_ptr<MorphStep> step;
        int32_t pointCount;
        std::vector<Triangle> triangles;
    };
    // The corners follow the pairs in the point list, so with two pairs they are 2 to 5, clockwise
    // from the top left. In all three cases with two pairs, pair 1 takes the left role: pair 0
    // would need a strictly smaller x. That is why their triangle lists are identical.
    Case cases[] = {
        {"none", StillStep({}), 4, {{0, 1, 3}, {1, 2, 3}}},
        {"one: a fan", StillStep({{0.4f, 0.6f}}), 5, {{1, 0, 2}, {2, 0, 3}, {3, 0, 4}, {4, 0, 1}}},
        {"two: the left one first",
         StillStep({{0.7f, 0.5f}, {0.2f, 0.5f}}),
         6,
         {{2, 1, 3}, {3, 1, 0}, {3, 0, 4}, {4, 0, 5}, {5, 0, 1}, {5, 1, 2}}},
        {"two with equal x: the second is left",
         StillStep({{0.5f, 0.2f}, {0.5f, 0.8f}}),
         6,
         {{2, 1, 3}, {3, 1, 0}, {3, 0, 4}, {4, 0, 5}, {5, 0, 1}, {5, 1, 2}}},
        {"two at the same place are not merged",
         StillStep({{0.5f, 0.5f}, {0.5f, 0.5f}}),
         6,
         {{2, 1, 3}, {3, 1, 0}, {3, 0, 4}, {4, 0, 5}, {5, 0, 1}, {5, 1, 2}}},
    };
    for (Case& c : cases) {
        BuildMesh(*c.step);
        EXPECT_TRUE(c.step->meshBuilt) << c.what;
        EXPECT_EQ(c.step->pointCount, c.pointCount) << c.what;
        EXPECT_EQ(TrianglesOf(*c.step), c.triangles) << c.what;
        // The build appended the four corners last, so the first of them sits right behind the
        // original pairs.
        const int32_t n = c.pointCount - 4;
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.step->pointsA[n + k].state, 2) << c.what;
            EXPECT_EQ(c.step->pointsA[n + k].x, corners[k][0]) << c.what;
            EXPECT_EQ(c.step->pointsB[n + k].y, corners[k][1]) << c.what;
        }
    }
}

// Pair 2 is nearest the centre of the square and starts the seed. Pairs 0 and 1 are equally far
// from it, and the lower index wins, giving (2, 0, 1).
TEST(BuildMesh, ThreePairsGiveTheSeedAndTheBorderTriangles)
{
    auto step = StillStep({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.7f}});
    BuildMesh(*step);
    // Seed (2, 0, 1); corners 3..6; border points 7 (top), 8 (right), 9 (left).
    const std::vector<Triangle> expected = {{2, 0, 1}, {3, 0, 7}, {0, 7, 1}, {7, 1, 4}, {4, 1, 8}, {1, 8, 2},
                                            {8, 2, 5}, {5, 2, 6}, {6, 2, 9}, {2, 9, 0}, {9, 0, 3}};
    // Both bottom corners are nearest to pair 2, so no front edge faces the bottom side: it gets
    // the single triangle (5, 2, 6) and no border point. That leaves 3 pairs, 4 corners and 3
    // border points, which makes 10.
    EXPECT_EQ(TrianglesOf(*step), expected);
    ASSERT_EQ(step->pointCount, 10);
    for (auto [index, x, y] : {std::tuple{7, 0.5f, 0.0f}, {8, 1.0f, 0.5f}, {9, 0.0f, 0.5f}}) {
        EXPECT_FLOAT_EQ(step->pointsA[index].x, x) << index;
        EXPECT_FLOAT_EQ(step->pointsA[index].y, y) << index;
        EXPECT_EQ(step->pointsB[index].state, 2) << index;
    }
    // With no pair left to add, the front is still the seed triangle.
    EXPECT_EQ(step->frontCount, 3);
}

TEST(BuildMesh, BorderPointsSlideWithTheirNeighboursInBothSets)
{
    auto step = StillStep({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.7f}});
    step->pointsB[0] = {0, 0.1f, 0.2f};
    step->pointsB[1] = {0, 0.5f, 0.4f};
    BuildMesh(*step);
    ASSERT_EQ(step->pointCount, 10);
    // The top border point lies between pairs 0 and 1 in each set.
    EXPECT_FLOAT_EQ(step->pointsA[7].x, 0.5f);
    // Set B averages its own neighbours, (0.1 + 0.5) / 2 = 0.3, while y stays on the border.
    EXPECT_FLOAT_EQ(step->pointsB[7].x, 0.3f);
    EXPECT_EQ(step->pointsB[7].y, 0.0f);
}

// The survivors are copied into a second step in their old order, so the test also proves that
// purging keeps the order.
TEST(BuildMesh, MarkedPointsArePurgedFirst)
{
    auto marked = KeyPointStep(12, KeyPointLayout::Uniform, 11);
    auto clean = std::make_unique<MorphStep>();
    for (int32_t i = 0; i < marked->pointCount; ++i) {
        // Marks 1, 4, 7, 10 and also 11, so that the purge meets two marked points in a row and
        // one at the very end.
        if (i % 3 == 1 || i == marked->pointCount - 1) {
            marked->pointsA[i].state = 2;
        } else {
            // This must happen before the copy below, as SameMesh compares state as well.
            marked->pointsA[i].state = 1;  // any other state is a live point
            clean->pointsA[clean->pointCount] = marked->pointsA[i];
            clean->pointsB[clean->pointCount] = marked->pointsB[i];
            ++clean->pointCount;
        }
    }
    BuildMesh(*marked);
    BuildMesh(*clean);
    EXPECT_TRUE(SameMesh(*clean, *marked));
}

// The first build has already appended corners and border points; the copy taken between the calls
// shows that the second adds no more.
TEST(BuildMesh, ASecondBuildChangesNothing)
{
    auto step = KeyPointStep(40, KeyPointLayout::Uniform, 12);
    BuildMesh(*step);
    auto before = std::make_unique<MorphStep>(*step);
    BuildMesh(*step);
    EXPECT_TRUE(SameMesh(*before, *step));
    EXPECT_EQ(step->meshBuilt, true);
}

// The seed gives one triangle and each of the 997 other pairs that joins gives at least one more,
// so the clipped ears take the total past 999.
TEST(BuildMesh, TrianglesStopAtTheCap)
{
    auto step = KeyPointStep(1000, KeyPointLayout::Uniform, 13);
    BuildMesh(*step);
    EXPECT_EQ(step->triangleCount, 999);
    EXPECT_TRUE(WellFormed(*step));
}

TEST(BuildMesh, FullKeyPointSetsTakeNoFurtherPoints)
{
    // 990 pairs far outside can never join the front, so the growing stops
    // early and the corners and border points find no room.
    auto step = KeyPointStep(1000, KeyPointLayout::Uniform, 14);
    // Both sets get the same far position, so the midpoint of the pair lies there too.
    for (int32_t i = 10; i < 1000; ++i) {
        step->pointsA[i] = step->pointsB[i] = {0, 50000, -50000};
    }
    // The copy has to be taken before BuildMesh, which changes the points and sets meshBuilt.
    auto expected = std::make_unique<MorphStep>(*step);
    BuildMesh(*step);
    ReferenceBuildMesh(*expected);
    EXPECT_EQ(step->pointCount, 1000);
    EXPECT_GT(step->triangleCount, 0);
    EXPECT_TRUE(WellFormed(*step));
    // Corners that could not be stored must not leave triangles behind, so just the ten near pairs
    // may appear.
    for (const Triangle& t : TrianglesOf(*step)) {
        for (int32_t index : t) {
            EXPECT_LT(index, 10);
        }
    }
    EXPECT_TRUE(SameMesh(*expected, *step));
}

TEST(BuildMesh, AFruitlessSearchGoesOnWithTheBorder)
{
    // Two pairs too far away for any front edge: the build still closes the
    // front against the square's border.
    auto step = StillStep({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.7f}, {0.6f, 0.5f}, {9000, 9000}, {-9000, 4}});
    BuildMesh(*step);
    EXPECT_TRUE(WellFormed(*step));
    // Six pairs and four corners make ten; anything above that proves that border points were
    // added.
    EXPECT_GT(step->pointCount, 6 + 4);
    // The far pairs 4 and 5 stay in the point list but belong to no triangle.
    for (const Triangle& t : TrianglesOf(*step)) {
        for (int32_t index : t) {
            EXPECT_TRUE(index != 4 && index != 5);
        }
    }
    // The first step is already built, so the reference gets a fresh one from the same points.
    auto expected = StillStep({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.7f}, {0.6f, 0.5f}, {9000, 9000}, {-9000, 4}});
    ReferenceBuildMesh(*expected);
    EXPECT_TRUE(SameMesh(*expected, *step));
}

TEST(BuildMesh, MatchesThePlainBuildOnManyKeyPointSets)
{
    const KeyPointLayout layouts[] = {KeyPointLayout::Uniform, KeyPointLayout::Lattice, KeyPointLayout::Duplicates,
                                      KeyPointLayout::Border,  KeyPointLayout::Outside, KeyPointLayout::Wild};
    int32_t built = 0;
    for (KeyPointLayout layout : layouts) {
        for (int32_t n : {3, 4, 5, 6, 8, 12, 20, 35, 60, 100, 180}) {
            for (uint32_t seed = 1; seed <= 4; ++seed) {
                // All sizes are below 1000, so each combination of seed and size has its own
                // generator seed: seed 2 with 35 pairs gives 2035.
                auto fast = KeyPointStep(n, layout, seed * 1000 + static_cast<uint32_t>(n));
                auto plain = std::make_unique<MorphStep>(*fast);
                BuildMesh(*fast);
                ReferenceBuildMesh(*plain);
                ASSERT_TRUE(SameMesh(*plain, *fast))
                    << "layout " << static_cast<int>(layout) << ", " << n << " pairs, seed " << seed;
                ASSERT_TRUE(WellFormed(*fast));
                ++built;
            }
        }
    }
    // 6 layouts x 11 sizes x 4 seeds = 264; the count guards against a loop that silently runs
    // less often.
    EXPECT_EQ(built, 264);
}

// At this size the triangle cap takes effect, so both builds also have to drop the same triangles.
// EXPECT lets the remaining layouts run after a mismatch.
TEST(BuildMesh, MatchesThePlainBuildWithAThousandPairs)
{
    for (KeyPointLayout layout : {KeyPointLayout::Uniform, KeyPointLayout::Lattice, KeyPointLayout::Wild}) {
        auto fast = KeyPointStep(1000, layout, 21);
        auto plain = std::make_unique<MorphStep>(*fast);
        BuildMesh(*fast);
        ReferenceBuildMesh(*plain);
        EXPECT_TRUE(SameMesh(*plain, *fast)) << "layout " << static_cast<int>(layout);
    }
}

TEST(TrianglePositions, MoveFromTheAToTheBPositions)
{
    auto step = StillStep({{0.3f, 0.1f}});
    step->pointsB[0] = {0, 0.7f, 0.9f};
    BuildMesh(*step);
    ASSERT_EQ(step->triangles[0][1], 0);  // the fan's centre
    // With 11 frames the last one is number 10, and both ends must be hit exactly, without
    // rounding.
    for (auto [frame, x, y] : {std::tuple{0, 0.3f, 0.1f}, {10, 0.7f, 0.9f}}) {
        const auto positions = TrianglePositions(*step, frame, 11, 0);
        EXPECT_EQ(positions[1].x, x) << "frame " << frame;
        EXPECT_EQ(positions[1].y, y) << "frame " << frame;
    }
    // Frame 5 is halfway: 0.3 + 0.4 / 2 and 0.1 + 0.8 / 2 are both 0.5, apart from rounding.
    const auto halfway = TrianglePositions(*step, 5, 11, 0);
    EXPECT_NEAR(halfway[1].x, 0.5, 1e-7);
    EXPECT_NEAR(halfway[1].y, 0.5, 1e-7);
    // Corners stay where they are; the stored vertex order is kept.
    EXPECT_EQ(halfway[0].x, 0);
    // The first fan triangle is (1, 0, 2), so slot 2 holds the top-right corner.
    EXPECT_EQ(halfway[2].x, 1);
}

// With margin 10 and 101 frames the fade runs from frame 10 to 90, so frame 11 gives 1 / 80. A
// margin of 60 would leave no room; the expected values are those of margin 49, where frame 50
// gives (50 - 49) / 2 = 0.5. A negative margin behaves like 0 at both ends.
TEST(CrossFadeAlpha, FadesLinearlyBetweenTheMargins)
{
    // fadeMargin, frame, frames, alpha
    for (auto [margin, frame, frames, alpha] : {std::tuple{0, 0, 2, 0.0f},
                                                {0, 1, 2, 1.0f},
                                                {0, 0, 101, 0.0f},
                                                {0, 100, 101, 1.0f},
                                                {0, 25, 101, 0.25f},
                                                {10, 0, 101, 0.0f},
                                                {10, 9, 101, 0.0f},
                                                {10, 10, 101, 0.0f},
                                                {10, 11, 101, 1.0f / 80},
                                                {10, 50, 101, 0.5f},
                                                {10, 89, 101, 79.0f / 80},
                                                {10, 90, 101, 1.0f},
                                                {10, 100, 101, 1.0f},
                                                {60, 48, 101, 0.0f},
                                                {60, 49, 101, 0.0f},
                                                {60, 50, 101, 0.5f},
                                                {60, 51, 101, 1.0f},
                                                {-10, 0, 101, 0.0f},
                                                {-10, 100, 101, 1.0f}}) {
        EXPECT_FLOAT_EQ(CrossFadeAlpha(margin, frame, frames), alpha)
            << "margin " << margin << ", frame " << frame << " of " << frames;
    }
}

TEST(CrossFadeAlpha, MultipliesByASinglePrecisionReciprocal)
{
    // 5 x (1/6 in single precision) lies one step above 5/6 in single precision.
    EXPECT_EQ(CrossFadeAlpha(0, 5, 7), 0.833333373f);
    // EXPECT_FLOAT_EQ tolerates a distance of four steps and could not tell these neighbouring
    // values apart, hence the exact comparisons.
    EXPECT_NE(CrossFadeAlpha(0, 5, 7), 5.0f / 6.0f);
}
