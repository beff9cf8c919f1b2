/*
 * Checks how a step's pictures become frame rasters, and when its mesh is built. ShowWithStep sets
 * up a small show, PrepareStepFrames fills a StepRasters from it, and ExpectedFrame redoes the
 * same work one plain operation at a time for SamePicture to compare. The step itself is state
 * too: preparing it builds its mesh and may add points, so tests that call twice look at the
 * counts as well. PrepareSource and PrepareTarget are tested for the single pictures they make and
 * for leaving a null pointer when they make none.
 */
#include "morph/step_preparation.h"
#include "morph/apply_adjustments.h"
#include "morph/crop_to_rect.h"
#include "tests/support/picture_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <tuple>

namespace {

// A show with pictures in slots 1 and 2 and one step of the given kind over them.
std::unique_ptr<Show> ShowWithStep(int32_t kind, std::unique_ptr<Raster> a, std::unique_ptr<Raster> b)
{
    // Slot 0 stays empty, and a count of 3 puts slots 1 and 2 inside the table. A null picture
    // leaves its slot empty although the step still refers to it.
    auto show = std::make_unique<Show>();
    show->imageCount = 3;
    show->images[1] = std::move(a);
    show->images[2] = std::move(b);
    show->stepCount = 1;
    show->steps[0] = std::make_unique<MorphStep>();
    MorphStep& step = *show->steps[0];
    step.kind = kind;
    step.imageA = 1;
    step.imageB = 2;
    return show;
}

// The picture a frame raster should hold: adjusted, cropped, fitted, red and blue swapped.
std::unique_ptr<Raster> ExpectedFrame(const Raster& picture, const ImageAdjustments& adjustments, const CropRect* crop,
                                      int32_t textureEdge)
{
    // The order matters: the crop is cut from the adjusted picture, so an adjustment that moves
    // pixels, such as mirroring, decides what the crop contains. Passing null for the crop keeps
    // the whole picture, which the pan and zoom cases need.
    auto frame = std::make_unique<Raster>(picture.width, picture.height);
    ApplyAdjustments(*frame, picture, adjustments);
    if (crop != nullptr) {
        CropToRect(*frame, *crop);
    }
    // Each side is limited separately and never enlarged: with an edge of 1024, 2000 x 500 becomes
    // 1024 x 500, so the proportions may change.
    frame->Resize(std::min(frame->width, textureEdge), std::min(frame->height, textureEdge));
    frame->SwapRedBlue();
    return frame;
}

}  // namespace

TEST(PrepareStepFrames, EachSideShrinksToTheTextureEdgeOnItsOwn)
{
    for (auto [width, height, fittedWidth, fittedHeight] : {std::tuple{2000, 500, 1024, 500},
                                                            {300, 200, 300, 200},
                                                            {500, 1500, 500, 1024},
                                                            {1100, 1030, 1024, 1024},
                                                            {1024, 1024, 1024, 1024}}) {
        // A step of kind 1 prepares only picture A, so slot 2 can stay empty here.
        auto show = ShowWithStep(1, NoiseRaster(width, height, 1), nullptr);
        StepRasters rasters;
        const FramesChanged changed = PrepareStepFrames(*show, 0, 1024, rasters);
        EXPECT_TRUE(changed.changedA);
        EXPECT_EQ(rasters.frameRasterA.width, fittedWidth) << width << "x" << height;
        EXPECT_EQ(rasters.frameRasterA.height, fittedHeight) << width << "x" << height;
        EXPECT_TRUE(
            SamePicture(*ExpectedFrame(*show->images[1], {}, &show->steps[0]->cropA, 1024), rasters.frameRasterA));
    }
}

