// The frame picture cache and the layer's size and dirty flag.
#include "tests/playback/overlay_fixture.h"
#include "tests/support/uniform_raster.h"

#include <vector>

namespace overlay_test {
namespace {

// A raster whose pixel (x, y) has blue x, green y and red from the seed.
std::unique_ptr<Raster> Indexed(int32_t w, int32_t h, uint8_t red)
{
    // Both coordinates are stored as bytes, so a colour names its source pixel only while neither
    // side exceeds 256. The largest raster made here is 64 by 48.
    auto raster = std::make_unique<Raster>(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = raster->PixelAddress(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = red;
        }
    }
    return raster;
}

// Takes ownership of both rasters. Either may be null, which the test of incomplete frame pictures
// uses to leave one out.
std::unique_ptr<Show> FrameShow(std::unique_ptr<Raster> picture, std::unique_ptr<Raster> mask)
{
    auto show = OneStepShow();
    show->framePictureOn = 1;
    show->framePicture = std::move(picture);
    show->frameMask = std::move(mask);
    return show;
}

TEST(FrameOverlay, PictureAndMaskAreScaledByRunningSumsOfTheRatios)
{
    struct Case {
        int32_t sourceW, sourceH, viewW, viewH;
        // Each target index reads the source at the whole part of its running sum. Five columns
        // from three add 3/5 each time: 0, 0.6, 1.2, 1.8, 2.4 give 0, 0, 1, 1, 2. Two rows from
        // five add 2.5: 0 and 2.5 give 0 and 2.
        std::vector<int> columns, rows;  // source column and row of each target column and row
    } const cases[] = {
        {3, 2, 5, 4, {0, 0, 1, 1, 2}, {0, 0, 1, 1}},  // ratios 0.6 and 0.5
        {7, 5, 3, 2, {0, 2, 4}, {0, 2}},              // ratios 7/3 and 2.5
        {4, 4, 4, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceW << "x" << c.sourceH << " onto " << c.viewW << "x" << c.viewH);
        // The mask's grey level (10 + 20 + 31) / 3 = 20 gives alpha 235.
        auto show = FrameShow(Indexed(c.sourceW, c.sourceH, 77), UniformRaster(c.sourceW, c.sourceH, 10, 20, 31));
        LayerFixture fixture;
        FakePosition position;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, c.viewW, c.viewH, 1024));
        ASSERT_TRUE(fixture.layer.frameOverlay);
        const OverlaySurface& frame = *fixture.layer.frameOverlay;
        ASSERT_EQ(frame.width, c.viewW);
        ASSERT_EQ(frame.height, c.viewH);
        for (int32_t i = 0; i < c.viewH; ++i) {
            for (int32_t j = 0; j < c.viewW; ++j) {
                const uint8_t* p = LayerPixel(frame, j, i);
                // The surface holds red, green, blue, alpha, while the raster holds blue first.
                // The seed is therefore read at index 0 and the source column, stored as blue, at
                // index 2.
                EXPECT_EQ(p[0], 77);
                EXPECT_EQ(p[1], c.rows[i]) << j << "," << i;
                EXPECT_EQ(p[2], c.columns[j]) << j << "," << i;
                EXPECT_EQ(p[3], 235);
            }
        }
        // Every frame starts from the frame picture.
        UpdateOverlays(fixture.layer, *show, position, 0);
        // With no caption to stamp, the layer must equal the cached picture byte for byte. One
        // byte count serves both because they have the same size.
        EXPECT_EQ(std::memcmp(fixture.surface.pixels.get(), frame.pixels.get(), size_t(c.viewH) * frame.stride), 0);
    }
}

TEST(FrameOverlay, MaskOfAnotherSizeSetsOnlyTheAlpha)
{
    // A 1 by 2 mask: white on top (alpha 0), black below (alpha 255).
    auto mask = UniformRaster(1, 2, 0, 0, 0);
    std::memset(mask->PixelAddress(0, 0), 255, 3);
    // Picture and mask are scaled separately, each by its own ratio. The mask's two rows over four
    // target rows add 0.5 each time, so rows 0 and 1 read the white pixel and rows 2 and 3 the
    // black one.
    auto show = FrameShow(UniformRaster(8, 8, 1, 2, 3), std::move(mask));
    LayerFixture fixture;
    FakePosition position;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 4, 4, 1024));
    const OverlaySurface& frame = *fixture.layer.frameOverlay;
    for (int32_t y = 0; y < 4; ++y) {
        // The last column is the one a wrong width would spoil: the mask's ratio is 1/4, and 3 *
        // 0.25 = 0.75 still reads its only column.
        const uint8_t* p = LayerPixel(frame, 3, y);
        // The colour is the picture's in all four rows, also where alpha is 0, so it is not
        // multiplied by the alpha.
        EXPECT_EQ(RGB(p[0], p[1], p[2]), RGB(3, 2, 1));
        EXPECT_EQ(p[3], y < 2 ? 0 : 255) << y;
    }
}

