// Soak run of the playback host: plays a show with loop and ping-pong on in
// one presenter for TICKS ticks after a warm-up and reports resident memory
// at the start (after the warm-up), every tenth of the run and at the end,
// with the ratio end / start; then descriptors and the X resources the
// program holds on the server, while playing and after the windows are gone.
// The host's own playback timer drives it through the message loop as in
// the programs, set to 1 ms instead of 32 ms so that ticks follow one
// another as fast as they render. With RESIZE_EVERY the frame size changes
// every so many ticks, as when the user drags the player's border, through
// 101 sizes between 400 x 300 and 533 x 400.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/soak/host_soak SHOW software|window [TICKS]
//   [RESIZE_EVERY]
#include "bench/soak/process_resources.h"
#include "framework/message_loop.h"
#include "playback/opengl_mother_wnd.h"
#include "playback/playback_bundle.h"
#include "tools/common/tool_error.h"
#include "tools/inspect/loaded_show.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kDefaultTicks = 100000;
constexpr int kSamples = 10;
constexpr int kSizeSteps = 101;

// The host with a count of its playback timer's ticks.
class CountingHost : public COpenGLMotherWnd {
public:
    using COpenGLMotherWnd::COpenGLMotherWnd;
    int64_t ticks = 0;

protected:
    void OnTimer(UINT_PTR nIDEvent) override
    {
        if (nIDEvent == kTimerId) {
            ++ticks;
        }
        COpenGLMotherWnd::OnTimer(nIDEvent);
    }
};

// The frame size after `resizes` changes: heights 300..400 in a scattered
// order, each of them once in 101 changes, at 4:3.
void FrameSize(int64_t resizes, int& width, int& height)
{
    height = 300 + int(resizes * 37 % kSizeSteps);
    width = height * 4 / 3;
}

void Resize(CWnd& owner, COpenGLMotherWnd& host, int64_t resizes)
{
    int width = 0;
    int height = 0;
    FrameSize(resizes, width, height);
    owner.MoveWindow(0, 0, width, height);
    host.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
    host.SetFrameSize(width, height);
}

ProcessResources Measure(const XResourceCounter& counter, HWND window)
{
    ProcessResources resources = MeasureThisProcess();
    counter.Count(window, resources);
    return resources;
}

int Usage()
{
    std::fprintf(stderr, "usage: host_soak SHOW software|window [TICKS] [RESIZE_EVERY]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        return Usage();
    }
    const std::string presenter = argv[2];
    if (presenter != "software" && presenter != "window") {
        return Usage();
    }
    const int64_t ticks = argc > 3 ? std::atoll(argv[3]) : kDefaultTicks;
    const int64_t resizeEvery = argc > 4 ? std::atoll(argv[4]) : 0;
    if (ticks < kSamples || resizeEvery < 0) {
        return Usage();
    }

    std::unique_ptr<LoadedShow> loaded;
    try {
        loaded = LoadShow(argv[1]);
    } catch (const ToolError& error) {
        std::fprintf(stderr, "host_soak: %s\n", error.what());
        return 1;
    }
    const XResourceCounter counter;
    PlaybackBundle bundle(loaded->show);
    bundle.useHardwareAcceleration = presenter == "window";

    auto owner = std::make_unique<CWnd>();
    PlaybackModel& model = bundle.model;
    auto host = std::make_unique<CountingHost>(bundle.context, model);
    if (!owner->CreateEx(0, nullptr, "soak", WS_OVERLAPPED, RECT{0, 0, 400, 300}, nullptr, 0) ||
        !host->CreateHost(owner.get())) {
        std::fprintf(stderr, "host_soak: no windows (is there an X server?)\n");
        return 1;
    }
    owner->ShowWindow(SW_SHOW);
    host->ShowPlayback(false);
    Resize(*owner, *host, 0);
    model.BuildPlaylist(true, true);
    if (bundle.useHardwareAcceleration) {
        host->UseHardwareRendering();
    } else {
        host->UseSoftwareRendering();
    }
    if (host->SoftwareActive() == bundle.useHardwareAcceleration) {
        std::fprintf(stderr, "host_soak: the %s presenter is not usable here\n", presenter.c_str());
        return 1;
    }
    host->ShowPlayback(true);
    model.Play(true);
    host->SetTimer(COpenGLMotherWnd::kTimerId, 1, nullptr);

    // The warm-up: twice through the playlist both ways, and at least a twentieth of the run.
    const int64_t warmUp = std::max<int64_t>(4 * int64_t{model.EntryCount()}, ticks / 20);
    std::printf(
        "host_soak: %s presenter, %d playlist entries, %lld ticks after %lld of warm-up, %s\n", presenter.c_str(),
        model.EntryCount(), static_cast<long long>(ticks), static_cast<long long>(warmUp),
        resizeEvery ? ("a new frame size every " + std::to_string(resizeEvery) + " ticks").c_str() : "frame 400 x 300");
    int64_t resizes = 0;
    int sample = 0;
    ProcessResources start;
    ProcessResources end;
    framework::RunModalLoop([&] {
        if (resizeEvery && host->ticks >= (resizes + 1) * resizeEvery) {
            Resize(*owner, *host, ++resizes);
        }
        const int64_t due = warmUp + ticks * sample / kSamples;
        if (host->ticks < due) {
            return false;
        }
        const ProcessResources now = Measure(counter, host->m_hWnd);
        if (sample == 0) {
            start = now;
        }
        end = now;
        std::printf("  tick %8lld: %s\n", static_cast<long long>(host->ticks), Describe(now).c_str());
        std::fflush(stdout);
        return ++sample > kSamples;
    });
    std::printf(
        "host_soak: resident memory end / start %.4f, heap in use end / start %.4f, descriptors %+d, windows %+d, "
        "pixmaps %+d, GCs %+d, other X resources %+d, playing %s\n",
        double(end.residentBytes) / double(start.residentBytes),
        double(end.heapInUseBytes) / double(start.heapInUseBytes), end.fileDescriptors - start.fileDescriptors,
        end.windows - start.windows, end.pixmaps - start.pixmaps, end.graphicsContexts - start.graphicsContexts,
        end.otherXResources - start.otherXResources, model.Playing() ? "yes" : "no");

    const HWND ownerWindow = owner->m_hWnd;
    host->DestroyWindow();
    host.reset();
    owner->DestroyWindow();
    // The server keeps the client's resources until the client ends; the
    // count under our base now shows what closing the windows left behind.
    ProcessResources closed = MeasureThisProcess();
    counter.Count(ownerWindow, closed);
    std::printf("host_soak: after the windows are destroyed: %s\n", Describe(closed).c_str());
    return 0;
}
