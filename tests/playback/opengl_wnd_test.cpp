#include "playback/opengl_mother_wnd.h"
#include "tests/framework/x11_test_support.h"
#include "tests/playback/presenter_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A mask whose left third shows the frame picture, middle third half shows
// it and right third leaves the animation visible.
std::unique_ptr<Raster> ThirdsMask(int32_t width, int32_t height)
{
    auto mask = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t grey = x < width / 3 ? 0 : x < 2 * width / 3 ? 128 : 255;
            uint8_t* p = mask->PixelAddress(x, y);
            p[0] = p[1] = p[2] = grey;
        }
    }
    return mask;
}

// Sample positions from 0 to `size` - 1: every sixth from 4, and the two
// outermost.
std::vector<int> SamplePositions(int size)
{
    std::vector<int> positions = {0};
    for (int i = 4; i < size - 4; i += 6) {
        positions.push_back(i);
    }
    positions.push_back(size - 1);
    return positions;
}

// The window's pixels at the sample positions of a view of width x height,
// as the X server holds them.
std::vector<COLORREF> ServerSamples(HWND window, int width, int height)
{
    std::vector<COLORREF> samples;
    for (int y : SamplePositions(height)) {
        for (int x : SamplePositions(width)) {
            samples.push_back(testx::ServerPixel(window, x, y));
        }
    }
    return samples;
}

// How many of the samples differ by more than 6 in a channel from the
// bitmap presenter's pixels at the same places; each is reported.
int CountDiffering(const std::vector<COLORREF>& samples, const COpenGLBitmap& bitmap, int width, int height)
{
    size_t i = 0;
    int differing = 0;
    for (int y : SamplePositions(height)) {
        for (int x : SamplePositions(width)) {
            const COLORREF c = samples[i++];
            const uint8_t* p = bitmap.PixelAddress(x, y);
            if (std::abs(int(GetRValue(c)) - p[2]) > 6 || std::abs(int(GetGValue(c)) - p[1]) > 6 ||
                std::abs(int(GetBValue(c)) - p[0]) > 6) {
                ++differing;
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): window " << std::hex << c << ", bitmap "
                              << int(p[2]) << " " << int(p[1]) << " " << int(p[0]);
            }
        }
    }
    return differing;
}

// An owner window with the playback host inside it on the window presenter.
struct WindowPresenterRig {
    PlaybackObjects objects;
    CWnd owner;
    std::unique_ptr<COpenGLMotherWnd> host;

    // Creates the windows; false when no OpenGL window can be made here.
    bool Create(int ownerWidth, int ownerHeight)
    {
        if (!owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED, RECT{0, 0, ownerWidth, ownerHeight}, nullptr, 0)) {
            ADD_FAILURE() << "no owner window";
            return false;
        }
        owner.ShowWindow(SW_SHOW);
        objects.useHardwareAcceleration = true;
        host = std::make_unique<COpenGLMotherWnd>(objects.context, objects.model);
        if (!host->CreateHost(&owner)) {
            ADD_FAILURE() << "no host window";
            return false;
        }
        return host->HardwareUsable();
    }

    // Shows a view of width x height with the playlist built (no loop, no
    // ping-pong); false if its window never becomes viewable.
    bool ShowView(int width, int height)
    {
        host->MoveWindow(0, 0, width, height);
        host->ShowPlayback(true);
        host->SetFrameSize(width, height);
        objects.model.BuildPlaylist(false, false);
        return testx::WaitViewable(Window().m_hWnd);
    }

    COpenGLwnd& Window() { return *host->GLWindow(); }
};

