// Per-frame cost of the overlay layer on a 1920 by 1080 bitmap (layer 1024
// by 1024): rebuilding the layer from the frame picture with three captions,
// blending it into the bitmap (all of it, and through the regions outside
// which it is transparent), the same for the bitmap presenter's layer as
// large as the bitmap, and the recomposition after a resize.
#include "base/dib_stride.h"
#include "playback/overlay_layer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

// A fixed place in a playlist of 400 entries: the step starts after 100 entries and has 200, so
// entry 150 lies a quarter of the way through it. Nothing moves between iterations, so each one
// has the same captions to draw.
struct Position : PlaylistPosition {
    int32_t CountStepEntries(int32_t) const override { return 200; }
    int32_t CountStepEntriesBefore(int32_t) const override { return 100; }
    int32_t EntryCount() const override { return 400; }
    int32_t CurrentEntry() const override { return 150; }
};

CaptionStyle Caption(const char* text, int32_t motion)
{
    CaptionStyle caption;
    std::snprintf(caption.text, sizeof caption.text, "%s", text);
    // A negative height asks for the height of the characters themselves, without the cell's
    // internal leading.
    caption.font.lfHeight = -60;
    caption.font.lfWeight = 700;
    std::snprintf(caption.font.lfFaceName, sizeof caption.font.lfFaceName, "DejaVu Sans");
    // Read as a COLORREF, with red in the lowest byte, this is red DD, green EE and blue FF.
    caption.colour = 0x00FFEEDD;
    caption.transparency = 10;
    caption.posX = 50;
    caption.posY = 80;
    caption.motion = motion;
    caption.fade = 1;
    return caption;
}

// A show at 1920 by 1080 with a frame picture and all three captions.
std::unique_ptr<Show> OverlayShow()
{
    auto show = std::make_unique<Show>();
    show->canvasWidth = kWidth;
    show->canvasHeight = kHeight;
    show->framePictureOn = 1;
    show->framePicture = std::make_unique<Raster>(kWidth, kHeight);
    show->frameMask = std::make_unique<Raster>(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            std::memset(show->framePicture->PixelAddress(x, y), uint8_t(x + y), 3);
            // Opaque border of 64 pixels, clear inside.
            const bool border = x < 64 || y < 64 || x >= kWidth - 64 || y >= kHeight - 64;
            // In the mask, 0 keeps the frame picture and 255 lets the show through. The clear part
            // spans x from 64 to 1855 and y from 64 to 1015, which is 1792 by 952 pixels.
            std::memset(show->frameMask->PixelAddress(x, y), border ? 0 : 255, 3);
        }
    }
    show->showCaptionOn = 1;
    show->showCaption = Caption("A show of photographs", 0);
    show->stepCount = 1;
    show->steps[0] = std::make_unique<MorphStep>();
    show->steps[0]->captionsOn = 1;
    show->steps[0]->secondCaptionOn = 1;
    show->steps[0]->captionA = Caption("The first caption leaves", 1);
    show->steps[0]->captionB = Caption("The second arrives", 3);
    return show;
}

// Everything an overlay layer needs, wired together. The layer holds the addresses of the rig's
// own surface and measuring context, so a rig must stay where it was built and not be copied. The
// layer starts out dirty, and each benchmark calls ComposeOverlays before it uses the surface.
struct Rig {
    Rig() : show(OverlayShow())
    {
        layer.overlaySurface = &surface;
        layer.overlaysEnabled = true;
        layer.overlayDirty = true;
        layer.measureDC = measure.dc.get();
    }
    std::unique_ptr<Show> show;
    OverlaySurface surface{10, 10};
    OffscreenSurface measure{400, 400};
    OverlayLayer layer;
    Position position;
};

void UpdateLayer(benchmark::State& state)
{
    Rig rig;
    // Composed once outside the loop, so that the loop times the update alone. The last argument
    // limits the layer's edge, here to 1024.
    ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, 1024);
    for (auto _ : state) {
        UpdateOverlays(rig.layer, *rig.show, rig.position, 0);
        benchmark::DoNotOptimize(rig.surface.pixels.get());
    }
}

// Composes and updates the layer once, then times the blending of all of it.
void BlendIntoBitmap(benchmark::State& state)
{
    Rig rig;
    ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, 1024);
    UpdateOverlays(rig.layer, *rig.show, rig.position, 0);
    // For 1920 pixels of 24 bits, (46080 + 31) / 8 is 5763, rounded down to a multiple of 4: 5760
    // bytes, exactly three per pixel with no padding.
    const int32_t stride = DibStride(kWidth, 24);
    std::vector<uint8_t> bitmap(size_t(stride) * kHeight, 40);
    for (auto _ : state) {
        // The bitmap is not refilled between iterations, as that would be timed too; later passes
        // blend over the result of earlier ones.
        BlendOverlaysInto(rig.surface, bitmap.data(), kWidth, kHeight, stride);
        benchmark::DoNotOptimize(bitmap.data());
    }
}

// The same through the regions outside which the layer is transparent.
void BlendRegionsIntoBitmap(benchmark::State& state)
{
    Rig rig;
    ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, 1024);
    UpdateOverlays(rig.layer, *rig.show, rig.position, 0);
    const int32_t stride = DibStride(kWidth, 24);
    std::vector<uint8_t> bitmap(size_t(stride) * kHeight, 40);
    for (auto _ : state) {
        // The regions belong to the layer as composed and updated above, so both calls have to
        // come before this one.
        BlendOverlayRegions(rig.surface, rig.layer.regions, bitmap.data(), kWidth, kHeight, stride);
        benchmark::DoNotOptimize(bitmap.data());
    }
}

// The bitmap presenter's layer, as large as the bitmap: its update, and its
// blending through the regions.
void UpdateFullSizeLayer(benchmark::State& state)
{
    Rig rig;
    // With the bitmap's width as the limit, neither side of the layer has to shrink, unlike with
    // the 1024 used above.
    ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, kWidth);
    for (auto _ : state) {
        UpdateOverlays(rig.layer, *rig.show, rig.position, 0);
        benchmark::DoNotOptimize(rig.surface.pixels.get());
    }
}

// Differs from BlendRegionsIntoBitmap in the size of the layer alone, so the two times can be
// compared directly.
void BlendFullSizeLayerRegions(benchmark::State& state)
{
    Rig rig;
    ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, kWidth);
    UpdateOverlays(rig.layer, *rig.show, rig.position, 0);
    const int32_t stride = DibStride(kWidth, 24);
    std::vector<uint8_t> bitmap(size_t(stride) * kHeight, 40);
    for (auto _ : state) {
        BlendOverlayRegions(rig.surface, rig.layer.regions, bitmap.data(), kWidth, kHeight, stride);
        benchmark::DoNotOptimize(bitmap.data());
    }
}

void RecomposeDirty(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state) {
        // Raised before each call, so that every iteration measures the composition of a dirty
        // layer, whatever state the previous call left the flag in.
        rig.layer.overlayDirty = true;
        ComposeOverlays(rig.layer, *rig.show, rig.position, 0, kWidth, kHeight, 1024);
        benchmark::DoNotOptimize(rig.surface.pixels.get());
    }
}

}  // namespace

BENCHMARK(UpdateLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendIntoBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendRegionsIntoBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateFullSizeLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BlendFullSizeLayerRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(RecomposeDirty)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
