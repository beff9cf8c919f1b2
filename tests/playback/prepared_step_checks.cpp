/*
 * Makes a fixed mixture of steps and compares what is prepared from such steps byte for byte.
 * Nothing in the mixture is random, so two shows filled the same way can be prepared separately
 * and must then match exactly. The comparisons return an AssertionResult that says what differs;
 * SamePreparation applies SamePicture to each of the two frame rasters, while SameMesh compares
 * the steps themselves.
 */
#include "tests/playback/prepared_step_checks.h"

#include "tests/playback/presenter_rig.h"

#include <cstring>

void AddMixedSteps(Show& show)
{
    // The pictures come first because steps refer to them by the slot AddImage returns. Sizes and
    // seeds differ, so mixing up two pictures shows.
    const int32_t wide = AddImage(show, BlockRaster(40, 30, 5, 1));
    const int32_t tall = AddImage(show, BlockRaster(24, 36, 4, 2));
    const int32_t flat = AddImage(show, BlockRaster(50, 20, 5, 3));

    MorphStep& morph = AddStep(show, step_kind::kMorph, wide, tall);
    morph.cropA = CropRect{0.1f, 0.2f, 0.8f, 0.7f};
    morph.adjustA.brightness = 7;
    morph.adjustB.mirror = 1;
    // The three points do not lie on one line, and each is placed differently in picture B, so the
    // mesh has a real area and a real movement.
    AddKeyPoint(morph, 0.3f, 0.3f, 0.4f, 0.35f);
    AddKeyPoint(morph, 0.7f, 0.6f, 0.6f, 0.7f);
    AddKeyPoint(morph, 0.5f, 0.8f, 0.5f, 0.75f);
    std::strcpy(morph.captionA.text, "Ahead");
    morph.captionA.colour = 0x00FFFFFF;
    morph.captionA.font.lfHeight = -12;
    std::strcpy(morph.captionA.font.lfFaceName, "DejaVu Sans");
    morph.captionsOn = 1;

    MorphStep& warp = AddStep(show, step_kind::kWarp, flat, 0);
    warp.adjustA.saturation = 2;
    warp.cropA = CropRect{0, 0, 0.5f, 1};
    AddKeyPoint(warp, 0.5f, 0.5f, 0.45f, 0.55f);

    AddStep(show, step_kind::kMorph, tall, 0);  // no picture B: does not play

    MorphStep& panZoom = AddStep(show, step_kind::kPanZoom, wide, 0);
    panZoom.cropB = CropRect{0.25f, 0.25f, 0.5f, 0.5f};
    panZoom.adjustA.rotation = 1;

    MorphStep& back = AddStep(show, step_kind::kMorph, flat, wide);
    back.adjustB.intensity = 3;
    back.pauseMiddle = 1;
    AddKeyPoint(back, 0.2f, 0.2f, 0.3f, 0.25f);
}

testing::AssertionResult SamePicture(const Raster& expected, const Raster& actual)
{
    // Sizes are compared first, since the row loop takes its width and height from expected alone.
    if (expected.width != actual.width || expected.height != actual.height) {
        return testing::AssertionFailure() << actual.width << " x " << actual.height << " instead of " << expected.width
                                           << " x " << expected.height;
    }
    for (int32_t i = 0; i < expected.height; ++i) {
        // Compares three bytes per pixel, 150 for a width of 50; whatever a stored row holds
        // beyond that does not count.
        if (std::memcmp(expected.StoredRow(i), actual.StoredRow(i), static_cast<size_t>(expected.width) * 3) != 0) {
            return testing::AssertionFailure() << "stored row " << i << " differs";
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult SamePreparation(const StepRasters& expected, const StepRasters& actual)
{
    // Picture A is checked first, and a difference there is returned without looking at B.
    if (testing::AssertionResult same = SamePicture(expected.frameRasterA, actual.frameRasterA); !same) {
        return same << " in frameRasterA";
    }
    return SamePicture(expected.frameRasterB, actual.frameRasterB) << " in frameRasterB";
}

testing::AssertionResult SameMesh(const MorphStep& expected, const MorphStep& actual)
{
    // The point and triangle arrays are compared over their full size, so unused elements must
    // match too. Coordinates are compared by their bytes, without a tolerance. If the failure
    // message shows equal counts, the contents of the arrays differ.
    const bool same = expected.meshBuilt == actual.meshBuilt && expected.pointCount == actual.pointCount &&
                      expected.triangleCount == actual.triangleCount &&
                      std::memcmp(expected.pointsA, actual.pointsA, sizeof expected.pointsA) == 0 &&
                      std::memcmp(expected.pointsB, actual.pointsB, sizeof expected.pointsB) == 0 &&
                      std::memcmp(expected.triangles, actual.triangles, sizeof expected.triangles) == 0;
    if (!same) {
        return testing::AssertionFailure()
               << "meshes differ: built " << actual.meshBuilt << ", " << actual.pointCount << " points, "
               << actual.triangleCount << " triangles instead of built " << expected.meshBuilt << ", "
               << expected.pointCount << " points, " << expected.triangleCount;
    }
    return testing::AssertionSuccess();
}
