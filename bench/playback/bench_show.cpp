/*
 * Builds shows in memory for the playback benchmarks, with generated pictures instead of files.
 * The basic show has one morph step with random key-point pairs and, on request, captions and a
 * masked frame picture. The two-picture show starts from that one, changes its step and adds a
 * mirrored copy that leads back. The random seed is fixed, so repeated runs of the same build
 * measure the same show.
 */
#include "bench/playback/bench_show.h"

#include <cstring>
#include <random>
#include <utility>

namespace {

// Smooth colour gradients with a fine pattern, so nothing compresses away.
std::unique_ptr<Raster> GeneratedPicture(int32_t width, int32_t height, int seed)
{
    auto picture = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* p = picture->StoredRow(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            // The seed shifts the gradient, and the byte wraps: with width 1600 and seed 2, x =
            // 800 gives 127 + 80 = 207, while x = 1599 gives 334, stored as 78.
            p[0] = static_cast<uint8_t>(x * 255 / width + seed * 40);
            p[1] = static_cast<uint8_t>(y * 255 / height);
            p[2] = static_cast<uint8_t>((x ^ y) + seed);
        }
    }
    return picture;
}

void SetCaption(CaptionStyle& caption, const char* text, int32_t motion, int32_t posY)
{
    std::strncpy(caption.text, text, sizeof caption.text - 1);
    caption.colour = 0x00FFFFFF;
    caption.font.lfHeight = -40;
    caption.font.lfWeight = 700;
    std::strncpy(caption.font.lfFaceName, "DejaVu Sans", sizeof caption.font.lfFaceName - 1);
    caption.posX = 50;
    caption.posY = posY;
    caption.motion = motion;
    caption.fade = 1;
}

}  // namespace

std::unique_ptr<Show> MakeBenchShow(int32_t pictureWidth, int32_t pictureHeight, bool overlays)
{
    auto show = std::make_unique<Show>();
    show->frameRateIndex = 5;  // 25 frames per second
    show->canvasWidth = 1920;
    show->canvasHeight = 1080;
    // Pictures are numbered from 1, so two pictures make a count of 3 and slot 0 gets none here.
    show->imageCount = 3;
    show->images[1] = GeneratedPicture(pictureWidth, pictureHeight, 1);
    show->images[2] = GeneratedPicture(pictureWidth, pictureHeight, 2);
    show->stepCount = 1;
    show->steps[0] = std::make_unique<MorphStep>();
    MorphStep& step = *show->steps[0];
    step.imageA = 1;
    step.imageB = 2;
    step.durationIndex = 4;  // 3 seconds: 75 frames
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.05f, 0.95f);
    // A point moves by at most 0.03 from a place in 0.05..0.95, so its partner stays within
    // 0.02..0.98, inside the picture.
    std::uniform_real_distribution<float> shift(-0.03f, 0.03f);
    for (int32_t i = 0; i < 500; ++i) {
        const float x = place(random);
        const float y = place(random);
        step.pointsA[i] = KeyPoint{0, x, y};
        // Braces evaluate left to right, so x takes its random shift before y.
        step.pointsB[i] = KeyPoint{0, x + shift(random), y + shift(random)};
    }
    step.pointCount = 500;
    if (overlays) {
        show->showCaptionOn = 1;
        SetCaption(show->showCaption, "Benchmark show", 1, 5);
        step.captionsOn = 1;
        step.secondCaptionOn = 1;
        SetCaption(step.captionA, "Leaving to the left", 2, 80);
        SetCaption(step.captionB, "Arriving from above", 3, 90);
        show->framePictureOn = 1;
        show->framePicture = GeneratedPicture(640, 480, 3);
        show->frameMask = std::make_unique<Raster>(640, 480);
        for (int32_t y = 0; y < 480; ++y) {
            uint8_t* p = show->frameMask->StoredRow(y);
            for (int32_t x = 0; x < 640; ++x, p += 3) {
                // On a 640 by 480 mask this marks columns 0..39 and 600..639 and rows 0..39 and
                // 440..479.
                const bool border = x < 40 || x >= 600 || y < 40 || y >= 440;
                p[0] = p[1] = p[2] = border ? 0 : 255;
            }
        }
    }
    return show;
}

std::unique_ptr<Show> MakeTwoPictureShow(int32_t pictureWidth, int32_t pictureHeight)
{
    std::unique_ptr<Show> show = MakeBenchShow(pictureWidth, pictureHeight, true);
    show->loop = 1;
    MorphStep& there = *show->steps[0];
    there.durationIndex = 3;  // 2 seconds: 50 frames
    there.adjustA.brightness = 6;
    there.adjustB.saturation = 6;
    // Copied after the duration and adjustments are set, so the way back inherits them along with
    // the captions.
    show->steps[1] = std::make_unique<MorphStep>(there);
    MorphStep& back = *show->steps[1];
    std::swap(back.imageA, back.imageB);
    // The adjustments change sides together with the images, so each picture looks the same in
    // both steps.
    std::swap(back.adjustA, back.adjustB);
    // Whole arrays are swapped, so point i of one side still belongs to point i of the other.
    std::swap(back.pointsA, back.pointsB);
    show->stepCount = 2;
    return show;
}
