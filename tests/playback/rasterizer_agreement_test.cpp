/*
 * Draws the same frames twice, once with the program's own rasterizer and once with OpenGL, and
 * fails where the two pictures differ by more than a small rounding error. In each test one set of
 * prepared rasters feeds both sides, so the preparation cannot add a difference of its own. Both
 * sides fill rasters of one size, Compare reduces the pair to an Agreement, and Agrees turns that
 * into a verdict. The tests cover a table of made-up steps, the bitmap presenter with overlays,
 * and the demo show.
 */
#include "morph/frame_counts.h"
#include "morph/mesh_builder.h"
#include "morph/step_preparation.h"
#include "playback/opengl_bitmap.h"
#include "rasterizer/frame_rasterizer.h"
#include "tests/playback/opengl_reference_frame.h"
#include "tests/playback/overlay_fixture.h"
#include "tests/playback/presenter_rig.h"
#include "tools/description/show_description.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// How far the rasterizer's frame is from OpenGL's, over every channel of
// every pixel: the share of pixels whose channels all lie within 1 level,
// the largest difference of any channel, and (for the record) the share of
// pixels alike.
struct Agreement {
    double withinOne = 0;
    int largest = 0;
    double alike = 0;
};

// Takes the size from expected alone, so actual must be at least as wide and as high. A frame
// without pixels would give 0 / 0, a NaN, which Agrees refuses because its comparison is then
// false.
Agreement Compare(const Raster& expected, const Raster& actual)
{
    int64_t within = 0;
    int64_t alike = 0;
    int largest = 0;
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            const uint8_t* e = expected.PixelAddress(x, y);
            const uint8_t* a = actual.PixelAddress(x, y);
            // The worst of the three channels stands for the pixel: differences of 0, 1 and 2 give
            // 2, so that pixel counts neither as within 1 nor as alike.
            int pixel = 0;
            for (int c = 0; c < 3; ++c) {
                pixel = std::max(pixel, std::abs(e[c] - a[c]));
            }
            within += pixel <= 1 ? 1 : 0;
            alike += pixel == 0 ? 1 : 0;
            largest = std::max(largest, pixel);
        }
    }
    // Multiplied as doubles, so a large canvas cannot overflow int32_t and the divisions below
    // keep their fractions.
    const double pixels = static_cast<double>(expected.width) * expected.height;
    return {static_cast<double>(within) / pixels, largest, static_cast<double>(alike) / pixels};
}

testing::AssertionResult Agrees(const Agreement& agreement)
{
    // Of the 307200 pixels of a 640 x 480 frame, 307 may be off by 2. In the 17 x 5 frame one such
    // pixel leaves 84 of 85, or 98.8%, and fails, so the smallest canvases need every pixel within
    // 1.
    if (agreement.withinOne >= 0.999 && agreement.largest <= 2) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << agreement.withinOne * 100 << "% of pixels within 1, largest difference "
                                       << agreement.largest;
}

enum class Mesh {
    kBuilt,       // the mesh over a few key points
    kFolded,      // key points that cross over on their way: triangles fold over others
    kDegenerate,  // also triangles of no area: two corners alike, or all three on a line
};

struct FrameCase {
    const char* what;
    // 0 is a morph, 1 a warp and 2 a pan and zoom, as the table below uses them.
    int32_t kind;
    // A widthB of 0 means that the step gets no picture B.
    int32_t widthA, heightA, widthB, heightB;
    int32_t width, height;
    int32_t frame;  // of 8
    Mesh mesh;
};