TEST(FrameOverlay, IncompleteFramePictureIsDroppedAndDisabledOverlaysKeepIt)
{
    auto show = FrameShow(UniformRaster(2, 2, 0, 0, 0), UniformRaster(2, 2, 0, 0, 0));
    show->overlayEveryStep = 1;
    LayerFixture fixture;
    FakePosition position;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 6, 6, 1024));
    // A plain pointer to the surface the layer owns. It is compared later to tell a kept cache
    // from a rebuilt one.
    const OverlaySurface* built = fixture.layer.frameOverlay.get();
    ASSERT_TRUE(built);

    // Overlays disabled: a recomposition for the step's caption leaves the
    // cache alone, and frames do not show it.
    show->steps[0]->captionsOn = 1;
    // The caption gives the composition something to show although overlays are disabled, so the
    // call below still returns true.
    show->steps[0]->captionA = Caption("Step", -300);
    fixture.layer.overlaysEnabled = false;
    fixture.layer.overlayDirty = true;
    std::memset(built->pixels.get(), 255, size_t(built->height) * built->stride);
    EXPECT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 6, 6, 1024));
    EXPECT_FALSE(fixture.layer.overlayDirty);
    EXPECT_EQ(fixture.layer.frameOverlay.get(), built);
    EXPECT_EQ(LayerPixel(*built, 0, 0)[3], 255);
    UpdateOverlays(fixture.layer, *show, position, 0);
    // The cache is opaque everywhere, so alpha 0 here shows that it was not copied to the layer.
    EXPECT_EQ(LayerPixel(fixture.surface, 5, 5)[3], 0);

    // The three rounds lack one thing each: 0 has the picture switched off, 1 has no picture, 2
    // has no mask.
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        auto partial = FrameShow(missing == 1 ? nullptr : UniformRaster(2, 2, 0, 0, 0),
                                 missing == 2 ? nullptr : UniformRaster(2, 2, 0, 0, 0));
        partial->framePictureOn = missing != 0;
        // Overlays on every step keep the result true without a usable frame picture, so only the
        // dropped cache tells the rounds from a complete one.
        partial->overlayEveryStep = 1;
        LayerFixture other;
        // The planted cache already has the view's size of 6 by 6, so a change of size cannot be
        // what removes it.
        other.layer.frameOverlay = std::make_unique<OverlaySurface>(6, 6);
        EXPECT_TRUE(ComposeOverlays(other.layer, *partial, position, 0, 6, 6, 1024));
        EXPECT_FALSE(other.layer.frameOverlay);
    }
}

