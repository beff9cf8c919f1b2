/*
 * Draws boxes, lines and numbers into a raster. All of them end in PutPixel, which drops positions
 * outside the picture, so callers may pass coordinates beyond its edges. Digits are built from
 * FillBox calls, one for each set font pixel. NumberWidth and NumberHeight repeat the layout of
 * DrawNumber, outline included, and must change together with it, because labels are placed by
 * them.
 */
#include "tools/inspect/picture_marks.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Rows of the digits 0..9, top first; bit 2 is the left column.
constexpr uint8_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr int32_t kDigitWidth = 3;
constexpr int32_t kDigitHeight = 5;
constexpr MarkColour kOutline{0, 0, 0};

void PutPixel(Raster& picture, int32_t x, int32_t y, MarkColour colour)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return;
    }
    uint8_t* pixel = picture.PixelAddress(x, y);
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

// The font pixels of the digits, each as a scale x scale box, in one colour.
void DrawDigits(Raster& picture, int32_t left, int32_t top, const std::string& digits, int32_t scale, MarkColour colour)
{
    for (size_t i = 0; i < digits.size(); ++i) {
        // Each digit advances by its three columns and a blank one, which is 8 pixels at scale 2.
        const int32_t digitLeft = left + static_cast<int32_t>(i) * (kDigitWidth + 1) * scale;
        for (int32_t row = 0; row < kDigitHeight; ++row) {
            for (int32_t column = 0; column < kDigitWidth; ++column) {
                // The shift brings the bit of this column to the bottom: row value 6 is binary
                // 110, so columns 0 and 1 are filled and column 2 is not. A minus sign would index
                // outside the table, so the number must not be negative.
                if ((kDigitRows[digits[i] - '0'][row] >> (kDigitWidth - 1 - column) & 1) != 0) {
                    FillBox(picture, digitLeft + column * scale, top + row * scale, scale, scale, colour);
                }
            }
        }
    }
}

}  // namespace

void FillBox(Raster& picture, int32_t left, int32_t top, int32_t width, int32_t height, MarkColour colour)
{
    // Limiting the loops to the picture spares walking the parts of a box that lie outside it.
    for (int32_t y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
        for (int32_t x = std::max(left, 0); x < std::min(left + width, picture.width); ++x) {
            PutPixel(picture, x, y, colour);
        }
    }
}

void DrawLine(Raster& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, MarkColour colour)
{
    const int32_t dx = std::abs(x1 - x0);
    // Bresenham's line, with dy kept negative so that one error term serves both axes and all
    // directions. From (0, 0) to (4, 2) the error starts at 4 - 2 = 2 and the pixels are (0, 0),
    // (1, 1), (2, 1), (3, 2) and (4, 2).
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1;
    const int32_t stepY = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        PutPixel(picture, x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        // Taken before either update so that both tests judge the same error. When both pass, the
        // step is diagonal.
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

int32_t NumberWidth(int32_t number, int32_t scale)
{
    const auto digits = static_cast<int32_t>(std::to_string(number).size());
    // The last digit has no blank column after it, and the 2 is the outline on both sides. Three
    // digits at scale 2 take (3 * 4 - 1) * 2 + 2 = 24 pixels.
    return (digits * (kDigitWidth + 1) - 1) * scale + 2;
}

int32_t NumberHeight(int32_t scale)
{
    return kDigitHeight * scale + 2;
}

void DrawNumber(Raster& picture, int32_t left, int32_t top, int32_t number, int32_t scale, MarkColour colour)
{
    const std::string digits = std::to_string(number);
    // Nine black copies shifted by 0 to 2 pixels leave a rim around the coloured copy at the
    // middle shift. The colour comes last, or the black would cover it.
    for (int32_t dy = 0; dy <= 2; ++dy) {
        for (int32_t dx = 0; dx <= 2; ++dx) {
            DrawDigits(picture, left + dx, top + dy, digits, scale, kOutline);
        }
    }
    DrawDigits(picture, left + 1, top + 1, digits, scale, colour);
}
