// Suggested key points for two 640 x 480 faces and for two scene photos
// 1000 pixels wide, each step on its own: finding the face, placing its
// landmarks, matching features, and the whole suggestion with its pruning.
#include "morph/crop_to_rect.h"
#include "tools/description/cover_crop.h"
#include "tools/photos/photo_io.h"
#include "tools/suggest/face_landmarks.h"
#include "tools/suggest/feature_matches.h"
#include "tools/suggest/point_suggestion.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The photo at the size given: its middle part with that aspect, scaled.
std::unique_ptr<Raster> Photo(const std::string& path, int32_t width, int32_t height)
{
    auto photo = ReadPhoto(path);
    // The crop comes first, so that the resize scales both sides alike; resizing alone would
    // stretch the picture. For 640 x 480, a 512 x 512 photo keeps 512 x 384 and grows by 1.25.
    CropToRect(*photo, CoverCrop(photo->width, photo->height, width, height));
    photo->Resize(width, height);
    return photo;
}

struct Photos {
    std::unique_ptr<Raster> faceA = Photo(DEMO_PHOTOS "/astronaut.png", 640, 480);
    std::unique_ptr<Raster> faceB = Photo(TEST_PHOTOS "/hopper.jpg", 640, 480);
    std::unique_ptr<Raster> sceneA = Photo(TEST_PHOTOS "/graf1.jpg", 1000, 800);
    std::unique_ptr<Raster> sceneB = Photo(TEST_PHOTOS "/graf3.jpg", 1000, 800);
};

// Loaded once, on the first call. The benchmarks call this ahead of their loops, which keeps
// reading and scaling out of the times.
const Photos& ThePhotos()
{
    static const Photos photos;
    return photos;
}

void FindFace(benchmark::State& state)
{
    const Photos& photos = ThePhotos();
    for (auto _ : state) {
        // This function hides the detector of the same name from ordinary lookup; the call reaches
        // the detector through the namespace of its Raster argument.
        benchmark::DoNotOptimize(FindFace(*photos.faceA));
    }
}

void PlaceLandmarks(benchmark::State& state)
{
    const Photos& photos = ThePhotos();
    // The face is found ahead of the loop, so only the landmarks are timed; if none is found, a
    // default box stands in.
    const FaceBox face = FindFace(*photos.faceA).value_or(FaceBox{});
    for (auto _ : state) {
        benchmark::DoNotOptimize(FaceLandmarks(*photos.faceA, face));
    }
}

void SuggestFaces(benchmark::State& state)
{
    const Photos& photos = ThePhotos();
    for (auto _ : state) {
        const PointSuggestion suggestion = SuggestPoints(*photos.faceA, *photos.faceB);
        // Assigned, not added up, so the report shows the pair count of the last iteration.
        state.counters["pairs"] = static_cast<double>(suggestion.pairs.size());
    }
}

void MatchSceneFeatures(benchmark::State& state)
{
    const Photos& photos = ThePhotos();
    for (auto _ : state) {
        // The same two scenes as SuggestScene, so the matching can be set against the whole
        // suggestion.
        benchmark::DoNotOptimize(MatchFeatures(*photos.sceneA, *photos.sceneB));
    }
}

void SuggestScene(benchmark::State& state)
{
    const Photos& photos = ThePhotos();
    for (auto _ : state) {
        const PointSuggestion suggestion = SuggestPoints(*photos.sceneA, *photos.sceneB);
        state.counters["pairs"] = static_cast<double>(suggestion.pairs.size());
    }
}

}  // namespace

BENCHMARK(FindFace)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceLandmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(SuggestFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchSceneFeatures)->Unit(benchmark::kMillisecond);
BENCHMARK(SuggestScene)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
