#include "playback/opengl_bitmap.h"
#include "morph/frame_counts.h"
#include "tests/playback/presenter_rig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kBlock = 8;

class BitmapPresenter : public testing::Test {
protected:
    // Renders an entry into a fresh 64 x 48 bitmap.
    std::unique_ptr<Raster> Render(int32_t step, int32_t frame)
    {
        COpenGLBitmap bitmap(objects.context, position);
        EXPECT_TRUE(bitmap.Create(64, 48));
        bitmap.RenderFrame(step, frame, nullptr);
        return FrameOf(bitmap);
    }

    PlaybackObjects objects;
    Show& show = objects.show;
    FakePosition position;
};

TEST_F(BitmapPresenter, PanAndZoomShowsCropAAtTheFirstFrameAndCropBAtTheLast)
{
    const int32_t slot = AddImage(show, BlockRaster(96, 64, kBlock, 1));
    MorphStep& step = AddStep(show, 2, slot, 0);
    step.cropA = CropRect{0.0f, 0.0f, 0.5f, 0.5f};
    step.cropB = CropRect{0.25f, 0.5f, 0.75f, 0.5f};
    // Adjustments and crop do not apply to pan and zoom; its windows do.
    EXPECT_TRUE(ShowsWindow(*Render(0, 0), *show.images[slot], kBlock, step.cropA));
    EXPECT_TRUE(ShowsWindow(*Render(0, 3), *show.images[slot], kBlock, step.cropB));
}

TEST_F(BitmapPresenter, MorphShowsPictureAAtTheFirstFrameAndPictureBAtTheLast)
{
    const int32_t a = AddImage(show, BlockRaster(64, 48, kBlock, 2));
    const int32_t b = AddImage(show, BlockRaster(40, 40, kBlock, 3));
    MorphStep& step = AddStep(show, 0, a, b);
    AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
    AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
    AddKeyPoint(step, 0.4f, 0.8f, 0.2f, 0.5f);
    AddKeyPoint(step, 0.55f, 0.55f, 0.35f, 0.25f);
    const CropRect whole;
    EXPECT_TRUE(ShowsWindow(*Render(0, 0), *show.images[a], kBlock, whole));
    EXPECT_TRUE(ShowsWindow(*Render(0, 3), *show.images[b], kBlock, whole));
    EXPECT_GT(step.triangleCount, 4);
}

TEST_F(BitmapPresenter, MorphCropsItsPicturesToTheirCropRectangles)
{
    const int32_t a = AddImage(show, BlockRaster(128, 96, kBlock, 4));
    const int32_t b = AddImage(show, BlockRaster(128, 96, kBlock, 5));
    MorphStep& step = AddStep(show, 0, a, b);
    step.cropA = CropRect{0.25f, 0.25f, 0.5f, 0.5f};
    step.cropB = CropRect{0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_TRUE(ShowsWindow(*Render(0, 0), *show.images[a], kBlock, step.cropA));
    EXPECT_TRUE(ShowsWindow(*Render(0, 3), *show.images[b], kBlock, step.cropB));
}

// Both passes of a warp draw picture A at the same positions, so the
// cross-fade changes nothing: the frame equals its first pass alone (which
// is what a fade margin that holds the opacity at 0 shows).
TEST_F(BitmapPresenter, WarpEqualsItsFirstPass)
{
    const int32_t a = AddImage(show, BlockRaster(64, 48, kBlock, 6));
    for (int32_t margin : {0, 49}) {
        MorphStep& step = AddStep(show, 1, a, 0);
        step.durationIndex = 2;  // 8 frames
        step.fadeMargin = margin;
        AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
        AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
        AddKeyPoint(step, 0.4f, 0.8f, 0.2f, 0.5f);
    }
    const std::unique_ptr<Raster> blended = Render(0, 4);
    const std::unique_ptr<Raster> firstPass = Render(1, 4);
    EXPECT_TRUE(SameFrame(*firstPass, *blended, 2));
    // The warp moved the picture: it is no longer picture A.
    EXPECT_FALSE(ShowsWindow(*blended, *show.images[a], kBlock, CropRect{}));
}

TEST_F(BitmapPresenter, StepWithoutItsPicturesDrawsNothingNew)
{
    const int32_t a = AddImage(show, BlockRaster(64, 48, kBlock, 7));
    AddStep(show, 2, a, 0);
    AddStep(show, 0, a, 0);  // a morph without picture B
    AddStep(show, 1, 0, 0);  // no picture at all
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(64, 48));
    bitmap.RenderFrame(0, 0, nullptr);
    const std::unique_ptr<Raster> before = FrameOf(bitmap);
    for (int32_t step : {1, 2}) {
        bitmap.RenderFrame(step, 0, nullptr);
        EXPECT_EQ(bitmap.DrawnStep(), step);
        EXPECT_TRUE(SameFrame(*before, *FrameOf(bitmap), 0));
    }
}

