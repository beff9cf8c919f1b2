// showtool new on a folder of 20 face photos of 1500 x 2000 pixels (as a
// phone's, smaller), whole and in its parts: reading the photos, finding the
// eyes for the alignment, and the key points of the 19 steps.
#include "tests/support/run_showtool.h"
#include "tools/folder_show/new_show.h"
#include "tools/photos/photo_io.h"
#include "tools/photos/photo_shrink.h"
#include "tools/suggest/face_landmarks.h"
#include "tools/suggest/point_suggestion.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPhotoCount = 20;

// The face photo scaled to `side` wide, laid at (x, y) on a grey 1500 x 2000
// background.
std::unique_ptr<Raster> Placed(const Raster& face, int32_t side, int32_t x, int32_t y)
{
    // The height follows the width in integer arithmetic: a 512 x 640 face with side 900 becomes
    // 900 * 640 / 512 = 1125 rows.
    Raster scaled(face);
    scaled.Resize(side, side * face.height / face.width);
    auto photo = std::make_unique<Raster>(1500, 2000);
    for (int32_t row = 0; row < photo->height; ++row) {
        std::memset(photo->PixelAddress(0, row), 80, static_cast<size_t>(photo->width) * 3);
    }
    // Rows past the bottom are dropped and rows too wide for the photo are cut, so x and y must
    // not be negative and x must stay below the photo's width.
    for (int32_t row = 0; row < scaled.height && y + row < photo->height; ++row) {
        std::memcpy(photo->PixelAddress(x, y + row), scaled.PixelAddress(0, row),
                    static_cast<size_t>(std::min(scaled.width, photo->width - x)) * 3);
    }
    return photo;
}

struct Folder {
    TempFolder folder;
    std::vector<std::string> paths;
    Folder()
    {
        const auto astronaut = ReadPhoto(DEMO_PHOTOS "/astronaut.png");
        const auto hopper = ReadPhoto(TEST_PHOTOS "/hopper.jpg");
        for (int32_t i = 0; i < kPhotoCount; ++i) {
            const Raster& face = i % 2 == 0 ? *astronaut : *hopper;
            // Numbers from 10 to 29 all have two digits, so sorting the names keeps the order of
            // the photos. Photo 3 is the second face, 960 wide at (30, 260). Alternating the faces
            // makes neighbours in the list two different pictures.
            const std::string path = folder / ("photo-" + std::to_string(10 + i) + ".png");
            WritePng(*Placed(face, 900 + i * 20, i * 10, 200 + i * 20), path, PngCompression::Fast);
            paths.push_back(path);
        }
    }
};

// Made on the first call and then shared, so every benchmark works on the same files.
const Folder& TheFolder()
{
    static const Folder folder;
    return folder;
}

std::vector<std::unique_ptr<Raster>> WorkingCopies()
{
    std::vector<std::unique_ptr<Raster>> copies;
    for (const std::string& path : TheFolder().paths) {
        auto photo = ReadPhoto(path);
        ShrinkToMaxSide(*photo, 2048);
        copies.push_back(std::move(photo));
    }
    return copies;
}

void WholeNewShow(benchmark::State& state)
{
    NewShowOptions options;
    // The folder itself is given, not its list of files. The description is written into that same
    // folder, but WorkingCopies goes by the stored paths and so does not pick it up.
    options.paths = {TheFolder().folder.path()};
    options.output = TheFolder().folder / "show.json";
    const NewShowReport quiet{[](const std::string&) {}, [](const std::string&) {}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(MakeNewShow(options, quiet));
    }
}

void ReadThePhotos(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(WorkingCopies());
    }
}

void FindTheEyes(benchmark::State& state)
{
    const auto copies = WorkingCopies();
    FaceLandmarks(*copies[0], FindFace(*copies[0]).value_or(FaceBox{}));  // the model read once
    for (auto _ : state) {
        // One iteration covers all the photos. A photo without a found face is still measured,
        // with a default box.
        for (const auto& copy : copies) {
            benchmark::DoNotOptimize(FaceLandmarks(*copy, FindFace(*copy).value_or(FaceBox{})));
        }
    }
}

void SuggestTheSteps(benchmark::State& state)
{
    const auto copies = WorkingCopies();
    for (auto _ : state) {
        // Pairs 0-1 to 18-19, 19 in all. Adding to i, rather than subtracting from the unsigned
        // size, keeps an empty list from wrapping round.
        for (size_t i = 0; i + 1 < copies.size(); ++i) {
            benchmark::DoNotOptimize(SuggestPoints(*copies[i], *copies[i + 1]));
        }
    }
}

}  // namespace

// The count is fixed because one iteration is a whole pass over the folder; the time reported is
// for one such pass.
BENCHMARK(WholeNewShow)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(ReadThePhotos)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(FindTheEyes)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(SuggestTheSteps)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK_MAIN();
