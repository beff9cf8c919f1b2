#pragma once

#include "show/morph_step.h"

#include <cstdint>
#include <string>
#include <vector>

// Where a built mesh is looked at: on picture A (pointsA), on picture B
// (pointsB), or halfway through the morph (their midpoints).
enum class MeshPose { A, B, Midway };

// One place where a built mesh folds in one pose: two triangles that share
// an edge and lie on the same side of it (one is flipped over the other), a
// triangle without area, or two edges that cross.
struct MeshFold {
    enum class Kind { Flipped, Flat, Crossing };
    Kind kind = Kind::Flipped;
    MeshPose pose = MeshPose::A;
    std::vector<int32_t> triangles;  // the triangles it concerns (indices into the step's triangles)
    std::vector<int32_t> points;     // their corners (indices into the step's points)
};

// The pair numbers of the key points that a mesh build keeps (those not
// marked deleted), in order: key point i of the built mesh is pair [i].
std::vector<int32_t> KeptPairNumbers(const MorphStep& step);

// Every fold of the step's built mesh in A, in B and midway. A mesh without
// folds covers the unit square once in all three poses.
std::vector<MeshFold> FindMeshFolds(const MorphStep& built);

// The folds in one line for a warning: how many of each kind in each pose
// and the pairs whose key points they involve (`pairNumbers` holds the pair
// of each key point of the built mesh; the points the mesh added follow).
std::string DescribeMeshFolds(const std::vector<MeshFold>& folds, const std::vector<int32_t>& pairNumbers);
