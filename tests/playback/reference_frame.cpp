/*
 * Sets up one morph step between two block pictures, has the bitmap presenter draw a single frame
 * of it and answers that frame as a raster, or null when the bitmap cannot be created.
 */
#include "tests/playback/reference_frame.h"

#include "playback/opengl_bitmap.h"
#include "tests/playback/presenter_rig.h"

std::unique_ptr<Raster> RenderReferenceFrame()
{
    PlaybackObjects objects;
    Show& show = objects.show;
    FakePosition position;
    const int32_t a = AddImage(show, BlockRaster(200, 150, 10, 31));
    const int32_t b = AddImage(show, BlockRaster(180, 200, 12, 32));
    MorphStep& step = AddStep(show, 0, a, b);
    step.durationIndex = 2;  // 8 frames
    step.cropB = CropRect{0.1f, 0.15f, 0.8f, 0.7f};
    AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
    AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
    AddKeyPoint(step, 0.4f, 0.8f, 0.2f, 0.5f);
    AddKeyPoint(step, 0.55f, 0.55f, 0.35f, 0.25f);

    COpenGLBitmap bitmap(objects.context, position);
    if (!bitmap.Create(128, 96)) {
        return nullptr;
    }
    // Frame 4 of 8 gives both pictures a share in the blend.
    bitmap.RenderFrame(0, 4, nullptr);
    return FrameOf(bitmap);
}
