#pragma once

#include "show/show.h"

#include <string>
#include <vector>

// What a show holds that will not show as its author most likely means,
// each as a line naming the place: a step that is not played for want of
// an image, a caption with text that is switched off, a frame picture that
// is not drawn, a caption font that is not installed (with the face drawn
// in its place), a second caption that overlaps the first for most of
// the step, a photo far larger than any step shows it, and a step whose
// mesh folds (morph/mesh_folds.h).
std::vector<std::string> ShowWarnings(const Show& show);
