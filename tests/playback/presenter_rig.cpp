/*
 * Builds shows with pictures whose content can be recognised after drawing, and checks drawn
 * frames against them pixel by pixel. BlockRaster colours each block by its place, so ShowsWindow
 * can tell which part of a picture a frame shows; RingRaster and EdgesShowRing do the same for the
 * borders of a picture. FrameOf copies a drawn bitmap into a Raster, the form that the checks
 * read. Colours are compared with a tolerance, because drawing may filter and round them.
 */
#include "tests/playback/presenter_rig.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

std::unique_ptr<Raster> BlockRaster(int32_t width, int32_t height, int32_t block, int seed)
{
    auto picture = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Integer division gives all pixels of a block the same number. With block 5 and seed
            // 1, pixel (7, 3) lies in column 1, row 0 and gets 131 + 0 + 7919 = 8050.
            const uint32_t n = static_cast<uint32_t>((x / block) * 131 + (y / block) * 977 + seed * 7919);
            // The unsigned product wraps at 32 bits, which is well defined and gives the same
            // colours on every run. The colours come from the upper three bytes, because the
            // lowest byte of the product depends only on the lowest byte of n.
            const uint32_t hash = n * 2654435761u;
            uint8_t* p = picture->PixelAddress(x, y);
            p[0] = static_cast<uint8_t>(hash >> 8);
            p[1] = static_cast<uint8_t>(hash >> 16);
            p[2] = static_cast<uint8_t>(hash >> 24);
        }
    }
    return picture;
}

int32_t AddImage(Show& show, std::unique_ptr<Raster> picture)
{
    // The count before the increment is the new picture's slot, and the increment makes the table
    // cover it.
    const int32_t slot = show.imageCount++;
    show.images[slot] = std::move(picture);
    return slot;
}

MorphStep& AddStep(Show& show, int32_t kind, int32_t imageA, int32_t imageB)
{
    auto step = std::make_unique<MorphStep>();
    step->kind = kind;
    step->imageA = imageA;
    step->imageB = imageB;
    step->durationIndex = 1;  // half a second: 4 frames at 8 per second
    // Taken before the pointer is moved. The move changes only the owner, so the reference stays
    // valid for as long as the show keeps the step.
    MorphStep& result = *step;
    show.steps[show.stepCount++] = std::move(step);
    return result;
}

void AddKeyPoint(MorphStep& step, float ax, float ay, float bx, float by)
{
    // Points of A and B belong together by index, so both are written at the same index before the
    // count goes up.
    step.pointsA[step.pointCount] = KeyPoint{0, ax, ay};
    step.pointsB[step.pointCount] = KeyPoint{0, bx, by};
    ++step.pointCount;
}

std::array<int, 3> PixelOf(const Raster& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.PixelAddress(x, y);
    return {p[0], p[1], p[2]};
}

// The window is given in fractions of the picture. Each frame pixel is traced back to a picture
// point and must have that point's colour.
testing::AssertionResult ShowsWindow(const Raster& frame, const Raster& picture, int32_t block, const CropRect& window,
                                     int tolerance)
{
    int checked = 0;
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            // The 0.5 takes the centre of the pixel. For a frame 100 wide, a window from 0.25 with
            // width 0.5 and a picture 40 wide, pixel 0 looks at (0.25 + 0.005 * 0.5) * 40 = 10.1.
            const double u = (window.left + (x + 0.5) / frame.width * window.width) * picture.width;
            const double v = (window.top + (y + 0.5) / frame.height * window.height) * picture.height;
            const double bu = std::fmod(u, block);
            const double bv = std::fmod(v, block);
            // Linear filtering blends neighbouring blocks near their edges.
            if (u < 0 || v < 0 || u >= picture.width || v >= picture.height || bu < 1.5 || bu > block - 1.5 ||
                bv < 1.5 || bv > block - 1.5) {
                // Points outside the picture are passed over as well, so a window may reach beyond
                // it, but what the frame shows there is not checked.
                continue;
            }
            const std::array<int, 3> expected = PixelOf(picture, static_cast<int32_t>(u), static_cast<int32_t>(v));
            const std::array<int, 3> actual = PixelOf(frame, x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(expected[c] - actual[c]) > tolerance) {
                    return testing::AssertionFailure()
                           << "frame pixel (" << x << ", " << y << ") channel " << c << " is " << actual[c]
                           << ", picture point (" << u << ", " << v << ") has " << expected[c];
                }
            }
            ++checked;
        }
    }
    // Keeps the check from passing on too few points. A block of 8 leaves 5 of 8 usable each way,
    // about 39 percent of evenly spread points; a block of 5 leaves 2 of 5, only 16 percent, which
    // is below the quarter required.
    if (checked < frame.width * frame.height / 4) {
        return testing::AssertionFailure() << "only " << checked << " sample points";
    }
    return testing::AssertionSuccess();
}

