// What a caption asks of the playback model for every frame drawn: its
// step's entries, all and before the current one, in a playlist of 2^24
// entries (the longest that plays), beside counting them through the
// playlist as the model once did.
#include "playback/model/playback_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Two pan-and-zoom steps, the second with a pause after it that fills the
// playlist to close to 2^24 entries; the model stands in that pause.
struct LongShow {
    LongShow()
    {
        show.images[1] = std::make_unique<Raster>(2, 2);
        show.imageCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            auto step = std::make_unique<MorphStep>();
            step->kind = 2;
            step->imageA = 1;
            show.steps[show.stepCount++] = std::move(step);
        }
        // Pause code n: n - 1 seconds at 8 frames a second.
        show.steps[1]->pauseAfter = static_cast<int32_t>(kMaxPlaylistEntries / 8 - 1);
        model.SetShowing(true);
        model.BuildPlaylist(false, false);
        model.SeekToSlider(model.EntryCount() - 1);
    }
    Show show;
    PlaybackModel model{show};
};

void ModelCounts(benchmark::State& state)
{
    LongShow one;
    for (auto _ : state) {
        benchmark::DoNotOptimize(one.model.CountStepEntries(1) + one.model.CountStepEntriesBefore(1));
    }
    state.counters["entries"] = one.model.EntryCount();
}

void CountedThroughThePlaylist(benchmark::State& state)
{
    LongShow one;
    const std::vector<PlaylistEntry>& playlist = one.model.Playlist();
    const auto inStep = [](const PlaylistEntry& e) { return e.step == 1; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::count_if(playlist.begin(), playlist.end(), inStep) +
                                 std::count_if(playlist.begin(), playlist.begin() + one.model.CurrentEntry(), inStep));
    }
    state.counters["entries"] = one.model.EntryCount();
}

}  // namespace

BENCHMARK(ModelCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountedThroughThePlaylist)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
