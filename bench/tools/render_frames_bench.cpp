// showtool render end to end without an encoder: loads a show, plays it on
// the software path as `showtool render` does, and draws every entry of one
// pass at a size; prints the whole time and the time per entry.
#include "tools/inspect/loaded_show.h"
#include "tools/render/render_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_frames_bench SHOW [WIDTH HEIGHT [ENTRIES]]\n");
        return 2;
    }
    const int32_t width = argc > 3 ? std::atoi(argv[2]) : 1920;
    const int32_t height = argc > 3 ? std::atoi(argv[3]) : 1080;
    const auto start = std::chrono::steady_clock::now();
    const auto loaded = LoadShow(argv[1]);
    RenderHost host(loaded->show, width, height);
    const int32_t entries = argc > 4 ? std::min(std::atoi(argv[4]), host.EntryCount()) : host.EntryCount();
    for (int32_t i = 0; i < entries; ++i) {
        host.Render(i);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d entries at %dx%d: %.0f ms, %.2f ms per entry\n", entries, width, height, ms, ms / entries);
    return 0;
}
