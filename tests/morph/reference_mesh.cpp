/*
 * Builds the triangle mesh of a step by plain exhaustive search over the midpoints between each
 * pair's A and B positions. After marked pairs are purged, a seed triangle near the centre becomes
 * a closed front. The front takes in the cheapest remaining pair again and again, and sharp inward
 * corners are clipped off as ears. Finally the front is tied to the four corners of the square
 * through new border points. Indices refer to the purged point list, so the purge has to come
 * first.
 */
#include "tests/morph/reference_mesh.h"

#include "morph/ear_test.h"
#include "morph/mesh_angles.h"

#include <cstddef>
#include <vector>

namespace {

// Working state for a single build. mid and consumed cover the n purged pairs but not the corners
// and border points appended later. front lists pair indices clockwise around the meshed area,
// with the last joined to the first.
struct Reference {
    explicit Reference(MorphStep& built) : step(built) {}

    MorphStep& step;
    int32_t n = 0;
    std::vector<Midpoint> mid;
    std::vector<bool> consumed;
    std::vector<int32_t> front;

    // Returns the new index, or -1 when the step is full; Triangle drops whatever contains that
    // -1, so callers need no check.
    int32_t Append(KeyPoint a, KeyPoint b)
    {
        if (step.pointCount >= MorphStep::kMaxPoints) {
            return -1;
        }
        step.pointsA[step.pointCount] = a;
        step.pointsB[step.pointCount] = b;
        return step.pointCount++;
    }

    void Triangle(int32_t p, int32_t q, int32_t r)
    {
        if (p < 0 || q < 0 || r < 0 || p == q || q == r || p == r || step.triangleCount >= 999) {
            return;
        }
        step.triangles[step.triangleCount][0] = p;
        step.triangles[step.triangleCount][1] = q;
        step.triangles[step.triangleCount][2] = r;
        ++step.triangleCount;
    }

    // Wraps past the end, so F(front.size()) is the first point again. k must not be negative and
    // the front must not be empty.
    int32_t F(int32_t k) const { return front[static_cast<size_t>(k) % front.size()]; }

    // Counts edge crossings on truncated coordinates; an odd number means inside. The y ranges are
    // half open, so a vertex shared by two edges is not counted twice. The fourth vertex repeats
    // the first, which makes the edge from 3 to 0 empty and harmless.
    bool EarEmpty(int32_t a, int32_t v, int32_t b) const
    {
        struct P {
            long long x, y;
        };
        auto t = [&](int32_t i) { return P{TruncatedCoordinate(mid[i].x), TruncatedCoordinate(mid[i].y)}; };
        const P poly[4] = {t(a), t(v), t(b), t(a)};
        for (int32_t m = 0; m < n; ++m) {
            if (consumed[m]) {
                continue;
            }
            const P p = t(m);
            bool inside = false;
            for (int i = 0, j = 3; i < 4; j = i++) {
                const long long lhs = (p.x - poly[i].x) * (poly[j].y - poly[i].y);
                const long long rhs = (p.y - poly[i].y) * (poly[j].x - poly[i].x);
                if ((poly[i].y <= p.y && p.y < poly[j].y && lhs < rhs) ||
                    (poly[j].y <= p.y && p.y < poly[i].y && lhs > rhs)) {
                    inside = !inside;
                }
            }
            if (inside) {
                return false;
            }
        }
        return true;
    }

    // The strict comparison lets the lowest index win a tie. Gives -1 if no unconsumed pair is
    // closer than 1000000.
    int32_t Nearest(double x, double y) const
    {
        double best = 1000000;
        int32_t found = -1;
        for (int32_t m = 0; m < n; ++m) {
            if (!consumed[m] && Distance(mid[m].x, mid[m].y, x, y) < best) {
                best = Distance(mid[m].x, mid[m].y, x, y);
                found = m;
            }
        }
        return found;
    }