TEST_F(BitmapPresenter, ClampsStepAndFrameIntoTheShow)
{
    const int32_t a = AddImage(show, BlockRaster(64, 48, kBlock, 8));
    for (int32_t i = 0; i < 2; ++i) {
        MorphStep& step = AddStep(show, 2, a, 0);
        step.cropA = CropRect{0.5f * i, 0.0f, 0.5f, 0.5f};
        step.cropB = CropRect{0.0f, 0.5f, 0.5f, 0.5f};
    }
    struct Case {
        int32_t step, frame, sameStep, sameFrame;
    };
    // An after-pause entry carries the frame count; it draws the last frame.
    const Case cases[] = {{0, 4, 0, 3}, {0, 99, 0, 3}, {-5, 0, 0, 0}, {7, 1, 1, 1}, {0, -1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry (" << c.step << ", " << c.frame << ")");
        EXPECT_TRUE(SameFrame(*Render(c.sameStep, c.sameFrame), *Render(c.step, c.frame), 0));
    }
}

TEST_F(BitmapPresenter, EmptyShowDrawsNothing)
{
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(16, 16));
    bitmap.RenderFrame(3, 3, nullptr);
    EXPECT_EQ(bitmap.DrawnStep(), 0);
}

TEST_F(BitmapPresenter, SidesOfZeroOrLessBecomeTwo)
{
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(0, -4));
    EXPECT_EQ(bitmap.Frame().width, 2);
    EXPECT_EQ(bitmap.Frame().height, 2);
    EXPECT_EQ(bitmap.Frame().stride, 8);
    EXPECT_EQ(bitmap.PixelAddress(1, 0), bitmap.Frame().bits + 8 + 3);
}

TEST_F(BitmapPresenter, RefusesABitmapWithASideBeyondItsLargest)
{
    COpenGLBitmap bitmap(objects.context, position);
    EXPECT_FALSE(bitmap.Create(COpenGLBitmap::kMaxSide + 1, 2));
    const int32_t a = AddImage(show, BlockRaster(16, 16, kBlock, 9));
    AddStep(show, 2, a, 0);
    bitmap.RenderFrame(0, 0, nullptr);
}

// A frame picture, opaque but for its right-most eighth, over a 1200 x 900
// bitmap: the layer is blended in memory and needs no texture edge, so it
// covers the whole bitmap, and the bitmap's right-most eighth shows the
// animation.
TEST_F(BitmapPresenter, BlendsTheOverlayLayerOverTheWholeBitmap)
{
    const int32_t a = AddImage(show, UniformRaster(32, 32, 200, 40, 10));
    AddStep(show, 2, a, 0);
    show.framePictureOn = 1;
    show.framePicture = UniformRaster(8, 8, 20, 120, 240);
    show.frameMask = UniformRaster(8, 8, 0, 0, 0);  // black: the picture shows fully
    for (int32_t y = 0; y < 8; ++y) {
        std::memset(show.frameMask->PixelAddress(7, y), 255, 3);  // but in the right-most column
    }
    objects.overlays.overlaysEnabled = true;
    objects.overlays.overlayDirty = true;
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(1200, 900));
    bitmap.RenderFrame(0, 0, nullptr);
    EXPECT_TRUE(bitmap.OverlayActive());
    EXPECT_EQ(objects.layer.width, 1200);
    EXPECT_EQ(objects.layer.height, 900);
    struct Sample {
        int x, y;
        std::array<int, 3> bgr;
    };
    const Sample samples[] = {{0, 0, {20, 120, 240}},      {1024, 899, {20, 120, 240}}, {500, 450, {20, 120, 240}},
                              {1049, 450, {20, 120, 240}}, {1050, 450, {200, 40, 10}},  {1199, 899, {200, 40, 10}}};
    const std::unique_ptr<Raster> frame = FrameOf(bitmap);
    for (const Sample& s : samples) {
        EXPECT_EQ(PixelOf(*frame, s.x, s.y), s.bgr) << "pixel (" << s.x << ", " << s.y << ")";
    }
}

}  // namespace