TEST(PrepareStepFrames, FrameRastersHoldRedGreenBlue)
{
    auto picture = UniformRaster(3, 2, 10, 20, 30);
    auto show = ShowWithStep(0, std::move(picture), UniformRaster(4, 4, 1, 2, 3));
    StepRasters rasters;
    PrepareStepFrames(*show, 0, 1024, rasters);
    // Both pixels checked are the last of their pictures, so a swap that stopped early would show.
    EXPECT_EQ(PixelAt(rasters.frameRasterA, 2, 1), (std::array{30, 20, 10}));
    EXPECT_EQ(PixelAt(rasters.frameRasterB, 3, 3), (std::array{3, 2, 1}));
    // The show's pictures and the prepared pictures keep blue-green-red.
    EXPECT_EQ(PixelAt(*show->images[1], 2, 1), (std::array{10, 20, 30}));
    // PrepareSource hands back the picture before the swap, so its bytes are in the show's order
    // and not the frame's.
    std::unique_ptr<Raster> prepared;
    ASSERT_TRUE(PrepareSource(*show, 0, true, prepared));
    EXPECT_EQ(PixelAt(*prepared, 2, 1), (std::array{10, 20, 30}));
}

TEST(PrepareStepFrames, MorphAppliesAdjustmentsAndCropsToBothPictures)
{
    auto show = ShowWithStep(0, NoiseRaster(40, 30, 2), NoiseRaster(50, 20, 3));
    MorphStep& step = *show->steps[0];
    // The two sides differ in every adjustment and in their crops, so using one side's settings
    // for the other would show.
    step.adjustA = {1, 30, 2, 7, 4, 8, 3};
    step.adjustB = {0, -90, 9, 5, 6, 1, 10};
    step.cropA = {0.1f, 0.2f, 0.5f, 0.6f};
    step.cropB = {0.5f, 0, 0.5f, 1};
    StepRasters rasters;
    const FramesChanged changed = PrepareStepFrames(*show, 0, 16, rasters);
    EXPECT_TRUE(changed.changedA);
    EXPECT_TRUE(changed.changedB);
    EXPECT_TRUE(SamePicture(*ExpectedFrame(*show->images[1], step.adjustA, &step.cropA, 16), rasters.frameRasterA));
    EXPECT_TRUE(SamePicture(*ExpectedFrame(*show->images[2], step.adjustB, &step.cropB, 16), rasters.frameRasterB));
    std::unique_ptr<Raster> prepared;
    ASSERT_TRUE(PrepareSource(*show, 0, true, prepared));
    // PrepareSource takes no texture edge, so the crop keeps its own size: 0.5 of 40 columns is 20
    // and 0.6 of 30 rows is 18, while the frame raster is cut down to 16 x 16.
    EXPECT_EQ(prepared->width, 20);
    EXPECT_EQ(prepared->height, 18);
}

