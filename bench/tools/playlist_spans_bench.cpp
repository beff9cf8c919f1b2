// What the editor asks of the playlist for each frame it draws (the entry
// count) and for the page (each step's span), counted without building the
// playlist, beside building it as the programs do: a show of 2^24 entries,
// the longest that plays, and the small sample show.
#include "playback/model/playback_model.h"
#include "playback/model/playlist.h"
#include "tests/support/sample_show.h"
#include "tools/editor/model/playlist_spans.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The sample show, its first step's pause after made long enough that the
// playlist has close to `entries` entries.
std::unique_ptr<SampleShow> ShowOf(int64_t entries)
{
    auto sample = MakeSampleShow();
    Show& show = sample->show;
    show.steps[0]->pauseAfter = 0;
    const int64_t rest = CountPlaylistEntries(show);
    const int32_t base = Show::frameRateTable[static_cast<size_t>(show.frameRateIndex)];
    if (entries > rest) {
        show.steps[0]->pauseAfter = static_cast<int32_t>(1 + (entries - rest) / base);
    }
    return sample;
}

void CountedEntryCount(benchmark::State& state)
{
    const auto sample = ShowOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayedEntryCount(sample->show));
    }
}

void CountedSpans(benchmark::State& state)
{
    const auto sample = ShowOf(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpansOfPlaylist(sample->show));
    }
}

void BuiltPlaylist(benchmark::State& state)
{
    const auto sample = ShowOf(state.range(0));
    for (auto _ : state) {
        PlaybackModel model(sample->show);
        model.BuildPlaylist(false, false);
        benchmark::DoNotOptimize(model.EntryCount());
    }
}

}  // namespace

BENCHMARK(CountedEntryCount)->Arg(0)->Arg(kMaxPlaylistEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountedSpans)->Arg(0)->Arg(kMaxPlaylistEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuiltPlaylist)->Arg(0)->Arg(kMaxPlaylistEntries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
