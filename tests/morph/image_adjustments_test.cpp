/*
 * Checks the picture filters against reference versions on noise, against worked pixel values on
 * plain colours, and by comparing out-of-range settings with their clamped equals. Adjusted runs a
 * whole ImageAdjustments record from an untouched source into a new raster, while the direct
 * filter calls change a copy in place. Colour settings in a record run from 0 to 10 with 5 as
 * neutral; AdjustColours itself takes -100 to 100 with 0 as neutral. Pixels are three bytes in the
 * order blue, green, red.
 */
#include "morph/adjust_colours.h"
#include "morph/apply_adjustments.h"
#include "morph/blur.h"
#include "morph/crop_to_rect.h"
#include "morph/rotate.h"
#include "morph/sharpen.h"
#include "tests/morph/reference_filters.h"
#include "tests/support/picture_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <tuple>
#include <utility>

namespace {

// The working copy after ApplyAdjustments from the given source.
std::unique_ptr<Raster> Adjusted(const Raster& source, const ImageAdjustments& adjustments)
{
    // Only the size is taken from the source here; the pixels have to come from ApplyAdjustments.
    auto working = std::make_unique<Raster>(source.width, source.height);
    ApplyAdjustments(*working, source, adjustments);
    return working;
}

// The arguments follow the order of the record's fields, and 5 leaves a colour setting without
// effect. Sharpness, mirror and rotation keep their defaults.
ImageAdjustments Colours(int32_t intensity, int32_t brightness, int32_t warmth, int32_t saturation)
{
    ImageAdjustments adjustments;
    adjustments.intensity = intensity;
    adjustments.brightness = brightness;
    adjustments.warmth = warmth;
    adjustments.saturation = saturation;
    return adjustments;
}

ImageAdjustments Sharpness(int32_t sharpness)
{
    ImageAdjustments adjustments;
    adjustments.sharpness = sharpness;
    return adjustments;
}

}  // namespace

TEST(ImageAdjustments, NeutralRecordLeavesThePictureIdentical)
{
    const auto source = NoiseRaster(13, 7, 1);
    EXPECT_TRUE(SamePicture(*source, *Adjusted(*source, ImageAdjustments{})));
}

TEST(ImageAdjustments, MirrorFlipsLeftToRight)
{
    const auto source = NoiseRaster(5, 3, 2);
    ImageAdjustments adjustments;
    // Any nonzero value switches the mirror on, negative ones included; a later test uses 1.
    adjustments.mirror = -7;
    const auto mirrored = Adjusted(*source, adjustments);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // With a width of 5, column 0 lands in column 4 and the middle column 2 stays where it
            // is.
            EXPECT_EQ(PixelAt(*mirrored, 4 - x, y), PixelAt(*source, x, y)) << x << ", " << y;
        }
    }
}

TEST(ImageAdjustments, SharpnessChoosesBlurPassesOrSharpenStrength)
{
    // sharpness, blur passes, sharpen strength
    for (auto [sharpness, passes, strength] :
         {std::tuple{0, 5, 0}, {1, 4, 0}, {4, 1, 0}, {5, 0, 0}, {6, 0, 1}, {8, 0, 3}, {10, 0, 5}}) {
        const auto source = NoiseRaster(9, 8, 3);
        Raster expected(*source);
        ReferenceBlur(expected, passes);
        if (strength > 0) {
            ReferenceSharpen(expected, strength);
        }
        EXPECT_TRUE(SamePicture(expected, *Adjusted(*source, Sharpness(sharpness)))) << "sharpness " << sharpness;
    }
}

TEST(ImageAdjustments, SharpnessOutsideTheRangeIsClamped)
{
    const auto source = NoiseRaster(9, 8, 4);
    // Each end is tried one or a few steps outside the range and at the integer limit, where
    // careless arithmetic would overflow.
    for (auto [odd, clamped] : {std::pair{-3, 0}, {INT_MIN, 0}, {11, 10}, {INT_MAX, 10}}) {
        EXPECT_TRUE(SamePicture(*Adjusted(*source, Sharpness(clamped)), *Adjusted(*source, Sharpness(odd))))
            << "sharpness " << odd;
    }
}