// The same entry, frame picture included, through the window presenter (read
// back from the X server) and through the bitmap presenter, the outermost
// pixels included.
TEST(WindowPresenter, DrawsTheSamePictureAsTheBitmapPresenter)
{
    SKIP_WITHOUT_DISPLAY();
    WindowPresenterRig rig;
    Show& show = rig.objects.show;
    const int32_t a = AddImage(show, BlockRaster(96, 64, 8, 11));
    const int32_t b = AddImage(show, BlockRaster(64, 64, 8, 12));
    MorphStep& step = AddStep(show, 0, a, b);
    step.durationIndex = 2;  // 8 frames
    AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
    AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
    AddKeyPoint(step, 0.4f, 0.8f, 0.2f, 0.5f);
    show.framePictureOn = 1;
    show.framePicture = BlockRaster(40, 30, 5, 13);
    show.frameMask = ThirdsMask(40, 30);

    if (!rig.Create(200, 160)) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    COpenGLMotherWnd& host = *rig.host;
    EXPECT_EQ(host.GLWindow()->TextureEdge(), 1024);
    ASSERT_TRUE(rig.ShowView(160, 120));
    rig.objects.model.SeekToSlider(4);
    COpenGLwnd& window = rig.Window();

    std::vector<COLORREF> seen;
    const bool checked = testx::CheckOnTop(
        rig.owner.m_hWnd,
        [&window] {
            window.RenderFrame(0, 4, nullptr);
            return true;
        },
        [&window, &seen] { seen = ServerSamples(window.m_hWnd, 160, 120); });
    ASSERT_TRUE(checked) << "the window never got to the top";
    EXPECT_EQ(rig.objects.layer.width, 160);
    EXPECT_EQ(rig.objects.layer.height, 120);

    host.UseSoftwareRendering();
    COpenGLBitmap& bitmap = *host.Bitmap();
    bitmap.RenderFrame(0, 4, nullptr);
    ASSERT_EQ(bitmap.Frame().width, 160);
    EXPECT_EQ(CountDiffering(seen, bitmap, 160, 120), 0);
}

// Captions travelling over a frame picture, entry after entry, through the
// window presenter (which loads only what changed of the overlay texture
// and draws the overlay only where the layer is not transparent) and through
// the bitmap presenter: the same pictures, with no trace of where the
// captions were before.
TEST(WindowPresenter, TravellingCaptionsLeaveNoTraceAndMatchTheBitmapPresenter)
{
    SKIP_WITHOUT_DISPLAY();
    WindowPresenterRig rig;
    Show& show = rig.objects.show;
    MorphStep& step = AddStep(show, 2, AddImage(show, BlockRaster(96, 64, 8, 14)), 0);
    step.durationIndex = 2;  // 8 frames
    step.captionsOn = 1;
    step.secondCaptionOn = 1;
    for (CaptionStyle* caption : {&step.captionA, &step.captionB}) {
        std::snprintf(caption->text, sizeof caption->text, "%s", caption == &step.captionA ? "Away" : "Here");
        caption->font.lfHeight = -120;
        caption->font.lfWeight = 700;
        std::snprintf(caption->font.lfFaceName, sizeof caption->font.lfFaceName, "DejaVu Sans");
        caption->colour = RGB(250, 240, 30);
        caption->posX = 30;
        caption->posY = 40;
    }
    step.captionA.motion = 1;
    step.captionB.motion = 4;
    show.framePictureOn = 1;
    show.framePicture = BlockRaster(40, 30, 5, 15);
    show.frameMask = ThirdsMask(40, 30);

    if (!rig.Create(200, 160)) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    COpenGLMotherWnd& host = *rig.host;
    ASSERT_TRUE(rig.ShowView(160, 120));
    ASSERT_GE(rig.objects.model.EntryCount(), 8);
    COpenGLwnd& window = rig.Window();
    const int32_t entries[] = {0, 2, 3, 5, 7};
    std::vector<std::vector<COLORREF>> seen;
    for (int32_t entry : entries) {
        std::vector<COLORREF> samples;
        const bool checked = testx::CheckOnTop(
            rig.owner.m_hWnd,
            [&] {
                rig.objects.model.SeekToSlider(entry);
                window.RenderFrame(0, entry, nullptr);
                return true;
            },
            [&] { samples = ServerSamples(window.m_hWnd, 160, 120); });
        ASSERT_TRUE(checked) << "the window never got to the top";
        seen.push_back(samples);
    }

    host.UseSoftwareRendering();
    COpenGLBitmap& bitmap = *host.Bitmap();
    for (size_t e = 0; e < seen.size(); ++e) {
        SCOPED_TRACE(testing::Message() << "entry " << entries[e]);
        rig.objects.model.SeekToSlider(entries[e]);
        bitmap.RenderFrame(0, entries[e], nullptr);
        EXPECT_EQ(CountDiffering(seen[e], bitmap, 160, 120), 0);
    }
}

