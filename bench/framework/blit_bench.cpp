// Copying a full-HD surface to a window, next to the raw X calls, and the
// period of the 32 ms window timer while the loop draws.
#include "framework/dc.h"
#include "framework/message_loop.h"
#include "framework/wnd.h"
#include "framework/x11/blit.h"
#include "framework/x11/connection.h"
#include "show/surfaces/offscreen_surface.h"

#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The window, the surface and the two raw images share this size, so each copy in the first three
// benchmarks moves the whole picture unscaled.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One full-HD window and a surface with a pattern, shared by the benchmarks.
struct Scene {
    CWnd window;
    OffscreenSurface surface{kWidth, kHeight};
    bool ready = false;

    Scene()
    {
        // Each byte keeps the low eight bits of its sum, so the pattern repeats every 256 pixels:
        // the pixel at (300, 10) stores 44, 10 and 54.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                uint8_t* p = surface.PixelAddress(x, y);
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = uint8_t(x + y);
            }
        }
        ready = window.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0) !=
                FALSE;
        if (ready) {
            // Waits until the server has handled the window's creation, so that this cost does not
            // fall into the first measured copy.
            XSync(x11::Get()->display, False);
        }
    }
};

Scene& TheScene()
{
    // Built at the first call and kept until the program ends, so the benchmarks that follow reuse
    // the same window and pattern.
    static Scene scene;
    return scene;
}

void BM_BitBltSurfaceToWindow(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready) {
        return state.SkipWithError("no X display");
    }
    Display* d = x11::Get()->display;
    CClientDC dc(&scene.window);
    for (auto _ : state) {
        dc.BitBlt(0, 0, kWidth, kHeight, scene.surface.dc.get(), 0, 0, SRCCOPY);
        // Xlib queues requests and returns early. Waiting for the server here makes an iteration
        // include the copy itself, not just its queueing.
        XSync(d, False);
    }
    state.SetLabel(x11::UsesSharedMemory() ? "MIT-SHM" : "XPutImage");
}
BENCHMARK(BM_BitBltSurfaceToWindow)->Unit(benchmark::kMillisecond);

// The same bytes already in the window's format: the cost of the transfer alone.
void BM_XPutImageWithoutConversion(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready) {
        return state.SkipWithError("no X display");
    }
    x11::Connection* c = x11::Get();
    std::vector<char> bytes(size_t(kWidth) * kHeight * 4, 0x40);
    // The zero for bytes per line lets Xlib work out the row from the width. The buffer above
    // counts on four bytes per pixel, 7680 per row.
    XImage* image =
        XCreateImage(c->display, c->visual, unsigned(c->depth), ZPixmap, 0, bytes.data(), kWidth, kHeight, 32, 0);
    GC gc = DefaultGC(c->display, c->screen);
    for (auto _ : state) {
        XPutImage(c->display, Window(scene.window.m_hWnd), gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XSync(c->display, False);
    }
    // XDestroyImage would free the pixel data, which belongs to the vector, so the image has to
    // let go of it first.
    image->data = nullptr;
    XDestroyImage(image);
}
BENCHMARK(BM_XPutImageWithoutConversion)->Unit(benchmark::kMillisecond);

void BM_XShmPutImageWithoutConversion(benchmark::State& state)
{
    Scene& scene = TheScene();
    x11::Connection* c = x11::Get();
    // The window is tested first, so the connection is not read when no window could be made.
    if (!scene.ready || !c->hasShm) {
        return state.SkipWithError("no shared-memory images");
    }
    XShmSegmentInfo shm{};
    XImage* image = XShmCreateImage(c->display, c->visual, unsigned(c->depth), ZPixmap, nullptr, &shm, kWidth, kHeight);
    // XShmCreateImage makes just the image header, without pixels. The segment is sized from the
    // row length the header settled on.
    shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
    shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    // Marks the segment for removal once its last user detaches, so none is left behind if the
    // program ends early. Linux still lets the X server attach to it by id afterwards.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    XShmAttach(c->display, &shm);
    GC gc = DefaultGC(c->display, c->screen);
    for (auto _ : state) {
        // The last argument asks for no completion event, as the XSync below already waits for the
        // server to finish reading the segment.
        XShmPutImage(c->display, Window(scene.window.m_hWnd), gc, image, 0, 0, 0, 0, kWidth, kHeight, False);
        XSync(c->display, False);
    }
    // The server detaches first, and the sync confirms it, before this process unmaps the memory.
    // The address stays in shm.shmaddr for shmdt after image->data is cleared.
    XShmDetach(c->display, &shm);
    XSync(c->display, False);
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(shm.shmaddr);
}
BENCHMARK(BM_XShmPutImageWithoutConversion)->Unit(benchmark::kMillisecond);

// A window whose 32 ms timer copies the surface onto itself at every tick,
// as the software presenter does, recording when each tick arrives.
class TickingWnd : public CWnd {
public:
    // Keeps a reference, so the surface must outlive the window. The shared scene's surface does.
    explicit TickingWnd(OffscreenSurface& surface) : m_surface(surface) {}
    std::vector<std::chrono::steady_clock::time_point> ticks;

protected:
    void OnTimer(UINT_PTR) override
    {
        // Taken before the copy, so the time of this tick does not include its own drawing.
        ticks.push_back(std::chrono::steady_clock::now());
        CClientDC dc(this);
        dc.BitBlt(0, 0, m_surface.width, m_surface.height, m_surface.dc.get(), 0, 0, SRCCOPY);
    }

private:
    OffscreenSurface& m_surface;
};

void BM_TimerPeriodWhileRendering(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready) {
        return state.SkipWithError("no X display");
    }
    const size_t ticks = 201;  // 200 periods
    double mean = 0;
    double spread = 0;
    for (auto _ : state) {
        TickingWnd wnd(scene.surface);
        wnd.CreateEx(0, nullptr, "timer", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1280, 720}, nullptr, 0);
        wnd.SetTimer(672, 32, nullptr);
        // Runs the message loop on this thread until enough ticks are recorded; OnTimer fills the
        // list meanwhile.
        framework::RunModalLoop([&] { return wnd.ticks.size() >= ticks; });
        std::vector<double> periods;
        // Each period is the gap between neighbouring ticks: ticks at 0, 32 and 65 ms give periods
        // of 32 and 33.
        for (size_t i = 1; i < wnd.ticks.size(); ++i) {
            periods.push_back(std::chrono::duration<double, std::milli>(wnd.ticks[i] - wnd.ticks[i - 1]).count());
        }
        mean = 0;
        for (double p : periods) {
            mean += p;
        }
        mean /= double(periods.size());
        spread = 0;
        for (double p : periods) {
            spread += (p - mean) * (p - mean);
        }
        // The spread is the standard deviation over all periods: 31 and 33 have mean 32, squared
        // differences adding up to 2, and so a spread of 1 ms.
        spread = std::sqrt(spread / double(periods.size()));
    }
    state.counters["period_mean_ms"] = mean;
    state.counters["period_stddev_ms"] = spread;
}
// One iteration already lasts about 6.4 s, 201 ticks of 32 ms. The result is in the two counters
// rather than in the reported time.
BENCHMARK(BM_TimerPeriodWhileRendering)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
