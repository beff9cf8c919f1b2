// One software frame of a morph of about 1000 triangles between two
// pictures, with a frame picture and captions over it: drawn by the bitmap
// presenter (our rasterizer), by OpenGL into memory (Mesa's OSMesa, what the
// presenter drew with before) from the same prepared pictures and overlays,
// and the machine's own limit: reading both pictures and writing the frame
// once.
#include "bench/playback/bench_show.h"
#include "morph/frame_counts.h"
#include "playback/opengl_bitmap.h"
#include "playback/overlay_layer.h"
#include "playback/playback_bundle.h"
#include "rasterizer/frame_rasterizer.h"
#include "tests/playback/opengl_reference_frame.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The bench show with its step prepared and overlays composed by a bitmap
// presenter of the size.
struct PreparedShow {
    PreparedShow(int32_t width, int32_t height) : show(MakeBenchShow(1600, 1200, true)), bundle(*show)
    {
        bundle.overlays.overlaysEnabled = true;
        bundle.overlays.overlayDirty = true;
        bitmap.Create(width, height);
        bitmap.RenderFrame(0, 0, nullptr);
    }

    std::unique_ptr<Show> show;
    PlaybackBundle bundle;
    BenchPosition position;
    COpenGLBitmap bitmap{bundle.context, position};
};

void Rasterizer(benchmark::State& state, int32_t width, int32_t height)
{
    PreparedShow prepared(width, height);
    int32_t frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 75;
        prepared.position.current = frame;
        prepared.bitmap.RenderFrame(0, frame, nullptr);
        benchmark::DoNotOptimize(prepared.bitmap.Frame().bits);
    }
}

// The rasterizer on two threads, as on a machine of two processors: the
// same frame and overlays as the presenter draws.
void RasterizerTwoThreads(benchmark::State& state, int32_t width, int32_t height)
{
    PreparedShow prepared(width, height);
    FrameRasterizer rasterizer(2);
    rasterizer.LoadPictureA(prepared.bundle.rasters.frameRasterA);
    rasterizer.LoadPictureB(prepared.bundle.rasters.frameRasterB);
    const MorphStep& step = *prepared.show->steps[0];
    const int32_t frames = FramesPerStep(*prepared.show, step);
    Raster bitmap(width, height);
    OverlayLayer& overlays = prepared.bundle.overlays;
    int32_t frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 75;
        prepared.position.current = frame;
        rasterizer.Draw(step, frame, frames, bitmap.pixels.get(), width, height, bitmap.stride);
        UpdateOverlays(overlays, *prepared.show, prepared.position, 0);
        BlendOverlayRegions(*overlays.overlaySurface, overlays.regions, bitmap.pixels.get(), width, height,
                            bitmap.stride);
        benchmark::DoNotOptimize(bitmap.pixels.get());
    }
}

void OsMesa(benchmark::State& state, int32_t width, int32_t height)
{
    PreparedShow prepared(width, height);
    const std::unique_ptr<OpenGlReferenceFrame> reference = OpenGlReferenceFrame::Create(width, height);
    if (reference == nullptr) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    const Raster& a = prepared.bundle.rasters.frameRasterA;
    const Raster& b = prepared.bundle.rasters.frameRasterB;
    reference->LoadPictureA(a);
    reference->LoadPictureB(b);
    const MorphStep& step = *prepared.show->steps[0];
    const int32_t frames = FramesPerStep(*prepared.show, step);
    Raster bitmap(width, height);
    OverlayLayer& overlays = prepared.bundle.overlays;
    int32_t frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 75;
        prepared.position.current = frame;
        reference->Draw(step, frame, frames, a, b, bitmap.pixels.get(), bitmap.stride);
        UpdateOverlays(overlays, *prepared.show, prepared.position, 0);
        BlendOverlayRegions(*overlays.overlaySurface, overlays.regions, bitmap.pixels.get(), width, height,
                            bitmap.stride);
        benchmark::DoNotOptimize(bitmap.pixels.get());
    }
}

// Reads both prepared pictures and writes the frame once, on one thread.
void MachineLimit(benchmark::State& state, int32_t width, int32_t height)
{
    PreparedShow prepared(width, height);
    const Raster& a = prepared.bundle.rasters.frameRasterA;
    const Raster& b = prepared.bundle.rasters.frameRasterB;
    const BitmapFrame frame = prepared.bitmap.Frame();
    std::vector<uint8_t> out(static_cast<size_t>(frame.stride) * frame.height);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const Raster* picture : {&a, &b}) {
            const size_t words = static_cast<size_t>(picture->stride) * picture->height / 8;
            const uint8_t* bytes = picture->pixels.get();
            for (size_t i = 0; i < words; ++i) {
                uint64_t word;
                std::memcpy(&word, bytes + 8 * i, 8);
                sum += word;
            }
        }
        std::memset(out.data(), static_cast<int>(sum & 255), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

using Frame = void (*)(benchmark::State&, int32_t width, int32_t height);

void Register(const char* name, Frame frame, int32_t width, int32_t height)
{
    benchmark::RegisterBenchmark(name, frame, width, height)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv)
{
    Register("SoftwareFrame/rasterizer/1920x1080", Rasterizer, 1920, 1080);
    Register("SoftwareFrame/osmesa/1920x1080", OsMesa, 1920, 1080);
    Register("SoftwareFrame/rasterizer/3840x2160", Rasterizer, 3840, 2160);
    Register("SoftwareFrame/rasterizer-2-threads/1920x1080", RasterizerTwoThreads, 1920, 1080);
    Register("SoftwareFrame/rasterizer-2-threads/3840x2160", RasterizerTwoThreads, 3840, 2160);
    Register("SoftwareFrame/limit/1920x1080", MachineLimit, 1920, 1080);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
