// Milliseconds per frame of the two presenters on a 500-key-point morph,
// with and without overlays, next to the 32 ms playback tick and to a bare
// off-screen OpenGL loop drawing the same triangles; the pieces of a frame
// besides the drawing, each timed alone; and the cost of a step change
// (preparation and upload) on 4000 x 3000 pictures. The window presenter and
// the copy onto a window are measured when an X server answers:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/playback/presenter_bench
#include "bench/playback/bare_triangles.h"
#include "bench/playback/bench_show.h"
#include "framework/dc.h"
#include "framework/gl_bitmap/bitmap_gl_context.h"
#include "morph/mesh_builder.h"
#include "playback/frame_texture.h"
#include "playback/mesh_drawing.h"
#include "playback/opengl_bitmap.h"
#include "playback/opengl_mother_wnd.h"
#include "playback/playback_bundle.h"

#include "framework/gl/gl_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int32_t kFrames = 40;
constexpr double kTickMs = 32.0;

struct Size {
    int32_t width;
    int32_t height;
};
constexpr Size kSizes[] = {{1920, 1080}, {1280, 720}};

double MsPerCall(int32_t calls, const std::function<void(int32_t)>& call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < calls; ++i) {
        call(i);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

// The application objects around one show, overlays on and to be composed.
struct Objects {
    explicit Objects(std::unique_ptr<Show> s) : show(std::move(s)), bundle(*show)
    {
        bundle.overlays.overlaysEnabled = true;
        bundle.overlays.overlayDirty = true;
    }
    std::unique_ptr<Show> show;
    PlaybackBundle bundle;
    PlaybackContext& context = bundle.context;
};

void Report(const char* what, Size size, bool overlays, double ms, double floor)
{
    std::printf("%-22s %4dx%-4d %-9s %7.2f ms  %5.2fx floor  %5.2fx tick  (%.1f frames per tick)\n", what, size.width,
                size.height, overlays ? "overlays" : "plain", ms, ms / floor, ms / kTickMs, kTickMs / ms);
}

double BitmapFrameMs(Size size, bool overlays)
{
    Objects objects(MakeBenchShow(1600, 1200, overlays));
    BenchPosition position;
    COpenGLBitmap bitmap(objects.context, position);
    bitmap.Create(size.width, size.height);
    bitmap.RenderFrame(0, 0, nullptr);  // builds the mesh and prepares the step
    return MsPerCall(kFrames, [&](int32_t i) {
        position.current = i % 75;
        bitmap.RenderFrame(0, i % 75, nullptr);
    });
}

double FloorMs(Size size)
{
    const std::unique_ptr<Show> show = MakeBenchShow(16, 16, false);
    BuildMesh(*show->steps[0]);
    return BareTriangleFrameMs(*show->steps[0], size.width, size.height, kFrames);
}

void ReportPiece(const char* what, Size size, double ms, double floor)
{
    std::printf("  %-29s %4dx%-4d %7.2f ms  %5.2fx floor\n", what, size.width, size.height, ms, ms / floor);
}

// The pieces of a frame with overlays around the drawing, each alone: on the
// software path the copy of the rendered frame into the bitmap, the overlay
// layer's update and its blending into the bitmap, the copy of the bitmap
// onto a window; on the window path the overlay texture's upload and the
// overlay quad; and the upload of one picture, which follows a step change.
void Pieces(Size size, double floor)
{
    Objects objects(MakeBenchShow(1600, 1200, true));
    BenchPosition position;
    COpenGLBitmap bitmap(objects.context, position);
    bitmap.Create(size.width, size.height);
    bitmap.RenderFrame(0, 0, nullptr);
    const BitmapFrame frame = bitmap.Frame();
    std::vector<uint8_t> bits(static_cast<size_t>(frame.stride) * frame.height, 40);
    OverlayLayer& overlays = objects.context.overlays;
    const OverlaySurface& layer = *overlays.overlaySurface;
    ReportPiece("overlay layer update", size,
                MsPerCall(kFrames,
                          [&](int32_t i) {
                              position.current = i % 75;
                              UpdateOverlays(overlays, *objects.show, position, 0);
                          }),
                floor);
    ReportPiece(
        "overlay blend into bitmap", size,
        MsPerCall(kFrames,
                  [&](int32_t) { BlendOverlaysInto(layer, bits.data(), frame.width, frame.height, frame.stride); }),
        floor);

    auto context = BitmapGlContext::Create(size.width, size.height);
    context->MakeCurrent();
    ReportPiece("frame copy into bitmap", size,
                MsPerCall(kFrames, [&](int32_t) { context->CopyToBgr(bits.data(), frame.stride); }), floor);
    SetUpPresenterState();
    GLuint textures[2];
    glGenTextures(2, textures);
    AllocateTexture(textures[0], 1024, 3, GL_BGR_EXT);
    AllocateTexture(textures[1], 1024, 4, GL_BGRA_EXT);
    ReportPiece("picture upload", size,
                MsPerCall(kFrames,
                          [&](int32_t) {
                              UploadFrameRaster(textures[0], objects.context.rasters.frameRasterA, 1024);
                              glFinish();
                          }),
                floor);
    // The window presenter's layer is capped at the texture edge.
    ReportPiece("overlay texture upload", size,
                MsPerCall(kFrames,
                          [&](int32_t) {
                              glBindTexture(GL_TEXTURE_2D, textures[1]);
                              glPixelStorei(GL_UNPACK_ROW_LENGTH, layer.width);
                              glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, std::min(layer.width, 1024),
                                              std::min(layer.height, 1024), GL_RGBA, GL_UNSIGNED_BYTE,
                                              layer.pixels.get());
                              glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                              glFinish();
                          }),
                floor);
    ReportPiece("overlay quad, whole view", size,
                MsPerCall(kFrames,
                          [&](int32_t) {
                              glEnable(GL_BLEND);
                              glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                              glBegin(GL_QUADS);
                              glTexCoord2f(0, 0);
                              glVertex3f(-1, -1, 0);
                              glTexCoord2f(1, 0);
                              glVertex3f(1, -1, 0);
                              glTexCoord2f(1, 1);
                              glVertex3f(1, 1, 0);
                              glTexCoord2f(0, 1);
                              glVertex3f(-1, 1, 0);
                              glEnd();
                              glFinish();
                          }),
                floor);
    context.reset();

    if (GetSystemMetrics(SM_CXSCREEN) > 0) {  // an X server answers
        CWnd window;
        window.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, size.width, size.height}, nullptr, 0);
        CClientDC dc(&window);
        ReportPiece("bitmap copy onto a window", size,
                    MsPerCall(kFrames, [&](int32_t) { bitmap.Present(dc, size.width, size.height); }), floor);
    }
}

