/*
 * Checks that icon and cursor resources decode to the right pixels and hot spot, and that missing
 * or truncated ones are refused.
 */
#include "framework/cursor.h"
#include "framework/icon_file.h"
#include "framework/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(IconResource, ReadsPixelsWithTransparency)
{
    HICON icon = LoadIconResource(928);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    // Checkerboard: red with alpha 200 where x + y is even, transparent elsewhere.
    EXPECT_EQ(icon->argb[0], 0xC8FF0000u);
    // Pixel 1 has x + y = 1, which is odd; the shift leaves only its alpha.
    EXPECT_EQ(icon->argb[1] >> 24, 0u);
    // A second load gives back the same object, so the two callers share it.
    EXPECT_EQ(LoadIconResource(928), icon);
    EXPECT_EQ(LoadIconResource(4711), nullptr);
}

TEST(CursorResource, KeepsItsHotSpot)
{
    ResourceData file = FindResource(929, ResourceKind::Cursor);
    IconObject image;
    POINT hot{};
    ASSERT_TRUE(ReadIconFile(file.data, file.size, &image, &hot));
    EXPECT_EQ(hot.x, 12);
    EXPECT_EQ(hot.y, 4);
    EXPECT_NE(LoadCursorResource(929), nullptr);
    EXPECT_EQ(LoadCursorResource(4711), nullptr);
    EXPECT_NE(LoadStandardCursor(IDC_ARROW), nullptr);
    // 20 bytes end inside the first directory entry, which runs from byte 6 to 22.
    EXPECT_FALSE(ReadIconFile(file.data, 20, &image, &hot));
}

}  // namespace
