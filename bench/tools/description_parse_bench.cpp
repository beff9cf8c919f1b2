// A description's text parsed, as showtool build and the editor parse it,
// beside the JSON library's own parser into the same ordered JSON: objects
// of many keys, up to the 4 MB editor request of 358,784 keys. The
// library's parser searches an object's keys for each key it adds.
#include "tools/description/description_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// An object of `keys` keys "k000000": 0, ..., 12 bytes a key.
std::string ManyKeys(int64_t keys)
{
    std::string text = "{";
    char key[32];
    for (int64_t i = 0; i < keys; ++i) {
        std::snprintf(key, sizeof key, "%s\"k%06lld\":0", i == 0 ? "" : ",", static_cast<long long>(i));
        text += key;
    }
    return text + "}";
}

void DescriptionParser(benchmark::State& state)
{
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDescriptionText(text, "show.json"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void LibraryParser(benchmark::State& state)
{
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(DescriptionParser)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(358784)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryParser)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryParser)->Arg(358784)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
