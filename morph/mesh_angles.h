#pragma once

#include "morph/mesh_scratch.h"

// Pseudo-angle in degrees, 0 up to 360, of the direction from (x1, y1) to
// (x2, y2), turning clockwise on the screen (y downward) from straight up:
// up 0, right 90, down 180, left 270. Piecewise linear in the ratio of the
// coordinate differences; two equal points give 0.
double Bearing(double x1, double y1, double x2, double y2);

// Clockwise sweep at v from the direction towards a to the direction towards
// b, 0 up to 360. At a corner of a clockwise polygon, from its predecessor
// to its successor, it measures the outside: 270 at a square's corner.
double CornerAngle(const Midpoint& v, const Midpoint& a, const Midpoint& b);

// Straight-line distance between two points.
double Distance(double x1, double y1, double x2, double y2);

// How well the point m closes the front edge from `edgeStart` to `edgeEnd`:
// small for a point just outside the edge, large for far points and for
// points on the inner side.
double CandidateCost(const Midpoint& m, const Midpoint& edgeStart, const Midpoint& edgeEnd);