TEST(PrepareStepFrames, PicturesFitFromTheirCropAsFromACroppedCopyWithOrWithoutAdjustments)
{
    const ImageAdjustments brighter{0, 0, 5, 5, 7, 5, 5};
    const struct {
        const char* what;
        int32_t kind;
        CropRect crop;
        ImageAdjustments adjustments;
        int32_t textureEdge;
    } cases[] = {
        {"a crop copied whole", 0, {0.1f, 0.2f, 0.5f, 0.6f}, {}, 1024},
        {"a crop copied whole, adjusted", 0, {0.1f, 0.2f, 0.5f, 0.6f}, brighter, 1024},
        {"a crop shrunk by area", 0, {0.3f, 0.1f, 0.7f, 0.9f}, {}, 8},
        {"a crop shrunk by area, adjusted", 0, {0.3f, 0.1f, 0.7f, 0.9f}, brighter, 8},
        {"a crop resampled bilinearly", 1, {0, 0.5f, 1, 0.2f}, {}, 12},
        {"the bottom right corner", 0, {0.9f, 0.9f, 0.1f, 0.1f}, {}, 1024},
        {"pan and zoom fits the whole picture", 2, {0.5f, 0.5f, 0.2f, 0.2f}, {}, 16},
        {"pan and zoom fits the whole picture, adjusted", 2, {0.5f, 0.5f, 0.2f, 0.2f}, brighter, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto show = ShowWithStep(c.kind, NoiseRaster(37, 23, 16), NoiseRaster(29, 41, 17));
        MorphStep& step = *show->steps[0];
        // Both sides get the same crop and adjustments but pictures of different shapes, 37 x 23
        // and 29 x 41, so each row tests two sets of crop bounds when the step is a morph.
        step.cropA = step.cropB = c.crop;
        step.adjustA = step.adjustB = c.adjustments;
        StepRasters rasters;
        PrepareStepFrames(*show, 0, c.textureEdge, rasters);
        // Pan and zoom ignores the crop set above, so the expected frame must be built without
        // one.
        const CropRect* cropA = c.kind == step_kind::kPanZoom ? nullptr : &step.cropA;
        EXPECT_TRUE(
            SamePicture(*ExpectedFrame(*show->images[1], c.adjustments, cropA, c.textureEdge), rasters.frameRasterA));
        // Other kinds leave raster B alone, so there is nothing to compare it with.
        if (c.kind == step_kind::kMorph) {
            EXPECT_TRUE(SamePicture(*ExpectedFrame(*show->images[2], c.adjustments, &step.cropB, c.textureEdge),
                                    rasters.frameRasterB));
        }
    }
}

TEST(PrepareStepFrames, WhatEachKindOfStepPrepares)
{
    struct Case {
        const char* what;
        int32_t kind;
        int32_t imageA;
        int32_t imageB;
        bool changedA;
        bool changedB;
        bool cropped;
    };
    const Case cases[] = {
        {"morph", 0, 1, 2, true, true, true},
        {"morph without picture B", 0, 1, 0, true, false, true},
        {"morph with an empty slot B", 0, 1, 3, true, false, true},
        {"morph without picture A", 0, 0, 2, false, true, false},
        {"warp", 1, 1, 2, true, false, true},
        {"pan and zoom keeps the whole picture", 2, 1, 2, true, false, false},
        {"slot beyond the table", 1, 7, 0, false, false, false},
    };
    for (const Case& c : cases) {
        auto show = ShowWithStep(c.kind, NoiseRaster(20, 10, 4), NoiseRaster(8, 8, 5));
        // Four slots make slot 3 valid but empty, while slot 7 in the last row lies outside the
        // table. Neither may produce a picture.
        show->imageCount = 4;
        MorphStep& step = *show->steps[0];
        step.imageA = c.imageA;
        step.imageB = c.imageB;
        step.cropA = {0.5f, 0.5f, 0.5f, 0.5f};
        StepRasters rasters;
        const FramesChanged changed = PrepareStepFrames(*show, 0, 1024, rasters);
        EXPECT_EQ(changed.changedA, c.changedA) << c.what;
        EXPECT_EQ(changed.changedB, c.changedB) << c.what;
        if (c.changedA) {
            // The crop takes half of each side, so 20 columns become 10.
            EXPECT_EQ(rasters.frameRasterA.width, c.cropped ? 10 : 20) << c.what;
        } else {
            EXPECT_EQ(rasters.frameRasterA.width, 10) << c.what;  // untouched since start-up
        }
        if (!c.changedB) {
            // A fresh StepRasters holds 10 x 10 rasters. Picture B is 8 x 8, so this size shows
            // that it was not written.
            EXPECT_EQ(rasters.frameRasterB.width, 10) << c.what;
            EXPECT_EQ(rasters.frameRasterB.height, 10) << c.what;
        }
        // The mesh is built even when neither picture could be prepared, as in the last row.
        EXPECT_TRUE(step.meshBuilt) << c.what;
    }
}

TEST(PrepareStepFrames, SecondCallGivesTheSameRastersAndKeepsTheMesh)
{
    auto show = ShowWithStep(0, NoiseRaster(30, 20, 6), NoiseRaster(25, 25, 7));
    MorphStep& step = *show->steps[0];
    step.adjustA.sharpness = 0;
    step.pointCount = 5;
    for (int32_t i = 0; i < 5; ++i) {
        // The points are the same in both pictures and lie on one straight line, from (0.15, 0.7)
        // to (0.75, 0.3).
        step.pointsA[i] = step.pointsB[i] = {0, 0.15f * static_cast<float>(i + 1), 0.1f * static_cast<float>(7 - i)};
    }
    StepRasters rasters;
    PrepareStepFrames(*show, 0, 16, rasters);
    // Copies are needed because the next call writes into the same rasters.
    const Raster firstA(rasters.frameRasterA);
    const Raster firstB(rasters.frameRasterB);
    const int32_t points = step.pointCount;
    const int32_t triangles = step.triangleCount;
    // Preparing adds points to the five set above. A second mesh build would start from the
    // enlarged set, which is why the counts must hold still below.
    EXPECT_GT(points, 5 + 4);

    PrepareStepFrames(*show, 0, 16, rasters);
    EXPECT_TRUE(SamePicture(firstA, rasters.frameRasterA));
    EXPECT_TRUE(SamePicture(firstB, rasters.frameRasterB));
    EXPECT_EQ(step.pointCount, points);
    EXPECT_EQ(step.triangleCount, triangles);
}

TEST(PrepareStepFrames, StepIndicesOutsideTheShowChangeNothing)
{
    auto show = ShowWithStep(0, NoiseRaster(30, 20, 8), NoiseRaster(25, 25, 9));
    StepRasters rasters;
    // The show has one step, so -1 and 1 are the nearest indices outside it, and the extremes
    // catch index arithmetic that overflows.
    for (int32_t index : {-1, 1, 250, INT_MIN, INT_MAX}) {
        const FramesChanged changed = PrepareStepFrames(*show, index, 1024, rasters);
        EXPECT_FALSE(changed.changedA) << index;
        EXPECT_FALSE(changed.changedB) << index;
    }
    EXPECT_FALSE(show->steps[0]->meshBuilt);
}

TEST(PrepareSource, ReportsWhetherItMadeAPicture)
{
    auto show = ShowWithStep(0, NoiseRaster(30, 20, 10), NoiseRaster(25, 25, 11));
    show->steps[0]->cropA = {0, 0, 0.5f, 0.5f};
    std::unique_ptr<Raster> prepared;
    EXPECT_TRUE(PrepareSource(*show, 0, false, prepared));
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->width, 30);
    EXPECT_TRUE(PrepareSource(*show, 0, true, prepared));
    EXPECT_EQ(prepared->width, 15);
    // The pointer still holds the picture from the call before, so null here proves that a failed
    // call clears it.
    EXPECT_FALSE(PrepareSource(*show, -1, true, prepared));
    EXPECT_EQ(prepared, nullptr);

    Show empty;
    prepared = std::make_unique<Raster>(1, 1);
    EXPECT_FALSE(PrepareSource(empty, 0, true, prepared));
    EXPECT_EQ(prepared, nullptr);
}

