// How punctual playback is: the host plays a show in the framework's message
// loop on its own 32 ms timer, with either presenter, and every tick's start
// is recorded. Reports the intervals between ticks (median, 99th percentile,
// maximum) and the ticks more than 4 ms behind the timer's schedule, over all
// ticks and over those that follow a step change, next to the bare off-screen
// OpenGL floor at the same size. Shows: the one in SHOW_FILE (the demo's,
// built with showtool) and two morph steps between two 4000 x 3000 pictures.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/playback/tick_lateness_bench [--ticks N] [SHOW_FILE]
#include "bench/playback/bare_triangles.h"
#include "bench/playback/bench_show.h"
#include "framework/message_loop.h"
#include "morph/mesh_builder.h"
#include "playback/opengl_mother_wnd.h"
#include "playback/playback_bundle.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr double kPeriodMs = COpenGLMotherWnd::kTimerPeriod;
constexpr double kLateMs = 4.0;
// The first ticks prepare the first step and warm the caches.
constexpr size_t kWarmUpTicks = 3;

struct Size {
    int32_t width;
    int32_t height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}};

// One tick as seen from the host: when it began and whether it drew a step
// other than the one before.
struct Tick {
    Clock::time_point start;
    bool stepChanged;
};

// The host, recording its ticks and ending the message loop after `limit`.
class TimedHost : public COpenGLMotherWnd {
public:
    TimedHost(PlaybackBundle& bundle, size_t limit)
        : COpenGLMotherWnd(bundle.context, bundle.model), m_model(bundle.model), m_limit(limit)
    {
        ticks.reserve(limit);
    }

    std::vector<Tick> ticks;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        const Clock::time_point start = Clock::now();
        const int32_t before = CurrentStep();
        COpenGLMotherWnd::OnTimer(nIDEvent);
        ticks.push_back(Tick{start, CurrentStep() != before});
        if (ticks.size() == m_limit) {
            m_model.Play(false);
            PostQuitMessage(0);
        }
    }

private:
    int32_t CurrentStep() const { return m_model.EntryCount() > 0 ? m_model.Entry().step : -1; }

    PlaybackModel& m_model;
    size_t m_limit;
};

struct Summary {
    size_t count = 0;
    double median = 0;
    double p99 = 0;
    double maximum = 0;
    int late = 0;
};

// Intervals and lateness of the ticks after the warm-up; `counted` picks
// which intervals (by the tick that ends them) count.
Summary Summarise(const std::vector<Tick>& ticks, const std::function<bool(size_t)>& counted)
{
    std::vector<double> intervals;
    Summary summary;
    // The timer's schedule: each tick is due a period after the one before
    // was due, or a period after that one fired when it fired a period late.
    const auto period = std::chrono::microseconds(static_cast<int64_t>(kPeriodMs * 1000));
    Clock::time_point due = ticks.empty() ? Clock::time_point{} : ticks[0].start;
    for (size_t i = 1; i < ticks.size(); ++i) {
        due += period;
        if (due <= ticks[i - 1].start) {
            due = ticks[i - 1].start + period;
        }
        if (i <= kWarmUpTicks || !counted(i)) {
            continue;
        }
        intervals.push_back(Ms(ticks[i].start - ticks[i - 1].start).count());
        if (Ms(ticks[i].start - due).count() > kLateMs) {
            ++summary.late;
        }
    }
    if (intervals.empty()) {
        return summary;
    }
    std::sort(intervals.begin(), intervals.end());
    summary.count = intervals.size();
    summary.median = intervals[intervals.size() / 2];
    summary.p99 = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    summary.maximum = intervals.back();
    return summary;
}

void Report(const char* show, const char* presenter, Size size, const std::vector<Tick>& ticks, int32_t handedOver)
{
    const Summary all = Summarise(ticks, [](size_t) { return true; });
    const Summary changes = Summarise(ticks, [&](size_t i) { return ticks[i - 1].stepChanged; });
    std::printf(
        "%-10s %-7s %4dx%-4d  all %4zu: median %5.1f p99 %5.1f max %6.1f late %3d   "
        "step changes %2zu: median %5.1f max %6.1f late %2d, %2d prepared ahead\n",
        show, presenter, size.width, size.height, all.count, all.median, all.p99, all.maximum, all.late, changes.count,
        changes.median, changes.maximum, changes.late, handedOver);
}

// Plays a fresh copy of the show from entry 0, looping, for `tickCount` ticks.
void Play(const char* name, const std::function<std::shared_ptr<Show>()>& makeShow, Size size, bool hardware,
          size_t tickCount)
{
    const std::shared_ptr<Show> show = makeShow();
    PlaybackBundle bundle(*show);
    bundle.useHardwareAcceleration = hardware;
    CWnd owner;
    owner.CreateEx(0, nullptr, "tick lateness", WS_OVERLAPPED, RECT{0, 0, size.width, size.height}, nullptr, 0);
    owner.ShowWindow(SW_SHOW);
    TimedHost host(bundle, tickCount);
    host.CreateHost(&owner);
    const char* presenter = hardware ? "window" : "bitmap";
    if (hardware && !host.HardwareUsable()) {
        std::printf("%-10s %-7s no OpenGL on windows here\n", name, presenter);
        return;
    }
    host.ShowPlayback(false);
    host.MoveWindow(0, 0, size.width, size.height);
    host.SetFrameSize(size.width, size.height);
    bundle.model.BuildPlaylist(false, true);
    host.ShowPlayback(true);
    bundle.model.Play(true);
    framework::RunMessageLoop();
    Report(name, presenter, size, host.ticks, host.Ahead().HandedOver());
    host.DestroyWindow();
    owner.DestroyWindow();
}

double FloorMs(Size size)
{
    const std::unique_ptr<Show> show = MakeBenchShow(16, 16, false);
    BuildMesh(*show->steps[0]);
    return BareTriangleFrameMs(*show->steps[0], size.width, size.height, 40);
}

}  // namespace

int main(int argc, char** argv)
{
    size_t tickCount = 600;
    std::string showFile;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ticks") == 0 && i + 1 < argc) {
            tickCount = std::max(10, std::atoi(argv[++i]));
        } else {
            showFile = argv[i];
        }
    }
    if (GetSystemMetrics(SM_CXSCREEN) <= 0) {
        std::fprintf(stderr, "tick_lateness_bench: needs an X server of at least 1920x1080\n");
        return 1;
    }
    struct NamedShow {
        const char* name;
        std::function<std::shared_ptr<Show>()> make;
    };
    std::vector<NamedShow> shows;
    if (!showFile.empty()) {
        shows.push_back({"demo", [&] {
                             try {
                                 std::shared_ptr<LoadedShow> loaded = LoadShow(showFile);
                                 return std::shared_ptr<Show>(loaded, &loaded->show);
                             } catch (const ToolError& error) {
                                 std::fprintf(stderr, "tick_lateness_bench: %s\n", error.what());
                                 std::exit(1);
                             }
                         }});
    }
    shows.push_back({"4000x3000", [] { return std::shared_ptr<Show>(MakeTwoPictureShow(4000, 3000)); }});
    std::printf("tick intervals in ms (period %.0f), late: more than %.0f ms behind the timer's schedule\n", kPeriodMs,
                kLateMs);
    for (Size size : kSizes) {
        std::printf("bare triangles (floor) %4dx%-4d %6.2f ms per frame\n", size.width, size.height, FloorMs(size));
        for (const NamedShow& show : shows) {
            for (bool hardware : {false, true}) {
                Play(show.name, show.make, size, hardware, tickCount);
            }
        }
    }
    return 0;
}
