#pragma once

#include "tools/show_description.h"

#include <cstdio>

// Gives every step whose description says "points": "suggest" the pairs
// that showtool suggest finds for its pictures as the programs prepare
// them (adjusted and cropped): a morph's pictures A and B, a warp's picture
// A and its imageB, the picture whose shape it takes. Prints for each step
// the method and the pairs chosen to `out`.
void SuggestDescribedPoints(ShowDescription& description, FILE* out);
