// showtool edit through its real server on the demo show at 640 x 480: a
// key point of the morph step moved (PUT /api/show) and that step's frame
// fetched (GET /api/frame), the move alone, and a frame alone from the warm
// cache of a step already prepared.
#include "tests/support/editor_process.h"
#include "tests/support/run_showtool.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The demo show's morph step, and an entry in the middle of it.
constexpr int kMorphStep = 1;
constexpr int kMorphEntry = 235;

// Copies the demo into the folder and answers its description.
Json CopyDemo(const TempFolder& folder)
{
    fs::copy(DEMO_FOLDER, folder.path(), fs::copy_options::recursive);
    std::ifstream file(folder / "show.json");
    return Json::parse(file);
}

// The demo copied into a temporary folder and the editor on it.
struct Session {
    TempFolder folder;
    Json description = CopyDemo(folder);
    EditorProcess editor{folder / "show.json"};
};

// The session, or none when the editor did not start.
Session* TheSession()
{
    static Session session;
    return session.editor.Started() ? &session : nullptr;
}

// Moves the first key point of the morph step a little, back and forth.
bool MovePoint(Session& session, int64_t iteration)
{
    Json& point = session.description["steps"][kMorphStep]["points"][0]["a"];
    point[0] = 0.40 + 0.01 * static_cast<double>(iteration % 2);
    const httplib::Result put =
        session.editor.Client().Put("/api/show", session.description.dump(), "application/json");
    return put && put->status == 200;
}

bool FetchFrame(Session& session, int entry)
{
    const httplib::Result got =
        session.editor.Client().Get("/api/frame?entry=" + std::to_string(entry) + "&width=640&height=480");
    return got && got->status == 200;
}

// Times `step`, one request or two to the running editor, per iteration.
void TimeRequests(benchmark::State& state, const std::function<bool(Session&, int64_t)>& step)
{
    if (TheSession() == nullptr) {
        state.SkipWithError("showtool edit did not start");
        return;
    }
    Session& session = *TheSession();
    int64_t iteration = 0;
    for (auto _ : state) {
        if (!step(session, ++iteration)) {
            state.SkipWithError("the editor did not answer");
            break;
        }
    }
}

void MoveKeyPointThenFrame(benchmark::State& state)
{
    TimeRequests(state, [](Session& session, int64_t iteration) {
        return MovePoint(session, iteration) && FetchFrame(session, kMorphEntry);
    });
}
BENCHMARK(MoveKeyPointThenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void MoveKeyPoint(benchmark::State& state)
{
    TimeRequests(state, [](Session& session, int64_t iteration) { return MovePoint(session, iteration); });
}
BENCHMARK(MoveKeyPoint)->Unit(benchmark::kMillisecond)->UseRealTime();

void FrameFromWarmCache(benchmark::State& state)
{
    if (TheSession() != nullptr) {
        FetchFrame(*TheSession(), kMorphEntry);
    }
    // Neighbouring entries of the prepared step.
    TimeRequests(state, [](Session& session, int64_t iteration) {
        return FetchFrame(session, iteration % 2 == 0 ? kMorphEntry : kMorphEntry + 1);
    });
}
BENCHMARK(FrameFromWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
