// The regions outside which the overlay layer is transparent, and blending
// through them.
#include "base/dib_stride.h"
#include "tests/playback/overlay_fixture.h"
#include "tests/support/uniform_raster.h"

#include <vector>

namespace overlay_test {
namespace {

// The view is no whole multiple of the 200 by 150 mask. The ratios are 2/3 and 3/4, so mask pixels
// cover uneven numbers of layer pixels.
constexpr int32_t kViewWidth = 300;
constexpr int32_t kViewHeight = 200;
// The test visits every second entry, 0, 2, 4, 6 and 8, so an odd count includes both the first
// and the last.
constexpr int32_t kEntries = 9;

// The kinds range from a layer where only captions show (Clear) to one that is visible everywhere
// (Opaque), with a hollow frame and scattered points between them.
enum class Mask { Border, Clear, Opaque, Speckled };

// A 200 x 150 mask: black shows the frame picture, white hides it.
std::unique_ptr<Raster> MaskRaster(Mask kind)
{
    auto mask = UniformRaster(200, 150, 255, 255, 255);
    for (int32_t y = 0; y < 150; ++y) {
        for (int32_t x = 0; x < 200; ++x) {
            uint8_t grey = 255;
            switch (kind) {
                case Mask::Border:
                    // The band is 12 pixels wide on all four sides: 200 - 188 and 150 - 138 are
                    // both 12. At the ratio of 3/4 the top band covers 16 layer rows.
                    grey = x < 12 || y < 12 || x >= 188 || y >= 138 ? 0 : 255;
                    break;
                case Mask::Clear:
                    break;
                case Mask::Opaque:
                    grey = 0;
                    break;
                case Mask::Speckled:
                    // Hits lie 29 columns apart in a row and differ in grey. In row 0, x = 0 gives
                    // grey 0 and alpha 255, x = 29 gives grey 29 and alpha 226. Sums above 255
                    // wrap in the cast.
                    grey = (x * 7 + y * 13) % 29 == 0 ? uint8_t(x + y) : 255;
                    break;
            }
            std::memset(mask->PixelAddress(x, y), grey, 3);
        }
    }
    return mask;
}

// A frame picture with the mask and three captions that travel and fade.
std::unique_ptr<Show> RegionShow(Mask kind)
{
    auto show = OneStepShow();
    show->framePictureOn = 1;
    show->framePicture = UniformRaster(200, 150, 30, 60, 90);
    show->frameMask = MaskRaster(kind);
    MorphStep& step = *show->steps[0];
    step.captionsOn = 1;
    step.secondCaptionOn = 1;
    step.captionA = Caption("Leaving", -60);
    step.captionA.motion = 1;
    step.captionB = Caption("Arriving", -60);
    step.captionB.motion = 3;
    step.captionB.posY = 80;
    show->showCaptionOn = 1;
    show->showCaption = Caption("Show", -40);
    show->showCaption.fade = 1;
    show->showCaption.posX = 90;
    return show;
}

// Right and bottom edges are exclusive, so regions that touch share no pixel. Without regions
// nothing is inside.
bool Inside(const std::vector<RECT>& regions, int32_t x, int32_t y)
{
    for (const RECT& r : regions) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

// At each entry: the regions lie on the layer without overlapping, hold
// every pixel that is not transparent and its neighbours (which filtering
// reaches), and blending through them gives the bitmap blending the whole
// layer gives.
TEST(LayerRegions, HoldEveryVisiblePixelAndBlendLikeTheWholeLayer)
{
    for (Mask kind : {Mask::Border, Mask::Clear, Mask::Opaque, Mask::Speckled}) {
        auto show = RegionShow(kind);
        LayerFixture fixture;
        FakePosition position;
        position.stepEntries = position.entries = kEntries;
        ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, kViewWidth, kViewHeight, 1024));
        const OverlaySurface& layer = fixture.surface;
        for (int32_t entry = 0; entry < kEntries; entry += 2) {
            SCOPED_TRACE(testing::Message() << "mask " << int(kind) << ", entry " << entry);
            position.before = position.current = entry;
            UpdateOverlays(fixture.layer, *show, position, 0);
            // Refers to the layer's own list, which the next update changes, so it is used only
            // within this entry.
            const std::vector<RECT>& regions = fixture.layer.regions;
            for (size_t i = 0; i < regions.size(); ++i) {
                const RECT& r = regions[i];
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= layer.width && r.bottom <= layer.height) << r;
                for (size_t j = 0; j < i; ++j) {
                    // Compares each pair once. An overlap would matter because a translucent pixel
                    // in two regions would be blended twice.
                    EXPECT_TRUE(CRect(r).Intersection(regions[j]).IsRectEmpty()) << r;
                }
            }
            int visible = 0;
            for (int32_t y = 0; y < layer.height; ++y) {
                for (int32_t x = 0; x < layer.width; ++x) {
                    if (LayerPixel(layer, x, y)[3] == 0) {
                        continue;
                    }
                    ++visible;
                    // The neighbourhood is cut at the layer's edges: the corner pixel (0, 0) asks
                    // for 4 pixels instead of 9.
                    for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, layer.height - 1); ++ny) {
                        for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, layer.width - 1); ++nx) {
                            ASSERT_TRUE(Inside(regions, nx, ny)) << "pixel " << nx << "," << ny;
                        }
                    }
                }
            }
            // Some caption or frame pixel must show at each visited entry, also with the Clear
            // mask, or the check above would have tested nothing.
            EXPECT_GT(visible, 0);

            const int32_t stride = DibStride(kViewWidth, 24);
            std::vector<uint8_t> whole(size_t(stride) * kViewHeight);
            for (size_t i = 0; i < whole.size(); ++i) {
                // A varied background makes a skipped or misplaced blend visible. Rows differ too:
                // the stride is 900 bytes, and 900 * 7 leaves 156 modulo 256.
                whole[i] = uint8_t(i * 7);
            }
            std::vector<uint8_t> throughRegions = whole;
            BlendOverlaysInto(layer, whole.data(), kViewWidth, kViewHeight, stride);
            BlendOverlayRegions(layer, regions, throughRegions.data(), kViewWidth, kViewHeight, stride);
            // Compares the entire bitmaps, so pixels outside the regions must come out of the
            // whole-layer blend unchanged.
            EXPECT_TRUE(whole == throughRegions);
        }
    }
}

// A clip rectangle that leaves part of the layer out leaves that part
// unknown: the whole layer is one region.
TEST(LayerRegions, ClipSmallerThanTheLayerMakesTheWholeLayerARegion)
{
    auto show = RegionShow(Mask::Clear);
    LayerFixture fixture;
    FakePosition position;
    position.stepEntries = position.entries = kEntries;
    ASSERT_TRUE(ComposeOverlays(fixture.layer, *show, position, 0, kViewWidth, kViewHeight, 1024));
    // Must follow the composition, which sets the clip to the full layer. Leaving out the single
    // column 0 is enough.
    fixture.surface.clip = {1, 0, kViewWidth, kViewHeight};
    UpdateOverlays(fixture.layer, *show, position, 0);
    ASSERT_EQ(fixture.layer.regions.size(), 1u);
    EXPECT_EQ(fixture.layer.regions[0], (RECT{0, 0, kViewWidth, kViewHeight}));
}

}  // namespace
}  // namespace overlay_test