const FrameCase kFrames[] = {
    {"morph, half-way", 0, 200, 150, 180, 200, 640, 480, 4, Mesh::kBuilt},
    {"morph, first frame", 0, 200, 150, 180, 200, 640, 480, 0, Mesh::kBuilt},
    {"morph, last frame", 0, 200, 150, 180, 200, 640, 480, 7, Mesh::kBuilt},
    {"morph of pictures larger than the canvas", 0, 1600, 1200, 1280, 960, 333, 177, 3, Mesh::kBuilt},
    {"morph of pictures smaller than the canvas", 0, 40, 30, 24, 36, 1920, 1080, 5, Mesh::kBuilt},
    {"morph, folded triangles", 0, 200, 150, 180, 200, 320, 240, 6, Mesh::kFolded},
    {"morph, degenerate triangles", 0, 200, 150, 180, 200, 320, 240, 2, Mesh::kDegenerate},
    {"warp", 1, 300, 200, 0, 0, 400, 300, 4, Mesh::kBuilt},
    {"warp, folded triangles", 1, 300, 200, 0, 0, 400, 300, 5, Mesh::kFolded},
    {"pan and zoom", 2, 500, 400, 0, 0, 640, 480, 3, Mesh::kBuilt},
    {"pan and zoom of a small picture", 2, 12, 9, 0, 0, 301, 199, 6, Mesh::kBuilt},
    {"1 x 1", 0, 200, 150, 180, 200, 1, 1, 4, Mesh::kBuilt},
    {"2 x 3", 0, 200, 150, 180, 200, 2, 3, 4, Mesh::kBuilt},
    {"17 x 5", 1, 200, 150, 0, 0, 17, 5, 4, Mesh::kBuilt},
    {"4097 x 2161", 0, 1024, 768, 900, 1024, 4097, 2161, 3, Mesh::kBuilt},
};

void AddMesh(MorphStep& step, Mesh mesh)
{
    if (mesh == Mesh::kBuilt) {
        AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
        AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
        AddKeyPoint(step, 0.4f, 0.8f, 0.2f, 0.5f);
        AddKeyPoint(step, 0.55f, 0.55f, 0.35f, 0.25f);
        AddKeyPoint(step, 0.15f, 0.6f, 0.25f, 0.8f);
    } else {
        // The first two points trade places, (0.3, 0.3) with (0.7, 0.35), which makes triangles
        // turn over on the way. kDegenerate takes this branch too, so its mesh is folded as well.
        AddKeyPoint(step, 0.3f, 0.3f, 0.7f, 0.35f);
        AddKeyPoint(step, 0.7f, 0.35f, 0.3f, 0.3f);
        AddKeyPoint(step, 0.5f, 0.75f, 0.5f, 0.2f);
        AddKeyPoint(step, 0.2f, 0.7f, 0.8f, 0.75f);
    }
    // Has to follow the key points it works on and precede the triangles added by hand, which are
    // appended at the counts it leaves behind.
    BuildMesh(step);
    // Both extra triangles must fit in the step's fixed array; without room for two, neither is
    // added.
    if (mesh == Mesh::kDegenerate && step.triangleCount + 2 <= MorphStep::kMaxTriangles) {
        const int32_t n = step.pointCount;
        // Each extra point has the same place in A and in B, so its triangles have no area at any
        // frame. All three lie on the diagonal, where x equals y.
        step.pointsA[n] = step.pointsB[n] = KeyPoint{0, 0.1f, 0.1f};
        step.pointsA[n + 1] = step.pointsB[n + 1] = KeyPoint{0, 0.5f, 0.5f};
        step.pointsA[n + 2] = step.pointsB[n + 2] = KeyPoint{0, 0.9f, 0.9f};
        step.pointCount = n + 3;
        // With 9 points before, the corners are 9, 9, 10 here and 9, 10, 11 below: first a
        // repeated corner, then three different ones on the diagonal.
        const int32_t alike[3] = {n, n, n + 1};
        const int32_t onALine[3] = {n, n + 1, n + 2};
        std::memcpy(step.triangles[step.triangleCount++], alike, sizeof alike);
        std::memcpy(step.triangles[step.triangleCount++], onALine, sizeof onALine);
    }
}