std::unique_ptr<Raster> RingRaster(int32_t width, int32_t height, int32_t ring, const RingColours& colours)
{
    auto picture = std::make_unique<Raster>(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            std::array<int, 3> colour = {128, 128, 128};
            // Top and bottom are tested first, so the corners take their colours, and left and
            // right fill only the rows between.
            if (y < ring) {
                colour = colours.top;
            } else if (y >= height - ring) {
                colour = colours.bottom;
            } else if (x < ring) {
                colour = colours.left;
            } else if (x >= width - ring) {
                colour = colours.right;
            }
            uint8_t* p = picture->PixelAddress(x, y);
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(colour[c]);
            }
        }
    }
    return picture;
}

testing::AssertionResult EdgesShowRing(const Raster& frame, const RingColours& colours, int32_t corner, int tolerance)
{
    // An edge is a walk of count pixels from (x, y) in steps of (dx, dy).
    struct Edge {
        const char* name;
        int32_t x, y, dx, dy, count;
        std::array<int, 3> colour;
    };
    const int32_t w = frame.width;
    const int32_t h = frame.height;
    // The side walks leave out corner rows at both ends, where the top and bottom colours meet
    // them. With a height of 100 and a corner of 5 they cover rows 5 to 94. If the corners take up
    // the whole height, the sides are not checked.
    const Edge edges[] = {{"top", 0, 0, 1, 0, w, colours.top},
                          {"bottom", 0, h - 1, 1, 0, w, colours.bottom},
                          {"left", 0, corner, 0, 1, h - 2 * corner, colours.left},
                          {"right", w - 1, corner, 0, 1, h - 2 * corner, colours.right}};
    for (const Edge& edge : edges) {
        for (int32_t i = 0; i < edge.count; ++i) {
            const int32_t x = edge.x + i * edge.dx;
            const int32_t y = edge.y + i * edge.dy;
            const std::array<int, 3> actual = PixelOf(frame, x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(actual[c] - edge.colour[c]) > tolerance) {
                    return testing::AssertionFailure()
                           << edge.name << " edge, pixel (" << x << ", " << y << ") channel " << c << " is "
                           << actual[c] << " instead of " << edge.colour[c];
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

std::unique_ptr<Raster> FrameOf(const COpenGLBitmap& bitmap)
{
    const BitmapFrame drawn = bitmap.Frame();
    auto frame = std::make_unique<Raster>(drawn.width, drawn.height);
    // Copying all rows as one block relies on Raster using the same stride and row order as the
    // bitmap.
    std::memcpy(frame->pixels.get(), drawn.bits, static_cast<size_t>(drawn.stride) * drawn.height);
    return frame;
}

testing::AssertionResult SameFrame(const Raster& expected, const Raster& actual, int tolerance)
{
    // Has to come first, because the loops use the size of expected to read both frames.
    if (expected.width != actual.width || expected.height != actual.height) {
        return testing::AssertionFailure() << "sizes differ";
    }
    for (int32_t y = 0; y < expected.height; ++y) {
        for (int32_t x = 0; x < expected.width; ++x) {
            const std::array<int, 3> e = PixelOf(expected, x, y);
            const std::array<int, 3> a = PixelOf(actual, x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(e[c] - a[c]) > tolerance) {
                    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") channel " << c << ": "
                                                       << a[c] << " instead of " << e[c];
                }
            }
        }
    }
    return testing::AssertionSuccess();
}

PlaybackObjects::PlaybackObjects()
{
    // Index 0 is 8 frames per second, the rate at which the steps from AddStep have 4 frames.
    show.frameRateIndex = 0;
    show.canvasWidth = 640;
    show.canvasHeight = 480;
}
