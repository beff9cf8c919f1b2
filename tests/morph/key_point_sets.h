#pragma once

#include "show/morph_step.h"

#include <cstdint>
#include <memory>

// Kinds of key-point sets for comparing mesh builds.
enum class KeyPointLayout {
    Uniform,     // spread over the square, B close to A
    Lattice,     // on a coarse lattice: equal distances and equal coordinates
    Duplicates,  // a few positions, each used by several pairs
    Border,      // many coordinates exactly 0 or 1
    Outside,     // reaching half a square beyond each side
    Wild,        // far outside, huge values, deleted points
};

// A step with n pairs of the given layout, the same for the same seed.
std::unique_ptr<MorphStep> KeyPointStep(int32_t n, KeyPointLayout layout, uint32_t seed);
