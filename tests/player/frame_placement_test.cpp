/*
 * Runs PlaceFrame over a table of stored positions and sizes and compares the answered position
 * and size with those expected. A frame that fits is moved no further than needed; one that does
 * not fit is shrunk and put at the work area's corner.
 */
#include "player/frame_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A screen of 1280 x 1024 with a panel of 30 pixels along its bottom, and
// a window manager's frame of 1 pixel with a title bar of 19.
constexpr RECT kWorkArea{0, 0, 1280, 994};
// Both sides of the border, 1 + 1 across, and 1 + 19 + 1 down with the title bar.
constexpr SIZE kDecoration{2, 21};

struct PlacementCase {
    const char* what;
    int32_t left, top;
    FrameSize size;
    SIZE decoration;
    // Its size leaves out the decoration, as the size passed in does.
    FramePlacement expected;
};

class PlaceFrameTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceFrameTest, PutsTheWholeFrameInsideTheWorkArea)
{
    const PlacementCase& c = GetParam();
    const FramePlacement placement = PlaceFrame(c.left, c.top, c.size, c.decoration, kWorkArea);
    EXPECT_EQ(placement.left, c.expected.left) << c.what;
    EXPECT_EQ(placement.top, c.expected.top) << c.what;
    EXPECT_EQ(placement.size.cx, c.expected.size.cx) << c.what;
    EXPECT_EQ(placement.size.cy, c.expected.size.cy) << c.what;
}

// The largest left is 1280 - 2 - 820 = 458 and the largest top 994 - 21 - 660 = 313. A frame that
// is too large gets 1280 - 2 = 1278 by 994 - 21 = 973. In the last case only 280 x 194 would
// remain, so the minimum of 400 x 300 wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceFrameTest,
    testing::Values(
        PlacementCase{"inside: as stored", 10, 10, {500, 420}, kDecoration, {10, 10, {500, 420}}},
        PlacementCase{"touching the right and bottom edges", 778, 553, {500, 420}, kDecoration, {778, 553, {500, 420}}},
        PlacementCase{"partly beyond the bottom right", 1000, 900, {820, 660}, kDecoration, {458, 313, {820, 660}}},
        PlacementCase{"on a monitor since removed", 3000, 100, {820, 660}, kDecoration, {458, 100, {820, 660}}},
        PlacementCase{"far beyond X's coordinates", 100000, 100000, {820, 660}, kDecoration, {458, 313, {820, 660}}},
        PlacementCase{"left of and above the screen", -5000, -40, {820, 660}, kDecoration, {0, 0, {820, 660}}},
        PlacementCase{
            "the extremes of the stored numbers", INT_MIN, INT_MAX, {500, 420}, kDecoration, {0, 553, {500, 420}}},
        PlacementCase{"a canvas of 1920 x 1080", 10, 10, {2100, 1260}, kDecoration, {0, 0, {1278, 973}}},
        PlacementCase{"a canvas of 10000 x 10000", 10, 10, {10180, 10180}, kDecoration, {0, 0, {1278, 973}}},
        PlacementCase{"without a window manager's frame", 10, 10, {10180, 10180}, SIZE{0, 0}, {0, 0, {1280, 994}}},
        PlacementCase{
            "a work area below the minimum size", 10, 10, {10180, 10180}, SIZE{1000, 800}, {0, 0, {400, 300}}}));

}  // namespace
