// Mesh build of uniformly spread key points: the real builder next to the
// plain one that the tests keep as its definition.
#include "morph/mesh_builder.h"
#include "tests/morph/key_point_sets.h"
#include "tests/morph/reference_mesh.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

template <void (*kBuild)(MorphStep&)>
void MeshBuild(benchmark::State& state)
{
    const auto keyPoints = KeyPointStep(static_cast<int32_t>(state.range(0)), KeyPointLayout::Uniform, 7);
    auto step = std::make_unique<MorphStep>();
    for (auto _ : state) {
        state.PauseTiming();
        *step = *keyPoints;
        state.ResumeTiming();
        kBuild(*step);
        benchmark::DoNotOptimize(step->triangleCount);
    }
}

void FastMesh(benchmark::State& state)
{
    MeshBuild<BuildMesh>(state);
}

void PlainMesh(benchmark::State& state)
{
    MeshBuild<ReferenceBuildMesh>(state);
}

}  // namespace

BENCHMARK(FastMesh)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMesh)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
