#pragma once

#include "show/morph_step.h"

#include <cstdint>

// Position of a key-point pair halfway between its A and its B position.
struct Midpoint {
    float x;
    float y;
};

// Working data of the mesh builder: one set per thread, so a thread builds
// one mesh at a time. It carries no meaning between builds.
struct MeshScratch {
    Midpoint midpoints[MorphStep::kMaxPoints];
    bool consumed[MorphStep::kMaxPoints];
};
