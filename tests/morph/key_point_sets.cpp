/*
 * Fills a step with n pairs, drawing every random value from one generator seeded by the caller.
 * A's coordinates follow the layout; B copies A, shifted slightly where the layout lets pairs
 * move. Adding, dropping or reordering a draw changes the sets that a given seed yields.
 */
#include "tests/morph/key_point_sets.h"

#include <random>

std::unique_ptr<MorphStep> KeyPointStep(int32_t n, KeyPointLayout layout, uint32_t seed)
{
    auto step = std::make_unique<MorphStep>();
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::uniform_real_distribution<float> nudge(-0.05f, 0.05f);
    std::uniform_int_distribution<int> eighth(0, 8);
    const auto coordinate = [&](int32_t i) -> float {
        switch (layout) {
            case KeyPointLayout::Uniform:
                return unit(random);
            case KeyPointLayout::Lattice:
                return static_cast<float>(eighth(random)) / 8;
            case KeyPointLayout::Duplicates:
                // For i = 3 the sum is 21 or 22, which leaves 1 or 2, so the coordinate is 0.25 or
                // 0.5.
                return static_cast<float>((i * 7 + static_cast<int32_t>(random() % 2)) % 5) / 4;
            case KeyPointLayout::Border:
                return random() % 2 == 0 ? static_cast<float>(random() % 2) : unit(random);
            case KeyPointLayout::Outside:
                return unit(random) * 2 - 0.5f;
            case KeyPointLayout::Wild: {
                const float wild[] = {-1e30f, -1000, -1.5f, 1, 1.5f, 3e38f, 2.5f};
                return random() % 4 == 0 ? wild[random() % 7] : unit(random);
            }
        }
        return 0;
    };
    step->pointCount = n;
    for (int32_t i = 0; i < n; ++i) {
        KeyPoint& a = step->pointsA[i];
        KeyPoint& b = step->pointsB[i];
        // Braces evaluate left to right, which fixes that x is drawn before y.
        a = {0, coordinate(i), coordinate(i)};
        const bool moves = layout == KeyPointLayout::Uniform || layout == KeyPointLayout::Outside;
        b = {0, moves ? a.x + nudge(random) : a.x, moves ? a.y + nudge(random) : a.y};
        // State 2 marks a pair for removal by the build, while 7 has to pass as live.
        if (layout == KeyPointLayout::Wild && random() % 10 == 0) {
            a.state = random() % 2 == 0 ? 2 : 7;
        }
    }
    return step;
}
