#include "tests/playback/ring_edge_frames.h"

#include <gtest/gtest.h>

namespace {

// The outermost pixels of a frame show the picture's own edge: filtering
// there reads no texel beyond the picture, neither what an earlier step left
// in the texture nor the texture's opposite edge.
TEST(BitmapPresenterEdges, OutermostPixelsShowThePicturesOwnEdge)
{
    for (const RingEdgeCase& c : kSmallerThanTexture) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Raster> frame = DrawRingEdgeFrame(c);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(EdgesShowRing(*frame, c.showsB ? kRingB : kRingA, 8));
    }
}

// A picture as wide as the texture the window presenter loads it into
// keeps its own edges too.
TEST(BitmapPresenterEdges, PictureAsWideAsTheTextureShowsItsOwnEdge)
{
    const std::unique_ptr<Raster> frame = DrawRingEdgeFrame(kAsWideAsTexture);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(EdgesShowRing(*frame, kRingA, 8));
}

}  // namespace