TEST(ImageAdjustments, FiltersMatchTheirStraightforwardDefinitions)
{
    // 3 x 3 is the smallest size the filters work on, as the test of tiny pictures shows. 64 x 5
    // and 5 x 64 would expose a mix-up of width and height.
    for (auto [width, height] : {std::pair{3, 3}, {4, 3}, {17, 11}, {64, 5}, {5, 64}}) {
        const auto source = NoiseRaster(width, height, static_cast<uint32_t>(width * height));
        // 9 and 12 go beyond the five passes a record can ask for, so they are reached only by
        // calling Blur directly.
        for (int32_t passes : {1, 2, 5, 9, 12}) {
            Raster expected(*source);
            // The filters overwrite their raster, so each round needs new copies; otherwise the
            // effects would pile up from one round to the next.
            Raster actual(*source);
            ReferenceBlur(expected, passes);
            Blur(actual, passes);
            EXPECT_TRUE(SamePicture(expected, actual)) << width << "x" << height << " blur " << passes;
        }
        for (int32_t strength = 1; strength <= 5; ++strength) {
            Raster expected(*source);
            Raster actual(*source);
            ReferenceSharpen(expected, strength);
            Sharpen(actual, strength);
            EXPECT_TRUE(SamePicture(expected, actual)) << width << "x" << height << " sharpen " << strength;
        }
        // Covers negative angles, whole turns and more: 1000 degrees is two turns and 280 degrees.
        // The integer limits check that bringing the angle into range does not overflow.
        for (int32_t degrees : {1, 30, 90, -45, 180, 270, 359, 360, 1000, INT_MIN, INT_MAX}) {
            Raster expected(*source);
            Raster actual(*source);
            ReferenceRotate(expected, degrees);
            Rotate(actual, degrees);
            EXPECT_TRUE(SamePicture(expected, actual)) << width << "x" << height << " rotate " << degrees;
        }
    }
}

TEST(ImageAdjustments, ColoursMatchTheirStraightforwardDefinitionForEveryValue)
{
    const auto source = NoiseRaster(23, 29, 5);
    for (int32_t value = 0; value <= 10; ++value) {
        for (int32_t which = 0; which < 4; ++which) {
            std::array<int32_t, 4> p = {0, 0, 0, 0};
            // Maps the 0 to 10 scale of a record to percent: 0 becomes -100, 5 becomes 0 and 10
            // becomes 100. The other three stay at 0, so one colour setting acts alone.
            p[which] = value * 20 - 100;
            Raster expected(*source);
            Raster actual(*source);
            ReferenceAdjustColours(expected, p[0], p[1], p[2], p[3]);
            AdjustColours(actual, p[0], p[1], p[2], p[3]);
            EXPECT_TRUE(SamePicture(expected, actual)) << "value " << value << " of colour " << which;
        }
    }
    // All four at once, at the extremes where the intermediate values range furthest.
    for (auto [pI, pW, pB, pS] : {std::tuple{100, 100, 100, 100},
                                  {100, -100, -100, 100},
                                  {-100, 100, 100, -100},
                                  {100, 20, -100, 100},
                                  {-60, -20, 40, 80}}) {
        Raster expected(*source);
        Raster actual(*source);
        ReferenceAdjustColours(expected, pI, pW, pB, pS);
        AdjustColours(actual, pI, pW, pB, pS);
        EXPECT_TRUE(SamePicture(expected, actual)) << pI << " " << pW << " " << pB << " " << pS;
    }
}

TEST(ImageAdjustments, TinyPicturesAreNotChangedByEitherFilter)
{
    // Both filters need at least three pixels in each direction, so 9 x 2 is left alone although
    // it is wide enough. Sharpness 0 and 4 ask for a blur, 6 and 10 for sharpening.
    for (auto [width, height] : {std::pair{2, 2}, {1, 1}, {2, 9}, {9, 2}}) {
        const auto source = NoiseRaster(width, height, 6);
        for (int32_t sharpness : {0, 4, 6, 10}) {
            EXPECT_TRUE(SamePicture(*source, *Adjusted(*source, Sharpness(sharpness))))
                << width << "x" << height << " sharpness " << sharpness;
        }
    }
}

