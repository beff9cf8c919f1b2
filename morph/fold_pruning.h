#pragma once

#include "show/morph_step.h"
#include "show/step_records.h"

#include <memory>
#include <vector>

// A suggested key-point pair: the point on picture A and the point on
// picture B, in fractions of each cropped picture.
struct PointPair {
    KeyPoint a;
    KeyPoint b;
};

// A step holding the pairs, with the mesh the programs build from them.
std::unique_ptr<MorphStep> BuildMeshOfPairs(const std::vector<PointPair>& pairs);

// Drops pairs until the mesh the programs build from the rest has no fold
// (morph/mesh_folds.h) in A, in B or midway. `pairs` come most important
// first; each round drops the pair whose points take part in the most
// folds, the less important one on a tie. Returns the pairs kept, in order.
std::vector<PointPair> PruneFoldingPairs(std::vector<PointPair> pairs);
