#include "tests/playback/ring_edge_frames.h"

#include <gtest/gtest.h>

namespace {

// With textures clamped to their edge texels (OpenGL 1.2, the Linux build),
// a picture as wide as the texture keeps its own edges too. (OpenGL 1.1's
// clamp mixes in the texture's border colour there.)
TEST(BitmapPresenterEdges, PictureAsWideAsTheTextureShowsItsOwnEdge)
{
    const std::unique_ptr<Raster> frame = DrawRingEdgeFrame(kAsWideAsTexture);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(EdgesShowRing(*frame, kRingA, 8));
}

}  // namespace
