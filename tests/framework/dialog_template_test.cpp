/*
 * Checks how a dialog template is read, once from resource 930 through LoadDialogTemplate and once
 * from text passed straight to ParseDialogTemplate. The refusal cases each break one rule of the
 * text format.
 */
#include "framework/dialog_template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DialogTemplate, ReadsTheTestTemplate)
{
    DialogTemplate t;
    ASSERT_TRUE(LoadDialogTemplate(930, &t));
    EXPECT_EQ(t.caption, "Test Settings");
    EXPECT_EQ(t.cx, 160);
    EXPECT_EQ(t.cy, 121);
    EXPECT_EQ(t.face, "MS Shell Dlg");
    // Asserted, not just expected, because the lines below index the controls up to 5.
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
        // The length leaves out the terminating zero, and the text itself labels a failure because
        // the cases have no names.
        EXPECT_FALSE(ParseDialogTemplate(text, std::string(text).size(), &t)) << text;
    }
}

}  // namespace
