#include "tests/playback/ring_edge_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// The frame's top row and right column, `corner` pixels away from the
// corners, have the ring's top and right colours within `tolerance`.
testing::AssertionResult TopAndRightShowRing(const Raster& frame, const RingColours& colours, int32_t corner,
                                             int tolerance = 3)
{
    struct Edge {
        const char* name;
        int32_t x, y, dx, dy, count;
        std::array<int, 3> colour;
    };
    const int32_t w = frame.width;
    const int32_t h = frame.height;
    const Edge edges[] = {{"top", corner, 0, 1, 0, w - 2 * corner, colours.top},
                          {"right", w - 1, corner, 0, 1, h - 2 * corner, colours.right}};
    for (const Edge& edge : edges) {
        for (int32_t i = 0; i < edge.count; ++i) {
            const int32_t x = edge.x + i * edge.dx;
            const int32_t y = edge.y + i * edge.dy;
            const std::array<int, 3> actual = PixelOf(frame, x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(actual[c] - edge.colour[c]) > tolerance) {
                    return testing::AssertionFailure()
                           << edge.name << " edge, pixel (" << x << ", " << y << ") channel " << c << " is "
                           << actual[c] << " instead of " << edge.colour[c];
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

// With OpenGL 1.1's clamp, the one-texel border loaded right of and above a
// picture smaller than the texture is what filtering reads beyond the
// picture's right and top edges: they show the picture's own edge, not what
// an earlier step left in the texture. (Beyond its left and bottom edges
// the clamp mixes in the texture's border colour.)
TEST(BitmapPresenterEdgesGl11, TopAndRightPixelsShowThePicturesOwnEdge)
{
    for (const RingEdgeCase& c : kSmallerThanTexture) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Raster> frame = DrawRingEdgeFrame(c);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(TopAndRightShowRing(*frame, c.showsB ? kRingB : kRingA, 8));
    }
}

}  // namespace
