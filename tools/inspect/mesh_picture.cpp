/*
 * Draws a mesh in layers, each covering the ones before: edges, folded edges, added points, key
 * points and last the numbers. PixelOf turns fractions of the picture's sides into pixels for all
 * of them, and the drawing functions clip what falls outside. The length of `pairNumbers` decides
 * which points count as key points.
 */
#include "tools/inspect/mesh_picture.h"

#include "tools/inspect/picture_marks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MarkColour kEdgeColour{255, 230, 0};
constexpr MarkColour kFoldColour{255, 0, 255};
constexpr MarkColour kKeyPointColour{255, 40, 40};
constexpr MarkColour kAddedPointColour{0, 200, 255};
constexpr MarkColour kNumberColour{255, 255, 255};
constexpr MarkColour kBlack{0, 0, 0};
constexpr int32_t kNumberScale = 2;

struct Pixel {
    int32_t x;
    int32_t y;
};

// A fraction of a side as a pixel position; points far outside the picture
// are held a picture's size away from it.
int32_t PixelOf(float fraction, int32_t size)
{
    // The finite test comes first because clamping leaves NaN as it is and lround has no defined
    // result for it. The clamp also bounds the length of the lines to walk. With a size of 101,
    // 0.5 gives 50, 7.0 is held at 2.0 and gives 200, and -3.0 gives -100.
    const double held = std::isfinite(fraction) ? std::clamp(static_cast<double>(fraction), -1.0, 2.0) : 0.0;
    return static_cast<int32_t>(std::lround(held * (size - 1)));
}

Pixel PixelOf(const KeyPoint& point, const Raster& picture)
{
    return {PixelOf(point.x, picture.width), PixelOf(point.y, picture.height)};
}

// A filled square of the colour with a black border, centred on the pixel.
void DrawMarker(Raster& picture, Pixel at, int32_t radius, MarkColour colour)
{
    // With radius 2 this is a black 7 x 7 box, of which the 5 x 5 box drawn next leaves a
    // one-pixel rim.
    FillBox(picture, at.x - radius - 1, at.y - radius - 1, 2 * radius + 3, 2 * radius + 3, kBlack);
    FillBox(picture, at.x - radius, at.y - radius, 2 * radius + 1, 2 * radius + 1, colour);
}

// The number below and to the right of the point, or on the other side
// where the picture ends.
void DrawLabel(Raster& picture, Pixel at, int32_t number)
{
    const int32_t width = NumberWidth(number, kNumberScale);
    const int32_t height = NumberHeight(kNumberScale);
    // In a picture 100 wide, a label 16 wide at x = 80 would end at 101, so it starts at 80 - 5 -
    // 16 = 59 instead.
    const int32_t left = at.x + 5 + width <= picture.width ? at.x + 5 : at.x - 5 - width;
    const int32_t top = at.y + 5 + height <= picture.height ? at.y + 5 : at.y - 5 - height;
    DrawNumber(picture, left, top, number, kNumberScale, kNumberColour);
}
void DrawTriangle(Raster& picture, const MorphStep& step, const KeyPoint* points, int32_t triangle, MarkColour colour)
{
    for (int32_t side = 0; side < 3; ++side) {
        const Pixel from = PixelOf(points[step.triangles[triangle][side]], picture);
        // The remainder joins the third corner back to the first.
        const Pixel to = PixelOf(points[step.triangles[triangle][(side + 1) % 3]], picture);
        DrawLine(picture, from.x, from.y, to.x, to.y, colour);
    }
}

}  // namespace

void DrawMesh(Raster& picture, const MorphStep& step, const KeyPoint* points, const std::vector<int32_t>& pairNumbers,
              const std::vector<int32_t>& folded)
{
    for (int32_t i = 0; i < step.triangleCount; ++i) {
        DrawTriangle(picture, step, points, i, kEdgeColour);
    }
    // Drawn after all the plain edges, since a neighbour sharing an edge would otherwise paint
    // over it. The indexes are used unchecked and must be below triangleCount.
    for (int32_t i : folded) {
        DrawTriangle(picture, step, points, i, kFoldColour);
    }
    // The minimum keeps a longer `pairNumbers` from reaching past the step's points.
    const int32_t keyPoints = std::min(static_cast<int32_t>(pairNumbers.size()), step.pointCount);
    for (int32_t i = keyPoints; i < step.pointCount; ++i) {
        DrawMarker(picture, PixelOf(points[i], picture), 1, kAddedPointColour);
    }
    for (int32_t i = 0; i < keyPoints; ++i) {
        DrawMarker(picture, PixelOf(points[i], picture), 2, kKeyPointColour);
    }
    // A loop of its own, so that no marker covers a number drawn earlier.
    for (int32_t i = 0; i < keyPoints; ++i) {
        DrawLabel(picture, PixelOf(points[i], picture), pairNumbers[i]);
    }
}
