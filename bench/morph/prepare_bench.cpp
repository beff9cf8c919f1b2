// Step preparation of a morph between two 4000 x 3000 photos (sample photos
// scaled up) into 1024-pixel textures, with neutral adjustments and with the
// costliest ones, next to a plain copy of the same pixels.
#include "bench/morph/png_picture.h"
#include "morph/step_preparation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr int32_t kTextureEdge = 1024;

std::unique_ptr<Raster> Photo(const char* name)
{
    const std::string path = std::string(MORPH_PHOTOS_DIR) + "/" + name;
    auto photo = LoadPng(path.c_str());
    if (photo == nullptr) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    photo->Resize(kWidth, kHeight);
    return photo;
}

std::unique_ptr<Show> MorphShow(const ImageAdjustments& adjustments, const CropRect& crop)
{
    auto show = std::make_unique<Show>();
    show->imageCount = 3;
    show->images[1] = Photo("astronaut.png");
    show->images[2] = Photo("coffee.png");
    show->stepCount = 1;
    show->steps[0] = std::make_unique<MorphStep>();
    MorphStep& step = *show->steps[0];
    step.imageA = 1;
    step.imageB = 2;
    step.adjustA = step.adjustB = adjustments;
    step.cropA = step.cropB = crop;
    return show;
}

void Prepare(benchmark::State& state, const ImageAdjustments& adjustments, const CropRect& crop)
{
    auto show = MorphShow(adjustments, crop);
    StepRasters rasters;
    for (auto _ : state) {
        const FramesChanged changed = PrepareStepFrames(*show, 0, kTextureEdge, rasters);
        benchmark::DoNotOptimize(changed);
    }
}

void PlainCopyOfBothPhotos(benchmark::State& state)
{
    auto show = MorphShow({}, {});
    Raster copyA(kWidth, kHeight);
    Raster copyB(kWidth, kHeight);
    for (auto _ : state) {
        std::memcpy(copyA.pixels.get(), show->images[1]->pixels.get(), static_cast<size_t>(kHeight) * copyA.stride);
        std::memcpy(copyB.pixels.get(), show->images[2]->pixels.get(), static_cast<size_t>(kHeight) * copyB.stride);
        benchmark::ClobberMemory();
    }
}

// The same copy into new rasters, which pays for fresh memory as each
// preparation does.
void PlainCopyIntoNewRasters(benchmark::State& state)
{
    auto show = MorphShow({}, {});
    for (auto _ : state) {
        Raster copyA(*show->images[1]);
        Raster copyB(*show->images[2]);
        benchmark::DoNotOptimize(copyA.pixels.get());
        benchmark::DoNotOptimize(copyB.pixels.get());
    }
}

void PrepareNeutral(benchmark::State& state)
{
    Prepare(state, {}, {});
}

// Blur at its strongest, a rotation, every colour value off 5, a crop.
void PrepareWorstCase(benchmark::State& state)
{
    Prepare(state, {1, 33, 0, 2, 8, 9, 1}, {0.05f, 0.1f, 0.9f, 0.85f});
}

}  // namespace

BENCHMARK(PlainCopyOfBothPhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainCopyIntoNewRasters)->Unit(benchmark::kMillisecond);
BENCHMARK(PrepareNeutral)->Unit(benchmark::kMillisecond);
BENCHMARK(PrepareWorstCase)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
