// Folds of built meshes, and pairs pruned until the mesh has none.
#include "morph/mesh_folds.h"
#include "morph/fold_pruning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Pair {
    float ax, ay, bx, by;
};

std::vector<PointPair> PointPairs(const std::vector<Pair>& pairs)
{
    std::vector<PointPair> points;
    for (const Pair& pair : pairs) {
        PointPair point;
        point.a.x = pair.ax;
        point.a.y = pair.ay;
        point.b.x = pair.bx;
        point.b.y = pair.by;
        points.push_back(point);
    }
    return points;
}

bool HasFold(const std::vector<MeshFold>& folds, MeshFold::Kind kind, MeshPose pose)
{
    return std::any_of(folds.begin(), folds.end(),
                       [&](const MeshFold& fold) { return fold.kind == kind && fold.pose == pose; });
}

// Five pairs around the middle that keep their places in both pictures.
const std::vector<Pair> kSteadyPairs = {
    {0.3f, 0.3f, 0.3f, 0.3f}, {0.7f, 0.3f, 0.7f, 0.3f}, {0.7f, 0.7f, 0.7f, 0.7f},
    {0.3f, 0.7f, 0.3f, 0.7f}, {0.5f, 0.5f, 0.5f, 0.5f},
};

struct FoldCase {
    const char* name;
    std::vector<Pair> pairs;
    MeshFold::Kind kind;
    MeshPose pose;
};

std::vector<Pair> With(std::vector<Pair> pairs, Pair extra)
{
    pairs.push_back(extra);
    return pairs;
}

}  // namespace

TEST(MeshFolds, AMeshThatMovesGentlyHasNone)
{
    EXPECT_TRUE(FindMeshFolds(*BuildMeshOfPairs(PointPairs(kSteadyPairs))).empty());
    EXPECT_TRUE(FindMeshFolds(*BuildMeshOfPairs({})).empty());
    std::vector<Pair> shifted = kSteadyPairs;
    for (Pair& pair : shifted) {
        pair.bx += 0.05f;
        pair.by -= 0.04f;
    }
    EXPECT_TRUE(FindMeshFolds(*BuildMeshOfPairs(PointPairs(shifted))).empty());
}

TEST(MeshFolds, FindsEachKindInThePoseWhereItHappens)
{
    const std::vector<FoldCase> cases = {
        // A point just above the middle one that, in one picture, passes
        // below the line from the middle to a corner: its triangle flips there.
        {"past a line in A", With(kSteadyPairs, {0.6f, 0.45f, 0.5f, 0.4f}), MeshFold::Kind::Flipped, MeshPose::A},
        {"past a line in B", With(kSteadyPairs, {0.5f, 0.4f, 0.6f, 0.45f}), MeshFold::Kind::Flipped, MeshPose::B},
        // Two points on one spot in A, as on a closed mouth.
        {"on one spot in A", With(kSteadyPairs, {0.5f, 0.5f, 0.5f, 0.56f}), MeshFold::Kind::Flat, MeshPose::A},
        // Points that swap sides: the mesh crosses itself in A.
        {"swapped far apart", With(kSteadyPairs, {0.15f, 0.5f, 0.9f, 0.5f}), MeshFold::Kind::Crossing, MeshPose::A},
    };
    for (const FoldCase& fold : cases) {
        const auto step = BuildMeshOfPairs(PointPairs(fold.pairs));
        const std::vector<MeshFold> folds = FindMeshFolds(*step);
        EXPECT_TRUE(HasFold(folds, fold.kind, fold.pose))
            << fold.name << ": " << DescribeMeshFolds(folds, KeptPairNumbers(*step));
        EXPECT_FALSE(HasFold(folds, fold.kind, MeshPose::Midway)) << fold.name;
        for (const MeshFold& found : folds) {
            EXPECT_FALSE(found.triangles.empty()) << fold.name;
            for (int32_t t : found.triangles) {
                EXPECT_TRUE(t >= 0 && t < step->triangleCount) << fold.name;
            }
        }
    }
}

TEST(MeshFolds, TheDescriptionCountsTheFoldsAndNamesTheirPairs)
{
    auto step = BuildMeshOfPairs(PointPairs(With(kSteadyPairs, {0.5f, 0.4f, 0.6f, 0.45f})));
    const std::string text = DescribeMeshFolds(FindMeshFolds(*step), KeptPairNumbers(*step));
    EXPECT_NE(text.find("flipped triangle"), std::string::npos) << text;
    EXPECT_NE(text.find("in B"), std::string::npos) << text;
    EXPECT_NE(text.find("pairs involved: "), std::string::npos) << text;
    EXPECT_NE(text.find("5"), std::string::npos) << text;
}

TEST(MeshFolds, DeletedPairsKeepTheirNumbers)
{
    MorphStep step;
    step.pointCount = 4;
    step.pointsA[1].state = kMarkedPoint;
    EXPECT_EQ(KeptPairNumbers(step), (std::vector<int32_t>{0, 2, 3}));
    step.pointCount = -3;
    EXPECT_TRUE(KeptPairNumbers(step).empty());
}

TEST(FoldPruning, DropsTheFoldingPairAndKeepsTheRestInOrder)
{
    const std::vector<PointPair> pairs = PointPairs(With(kSteadyPairs, {0.15f, 0.5f, 0.9f, 0.5f}));
    const std::vector<PointPair> kept = PruneFoldingPairs(pairs);
    EXPECT_TRUE(FindMeshFolds(*BuildMeshOfPairs(kept)).empty());
    ASSERT_EQ(kept.size(), kSteadyPairs.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].a.x, pairs[i].a.x);
        EXPECT_EQ(kept[i].b.y, pairs[i].b.y);
    }
}

TEST(FoldPruning, LeavesAMeshWithoutFoldsAsItIs)
{
    const std::vector<PointPair> pairs = PointPairs(kSteadyPairs);
    EXPECT_EQ(PruneFoldingPairs(pairs).size(), pairs.size());
    EXPECT_TRUE(PruneFoldingPairs({}).empty());
}

TEST(FoldPruning, EndsWithoutFoldsOnPairsThatAllDisagree)
{
    // Every pair lands somewhere unrelated in B.
    std::vector<Pair> scrambled;
    for (int32_t i = 0; i < 30; ++i) {
        const float a = static_cast<float>((i * 7) % 30) / 30;
        const float b = static_cast<float>((i * 13) % 30) / 30;
        scrambled.push_back({a, b, b, 1 - a});
    }
    const std::vector<PointPair> kept = PruneFoldingPairs(PointPairs(scrambled));
    EXPECT_TRUE(FindMeshFolds(*BuildMeshOfPairs(kept)).empty());
    EXPECT_LT(kept.size(), scrambled.size());
}
