/*
 * Draws two playlist entries in a row into one bitmap and answers only the second, so that pixels
 * left over from the first would show at its edges.
 */
#include "tests/playback/ring_edge_frames.h"

#include "playback/opengl_bitmap.h"

std::unique_ptr<Raster> DrawRingEdgeFrame(const RingEdgeCase& c)
{
    PlaybackObjects objects;
    Show& show = objects.show;
    FakePosition position;
    // A step before that leaves another picture in the texture.
    AddStep(show, 2, AddImage(show, UniformRaster(300, 300, 255, 0, 255)), 0);
    const int32_t a = AddImage(show, RingRaster(c.width, c.height, 4, kRingA));
    // Not A's size: for a 40 x 30 case B is 32 x 36.
    const int32_t b = AddImage(show, RingRaster(c.width - 8, c.height + 6, 4, kRingB));
    MorphStep& step = AddStep(show, c.kind, a, c.kind == 0 ? b : 0);
    AddKeyPoint(step, 0.5f, 0.5f, 0.5f, 0.5f);
    COpenGLBitmap bitmap(objects.context, position);
    if (!bitmap.Create(c.frameWidth, c.frameHeight)) {
        return nullptr;
    }
    bitmap.RenderFrame(0, 0, nullptr);
    bitmap.RenderFrame(1, c.frame, nullptr);
    return FrameOf(bitmap);
}
