#pragma once

#include "show/morph_step.h"

// The mesh build written as plainly as its definition: every candidate
// search scans every unconsumed point against every front edge, and every
// ear test looks at every point. The tests compare BuildMesh with it.
void ReferenceBuildMesh(MorphStep& step);