TEST(PrepareTarget, OnlyMorphStepsHaveATarget)
{
    for (auto [kind, made] : {std::pair{0, true}, {1, false}, {2, false}}) {
        auto show = ShowWithStep(kind, NoiseRaster(30, 20, 12), NoiseRaster(25, 25, 13));
        // Starting with a picture in place shows that kinds 1 and 2 clear the pointer instead of
        // leaving it alone.
        std::unique_ptr<Raster> prepared = std::make_unique<Raster>(1, 1);
        EXPECT_EQ(PrepareTarget(*show, 0, prepared), made) << "kind " << kind;
        EXPECT_EQ(prepared != nullptr, made) << "kind " << kind;
        if (made) {
            // Picture B is 25 wide and picture A 30, so the width tells which one was used.
            EXPECT_EQ(prepared->width, 25);
        }
    }
}

TEST(PrepareStepFrames, OddStepContentNeverFails)
{
    auto show = ShowWithStep(0, NoiseRaster(37, 23, 14), NoiseRaster(5, 61, 15));
    MorphStep& step = *show->steps[0];
    step.adjustA = {3, INT_MIN, INT_MAX, -4, 99, INT_MIN, 11};
    step.adjustB = {0, INT_MAX, INT_MIN, 1000, -1000, 6, -6};
    // Crop A starts outside the picture and has a huge width and a negative height. Crop B starts
    // inside but reaches past the right and bottom edges.
    step.cropA = {-3, 2, 1e30f, -1e30f};
    step.cropB = {0.99f, 0.99f, 0.5f, 0.5f};
    step.pointCount = 1000;
    for (int32_t i = 0; i < 1000; ++i) {
        step.pointsA[i] = {i % 3, static_cast<float>(i % 17) - 8, 1e30f * static_cast<float>(i % 2)};
        // The difference between these two coordinates, 6e38, is beyond the range of float and
        // becomes infinite.
        step.pointsB[i] = {0, -3e38f, 3e38f};
    }
    StepRasters rasters;
    const FramesChanged changed = PrepareStepFrames(*show, 0, 1024, rasters);
    EXPECT_TRUE(changed.changedA);
    EXPECT_TRUE(changed.changedB);
    EXPECT_EQ(rasters.frameRasterA.width, 37);
    // The huge width is held to the picture's 37 columns, and the negative height still leaves one
    // row.
    EXPECT_EQ(rasters.frameRasterA.height, 1);
    // 0.99 of 5 columns starts in the last one, so a single column is left.
    EXPECT_EQ(rasters.frameRasterB.width, 1);
    // The step already holds 1000 points, so the mesh build must not push the count any higher.
    EXPECT_LE(step.pointCount, 1000);
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        for (int32_t k = 0; k < 3; ++k) {
            // Triangles refer to points by index, so an index at or past the count would name a
            // point that is not there.
            EXPECT_LT(step.triangles[i][k], step.pointCount);
        }
    }
}