// The frame of the case drawn by the rasterizer and by OpenGL from the same
// prepared pictures.
TEST(RasterizerAgreement, DrawsWhatOpenGLDraws)
{
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.what);
        PlaybackObjects objects;
        Show& show = objects.show;
        const int32_t a = AddImage(show, BlockRaster(c.widthA, c.heightA, 7, 41));
        const int32_t b = c.widthB > 0 ? AddImage(show, BlockRaster(c.widthB, c.heightB, 9, 42)) : 0;
        MorphStep& step = AddStep(show, c.kind, a, b);
        step.durationIndex = 2;  // 8 frames
        step.cropA = CropRect{0.05f, 0.1f, 0.85f, 0.8f};
        step.cropB = CropRect{0.1f, 0.15f, 0.8f, 0.7f};
        AddMesh(step, c.mesh);
        StepRasters rasters;
        // Both renderers load these rasters, prepared once for the reference's texture edge.
        // Preparing them separately would mix differences of scaling into the comparison.
        PrepareStepFrames(show, 0, OpenGlReferenceFrame::kTextureEdge, rasters);
        const int32_t frames = FramesPerStep(show, step);

        const std::unique_ptr<OpenGlReferenceFrame> reference = OpenGlReferenceFrame::Create(c.width, c.height);
        // Ends the whole test, not just this case, since the pointer is used right below.
        ASSERT_NE(reference, nullptr);
        reference->LoadPictureA(rasters.frameRasterA);
        reference->LoadPictureB(rasters.frameRasterB);
        Raster expected(c.width, c.height);
        reference->Draw(step, c.frame, frames, rasters.frameRasterA, rasters.frameRasterB, expected.pixels.get(),
                        expected.stride);

        FrameRasterizer rasterizer(3);
        rasterizer.LoadPictureA(rasters.frameRasterA);
        rasterizer.LoadPictureB(rasters.frameRasterB);
        Raster drawn(c.width, c.height);
        rasterizer.Draw(step, c.frame, frames, drawn.pixels.get(), c.width, c.height, drawn.stride);

        const Agreement agreement = Compare(expected, drawn);
        std::cout << c.what << ": " << agreement.withinOne * 100 << "% within 1, largest " << agreement.largest << ", "
                  << agreement.alike * 100 << "% alike\n";
        // An expectation rather than an assertion, so one disagreeing case does not keep the later
        // ones from running.
        EXPECT_TRUE(Agrees(agreement));
    }
}

