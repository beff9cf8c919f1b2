#include "show/show.h"

#include <gtest/gtest.h>

namespace {

Show ShowWithImages()
{
    Show show;
    show.imageCount = 4;
    show.images[1] = std::make_unique<Raster>(2, 2);
    show.images[3] = std::make_unique<Raster>(3, 3);  // slot 2 stays empty
    show.stepCount = 1;
    show.steps[0] = std::make_unique<MorphStep>();
    return show;
}

}  // namespace

TEST(ShowModel, NewStepHasItsDefaults)
{
    MorphStep step;
    EXPECT_EQ(step.cropA.left, 0);
    EXPECT_EQ(step.cropB.width, 1);
    EXPECT_EQ(step.cropB.height, 1);
    EXPECT_EQ(step.adjustA.mirror, 0);
    EXPECT_EQ(step.adjustA.rotation, 0);
    EXPECT_EQ(step.adjustB.sharpness, 5);
    EXPECT_EQ(step.adjustB.saturation, 5);
    EXPECT_EQ(step.durationIndex, 1);
    EXPECT_EQ(step.pointCount, 0);
    EXPECT_FALSE(step.meshBuilt);
    EXPECT_STREQ(step.captionA.text, "");
}

TEST(ShowModel, EmptyShowHasNoImagesAndNoSteps)
{
    Show show;
    EXPECT_EQ(show.imageCount, 1);
    EXPECT_EQ(show.stepCount, 0);
    EXPECT_EQ(show.framePicture, nullptr);
    EXPECT_EQ(show.SourceImage(0), nullptr);
    EXPECT_EQ(show.TargetImage(0), nullptr);
}

TEST(ShowModel, LookupsFollowKindAndSlots)
{
    struct Case {
        int kind, imageA, imageB;
        int source, target;  // expected slot, 0 = none
        bool plays;
    };
    const Case cases[] = {
        {0, 1, 3, 1, 3, true},    // morph: A and B
        {0, 1, 0, 1, 0, false},   // morph without B
        {0, 1, 2, 1, 0, false},   // B names the empty slot
        {1, 3, 1, 3, 3, true},    // warp: the target is A
        {2, 1, 3, 1, 1, true},    // pan and zoom: the target is A
        {0, 0, 3, 0, 3, false},   // no A
        {0, 4, 3, 0, 3, false},   // A at imageCount counts as none
        {1, -1, 0, 0, 0, false},  // a negative slot counts as none
        {0, 1, 9999, 1, 0, false},
    };
    for (const Case& c : cases) {
        Show show = ShowWithImages();
        show.steps[0]->kind = c.kind;
        show.steps[0]->imageA = c.imageA;
        show.steps[0]->imageB = c.imageB;
        Raster* source = c.source == 0 ? nullptr : show.images[c.source].get();
        Raster* target = c.target == 0 ? nullptr : show.images[c.target].get();
        EXPECT_EQ(show.SourceImage(0), source) << c.kind << " " << c.imageA << " " << c.imageB;
        EXPECT_EQ(show.TargetImage(0), target) << c.kind << " " << c.imageA << " " << c.imageB;
        EXPECT_EQ(show.StepPlays(0), c.plays) << c.kind << " " << c.imageA << " " << c.imageB;
    }
}

TEST(ShowModel, LookupsOfStepsOutsideTheShowAreEmpty)
{
    Show show = ShowWithImages();
    show.steps[0]->imageA = 1;
    show.steps[0]->kind = step_kind::kWarp;
    // A step record past stepCount is left over, not part of the show.
    show.steps[1] = std::make_unique<MorphStep>(*show.steps[0]);
    EXPECT_TRUE(show.HasStep(0));
    EXPECT_TRUE(show.StepPlays(0));
    for (int32_t step : {-1, 1, 2, Show::kMaxSteps}) {
        EXPECT_FALSE(show.HasStep(step)) << step;
        EXPECT_FALSE(show.StepPlays(step)) << step;
        EXPECT_EQ(show.SourceImage(step), nullptr) << step;
        EXPECT_EQ(show.TargetImage(step), nullptr) << step;
    }
}
