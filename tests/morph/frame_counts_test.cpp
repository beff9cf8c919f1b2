/*
 * Pins down how stored rate, duration and pause indices turn into whole frame counts. The helpers
 * set just the fields a test is about and leave the others at their defaults. Seconds times rate
 * is rounded down, and indices outside the tables are clamped, while pause codes follow rules of
 * their own at both ends.
 */
#include "morph/frame_counts.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>

namespace {

Show ShowAtRate(int32_t frameRateIndex)
{
    Show show;
    show.frameRateIndex = frameRateIndex;
    return show;
}

MorphStep StepWithDuration(int32_t durationIndex)
{
    MorphStep step;
    step.durationIndex = durationIndex;
    return step;
}

MorphStep StepWithPauses(int32_t before, int32_t middle, int32_t after)
{
    MorphStep step;
    step.pauseBefore = before;
    step.pauseMiddle = middle;
    step.pauseAfter = after;
    return step;
}

}  // namespace

TEST(FrameCounts, MorphLengthAtFifteenFramesPerSecond)
{
    const Show show = ShowAtRate(3);
    // At 15 frames per second a quarter second is 3.75 frames and counts as 3, a half is 7.5 and
    // counts as 7.
    for (auto [index, frames] : {std::pair{0, 3},
                                 {1, 7},
                                 {2, 15},
                                 {3, 30},
                                 {11, 150},
                                 {12, 225},
                                 {13, 300},
                                 {14, 375},
                                 {15, 450},
                                 {16, 600},
                                 {17, 750},
                                 {18, 900}}) {
        EXPECT_EQ(FramesPerStep(show, StepWithDuration(index)), frames) << "duration index " << index;
    }
}

TEST(FrameCounts, MorphLengthAtEveryRate)
{
    // The halves show that the result is cut off and not rounded: 0.25 x 10 = 2.5 gives 2, and 0.5
    // x 25 = 12.5 gives 12.
    for (auto [rateIndex, quarter, half, oneSecond] :
         {std::tuple{0, 2, 4, 8}, {1, 2, 5, 10}, {2, 3, 6, 12}, {3, 3, 7, 15}, {4, 5, 10, 20}, {5, 6, 12, 25}}) {
        const Show show = ShowAtRate(rateIndex);
        EXPECT_EQ(FramesPerStep(show, StepWithDuration(0)), quarter) << "rate index " << rateIndex;
        EXPECT_EQ(FramesPerStep(show, StepWithDuration(1)), half) << "rate index " << rateIndex;
        EXPECT_EQ(FramesPerStep(show, StepWithDuration(2)), oneSecond) << "rate index " << rateIndex;
    }
}

TEST(FrameCounts, PausesAtFifteenFramesPerSecond)
{
    const Show show = ShowAtRate(3);
    // Pause code 0 means no pause, while duration index 0 is a quarter second.
    for (auto [code, frames] : {std::pair{0, 0}, {1, 7}, {2, 15}, {3, 30}, {11, 150}}) {
        const MorphStep step = StepWithPauses(code, code, code);
        EXPECT_EQ(PauseBeforeFrames(show, step), frames) << "code " << code;
        EXPECT_EQ(PauseMiddleFrames(show, step), frames) << "code " << code;
        EXPECT_EQ(PauseAfterFrames(show, step), frames) << "code " << code;
    }
}

TEST(FrameCounts, EachPauseReadsItsOwnField)
{
    const Show show = ShowAtRate(3);
    // Three different codes reveal a function that reads the wrong field, which equal codes would
    // hide.
    const MorphStep step = StepWithPauses(1, 2, 3);
    EXPECT_EQ(PauseBeforeFrames(show, step), 7);
    EXPECT_EQ(PauseMiddleFrames(show, step), 15);
    EXPECT_EQ(PauseAfterFrames(show, step), 30);
}

TEST(FrameCounts, OutOfRangeIndicesAreClampedIntoTheTables)
{
    // Rate indices below 0 count as 8 frames per second, above 5 as 25.
    EXPECT_EQ(FramesPerStep(ShowAtRate(-1), StepWithDuration(2)), 8);
    EXPECT_EQ(FramesPerStep(ShowAtRate(6), StepWithDuration(2)), 25);
    // The smallest integer also catches a clamp that negates or subtracts first, as that would
    // overflow.
    EXPECT_EQ(FramesPerStep(ShowAtRate(std::numeric_limits<int32_t>::min()), StepWithDuration(2)), 8);
    // Duration indices below 0 count as a quarter second, above 18 as 60 seconds.
    const Show show = ShowAtRate(3);
    EXPECT_EQ(FramesPerStep(show, StepWithDuration(-5)), 3);
    EXPECT_EQ(FramesPerStep(show, StepWithDuration(19)), 900);
    EXPECT_EQ(FramesPerStep(show, StepWithDuration(std::numeric_limits<int32_t>::max())), 900);
}

TEST(FrameCounts, NegativePauseCodesCountAsNoPause)
{
    const Show show = ShowAtRate(3);
    // Unlike a negative duration index, a negative code does not fall back to the shortest length,
    // which would be 3 frames here.
    const MorphStep step = StepWithPauses(-1, -2, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PauseBeforeFrames(show, step), 0);
    EXPECT_EQ(PauseMiddleFrames(show, step), 0);
    EXPECT_EQ(PauseAfterFrames(show, step), 0);
}

TEST(FrameCounts, HugePauseCodesSaturateInsteadOfOverflowing)
{
    // Large codes are not cut to the last table entry, which for durations would be 60 x 25 = 1500
    // frames. The product with 25 does not fit into 32 bits, so the result stays at the maximum.
    const MorphStep step = StepWithPauses(std::numeric_limits<int32_t>::max(), 0, 0);
    EXPECT_EQ(PauseBeforeFrames(ShowAtRate(5), step), std::numeric_limits<int32_t>::max());
}