// The outermost pixels of the first frame of a morph show the picture's own
// edge, though an earlier step left another picture in the texture.
TEST(WindowPresenter, OutermostPixelsShowThePicturesOwnEdge)
{
    SKIP_WITHOUT_DISPLAY();
    WindowPresenterRig rig;
    Show& show = rig.objects.show;
    const RingColours ring{{250, 20, 20}, {20, 250, 20}, {20, 20, 250}, {250, 250, 20}};
    AddStep(show, 2, AddImage(show, UniformRaster(300, 300, 255, 0, 255)), 0);
    MorphStep& step =
        AddStep(show, 0, AddImage(show, RingRaster(40, 30, 4, ring)), AddImage(show, UniformRaster(64, 64, 0, 255, 0)));
    AddKeyPoint(step, 0.5f, 0.5f, 0.5f, 0.5f);

    if (!rig.Create(160, 120)) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    ASSERT_TRUE(rig.ShowView(160, 120));
    COpenGLwnd& window = rig.Window();
    Raster frame(160, 120);
    const bool checked = testx::CheckOnTop(
        rig.owner.m_hWnd,
        [&window] {
            window.RenderFrame(0, 0, nullptr);
            window.RenderFrame(1, 0, nullptr);
            return true;
        },
        [&window, &frame] {
            for (int y = 0; y < frame.height; ++y) {
                for (int x = 0; x < frame.width; ++x) {
                    if (x == 0 || y == 0 || x == frame.width - 1 || y == frame.height - 1) {
                        const COLORREF c = testx::ServerPixel(window.m_hWnd, x, y);
                        uint8_t* p = frame.PixelAddress(x, y);
                        p[0] = GetBValue(c);
                        p[1] = GetGValue(c);
                        p[2] = GetRValue(c);
                    }
                }
            }
        });
    ASSERT_TRUE(checked) << "the window never got to the top";
    EXPECT_TRUE(EdgesShowRing(frame, ring, 20));  // four pixels a texel
}

// On a view wider than the texture edge the window presenter's layer still
// covers the whole view width.
TEST(WindowPresenter, LaysTheOverlayLayerOverAViewWiderThanTheTexture)
{
    SKIP_WITHOUT_DISPLAY();
    WindowPresenterRig rig;
    Show& show = rig.objects.show;
    AddStep(show, 2, AddImage(show, UniformRaster(32, 32, 200, 40, 10)), 0);
    show.framePictureOn = 1;
    show.framePicture = UniformRaster(8, 8, 20, 120, 240);
    auto mask = UniformRaster(8, 8, 255, 255, 255);  // white: the animation shows
    for (int32_t y = 0; y < 8; ++y) {
        std::memset(mask->PixelAddress(7, y), 0, 3);  // except in the right-most column
    }
    show.frameMask = std::move(mask);

    if (!rig.Create(1280, 200)) {
        GTEST_SKIP() << "no OpenGL on windows here";
    }
    ASSERT_TRUE(rig.ShowView(1280, 200));
    COpenGLwnd& window = rig.Window();
    COLORREF left = 0;
    COLORREF middle = 0;
    COLORREF right = 0;
    const bool checked = testx::CheckOnTop(
        rig.owner.m_hWnd,
        [&window] {
            window.RenderFrame(0, 0, nullptr);
            return true;
        },
        [&] {
            left = testx::ServerPixel(window.m_hWnd, 600, 100);
            middle = testx::ServerPixel(window.m_hWnd, 1100, 100);
            right = testx::ServerPixel(window.m_hWnd, 1270, 100);
        });
    ASSERT_TRUE(checked) << "the window never got to the top";
    EXPECT_EQ(rig.objects.layer.width, 1280);
    // The layer's right-most eighth (the opaque frame-picture column) lands
    // on the view's right-most eighth, 1120 to 1280.
    EXPECT_EQ(left, RGB(10, 40, 200));
    EXPECT_EQ(middle, RGB(10, 40, 200));
    EXPECT_EQ(right, RGB(240, 120, 20));
}

