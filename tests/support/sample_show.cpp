/*
 * Builds the sample show used by the reading tests and puts payload bytes into temporary files.
 * The show holds two steps, pictures with computed contents, an empty image slot and a filled
 * panel style; each call makes a fresh one that a test may change freely. The temporary files
 * share one folder, which outlives each of them and is removed at exit.
 */
#include "tests/support/sample_show.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

// Each byte follows from seed, row and byte position, cut to 8 bits: seed 3, row 1, byte 2 gives
// 93 + 7 + 26 = 126. The seed also goes into the name, so a picture can be told by either.
std::unique_ptr<Raster> PatternRaster(int32_t width, int32_t height, int seed)
{
    auto raster = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = raster->PixelAddress(0, y);
        for (int32_t i = 0; i < width * 3; ++i) {
            p[i] = static_cast<uint8_t>(seed * 31 + y * 7 + i * 13);
        }
    }
    std::snprintf(raster->name, sizeof raster->name, "pattern-%d.png", seed);
    return raster;
}

namespace {

// The text must fit its field together with the zero byte, as strcpy does not check the length.
void SetCaption(CaptionStyle& caption, const char* text, int32_t motion)
{
    std::strcpy(caption.text, text);
    std::strcpy(caption.font.lfFaceName, "DejaVu Sans");
    // A negative height asks for the character height rather than the cell height.
    caption.font.lfHeight = -22;
    caption.font.lfWeight = 700;
    caption.colour = 0x0000FFFF;
    caption.transparency = 20;
    caption.posX = 50;
    caption.posY = 90;
    caption.motion = motion;
    caption.fade = 1;
}

}  // namespace

std::unique_ptr<SampleShow> MakeSampleShow()
{
    auto sample = std::make_unique<SampleShow>();
    Show& show = sample->show;
    show.frameRateIndex = 3;
    show.canvasWidth = 640;
    show.canvasHeight = 480;
    show.loop = 1;
    show.pingPong = 0;
    show.overlayEveryStep = 1;
    show.showCaptionOn = 1;
    SetCaption(show.showCaption, "A show", 0);
    show.framePictureOn = 1;
    show.framePicture = PatternRaster(5, 4, 1);
    show.frameMask = PatternRaster(5, 4, 2);

    show.stepCount = 2;
    for (int i = 0; i < 2; ++i) {
        show.steps[i] = std::make_unique<MorphStep>();
    }
    MorphStep& morph = *show.steps[0];
    morph.kind = 0;
    morph.imageA = 1;
    morph.imageB = 3;
    morph.durationIndex = 4;
    morph.pauseBefore = 1;
    morph.pauseMiddle = 2;
    morph.pauseAfter = 3;
    morph.roundTrip = 1;
    morph.captionsOn = 1;
    morph.secondCaptionOn = 1;
    SetCaption(morph.captionA, "First half", 1);
    SetCaption(morph.captionB, "Second half", 4);
    morph.pointCount = 3;
    // The third point has state 2 in A only; its partner in B keeps state 0.
    const KeyPoint a[] = {{0, 0.25f, 0.3f}, {0, 0.75f, 0.3f}, {2, 0.5f, 0.8f}};
    const KeyPoint b[] = {{0, 0.2f, 0.35f}, {0, 0.7f, 0.25f}, {0, 0.55f, 0.75f}};
    std::copy(a, a + 3, morph.pointsA);
    std::copy(b, b + 3, morph.pointsB);
    morph.cropA = {0.1f, 0.1f, 0.8f, 0.8f};
    morph.adjustB = {1, 90, 3, 6, 7, 4, 2};

    MorphStep& warp = *show.steps[1];
    warp.kind = 1;
    // No image B is set, because a warp step has image A as its target too.
    warp.imageA = 4;
    warp.durationIndex = 0;
    warp.pointCount = 1;
    warp.pointsA[0] = {0, 0.5f, 0.5f};
    warp.pointsB[0] = {0, 0.6f, 0.4f};

    show.imageCount = 5;  // slot 2 empty
    show.images[1] = PatternRaster(7, 3, 3);
    show.images[3] = PatternRaster(4, 5, 4);
    show.images[4] = PatternRaster(1, 1, 5);

    PanelStyle& panel = sample->panel;
    panel.panelImageStretch = 1;
    panel.panelImageStrength = 60;
    panel.buttonTransparency = 30;
    panel.panelTopColour = 0x00102030;
    panel.panelBottomColour = 0x00405060;
    panel.panelTextColour = 0x00FFFFFF;
    panel.panelHighlightColour = 0x0000FF00;
    panel.buttonColour = 0x00808080;
    panel.labelColour = 0x00010203;
    panel.knobColour = 0x00C0C0C0;
    panel.panelImage = PatternRaster(3, 2, 6);
    return sample;
}

namespace {

// The temporary folder of this test program, made at first use and removed
// with everything in it at exit: one folder for all its files, as making
// folders costs much under wine.
class TestFolder {
public:
    TestFolder()
    {
        std::random_device random;
        // create_directory returns false when the folder already exists, so the loop ends only
        // with a folder made by this run. Other errors throw.
        do {
            m_path = std::filesystem::temp_directory_path() / ("showtest-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TestFolder()
    {
        // The overload with an error code does not throw for file errors, which must not escape a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

TempFile::TempFile(const std::vector<uint8_t>& bytes)
{
    // Made by the first TempFile and shared by all later ones; the running count keeps their names
    // apart.
    static const TestFolder folder;
    static int count = 0;
    m_path = (folder.path() / ("payload-" + std::to_string(++count) + ".bin")).string();
    FILE* f = std::fopen(m_path.c_str(), "wb");
    // An empty payload still leaves a file of length 0, which can be opened for reading.
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    // Closing writes out the buffered bytes before a test opens the file by its path.
    std::fclose(f);
}

TempFile::~TempFile()
{
    std::remove(m_path.c_str());
}
