/*
 * Builds a trial mesh from suggested pairs and removes one pair a round until FindMeshFolds
 * reports nothing or no pairs are left. Each round triangulates afresh, since losing a pair can
 * change the triangles. The pair count is cut to kMaxPoints before the first build, because
 * BuildMeshOfPairs copies without a bounds check.
 */
#include "morph/fold_pruning.h"

#include "morph/mesh_builder.h"
#include "morph/mesh_folds.h"

#include <algorithm>
#include <memory>

std::unique_ptr<MorphStep> BuildMeshOfPairs(const std::vector<PointPair>& pairs)
{
    auto step = std::make_unique<MorphStep>();
    step->pointCount = static_cast<int32_t>(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        step->pointsA[i] = pairs[i].a;
        step->pointsB[i] = pairs[i].b;
    }
    BuildMesh(*step);
    return step;
}

std::vector<PointPair> PruneFoldingPairs(std::vector<PointPair> pairs)
{
    // BuildMesh drops pairs marked deleted; the placed state keeps mesh point indices equal to
    // pair indices, which the counting below relies on.
    for (auto& pair : pairs) {
        pair.a.state = kPlacedPoint;
        pair.b.state = kPlacedPoint;
    }
    if (pairs.size() > static_cast<size_t>(MorphStep::kMaxPoints)) {
        pairs.resize(MorphStep::kMaxPoints);
    }
    while (!pairs.empty()) {
        const auto step = BuildMeshOfPairs(pairs);
        const std::vector<MeshFold> folds = FindMeshFolds(*step);
        if (folds.empty()) {
            break;
        }
        // The build keeps every pair in order: key point i is pair i.
        std::vector<int32_t> involvement(pairs.size(), 0);
        for (const MeshFold& fold : folds) {
            for (int32_t point : fold.points) {
                if (point < static_cast<int32_t>(pairs.size())) {
                    ++involvement[point];
                }
            }
        }
        // The last of the most involved; the last pair when only added points fold.
        size_t dropped = pairs.size() - 1;
        int32_t most = 0;
        // With involvement 2, 3, 3, 0 the pair at index 2 goes, as >= lets a later equal count
        // win.
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (involvement[i] > 0 && involvement[i] >= most) {
                most = involvement[i];
                dropped = i;
            }
        }
        pairs.erase(pairs.begin() + static_cast<ptrdiff_t>(dropped));
    }
    return pairs;
}