TEST(PrepareStepFrames, StepsOfOtherSizesReplaceThePreparedPictures)
{
    // Step 0 and step 2 use pictures of the same size, step 1 other sizes.
    auto show = ShowWithStep(0, NoiseRaster(40, 30, 16), NoiseRaster(40, 30, 17));
    show->imageCount = 5;
    show->images[3] = NoiseRaster(25, 35, 18);
    show->images[4] = NoiseRaster(40, 30, 19);
    show->stepCount = 3;
    for (int32_t i = 1; i < 3; ++i) {
        show->steps[i] = std::make_unique<MorphStep>();
    }
    // The kind keeps its default in the added steps, and the checks of raster B below rely on that
    // default preparing both pictures.
    show->steps[1]->imageA = 3;
    show->steps[1]->imageB = 1;
    show->steps[1]->cropB = {0.5f, 0, 0.5f, 1};
    show->steps[2]->imageA = 4;
    show->steps[2]->imageB = 2;
    show->steps[2]->adjustA.mirror = 1;

    StepRasters rasters;
    // One StepRasters serves all the calls, so frame A goes from 32 x 30 to 25 x 32 and back.
    // Repeating step 2 and returning to step 0 would reveal pixels or sizes left over from an
    // earlier step.
    for (int32_t index : {0, 1, 2, 2, 0}) {
        const MorphStep& step = *show->steps[index];
        PrepareStepFrames(*show, index, 32, rasters);
        EXPECT_TRUE(SamePicture(*ExpectedFrame(*show->images[step.imageA], step.adjustA, &step.cropA, 32),
                                rasters.frameRasterA))
            << "step " << index;
        EXPECT_TRUE(SamePicture(*ExpectedFrame(*show->images[step.imageB], step.adjustB, &step.cropB, 32),
                                rasters.frameRasterB))
            << "step " << index;
    }
}