    // Returns a position within front, not a point index; F turns it into one.
    int32_t NearestFront(double x, double y) const
    {
        double best = 1000000;
        int32_t found = -1;
        for (size_t k = 0; k < front.size(); ++k) {
            if (Distance(mid[front[k]].x, mid[front[k]].y, x, y) < best) {
                best = Distance(mid[front[k]].x, mid[front[k]].y, x, y);
                found = static_cast<int32_t>(k);
            }
        }
        return found;
    }

    void Build()
    {
        int32_t j = 0;
        while (j < step.pointCount) {
            if (step.pointsA[j].state == kMarkedPoint) {
                for (int32_t k = j; k + 1 < step.pointCount; ++k) {
                    step.pointsA[k] = step.pointsA[k + 1];
                    step.pointsB[k] = step.pointsB[k + 1];
                }
                // j stays where it is, because the next point has just moved into this slot and
                // needs the same check.
                --step.pointCount;
            } else {
                ++j;
            }
        }
        n = step.pointCount;
        for (int32_t i = 0; i < n; ++i) {
            const KeyPoint& a = step.pointsA[i];
            const KeyPoint& b = step.pointsB[i];
            // Adding in double keeps huge values finite: 3e38 + 3e38 would overflow a float, but
            // its half fits again.
            mid.push_back({static_cast<float>((static_cast<double>(a.x) + b.x) * 0.5),
                           static_cast<float>((static_cast<double>(a.y) + b.y) * 0.5)});
        }
        consumed.assign(n, false);
        step.triangleCount = 0;
        const KeyPoint corners[4] = {{2, 0, 0}, {2, 1, 0}, {2, 1, 1}, {2, 0, 1}};
        int32_t c[4];
        if (n < 3) {
            for (int k = 0; k < 4; ++k) {
                c[k] = Append(corners[k], corners[k]);
            }
            if (n == 0) {
                Triangle(c[0], c[1], c[3]);
                Triangle(c[1], c[2], c[3]);
            } else if (n == 1) {
                Triangle(c[0], 0, c[1]);
                Triangle(c[1], 0, c[2]);
                Triangle(c[2], 0, c[3]);
                Triangle(c[3], 0, c[0]);
            } else {
                // With equal x the comparison fails and pair 1 counts as the left one.
                const int32_t l = mid[0].x < mid[1].x ? 0 : 1;
                const int32_t r = 1 - l;
                Triangle(c[0], l, c[1]);
                Triangle(c[1], l, r);
                Triangle(c[1], r, c[2]);
                Triangle(c[2], r, c[3]);
                Triangle(c[3], r, l);
                Triangle(c[3], l, c[0]);
            }
            return;
        }

        const int32_t p0 = Nearest(0.5, 0.5);
        if (p0 < 0) {
            return;
        }
        // Has to precede the next search, which would otherwise find p0 itself at distance 0.
        consumed[p0] = true;
        const int32_t p1 = Nearest(mid[p0].x, mid[p0].y);
        if (p1 < 0) {
            return;
        }
        consumed[p1] = true;
        const int32_t p2 =
            Nearest((static_cast<double>(mid[p0].x) + mid[p1].x) / 2, (static_cast<double>(mid[p0].y) + mid[p1].y) / 2);
        if (p2 < 0) {
            return;
        }
        consumed[p2] = true;
        Triangle(p0, p1, p2);
        // At a convex corner of a clockwise outline the angle is 180 or more; otherwise two points
        // are swapped so that the front runs clockwise.
        if (CornerAngle(mid[p1], mid[p0], mid[p2]) >= 180) {
            front = {p0, p1, p2};
        } else {
            front = {p0, p2, p1};
        }

        while (n > 3 && !front.empty()) {
            double best = 1000000;
            int32_t bm = -1;
            int32_t be = -1;
            // Tries all free pairs against all front edges. On equal cost the lower pair wins,
            // then the earlier edge.
            for (int32_t m = 0; m < n; ++m) {
                if (consumed[m]) {
                    continue;
                }
                for (int32_t e = 0; e < static_cast<int32_t>(front.size()); ++e) {
                    const double cost = CandidateCost(mid[m], mid[F(e)], mid[F(e + 1)]);
                    if (cost < best) {
                        best = cost;
                        bm = m;
                        be = e;
                    }
                }
            }
            // The remaining pairs are too far from any edge; the front found so far still goes on
            // to the border.
            if (bm < 0) {
                break;
            }
            // Must come before the insertion, which shifts the positions that F looks up.
            Triangle(F(be), bm, F(be + 1));
            // For the closing edge, be + 1 wraps to 0: with three points and be = 2 the new one
            // goes in front of the first, which is still between the last and the first.
            const size_t at = static_cast<size_t>(be + 1) % front.size();
            front.insert(front.begin() + static_cast<ptrdiff_t>(at), bm);
            consumed[bm] = true;
            bool clipped = true;
            // Clipping changes the angles at both neighbours, so the scan restarts from the
            // beginning until a full pass clips nothing.
            while (clipped) {
                clipped = false;
                for (int32_t i = 0; i < static_cast<int32_t>(front.size()); ++i) {
                    const int32_t size = static_cast<int32_t>(front.size());
                    // Adding size first keeps the argument of F from being negative at i = 0.
                    const int32_t prev = F(i + size - 1);
                    const int32_t next = F(i + 1);
                    if (CornerAngle(mid[F(i)], mid[prev], mid[next]) < 150 && EarEmpty(prev, F(i), next)) {
                        Triangle(prev, F(i), next);
                        front.erase(front.begin() + i);
                        clipped = true;
                        break;
                    }
                }
            }
            bool left = false;
            for (int32_t m = 0; m < n; ++m) {
                left = left || !consumed[m];
            }
            if (!left) {
                break;
            }
        }

        if (front.empty()) {
            return;
        }
        // Front positions nearest to the corners, in the clockwise order of the corners array.
        const int32_t q[4] = {NearestFront(0, 0), NearestFront(1, 0), NearestFront(1, 1), NearestFront(0, 1)};
        if (q[0] < 0 || q[1] < 0 || q[2] < 0 || q[3] < 0) {
            return;
        }
        for (int k = 0; k < 4; ++k) {
            c[k] = Append(corners[k], corners[k]);
        }
        // Walks the top, right, bottom and left sides. Each front edge between the two corner
        // positions gets a border point and two triangles; if both positions are equal, just the
        // closing triangle remains.
        for (int walk = 0; walk < 4; ++walk) {
            int32_t previous = c[walk];
            for (int32_t k = q[walk]; k != q[(walk + 1) % 4]; k = (k + 1) % static_cast<int32_t>(front.size())) {
                const KeyPoint a0 = step.pointsA[F(k)];
                const KeyPoint a1 = step.pointsA[F(k + 1)];
                const KeyPoint b0 = step.pointsB[F(k)];
                const KeyPoint b1 = step.pointsB[F(k + 1)];
                // Each set averages its own edge ends, so a border point moves along its side as
                // its neighbours do.
                auto mean = [](float u, float v) { return static_cast<float>((static_cast<double>(u) + v) / 2); };
                KeyPoint na;
                KeyPoint nb;
                if (walk == 0 || walk == 2) {
                    const float y = walk == 0 ? 0.0f : 1.0f;
                    na = {2, mean(a0.x, a1.x), y};
                    nb = {2, mean(b0.x, b1.x), y};
                } else {
                    const float x = walk == 1 ? 1.0f : 0.0f;
                    na = {2, x, mean(a0.y, a1.y)};
                    nb = {2, x, mean(b0.y, b1.y)};
                }
                const int32_t border = Append(na, nb);
                Triangle(previous, F(k), border);
                Triangle(F(k), border, F(k + 1));
                // If the step was full this is -1, and the next triangle that uses it is dropped
                // as well.
                previous = border;
            }
            Triangle(previous, F(q[(walk + 1) % 4]), c[(walk + 1) % 4]);
        }
    }
};

}  // namespace

void ReferenceBuildMesh(MorphStep& step)
{
    // A built step also contains the added corners and border points, so a repeated call leaves it
    // alone.
    if (step.meshBuilt) {
        return;
    }
    step.meshBuilt = true;
    Reference reference{step};
    reference.Build();
}