TEST(ImageAdjustments, UniformGreyIsAFixedPoint)
{
    // Equal neighbours leave blur and sharpen nothing to change, and any average of three equal
    // channels is 100 again, so fading to or from grey has no effect. Brightness and warmth are
    // not in the list because they do move a plain grey.
    const auto grey = UniformRaster(6, 5, 100, 100, 100);
    struct Case {
        const char* what;
        ImageAdjustments adjustments;
    };
    const Case cases[] = {
        {"sharpen 6", Sharpness(6)},
        {"sharpen 10", Sharpness(10)},
        {"blur 0", Sharpness(0)},
        {"saturation 0", Colours(5, 5, 5, 0)},
        {"saturation 3", Colours(5, 5, 5, 3)},
        {"saturation 10", Colours(5, 5, 5, 10)},
        {"intensity 0", Colours(0, 5, 5, 5)},
        {"intensity 2", Colours(2, 5, 5, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SamePicture(*grey, *Adjusted(*grey, c.adjustments))) << c.what;
    }
}

TEST(ImageAdjustments, RotationByNinetyTurnsClockwiseAndWhitensUncoveredCorners)
{
    // A marked pixel on a plain ground makes the direction of the turn visible, which a uniform
    // picture could not show.
    auto source = UniformRaster(9, 5, 10, 20, 30);
    uint8_t* above = source->PixelAddress(4, 1);  // just above the centre (4, 2)
    above[0] = 1;
    above[1] = 2;
    above[2] = 3;
    ImageAdjustments adjustments;
    adjustments.rotation = 90;
    const auto turned = Adjusted(*source, adjustments);
    // The mark sits one pixel above the centre (4, 2). A clockwise quarter turn takes it one pixel
    // to the right of the centre, to (5, 2); a turn the other way would put it at (3, 2).
    EXPECT_EQ(PixelAt(*turned, 5, 2), (std::array{1, 2, 3}));
    // Corner (0, 0) lies 4 left of and 2 above the centre. Turned back, that is 2 left and 4
    // below, source pixel (2, 6), which is outside a picture 5 high and so becomes white.
    for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 4}, {8, 4}}) {
        EXPECT_EQ(PixelAt(*turned, x, y), (std::array{255, 255, 255})) << x << ", " << y;
    }
    EXPECT_EQ(PixelAt(*turned, 4, 2), (std::array{10, 20, 30}));
}

TEST(ImageAdjustments, ColourExtremes)
{
    // Bytes are blue, green, red.
    struct Case {
        const char* what;
        ImageAdjustments adjustments;
        std::array<uint8_t, 3> before;
        // Holds int, not bytes, to match the type PixelAt returns in the comparison.
        std::array<int, 3> after;
    };
    // Brightness 10 turns 200 into 300, which stops at 255, and brightness 0 turns 10 into -90,
    // which stops at 0. The grey value 103 equals the mean of the three channels, 310 / 3, rounded
    // down.
    const Case cases[] = {
        {"brightness 10 adds 100 and clamps", Colours(5, 10, 5, 5), {10, 100, 200}, {110, 200, 255}},
        {"brightness 0 subtracts 100 and clamps", Colours(5, 0, 5, 5), {10, 100, 200}, {0, 0, 100}},
        {"intensity 10 doubles and clamps", Colours(10, 5, 5, 5), {10, 100, 200}, {20, 200, 255}},
        {"intensity 0 turns grey", Colours(0, 5, 5, 5), {10, 100, 200}, {103, 103, 103}},
        {"saturation 0 turns grey", Colours(5, 5, 5, 0), {10, 100, 200}, {103, 103, 103}},
        {"warmth 10 moves mid-grey towards orange", Colours(5, 5, 10, 5), {128, 128, 128}, {77, 125, 178}},
        {"warmth 0 moves mid-grey towards blue", Colours(5, 5, 0, 5), {128, 128, 128}, {176, 107, 87}},
        {"warmth leaves black and white alone", Colours(5, 5, 10, 5), {0, 255, 0}, {0, 255, 0}},
        {"saturation 10 pushes away from luminance", Colours(5, 5, 5, 10), {10, 100, 200}, {0, 60, 255}},
    };
    for (const Case& c : cases) {
        // At 2 x 2 the picture is too small for blur or sharpen, so the result comes from the
        // colour step alone.
        const auto source = UniformRaster(2, 2, c.before[0], c.before[1], c.before[2]);
        EXPECT_EQ(PixelAt(*Adjusted(*source, c.adjustments), 1, 1), c.after) << c.what;
    }
}

TEST(ImageAdjustments, ColourValuesOutsideTheRangeAreClamped)
{
    const auto source = NoiseRaster(7, 6, 7);
    for (auto [odd, clamped] : {std::pair{-1, 0}, {INT_MIN, 0}, {11, 10}, {INT_MAX, 10}}) {
        for (int32_t which = 0; which < 4; ++which) {
            // Everything else stays at the neutral 5, so a difference points to the one setting
            // named in the message.
            std::array<int32_t, 4> oddValues = {5, 5, 5, 5};
            std::array<int32_t, 4> clampedValues = {5, 5, 5, 5};
            oddValues[which] = odd;
            clampedValues[which] = clamped;
            const auto expected =
                Adjusted(*source, Colours(clampedValues[0], clampedValues[1], clampedValues[2], clampedValues[3]));
            const auto actual = Adjusted(*source, Colours(oddValues[0], oddValues[1], oddValues[2], oddValues[3]));
            EXPECT_TRUE(SamePicture(*expected, *actual)) << "value " << odd << " of colour " << which;
        }
    }
}

