/*
 * Checks the size arithmetic between canvas and panel in both directions: fitting a canvas into a
 * given panel, and choosing a frame for a given canvas. In the fitting cases a canvas too large
 * for the room is shrunk in proportion, a smaller one keeps its size, and the result is centred.
 */
#include "player/panel_layout.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* what;
    int32_t canvasWidth, canvasHeight, width, height;
    // For 100 x 1000 in a 400 x 300 panel the height becomes 220, the width 100 x 220 / 1000 = 22,
    // and x is 25 + (350 - 22) / 2 = 189.
    FittedView expected;
};

class FitCanvasTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitCanvasTest, PlacesTheCanvas)
{
    const FitCase& c = GetParam();
    const FittedView view = FitCanvas(c.canvasWidth, c.canvasHeight, c.width, c.height);
    EXPECT_EQ(view.x, c.expected.x) << c.what;
    EXPECT_EQ(view.y, c.expected.y) << c.what;
    EXPECT_EQ(view.cx, c.expected.cx) << c.what;
    EXPECT_EQ(view.cy, c.expected.cy) << c.what;
}

// A panel of W x H offers (W - 50) x (H - 80) from (25, 25).
INSTANTIATE_TEST_SUITE_P(
    Cases, FitCanvasTest,
    testing::Values(FitCase{"smaller: own size, centred", 100, 100, 400, 300, {150, 85, 100, 100}},
                    FitCase{"exactly the room", 350, 220, 400, 300, {25, 25, 350, 220}},
                    FitCase{"wider: to the width", 700, 100, 400, 300, {25, 110, 350, 50}},
                    // 350 x 262 is still too tall: then to the height, 293 x 220.
                    FitCase{"taller after the width: to the height", 640, 480, 400, 300, {53, 25, 293, 220}},
                    FitCase{"taller: to the height", 100, 1000, 400, 300, {189, 25, 22, 220}},
                    FitCase{"never enlarged", 640, 480, 1920, 1080, {640, 285, 640, 480}},
                    FitCase{"truncating divisions", 333, 777, 401, 301, {153, 25, 94, 221}},
                    FitCase{"no room left", 640, 480, 50, 80, {25, 25, 0, 0}},
                    FitCase{"less than no room", 640, 480, 10, 10, {25, 25, 0, 0}},
                    FitCase{"one pixel of room", 640, 480, 51, 81, {25, 25, 1, 0}}));

// The frame is 180 larger than the canvas in width and height, but at least 400 x 300. A canvas of
// 220 x 120 just reaches that minimum, and 221 x 121 is the first to exceed it both ways.
TEST(FrameSizeForCanvas, AddsThePanelAndKeepsTheMinimum)
{
    const struct {
        int32_t canvasWidth, canvasHeight, cx, cy;
    } cases[] = {{100, 100, 400, 300}, {640, 480, 820, 660}, {220, 120, 400, 300}, {221, 121, 401, 301}};
    for (const auto& c : cases) {
        const FrameSize size = FrameSizeForCanvas(c.canvasWidth, c.canvasHeight);
        EXPECT_EQ(size.cx, c.cx) << c.canvasWidth;
        EXPECT_EQ(size.cy, c.cy) << c.canvasHeight;
    }
}

}  // namespace