// A step change: preparation of both pictures, upload and one frame,
// less the frame alone.
void StepChange(Size size)
{
    Objects objects(MakeBenchShow(4000, 3000, false));
    BenchPosition position;
    COpenGLBitmap bitmap(objects.context, position);
    bitmap.Create(size.width, size.height);
    bitmap.RenderFrame(0, 0, nullptr);
    const double frame = MsPerCall(10, [&](int32_t) { bitmap.RenderFrame(0, 10, nullptr); });
    const double change = MsPerCall(5, [&](int32_t) {
        bitmap.MarkDirty();
        bitmap.RenderFrame(0, 10, nullptr);
    });
    std::printf("step change, bitmap     %4dx%-4d 4000x3000 %7.2f ms  (frame alone %.2f ms; change = %.1f ticks)\n",
                size.width, size.height, change - frame, frame, (change - frame) / kTickMs);
}

// The window presenter on the host's hardware path, swapped onto the screen.
void WindowPresenter(Size size, bool overlays, double floor)
{
    Objects objects(MakeBenchShow(1600, 1200, overlays));
    objects.bundle.useHardwareAcceleration = true;
    CWnd owner;
    owner.CreateEx(0, nullptr, "bench", WS_OVERLAPPED, RECT{0, 0, size.width, size.height}, nullptr, 0);
    owner.ShowWindow(SW_SHOW);
    PlaybackModel& model = objects.bundle.model;
    COpenGLMotherWnd host(objects.context, model);
    host.CreateHost(&owner);
    if (!host.HardwareUsable()) {
        std::printf("window presenter: no OpenGL on windows here\n");
        return;
    }
    host.MoveWindow(0, 0, size.width, size.height);
    host.ShowPlayback(true);
    host.SetFrameSize(size.width, size.height);
    model.BuildPlaylist(false, false);
    COpenGLwnd& window = *host.GLWindow();
    window.RenderFrame(0, 0, nullptr);
    // Seeking draws the entry through the host: one frame per call.
    const double ms = MsPerCall(kFrames, [&](int32_t i) {
        model.SeekToSlider(i % model.EntryCount());
        glFinish();
    });
    Report("window presenter", size, overlays, ms, floor);
}

}  // namespace

int main()
{
    for (Size size : kSizes) {
        const double floor = FloorMs(size);
        std::printf("bare triangles (floor)  %4dx%-4d           %7.2f ms\n", size.width, size.height, floor);
        for (bool overlays : {false, true}) {
            Report("bitmap presenter", size, overlays, BitmapFrameMs(size, overlays), floor);
        }
        if (GetSystemMetrics(SM_CXSCREEN) > 0) {  // an X server answers
            for (bool overlays : {false, true}) {
                WindowPresenter(size, overlays, floor);
            }
        }
        Pieces(size, floor);
    }
    StepChange(kSizes[0]);
    return 0;
}