TEST(CropToRect, CutsOutTheRectangle)
{
    const auto source = NoiseRaster(100, 80, 8);
    // CropToRect replaces the raster's size and pixels in place, so the source is kept for the
    // comparison.
    Raster cropped(*source);
    // The rectangle is given in fractions of the picture: left 0.25 x 100 = 25, top 0.25 x 80 =
    // 20, size 50 x 40.
    CropToRect(cropped, {0.25f, 0.25f, 0.5f, 0.5f});
    ASSERT_EQ(cropped.width, 50);
    ASSERT_EQ(cropped.height, 40);
    // 50 pixels take 150 bytes, and rows are padded to a multiple of four, which gives 152.
    EXPECT_EQ(cropped.stride, 152);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 50; ++x) {
            ASSERT_EQ(PixelAt(cropped, x, y), PixelAt(*source, 25 + x, 20 + y)) << x << ", " << y;
        }
    }
}

TEST(CropToRect, RectanglesReachingOutsideAreClampedIntoThePicture)
{
    // left, top, width, height -> x0, y0, width, height of a 100 x 80 picture
    struct Case {
        CropRect rect;
        std::array<int32_t, 4> pixels;
    };
    // The origin is clamped first and the size after it: left -0.5 with width 1 starts at 0 and
    // still keeps all 100 columns. A left edge of 0.5 with width 1 is cut to the 50 columns that
    // remain. An origin at or past the far edge moves to the last pixel, (99, 79), and a zero or
    // negative size becomes one pixel. Values like 1e30 do not fit into an integer, so they must
    // be limited before conversion.
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 100, 80}},         {{-0.5f, -0.25f, 1, 1}, {0, 0, 100, 80}},
        {{0.5f, 0.5f, 1, 1}, {50, 40, 50, 40}},  {{0.1f, 0.1f, 0, 0}, {10, 8, 1, 1}},
        {{0.2f, 0.2f, -1, -3}, {20, 16, 1, 1}},  {{1, 1, 0.5f, 0.5f}, {99, 79, 1, 1}},
        {{5, -5, 1e30f, 1e30f}, {99, 0, 1, 80}}, {{-1e30f, 1e30f, 0.001f, 2}, {0, 79, 1, 1}},
    };
    const auto source = NoiseRaster(100, 80, 9);
    for (const Case& c : cases) {
        Raster cropped(*source);
        CropToRect(cropped, c.rect);
        const auto [x0, y0, width, height] = c.pixels;
        // The sizes are asserted before pixels are read, because the last-pixel check would
        // otherwise reach outside a smaller raster.
        ASSERT_EQ(cropped.width, width) << c.rect.left << " " << c.rect.top;
        ASSERT_EQ(cropped.height, height) << c.rect.left << " " << c.rect.top;
        EXPECT_EQ(PixelAt(cropped, 0, 0), PixelAt(*source, x0, y0));
        // The first and last pixel together fix both the position and the extent of the cut.
        EXPECT_EQ(PixelAt(cropped, width - 1, height - 1), PixelAt(*source, x0 + width - 1, y0 + height - 1));
    }
}

TEST(ImageAdjustments, ChangesNothingOnlyForRecordsThatLeaveThePictureAsItIs)
{
    // The numbers in each record are mirror, rotation, sharpness, intensity, brightness, warmth
    // and saturation, in that order.
    const struct {
        const char* what;
        ImageAdjustments adjustments;
        bool changesNothing;
    } cases[] = {
        {"the neutral record", {}, true},
        {"a mirror", {1, 0, 5, 5, 5, 5, 5}, false},
        {"a rotation", {0, 90, 5, 5, 5, 5, 5}, false},
        {"a whole turn is still a rotation", {0, 360, 5, 5, 5, 5, 5}, false},
        {"sharpness", {0, 0, 6, 5, 5, 5, 5}, false},
        {"a blur", {0, 0, 4, 5, 5, 5, 5}, false},
        {"intensity", {0, 0, 5, 4, 5, 5, 5}, false},
        {"brightness", {0, 0, 5, 5, 6, 5, 5}, false},
        {"warmth", {0, 0, 5, 5, 5, 0, 5}, false},
        {"saturation", {0, 0, 5, 5, 5, 5, 10}, false},
        {"values clamped far away", {0, 0, 99, 5, 5, 5, -7}, false},
    };
    // Noise makes each change visible; a plain picture would look the same after a mirror or a
    // blur.
    const auto picture = NoiseRaster(23, 17, 31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer depends on the settings and not on the picture: a rotation of 360 counts as a
        // change even if the pixels come out the same.
        EXPECT_EQ(ChangesNothing(c.adjustments), c.changesNothing);
        Raster working(picture->width, picture->height);
        ApplyAdjustments(working, *picture, c.adjustments);
        if (c.changesNothing) {
            EXPECT_TRUE(SamePicture(*picture, working));
        } else if (c.adjustments.rotation != 360) {
            // The whole turn is left out of this check, so nothing is claimed about its pixels.
            EXPECT_FALSE(SamePicture(*picture, working));
        }
    }
}