// The bitmap presenter's whole frame, captions and frame picture over the
// picture, against OpenGL's picture with the same overlay layer over it.
TEST(RasterizerAgreement, PresenterFrameWithOverlaysIsOpenGLsWithTheSameOverlays)
{
    PlaybackObjects objects;
    Show& show = objects.show;
    FakePosition position;
    position.entries = 8;
    // The same frame number is given to RenderFrame and to the reference's Draw below; the three
    // must be changed together.
    position.current = 4;
    const int32_t a = AddImage(show, BlockRaster(320, 240, 8, 51));
    const int32_t b = AddImage(show, BlockRaster(240, 320, 8, 52));
    MorphStep& step = AddStep(show, 0, a, b);
    step.durationIndex = 2;  // 8 frames
    AddMesh(step, Mesh::kBuilt);
    step.captionsOn = 1;
    step.captionA = overlay_test::Caption("Agreement", -40);
    show.framePictureOn = 1;
    show.framePicture = BlockRaster(16, 16, 2, 53);
    show.frameMask = UniformRaster(16, 16, 0, 0, 0);
    // Rows 2 to 13, and in each 12 pixels of 3 bytes from x = 2, are set to 255. A border 2 pixels
    // wide stays 0 on all sides of the 16 x 16 mask.
    for (int32_t y = 2; y < 14; ++y) {
        std::memset(show.frameMask->PixelAddress(2, y), 255, 3 * 12);  // the animation shows inside
    }
    objects.overlays.overlaysEnabled = true;
    objects.overlays.overlayDirty = true;
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(500, 375));
    bitmap.RenderFrame(0, 4, nullptr);
    // Without an active overlay both sides could show the bare picture and agree, and the test
    // would prove nothing about overlays.
    ASSERT_TRUE(bitmap.OverlayActive());
    const std::unique_ptr<Raster> drawn = FrameOf(bitmap);

    const std::unique_ptr<OpenGlReferenceFrame> reference = OpenGlReferenceFrame::Create(500, 375);
    ASSERT_NE(reference, nullptr);
    // The test prepares no rasters itself: these are the ones the presenter left in the shared
    // bundle, so they can be read only after it has drawn.
    reference->LoadPictureA(objects.bundle.rasters.frameRasterA);
    reference->LoadPictureB(objects.bundle.rasters.frameRasterB);
    Raster expected(500, 375);
    reference->Draw(step, 4, FramesPerStep(show, step), objects.bundle.rasters.frameRasterA,
                    objects.bundle.rasters.frameRasterB, expected.pixels.get(), expected.stride);
    // Uses the presenter's own overlay surface and regions, so the test checks the picture and the
    // blending. A caption drawn wrongly into that surface would appear on both sides and go
    // unnoticed.
    BlendOverlayRegions(*objects.overlays.overlaySurface, objects.overlays.regions, expected.pixels.get(), 500, 375,
                        expected.stride);
    const Agreement agreement = Compare(expected, *drawn);
    std::cout << "presenter with overlays: " << agreement.withinOne * 100 << "% within 1, largest " << agreement.largest
              << ", " << agreement.alike * 100 << "% alike\n";
    EXPECT_TRUE(Agrees(agreement));
}

// Every step of the demo show, photos and all, at its first, middle and
// last frames on a 1920 x 1080 canvas.
TEST(RasterizerAgreement, DrawsTheDemoShowsStepsAsOpenGLDoes)
{
    const std::unique_ptr<ShowDescription> demo = ReadShowDescription(DEMO_SHOW);
    Show& show = demo->show;
    // Unlike in the first test, one reference and one rasterizer serve all steps. Loading must
    // therefore replace the pictures of the step before completely, or the later steps disagree.
    const std::unique_ptr<OpenGlReferenceFrame> reference = OpenGlReferenceFrame::Create(1920, 1080);
    ASSERT_NE(reference, nullptr);
    FrameRasterizer rasterizer(3);
    for (int32_t s = 0; s < show.stepCount; ++s) {
        const MorphStep& step = *show.steps[s];
        StepRasters rasters;
        PrepareStepFrames(show, s, OpenGlReferenceFrame::kTextureEdge, rasters);
        reference->LoadPictureA(rasters.frameRasterA);
        reference->LoadPictureB(rasters.frameRasterB);
        rasterizer.LoadPictureA(rasters.frameRasterA);
        rasterizer.LoadPictureB(rasters.frameRasterB);
        const int32_t frames = FramesPerStep(show, step);
        // With 8 frames these are 0, 4 and 7. A step of a single frame draws frame 0 three times.
        for (const int32_t frame : {0, frames / 2, frames - 1}) {
            SCOPED_TRACE(testing::Message() << "step " << s << ", frame " << frame << " of " << frames);
            Raster expected(1920, 1080);
            reference->Draw(step, frame, frames, rasters.frameRasterA, rasters.frameRasterB, expected.pixels.get(),
                            expected.stride);
            Raster drawn(1920, 1080);
            rasterizer.Draw(step, frame, frames, drawn.pixels.get(), 1920, 1080, drawn.stride);
            const Agreement agreement = Compare(expected, drawn);
            std::cout << "demo step " << s << ", frame " << frame << " of " << frames << ": "
                      << agreement.withinOne * 100 << "% within 1, largest " << agreement.largest << ", "
                      << agreement.alike * 100 << "% alike\n";
            EXPECT_TRUE(Agrees(agreement));
        }
    }
}

}  // namespace
