#include "framework/cursor.h"
#include "framework/dialog_template.h"
#include "framework/icon_file.h"
#include "framework/resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IconResource, ReadsPixelsWithTransparency)
{
    HICON icon = LoadIconResource(928);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    // Checkerboard: red with alpha 200 where x + y is even, transparent elsewhere.
    EXPECT_EQ(icon->argb[0], 0xC8FF0000u);
    EXPECT_EQ(icon->argb[1] >> 24, 0u);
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
    EXPECT_FALSE(ReadIconFile(file.data, 20, &image, &hot));
}

TEST(DialogTemplate, ReadsTheTestTemplate)
{
    DialogTemplate t;
    ASSERT_TRUE(LoadDialogTemplate(930, &t));
    EXPECT_EQ(t.caption, "Test Settings");
    EXPECT_EQ(t.cx, 160);
    EXPECT_EQ(t.cy, 121);
    EXPECT_EQ(t.face, "MS Shell Dlg");
    ASSERT_EQ(t.controls.size(), 6u);
    EXPECT_EQ(t.controls[0].kind, DialogControl::Kind::PushButton);
    EXPECT_TRUE(t.controls[0].defaultButton);
    EXPECT_EQ(t.controls[0].rect.right, 105);
    EXPECT_EQ(t.controls[1].icon, 928);
    EXPECT_EQ(t.controls[2].text, "A test dialog\nwith two lines");
    EXPECT_TRUE(t.controls[3].noPrefix);
    EXPECT_EQ(t.controls[5].id, 1004);
}

TEST(DialogTemplate, RefusesMalformedText)
{
    const char* cases[] = {
        "caption \"x\"\n",  // no size
        "size 10\n",        // missing height
        "size 10 10\ncheckbox 1 2 3 4 \"no height\"\n",
        "size 10 10\nslider 1 2 3 4 5 \"unknown\"\n",
        "size 10 10\ntext 1 2 3 4 5 \"unterminated\n",
        "size 10 10\npushbutton 1 2 3 4 5 bogus \"OK\"\n",
    };
    for (const char* text : cases) {
        DialogTemplate t;
        EXPECT_FALSE(ParseDialogTemplate(text, std::string(text).size(), &t)) << text;
    }
}

}  // namespace