// The smallest rectangle (left, top, right, bottom, edges included) around
// the pixels of a width x height picture, rows from the top, whose green is
// above 128: a light caption over a black picture.
RECT LightExtent(const std::function<int(int, int)>& green, int width, int height)
{
    RECT extent{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (green(x, y) > 128) {
                extent = RECT{std::min<LONG>(extent.left, x), std::min<LONG>(extent.top, y),
                              std::max<LONG>(extent.right, x), std::max<LONG>(extent.bottom, y)};
            }
        }
    }
    return extent;
}

// A caption over views wider than the texture edge, as in a screen saver on
// a wide screen, covers the same pixels in both presenters: the window
// presenter neither stretches nor shifts it. (Views taller than the edge do
// not fit on the test's screen to be read back.)
TEST(WindowPresenter, CaptionCoversTheSamePixelsAsInTheBitmapPresenter)
{
    SKIP_WITHOUT_DISPLAY();
    for (const SIZE view : {SIZE{1280, 300}, SIZE{1100, 600}, SIZE{1270, 1010}, SIZE{640, 480}}) {
        SCOPED_TRACE(testing::Message() << "view " << view.cx << " x " << view.cy);
        WindowPresenterRig rig;
        Show& show = rig.objects.show;
        MorphStep& step = AddStep(show, 2, AddImage(show, UniformRaster(32, 32, 0, 0, 0)), 0);
        step.captionsOn = 1;
        std::snprintf(step.captionA.text, sizeof step.captionA.text, "%s", "Awake");
        step.captionA.font.lfHeight = -30;
        step.captionA.font.lfWeight = 700;
        std::snprintf(step.captionA.font.lfFaceName, sizeof step.captionA.font.lfFaceName, "DejaVu Sans");
        step.captionA.colour = RGB(255, 255, 255);
        step.captionA.posX = 60;
        step.captionA.posY = 70;

        if (!rig.Create(view.cx, view.cy)) {
            GTEST_SKIP() << "no OpenGL on windows here";
        }
        ASSERT_TRUE(rig.ShowView(view.cx, view.cy));
        COpenGLwnd& window = rig.Window();
        std::vector<COLORREF> seen;
        const bool checked = testx::CheckOnTop(
            rig.owner.m_hWnd,
            [&window] {
                window.RenderFrame(0, 0, nullptr);
                return true;
            },
            [&] { seen = testx::ServerPixels(window.m_hWnd, view.cx, view.cy); });
        ASSERT_TRUE(checked) << "the window never got to the top";
        ASSERT_EQ(seen.size(), size_t(view.cx) * size_t(view.cy));
        const RECT onWindow =
            LightExtent([&](int x, int y) { return int(GetGValue(seen[size_t(y) * size_t(view.cx) + size_t(x)])); },
                        view.cx, view.cy);

        rig.host->UseSoftwareRendering();
        COpenGLBitmap& bitmap = *rig.host->Bitmap();
        bitmap.RenderFrame(0, 0, nullptr);
        const RECT onBitmap =
            LightExtent([&](int x, int y) { return int(bitmap.PixelAddress(x, y)[1]); }, view.cx, view.cy);

        ASSERT_GT(onBitmap.right - onBitmap.left, 40) << "the caption is drawn";
        EXPECT_NEAR(onWindow.left, onBitmap.left, 1);
        EXPECT_NEAR(onWindow.right, onBitmap.right, 1);
        EXPECT_NEAR(onWindow.top, onBitmap.top, 1);
        EXPECT_NEAR(onWindow.bottom, onBitmap.bottom, 1);
    }
}

}  // namespace
