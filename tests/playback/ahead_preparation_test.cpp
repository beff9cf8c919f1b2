#include "playback/ahead_preparation.h"

#include "tests/playback/prepared_step_checks.h"
#include "tests/playback/presenter_rig.h"
#include "tests/support/uniform_raster.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// A show prepared ahead next to its twin prepared in place.
class AheadPreparationTest : public testing::Test {
protected:
    AheadPreparationTest()
    {
        AddMixedSteps(show);
        AddMixedSteps(twin);
    }

    // Prepares the step in place on the twin and checks that the step
    // handed over matches it: rasters, changed flags and the mesh.
    void ExpectHandedOverAsInPlace(int32_t step, int32_t textureEdge, const FramesChanged& changed)
    {
        const FramesChanged expected = PrepareStepFrames(twin, step, textureEdge, twinRasters);
        EXPECT_EQ(changed.changedA, expected.changedA);
        EXPECT_EQ(changed.changedB, expected.changedB);
        EXPECT_TRUE(SamePreparation(twinRasters, rasters));
        EXPECT_TRUE(SameMesh(*twin.steps[step], *show.steps[step]));
    }

    Show show;
    Show twin;
    StepRasters rasters;
    StepRasters twinRasters;
};

// Each row asks for steps one after another and takes each once it is
// ready; rasters that a step leaves alone keep what the step before left.
TEST_F(AheadPreparationTest, HandsOverWhatPreparingInPlaceGives)
{
    struct Case {
        int32_t textureEdge;
        std::vector<int32_t> steps;
    };
    const Case cases[] = {
        {1024, {0, 1, 2, 3, 4, 0, 3, 1}},
        {16, {0, 3, 4, 1, 2, 0}},  // every picture shrinks in both sides
        {32, {4, 2, 1, 0, 0, 3}},  // some in one side only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "texture edge " << c.textureEdge);
        AheadPreparation ahead(show);
        for (int32_t step : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            ahead.Request(step, c.textureEdge);
            ahead.WaitUntilIdle();
            FramesChanged changed;
            ASSERT_TRUE(ahead.Take(step, c.textureEdge, rasters, changed));
            ExpectHandedOverAsInPlace(step, c.textureEdge, changed);
        }
        EXPECT_EQ(ahead.HandedOver(), static_cast<int32_t>(c.steps.size()));
    }
}

TEST_F(AheadPreparationTest, AnotherStepOrEdgeOrNoRequestIsNotHandedOver)
{
    AheadPreparation ahead(show);
    PrepareStepFrames(show, 4, 1024, rasters);
    PrepareStepFrames(twin, 4, 1024, twinRasters);
    FramesChanged changed;
    EXPECT_FALSE(ahead.Take(0, 1024, rasters, changed));

    ahead.Request(0, 1024);
    ahead.WaitUntilIdle();
    EXPECT_FALSE(ahead.Take(1, 1024, rasters, changed));
    EXPECT_FALSE(ahead.Take(0, 512, rasters, changed));
    EXPECT_TRUE(SamePreparation(twinRasters, rasters));
    EXPECT_FALSE(changed.changedA || changed.changedB);

    // A later request drops the earlier one, ready or not.
    ahead.Request(1, 1024);
    ahead.WaitUntilIdle();
    EXPECT_FALSE(ahead.Take(0, 1024, rasters, changed));
    ASSERT_TRUE(ahead.Take(1, 1024, rasters, changed));
    ExpectHandedOverAsInPlace(1, 1024, changed);
    // Taken once only.
    EXPECT_FALSE(ahead.Take(1, 1024, rasters, changed));
}

// A stand-in preparation that waits at a gate the test opens.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;

    void WaitUntilEntered(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};
Gate* g_gate = nullptr;

FramesChanged GatedPreparation(const Show& show, int32_t step, int32_t textureEdge, StepRasters& rasters)
{
    {
        std::unique_lock lock(g_gate->mutex);
        ++g_gate->entered;
        g_gate->changed.notify_all();
        g_gate->changed.wait(lock, [] { return g_gate->open; });
    }
    return PrepareStepPictures(show, step, textureEdge, rasters);
}

TEST_F(AheadPreparationTest, NotReadyWhileItsPreparationRuns)
{
    Gate gate;
    g_gate = &gate;
    AheadPreparation ahead(show, GatedPreparation);
    PrepareStepFrames(show, 4, 1024, rasters);
    PrepareStepFrames(twin, 4, 1024, twinRasters);
    ahead.Request(0, 1024);
    gate.WaitUntilEntered(1);

    FramesChanged changed;
    EXPECT_FALSE(ahead.Take(0, 1024, rasters, changed));
    EXPECT_TRUE(SamePreparation(twinRasters, rasters));
    EXPECT_FALSE(show.steps[0]->meshBuilt);

    gate.Open();
    ahead.WaitUntilIdle();
    ASSERT_TRUE(ahead.Take(0, 1024, rasters, changed));
    ExpectHandedOverAsInPlace(0, 1024, changed);
}

TEST_F(AheadPreparationTest, AStepGivenItsMeshInPlaceMeanwhileKeepsIt)
{
    Gate gate;
    g_gate = &gate;
    AheadPreparation ahead(show, GatedPreparation);
    ahead.Request(0, 1024);
    gate.WaitUntilEntered(1);
    // Not ready: prepared in place, mesh and all.
    PrepareStepFrames(show, 0, 1024, rasters);
    gate.Open();
    ahead.WaitUntilIdle();
    FramesChanged changed;
    ASSERT_TRUE(ahead.Take(0, 1024, rasters, changed));
    ExpectHandedOverAsInPlace(0, 1024, changed);
}

TEST_F(AheadPreparationTest, StopsWhilePreparingWithAnotherRequestWaiting)
{
    Gate gate;
    g_gate = &gate;
    {
        AheadPreparation ahead(show, GatedPreparation);
        ahead.Request(0, 1024);
        gate.WaitUntilEntered(1);
        ahead.Request(1, 1024);
        gate.Open();
    }
    EXPECT_LE(gate.entered, 2);
    // The show's steps are as they were: nothing was handed over.
    EXPECT_FALSE(show.steps[0]->meshBuilt);
    EXPECT_FALSE(show.steps[1]->meshBuilt);
}

// The program frees the show's pictures as soon as the preparation ahead is
// gone, as the screen saver does when it is stopped: a preparation of large
// pictures under way has finished reading them by then (ThreadSanitizer and
// AddressSanitizer see any read after the free).
TEST(AheadPreparationShutdown, EndsBeforeTheShowsPicturesAreFreed)
{
    Gate gate;
    g_gate = &gate;
    auto show = std::make_unique<Show>();
    show->canvasWidth = 640;
    show->canvasHeight = 480;
    show->imageCount = 3;
    show->images[1] = UniformRaster(3000, 2000, 40, 90, 200);
    show->images[2] = UniformRaster(2000, 3000, 200, 90, 40);
    auto step = std::make_unique<MorphStep>();
    step->kind = 0;
    step->imageA = 1;
    step->imageB = 2;
    step->adjustA = {1, 90, 3, 6, 7, 4, 2};
    step->adjustB = {1, 90, 3, 6, 7, 4, 2};
    show->steps[0] = std::move(step);
    show->stepCount = 1;
    {
        AheadPreparation ahead(*show, GatedPreparation);
        ahead.Request(0, 1024);
        gate.WaitUntilEntered(1);
        gate.Open();
    }
    show->images[1].reset();
    show->images[2].reset();
    show.reset();
    EXPECT_EQ(gate.entered, 1);
}

}  // namespace
