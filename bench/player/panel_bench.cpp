// The control panel at full HD: a whole paint (background cache clean) next
// to the plain copy of the back buffer that every paint ends with, and the
// per-tick updates of the slider and the play button next to the 32 ms tick.
#include "framework/dc.h"
#include "framework/x11/connection.h"
#include "player/tessavin_app.h"
#include "show/payload_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A show with a gradient picture and enough entries for a long slider.
std::string WriteBenchShow()
{
    Show show;
    show.canvasWidth = 1280;
    show.canvasHeight = 720;
    auto picture = std::make_unique<Raster>(256, 144);
    for (int32_t y = 0; y < 144; ++y) {
        for (int32_t x = 0; x < 256; ++x) {
            uint8_t* p = picture->PixelAddress(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x + y);
        }
    }
    show.images[1] = std::move(picture);
    show.imageCount = 2;
    for (int i = 0; i < 20; ++i) {
        auto step = std::make_unique<MorphStep>();
        step->kind = 2;
        step->imageA = 1;
        step->durationIndex = 4;
        show.steps[show.stepCount++] = std::move(step);
    }
    PanelStyle style;
    style.panelTopColour = 0x00806A5A;
    style.panelBottomColour = 0x00302418;
    style.panelTextColour = 0x00E6E6E6;
    style.panelHighlightColour = 0x0028C8FF;
    style.buttonColour = 0x008C5A3C;
    style.buttonTransparency = 30;
    style.knobColour = 0x00E6D2C8;
    const std::vector<uint8_t> payload = WritePayload(show, &style, 21);
    const std::string path = "/tmp/panel_bench_show_" + std::to_string(getpid()) + ".bin";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(payload.data()), payload.size());
    return path;
}

// The player with its panel sized to full HD, painted once.
struct Player {
    std::string showPath = WriteBenchShow();
    CTessavinApp app{showPath, false};
    bool ready = false;

    Player()
    {
        setenv("XDG_CONFIG_HOME", "/tmp", 0);
        ready = app.InitInstance() != FALSE;
        if (!ready) {
            return;
        }
        app.MainFrame()->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
        Panel().UpdateWindow();
        ready = app.State()->backBuffer->width == kWidth && app.State()->backBuffer->height == kHeight;
        std::remove(showPath.c_str());
    }
    CControlPanelWnd& Panel() { return app.MainFrame()->Panel(); }
    void Sync() { XSync(x11::Get()->display, False); }
};

Player& ThePlayer()
{
    static Player player;
    return player;
}

void BM_PanelPaint(benchmark::State& state)
{
    Player& player = ThePlayer();
    if (!player.ready) {
        return state.SkipWithError("no X display large enough");
    }
    for (auto _ : state) {
        player.Panel().Invalidate(FALSE);
        player.Panel().UpdateWindow();
        player.Sync();
    }
}
BENCHMARK(BM_PanelPaint)->Unit(benchmark::kMillisecond);

void BM_BackBufferCopy(benchmark::State& state)
{
    Player& player = ThePlayer();
    if (!player.ready) {
        return state.SkipWithError("no X display large enough");
    }
    CClientDC dc(&player.Panel());
    OffscreenSurface& back = *player.app.State()->backBuffer;
    for (auto _ : state) {
        dc.BitBlt(0, 0, kWidth, kHeight, back.dc.get(), 0, 0, SRCCOPY);
        player.Sync();
    }
}
BENCHMARK(BM_BackBufferCopy)->Unit(benchmark::kMillisecond);

// What a playback tick costs the panel: the slider moved one entry and
// redrawn (its rectangle and label copied to the window).
void BM_TickSliderUpdate(benchmark::State& state)
{
    Player& player = ThePlayer();
    if (!player.ready) {
        return state.SkipWithError("no X display large enough");
    }
    const int32_t entries = player.app.State()->playback.model.EntryCount();
    PlaybackListener& panelView = player.app.State()->controller;
    int32_t position = 0;
    for (auto _ : state) {
        panelView.OnEntryChanged(position);
        position = (position + 1) % entries;
        player.Sync();
    }
}
BENCHMARK(BM_TickSliderUpdate)->Unit(benchmark::kMicrosecond);

// The play button switching its look, as at every start and stop.
void BM_PlayButtonUpdate(benchmark::State& state)
{
    Player& player = ThePlayer();
    if (!player.ready) {
        return state.SkipWithError("no X display large enough");
    }
    PlaybackListener& panelView = player.app.State()->controller;
    bool playing = false;
    for (auto _ : state) {
        playing = !playing;
        panelView.OnPlayingChanged(playing);
        player.Sync();
    }
}
BENCHMARK(BM_PlayButtonUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
