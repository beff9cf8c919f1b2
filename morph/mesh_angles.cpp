/*
 * Measures directions, corners and distances for the mesh code. Bearing avoids trigonometry, and
 * CornerAngle and CandidateCost build on it, so their angles compare only with other
 * pseudo-angles.
 */
#include "morph/mesh_angles.h"

#include <cmath>

double Bearing(double x1, double y1, double x2, double y2)
{
    if (x2 == x1) {
        return y2 <= y1 ? 0 : 180;
    }
    if (y2 == y1) {
        return x2 < x1 ? 270 : 90;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double base;
    double share;
    double rest;
    if (dy < 0 && dx > 0) {
        base = 0;
        share = dx;
        rest = -dy;
    } else if (dy > 0 && dx > 0) {
        base = 90;
        share = dy;
        rest = dx;
    } else if (dy > 0 && dx < 0) {
        base = 180;
        share = -dx;
        rest = dy;
    } else {
        base = 270;
        share = -dy;
        rest = -dx;
    }
    if (share + rest > 0) {
        // dx = 3, dy = -1 gives 0 + 90 * 3 / 4 = 67.5, where the true angle is about 71.6.
        return base + 90 * share / (share + rest);
    }
    return base;
}

double CornerAngle(const Midpoint& v, const Midpoint& a, const Midpoint& b)
{
    const double angle = Bearing(v.x, v.y, b.x, b.y) - Bearing(v.x, v.y, a.x, a.y);
    return angle < 0 ? angle + 360 : angle;
}

double Distance(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double CandidateCost(const Midpoint& m, const Midpoint& edgeStart, const Midpoint& edgeEnd)
{
    // For the edge (0, 0) to (1, 0), the point (0.5, -0.5) has theta 90 and (0.5, 0.5) has 270, so
    // the latter costs three times as much. A point on the edge itself has 180 and falls on the
    // costly side.
    const double theta = CornerAngle(m, edgeEnd, edgeStart);
    const double d1 = Distance(m.x, m.y, edgeStart.x, edgeStart.y);
    const double d2 = Distance(m.x, m.y, edgeEnd.x, edgeEnd.y);
    const double weight = (d1 + d2) * 500;
    return theta < 180 ? (180 - theta) * weight : theta * weight;
}
