#include "morph/ear_test.h"

namespace {

constexpr int64_t kCoordinateLimit = int64_t{1} << 30;

struct GridPoint {
    int64_t x;
    int64_t y;
};

GridPoint Truncated(const Midpoint& m)
{
    return {TruncatedCoordinate(m.x), TruncatedCoordinate(m.y)};
}

// Even-odd crossing test over the closed polygon a, v, b, a.
bool Inside(const GridPoint (&polygon)[4], const GridPoint& p)
{
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const GridPoint& pi = polygon[i];
        const GridPoint& pj = polygon[j];
        const int64_t left = (p.x - pi.x) * (pj.y - pi.y);
        const int64_t right = (p.y - pi.y) * (pj.x - pi.x);
        if ((pi.y <= p.y && p.y < pj.y && left < right) || (pj.y <= p.y && p.y < pi.y && left > right)) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

int64_t TruncatedCoordinate(float value)
{
    if (value >= static_cast<float>(kCoordinateLimit)) {
        return kCoordinateLimit;
    }
    if (value <= -static_cast<float>(kCoordinateLimit)) {
        return -kCoordinateLimit;
    }
    return value == value ? static_cast<int64_t>(value) : 0;
}

bool EarIsEmpty(const MeshScratch& scratch, int32_t count, int32_t a, int32_t v, int32_t b)
{
    const GridPoint ga = Truncated(scratch.midpoints[a]);
    const GridPoint polygon[4] = {ga, Truncated(scratch.midpoints[v]), Truncated(scratch.midpoints[b]), ga};
    // An edge toggles only between different rows, so a flat triangle holds
    // nothing; this is the usual case, with every corner inside the square.
    if (polygon[0].y == polygon[1].y && polygon[1].y == polygon[2].y) {
        return true;
    }
    for (int32_t m = 0; m < count; ++m) {
        if (!scratch.consumed[m] && Inside(polygon, Truncated(scratch.midpoints[m]))) {
            return false;
        }
    }
    return true;
}