TEST(OverlayLayer, AppliesOnlyWithCaptionsOrAnEnabledFrameOrEveryStep)
{
    struct Case {
        const char* name;
        bool enabled, everyStep, frame, stepCaption;
        bool applies;
    } const cases[] = {
        {"nothing", true, false, false, false, false},
        {"every step", true, true, false, false, true},
        {"every step, disabled", false, true, false, false, false},
        {"frame picture", true, false, true, false, true},
        {"frame picture, disabled", false, false, true, false, false},
        {"step caption, disabled", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto show = c.frame ? FrameShow(UniformRaster(2, 2, 0, 0, 0), UniformRaster(2, 2, 0, 0, 0)) : OneStepShow();
        show->overlayEveryStep = c.everyStep;
        // The captions are switched on in every case, so the switch alone is not enough: "nothing"
        // has it on and still does not apply.
        show->steps[0]->captionsOn = 1;
        if (c.stepCaption) {
            show->steps[0]->captionA = Caption("Step");
        }
        LayerFixture fixture;
        fixture.layer.overlaysEnabled = c.enabled;
        fixture.layer.overlayDirty = true;
        FakePosition position;
        EXPECT_EQ(ComposeOverlays(fixture.layer, *show, position, 0, 50, 40, 1024), c.applies);
        // The flag is cleared also when the result is false, so a show without overlays is not
        // left asking for another composition.
        EXPECT_FALSE(fixture.layer.overlayDirty);
    }
    // A step index that names no step has no captions.
    auto show = OneStepShow();
    show->steps[0]->captionsOn = 1;
    // Step 0 has a caption that would make the result true, so an index of 1 or -1 that was
    // clamped to it would fail the checks below.
    show->steps[0]->captionA = Caption("Step");
    LayerFixture fixture;
    FakePosition position;
    EXPECT_FALSE(ComposeOverlays(fixture.layer, *show, position, 1, 50, 40, 1024));
    EXPECT_FALSE(ComposeOverlays(fixture.layer, *show, position, -1, 50, 40, 1024));
}

TEST(OverlayLayer, SizeIsTheViewCappedAtTheTextureEdgeAndAResizeRebuilds)
{
    auto show = FrameShow(UniformRaster(2, 2, 50, 50, 50), UniformRaster(2, 2, 0, 0, 0));
    LayerFixture fixture;
    FakePosition position;
    struct Case {
        // Each side is capped on its own and the proportions are not kept: 1200 by 900 with an
        // edge of 1024 becomes 1024 by 900, and 300 by 2000 with 512 becomes 300 by 512.
        int32_t viewW, viewH, edge, layerW, layerH;
    } const cases[] = {{640, 480, 1024, 640, 480},
                       {1280, 1024, 1024, 1024, 1024},
                       {1200, 900, 1024, 1024, 900},
                       {300, 2000, 512, 300, 512}};
    // One fixture goes through all the cases, so each case after the first resizes a layer that
    // already exists, without the dirty flag being set here.
    for (const Case& c : cases) {
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, c.viewW, c.viewH, c.edge));
        EXPECT_EQ(fixture.surface.width, c.layerW);
        EXPECT_EQ(fixture.surface.height, c.layerH);
        EXPECT_EQ(fixture.surface.clip, (RECT{0, 0, c.layerW, c.layerH}));
        EXPECT_EQ(fixture.layer.frameOverlay->width, c.layerW);
        EXPECT_EQ(fixture.layer.frameOverlay->height, c.layerH);
        // The black mask would give alpha 255. Composition only builds the cache and clears the
        // layer; the frame picture reaches the layer with an update.
        EXPECT_EQ(LayerPixel(fixture.surface, c.layerW - 1, c.layerH - 1)[3], 0);  // cleared
    }

    // Same size and not dirty: the frame picture is not scaled again.
    show->framePicture->PixelAddress(0, 0)[0] = 99;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 300, 2000, 512));
    EXPECT_EQ(LayerPixel(*fixture.layer.frameOverlay, 0, 0)[2], 50);
    // Changed picture contents are picked up at an unchanged size only through this flag.
    fixture.layer.overlayDirty = true;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, 300, 2000, 512));
    EXPECT_EQ(LayerPixel(*fixture.layer.frameOverlay, 0, 0)[2], 99);
}

// Within one composition an update restores only what the last one
// stamped: at every entry of a step whose two captions travel and fade
// over the frame picture, the layer is the one a whole reset gives, also
// once the frame picture is switched off and on without a recomposition.
TEST(OverlayLayer, AnUpdateWithinACompositionLeavesWhatAWholeResetLeaves)
{
    // The white mask makes the whole picture transparent, but its colours still vary by position.
    // The byte comparison below thus notices a restore from the wrong place that alpha alone would
    // not show.
    auto show = FrameShow(Indexed(64, 48, 7), UniformRaster(64, 48, 255, 255, 255));
    MorphStep& step = *show->steps[0];
    step.captionsOn = 1;
    step.secondCaptionOn = 1;
    step.captionA = Caption("Leaving", -60);
    step.captionA.motion = 2;
    step.captionA.fade = 1;
    step.captionB = Caption("Arriving", -60);
    step.captionB.motion = 3;
    step.captionB.fade = 1;
    FakePosition position;
    position.stepEntries = position.entries = 12;
    LayerFixture updated;
    LayerFixture reset;
    ASSERT_TRUE(ComposeOverlays(updated.layer, *show, position, 0, 320, 240, 1024));
    ASSERT_TRUE(ComposeOverlays(reset.layer, *show, position, 0, 320, 240, 1024));
    // Both layers are composed at the same size, so this byte count holds for both.
    const size_t bytes = size_t(updated.surface.height) * updated.surface.stride;
    int32_t stamped = 0;
    for (int32_t entry = 0; entry < position.entries; ++entry) {
        SCOPED_TRACE(entry);
        position.current = position.before = entry;
        // The frame picture away for a few entries, as when overlays are switched off.
        updated.layer.overlaysEnabled = reset.layer.overlaysEnabled = entry < 5 || entry > 7;
        UpdateOverlays(updated.layer, *show, position, 0);
        // Without a record of the last update the next one resets the whole layer. The other
        // fixture keeps its record and restores only what was stamped.
        reset.layer.lastUpdate.reset();
        UpdateOverlays(reset.layer, *show, position, 0);
        stamped += updated.layer.stamps.empty() ? 0 : 1;
        // Stops at the first difference, since each later entry of the updated layer builds on
        // this one.
        ASSERT_EQ(std::memcmp(updated.surface.pixels.get(), reset.surface.pixels.get(), bytes), 0);
        EXPECT_EQ(updated.layer.regions, reset.layer.regions);
    }
    // Guards against an empty comparison: at least 8 of the 12 entries must have stamped a
    // caption.
    EXPECT_GE(stamped, 8);
}

}  // namespace
}  // namespace overlay_test
